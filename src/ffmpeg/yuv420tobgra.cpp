// 4:2:0 YUV to BGRA in libswscale's fixed point, 32 pixels a step.
#include "ffmpeg/yuv420tobgra.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The vector path is compiled in on x86 only. Elsewhere hasVectorUnit() is false, so no picture is
// accepted and convertRows() has an empty body.
#define LUMADESK_HAVE_AVX2_PATH 1
#endif

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include "platform/ffmpegowners.h"

namespace {

// libswscale's rounding of its coefficients into 16 bits.
int16_t roundToInt16(int64_t f)
{
    // Adding half of 65536 before the shift rounds to the nearest whole number: 76309 * 8192
    // stands for 9538.625 and gives 9539. The clamp comes before the cast, which would otherwise
    // wrap a large value round to the other sign.
    const int64_t r = (f + (1 << 15)) >> 16;
    return int16_t(std::clamp<int64_t>(r, -0x7FFF - 1, 0x7FFF));
}

#ifdef LUMADESK_HAVE_AVX2_PATH
// Whole blocks of 32 pixels of one row; returns the pixels done.
__attribute__((target("avx2"))) int rowAvx2(const Yuv420ToBgra::Coefficients& c, const uint8_t* y,
                                             const uint8_t* u, const uint8_t* v, uint8_t* out, int width)
{
    const __m256i yOffset = _mm256_set1_epi16(c.yOffset);
    const __m256i yCoeff = _mm256_set1_epi16(c.yCoeff);
    const __m256i ub = _mm256_set1_epi16(c.ub);
    const __m256i ug = _mm256_set1_epi16(c.ug);
    const __m256i vg = _mm256_set1_epi16(c.vg);
    const __m256i vr = _mm256_set1_epi16(c.vr);
    // 1024 is 128 << 3, neutral chroma at the scale the samples are shifted to, so grey pixels get
    // no colour added.
    const __m256i chromaOffset = _mm256_set1_epi16(1024);
    const __m256i lowBytes = _mm256_set1_epi16(0x00ff);
    const __m256i alpha = _mm256_set1_epi8(-1);
    // Within each 128-bit lane: 8 even pixels then 8 odd ones, back into pixel order.
    const __m256i order = _mm256_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1, 9, 2, 10,
                                           3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    // Only whole blocks run here, which keeps loads and stores inside the row: a width of 100
    // gives 3 blocks and leaves 4 pixels to the caller.
    const int blocks = width / 32;
    for (int b = 0; b < blocks; ++b) {
        // Lane 0 holds pixels 0-15 of the block with their chroma 0-7, lane 1 pixels 16-31.
        const __m256i luma = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + 32 * b));
        __m256i cu = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + 16 * b)));
        __m256i cv = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 16 * b)));
        // Even and odd pixels stay apart as 16-bit values so that one chroma vector serves both:
        // pixels 2k and 2k + 1 share sample k, and no sample has to be duplicated. Shifted by 3,
        // the largest luma is 2040, well inside 16 bits.
        __m256i even = _mm256_slli_epi16(_mm256_and_si256(luma, lowBytes), 3);
        __m256i odd = _mm256_slli_epi16(_mm256_srli_epi16(luma, 8), 3);
        // mulhi keeps the upper half of the signed product, which is the >> 16 of the formula.
        // With offset 128 and coefficient 9539 (limited range), luma 16 gives 0 and luma 235 gives
        // 1752 * 9539 >> 16 = 255.
        even = _mm256_mulhi_epi16(_mm256_sub_epi16(even, yOffset), yCoeff);
        odd = _mm256_mulhi_epi16(_mm256_sub_epi16(odd, yOffset), yCoeff);
        cu = _mm256_subs_epi16(_mm256_slli_epi16(cu, 3), chromaOffset);
        cv = _mm256_subs_epi16(_mm256_slli_epi16(cv, 3), chromaOffset);
        const __m256i blue = _mm256_mulhi_epi16(cu, ub);
        const __m256i red = _mm256_mulhi_epi16(cv, vr);
        const __m256i green = _mm256_adds_epi16(_mm256_mulhi_epi16(cu, ug), _mm256_mulhi_epi16(cv, vg));
        const __m256i b8 = _mm256_shuffle_epi8(
            _mm256_packus_epi16(_mm256_adds_epi16(even, blue), _mm256_adds_epi16(odd, blue)), order);
        const __m256i g8 = _mm256_shuffle_epi8(
            _mm256_packus_epi16(_mm256_adds_epi16(even, green), _mm256_adds_epi16(odd, green)), order);
        const __m256i r8 = _mm256_shuffle_epi8(
            _mm256_packus_epi16(_mm256_adds_epi16(even, red), _mm256_adds_epi16(odd, red)), order);
        const __m256i bgLow = _mm256_unpacklo_epi8(b8, g8);
        const __m256i bgHigh = _mm256_unpackhi_epi8(b8, g8);
        const __m256i raLow = _mm256_unpacklo_epi8(r8, alpha);
        const __m256i raHigh = _mm256_unpackhi_epi8(r8, alpha);
        const __m256i p0 = _mm256_unpacklo_epi16(bgLow, raLow);   // pixels 0-3 | 16-19
        const __m256i p1 = _mm256_unpackhi_epi16(bgLow, raLow);   // 4-7 | 20-23
        const __m256i p2 = _mm256_unpacklo_epi16(bgHigh, raHigh); // 8-11 | 24-27
        const __m256i p3 = _mm256_unpackhi_epi16(bgHigh, raHigh); // 12-15 | 28-31
        auto* target = reinterpret_cast<__m256i*>(out + 128 * b);
        // The unpacks work inside each lane, so the two halves of each p are 16 pixels apart.
        // Selector 0x20 joins low lanes (pixels 0-7, then 8-15) and 0x31 high lanes (16-23, then
        // 24-31), which puts the 128 bytes in order.
        _mm256_storeu_si256(target, _mm256_permute2x128_si256(p0, p1, 0x20));
        _mm256_storeu_si256(target + 1, _mm256_permute2x128_si256(p2, p3, 0x20));
        _mm256_storeu_si256(target + 2, _mm256_permute2x128_si256(p0, p1, 0x31));
        _mm256_storeu_si256(target + 3, _mm256_permute2x128_si256(p2, p3, 0x31));
    }
    return blocks * 32;
}
#endif

// A picture with every luma value in each row and chroma pairs over the whole range, extremes
// included, converted by libswscale and by this code with the coefficients derived from that
// scaler; the coefficients when the two agree, none (yCoeff 0) when they do not.
Yuv420ToBgra::Coefficients checkedCoefficients(int pixelFormat, int swsFlags)
{
    constexpr int kWidth = 256;
    constexpr int kHeight = 128;
    std::vector<uint8_t> luma(kWidth * kHeight), cb(kWidth / 2 * kHeight / 2), cr(kWidth / 2 * kHeight / 2);
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x)
            luma[size_t(row * kWidth + x)] = uint8_t(x + row * 3);
    }
    for (int row = 0; row < kHeight / 2; ++row) {
        for (int x = 0; x < kWidth / 2; ++x) {
            cb[size_t(row * kWidth / 2 + x)] = uint8_t(x * 2 + row * 4);
            cr[size_t(row * kWidth / 2 + x)] = uint8_t(255 - x * 2 + row * 7);
        }
    }
    // No colour details are set on this scaler, so the coefficients belong to the colours
    // libswscale chooses by default for the format, not to a stream's own tags.
    SwsContextPtr scaler(sws_getContext(kWidth, kHeight, AVPixelFormat(pixelFormat), kWidth, kHeight, AV_PIX_FMT_BGRA,
                                        swsFlags, nullptr, nullptr, nullptr));
    const Yuv420ToBgra::Coefficients c = Yuv420ToBgra::fromScaler(scaler.get());
    // A scaler that could not be made is harmless up to here, because fromScaler() answers null
    // with zero coefficients.
    if (!scaler || c.yCoeff == 0)
        return Yuv420ToBgra::Coefficients();
    const uint8_t* const planes[3] = {luma.data(), cb.data(), cr.data()};
    const int strides[3] = {kWidth, kWidth / 2, kWidth / 2};
    const int stride = kWidth * 4;
    // The buffers start with different bytes, so a byte that both conversions leave unwritten
    // counts as a difference, not as a match.
    std::vector<uint8_t> theirs(size_t(stride) * kHeight, 0), ours(size_t(stride) * kHeight, 1);
    uint8_t* const target[1] = {theirs.data()};
    const int targetStride[1] = {stride};
    if (sws_scale(scaler.get(), planes, strides, 0, kHeight, target, targetStride) != kHeight)
        return Yuv420ToBgra::Coefficients();
    Yuv420ToBgra::convertRows(c, planes, strides, kWidth, kHeight, ours.data(), stride);
    return ours == theirs ? c : Yuv420ToBgra::Coefficients();
}

struct CheckedFormats
{
    QMutex mutex;
    std::map<std::pair<int, int>, Yuv420ToBgra::Coefficients> byFormat; // under mutex
};

CheckedFormats& checkedFormats()
{
    static CheckedFormats checked;
    return checked;
}

// The check's answer holds for the process: libswscale does not change while it runs.
Yuv420ToBgra::Coefficients coefficientsFor(int pixelFormat, int swsFlags)
{
    if (!Yuv420ToBgra::mayTake(pixelFormat))
        return Yuv420ToBgra::Coefficients();
    CheckedFormats& checked = checkedFormats();
    // The lock is held through the check itself, so a second thread asking meanwhile waits and
    // then finds the answer instead of repeating the work. A failed check is stored too, and is
    // therefore logged once for each format and flags.
    QMutexLocker lock(&checked.mutex);
    const auto key = std::make_pair(pixelFormat, swsFlags);
    auto found = checked.byFormat.find(key);
    if (found == checked.byFormat.end()) {
        const Yuv420ToBgra::Coefficients c = checkedCoefficients(pixelFormat, swsFlags);
        if (c.yCoeff == 0)
            qDebug().noquote() << "yuv to bgra: libswscale converts the pictures";
        found = checked.byFormat.emplace(key, c).first;
    }
    return found->second;
}

} // namespace

Yuv420ToBgra::Coefficients Yuv420ToBgra::fromScaler(SwsContext* scaler)
{
    Coefficients c;
    int* inverse = nullptr;
    int* table = nullptr;
    // Contrast and saturation are 16.16 fixed point, 1 << 16 meaning 1.0.
    int srcRange = 0, dstRange = 0, brightness = 0, contrast = 1 << 16, saturation = 1 << 16;
    if (!scaler
        || sws_getColorspaceDetails(scaler, &inverse, &srcRange, &table, &dstRange, &brightness, &contrast,
                                    &saturation)
               < 0
        || !inverse)
        return c;
    int64_t crv = inverse[0];
    int64_t cbu = inverse[1];
    // The green entries of the table are magnitudes to subtract; negating them lets the row code
    // add every chroma part.
    int64_t cgu = -inverse[2];
    int64_t cgv = -inverse[3];
    int64_t cy = 1 << 16;
    int64_t oy = 0;
    // Limited range stretches 219 luma steps over 255, so cy becomes 65536 * 255 / 219 = 76309 and
    // black sits at 16. Full range leaves luma alone and shrinks the chroma factors by 224 / 255,
    // since the table is scaled for chroma spanning 224 steps.
    if (!srcRange) {
        cy = (cy * 255) / 219;
        oy = 16 << 16;
    } else {
        crv = (crv * 224) / 255;
        cbu = (cbu * 224) / 255;
        cgu = (cgu * 224) / 255;
        cgv = (cgv * 224) / 255;
    }
    cy = (cy * contrast) >> 16;
    // Two 16.16 factors add 32 fraction bits, hence the shift by 32; the product needs the 64-bit
    // types.
    crv = (crv * contrast * saturation) >> 32;
    cbu = (cbu * contrast * saturation) >> 32;
    cgu = (cgu * contrast * saturation) >> 32;
    cgv = (cgv * contrast * saturation) >> 32;
    oy -= 256LL * brightness;
    // Samples carry 3 extra bits and the product drops 16, so coefficients keep 13 fraction bits.
    // In full range 65536 becomes 8192, and (255 << 3) * 8192 >> 16 is 255 again.
    c.yCoeff = roundToInt16(cy * (1 << 13));
    c.vr = roundToInt16(crv * (1 << 13));
    c.ub = roundToInt16(cbu * (1 << 13));
    c.vg = roundToInt16(cgv * (1 << 13));
    c.ug = roundToInt16(cgu * (1 << 13));
    // The offset is subtracted from shifted samples, so it takes their 3 bits: 16 << 16 becomes
    // 128, which is 16 << 3.
    c.yOffset = roundToInt16(oy * (1 << 3));
    return c;
}

bool Yuv420ToBgra::hasVectorUnit()
{
#ifdef LUMADESK_HAVE_AVX2_PATH
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

bool Yuv420ToBgra::mayTake(int pixelFormat)
{
    return hasVectorUnit() && (pixelFormat == AV_PIX_FMT_YUV420P || pixelFormat == AV_PIX_FMT_YUVJ420P);
}

void Yuv420ToBgra::warmUp(int swsFlags)
{
    // The answers are dropped here but stay in the shared table. They help a later prepare() only
    // when it passes the same flags.
    coefficientsFor(AV_PIX_FMT_YUV420P, swsFlags);
    coefficientsFor(AV_PIX_FMT_YUVJ420P, swsFlags);
}

void Yuv420ToBgra::prepare(int pixelFormat, int swsFlags)
{
    // The members are written without a lock, so one object must not be prepared and used from
    // different threads at once; only the table behind coefficientsFor() is shared.
    if (pixelFormat == m_format && swsFlags == m_flags)
        return;
    m_format = pixelFormat;
    m_flags = swsFlags;
    m_coefficients = coefficientsFor(pixelFormat, swsFlags);
    m_usable = m_coefficients.yCoeff != 0;
}

bool Yuv420ToBgra::accepts(int width, int height) const
{
    // Odd widths are fine, since the row tail rounds its chroma count up.
    return m_usable && width > 0 && height > 0 && height % 2 == 0;
}

void Yuv420ToBgra::convert(const uint8_t* const planes[3], const int strides[3], int width, int height,
                           uint8_t* bgra, int bgraStride) const
{
    convertRows(m_coefficients, planes, strides, width, height, bgra, bgraStride);
}

void Yuv420ToBgra::convertRows(const Coefficients& c, const uint8_t* const planes[3], const int strides[3],
                               int width, int height, uint8_t* bgra, int bgraStride)
{
#ifdef LUMADESK_HAVE_AVX2_PATH
    for (int row = 0; row < height; ++row) {
        // Each chroma row serves two picture rows, hence row / 2.
        const uint8_t* y = planes[0] + ptrdiff_t(row) * strides[0];
        const uint8_t* u = planes[1] + ptrdiff_t(row / 2) * strides[1];
        const uint8_t* v = planes[2] + ptrdiff_t(row / 2) * strides[2];
        uint8_t* out = bgra + ptrdiff_t(row) * bgraStride;
        const int done = rowAvx2(c, y, u, v, out, width);
        if (done < width) {
            // The last pixels go through one more block, from copies, and only they are kept.
            alignas(32) uint8_t tailY[32] = {}, tailU[16] = {}, tailV[16] = {}, tailOut[128];
            // For a width of 101, done is 96 and left is 5: 5 luma bytes, 3 chroma samples from
            // index 48, and 20 bytes written back. The copies keep the full-block loads and stores
            // from running past the row. A row narrower than 32 goes through here whole.
            const int left = width - done;
            std::memcpy(tailY, y + done, size_t(left));
            std::memcpy(tailU, u + done / 2, size_t(left + 1) / 2);
            std::memcpy(tailV, v + done / 2, size_t(left + 1) / 2);
            rowAvx2(c, tailY, tailU, tailV, tailOut, 32);
            std::memcpy(out + 4 * done, tailOut, size_t(left) * 4);
        }
    }
#else
    Q_UNUSED(c) Q_UNUSED(planes) Q_UNUSED(strides) Q_UNUSED(width) Q_UNUSED(height) Q_UNUSED(bgra)
    Q_UNUSED(bgraStride)
#endif
}
