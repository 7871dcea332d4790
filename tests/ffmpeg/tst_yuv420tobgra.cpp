// The 4:2:0 to BGRA converter against libswscale converting the same planes: every luma value
// with every chroma pair, the row tails of odd and short widths, and nothing written past a row.

#include <QtTest>

#include <random>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include "ffmpeg/yuv420tobgra.h"
#include "platform/ffmpegowners.h"

// Checks Yuv420ToBgra byte for byte against libswscale on the same source planes. Planes holds the
// input, scaled() makes the reference picture and firstDifference() compares the two over the
// visible pixels. One test takes coefficients from a scaler and calls convertRows() directly to
// cover the whole value range; another goes through prepare(), accepts() and convert(), in that
// order, with awkward widths and strides. The last checks which formats and sizes are accepted.
Q_DECLARE_METATYPE(AVPixelFormat)

namespace {

// The reference scaler, the probe and prepare() share these flags, because a comparison byte for
// byte needs both sides set up for the same conversion.
constexpr int kFlags = SWS_BICUBIC;
// Output buffers are filled with this beforehand, so a byte the converter writes past a row shows
// up as a changed value.
constexpr uint8_t kCanary = 0xAB;

struct Planes
{
    int width = 0, height = 0;
    int strides[3] = {0, 0, 0};
    std::vector<uint8_t> y, u, v;

    Planes(int w, int h, int padding) : width(w), height(h)
    {
        strides[0] = w + padding;
        // Chroma is halved rounding up, so an odd last column keeps its own sample: width 7 with
        // padding 3 gives strides of 10, 7 and 7.
        strides[1] = strides[2] = (w + 1) / 2 + padding;
        y.assign(size_t(strides[0]) * size_t(h), 0);
        u.assign(size_t(strides[1]) * size_t((h + 1) / 2), 0);
        v.assign(u.size(), 0);
    }
    // The pointers are taken afresh at each call, so they are right even in a copied Planes; they
    // hold until a vector is resized.
    const uint8_t* const* data() const
    {
        pointers[0] = y.data();
        pointers[1] = u.data();
        pointers[2] = v.data();
        return pointers;
    }
    mutable const uint8_t* pointers[3] = {nullptr, nullptr, nullptr};
};

// libswscale's picture, in rows of whole 64-byte blocks (its fast path writes 16 pixels a step).
std::vector<uint8_t> scaled(const Planes& planes, AVPixelFormat format, int* stride)
{
    *stride = (planes.width * 4 + 63) & ~63;
    // A width of 33 needs 132 bytes, which the stride rounds up to 192; the extra 64 bytes give
    // the last row room too.
    std::vector<uint8_t> out(size_t(*stride) * size_t(planes.height) + 64, 0);
    // Source and target sizes are equal, so this converts the colour format without resizing.
    SwsContextPtr scaler(sws_getContext(planes.width, planes.height, format, planes.width, planes.height,
                                        AV_PIX_FMT_BGRA, kFlags, nullptr, nullptr, nullptr));
    // An empty result tells the caller that no scaler could be made.
    if (!scaler)
        return {};
    uint8_t* const target[1] = {out.data()};
    const int strides[1] = {*stride};
    sws_scale(scaler.get(), planes.data(), planes.strides, 0, planes.height, target, strides);
    return out;
}

// The first pixel where ours differs from libswscale's, as text; empty when none does.
QString firstDifference(const Planes& planes, const std::vector<uint8_t>& theirs, int theirStride,
                        const std::vector<uint8_t>& ours, int ourStride)
{
    for (int row = 0; row < planes.height; ++row) {
        // Stops at the visible width, as the two pictures have different strides and what follows
        // a row is not part of the picture.
        for (int x = 0; x < planes.width * 4; ++x) {
            const uint8_t a = theirs[size_t(row * theirStride + x)];
            const uint8_t b = ours[size_t(row * ourStride + x)];
            if (a != b) {
                const int px = x / 4;
                // Channels count in BGRA order, 0 being blue. One chroma sample serves 2 x 2
                // pixels, so row 5 pixel 7 reports chroma row 2, column 3.
                return QString("row %1 pixel %2 channel %3: libswscale %4, ours %5 (y %6 u %7 v %8)")
                    .arg(row).arg(px).arg(x % 4).arg(a).arg(b)
                    .arg(planes.y[size_t(row * planes.strides[0] + px)])
                    .arg(planes.u[size_t(row / 2 * planes.strides[1] + px / 2)])
                    .arg(planes.v[size_t(row / 2 * planes.strides[2] + px / 2)]);
            }
        }
    }
    return QString();
}

} // namespace

class TestYuv420ToBgra : public QObject
{
    Q_OBJECT

private slots:
    void everyValueMatchesLibswscale_data();
    void everyValueMatchesLibswscale();
    void rowTailsMatchAndStayInside_data();
    void rowTailsMatchAndStayInside();
    void acceptsWhatItChecked();
};

void TestYuv420ToBgra::everyValueMatchesLibswscale_data()
{
    QTest::addColumn<AVPixelFormat>("format");
    QTest::newRow("limited range") << AV_PIX_FMT_YUV420P;
    QTest::newRow("full range") << AV_PIX_FMT_YUVJ420P;
}

// Every (y, u, v): each chroma pair of a quarter of the v values covers 64 blocks of 2 x 2
// pixels, whose 256 luma values run through 0-255; four quarters.
void TestYuv420ToBgra::everyValueMatchesLibswscale()
{
    QFETCH(AVPixelFormat, format);
    // convertRows() is called below without asking accepts(), so the check for the vector unit has
    // to be made here.
    if (!Yuv420ToBgra::hasVectorUnit())
        QSKIP("this machine has no AVX2");
    // Serves just to read the coefficients for this format; no picture goes through it.
    SwsContextPtr probe(sws_getContext(16, 16, format, 16, 16, AV_PIX_FMT_BGRA, kFlags, nullptr, nullptr, nullptr));
    const Yuv420ToBgra::Coefficients c = Yuv420ToBgra::fromScaler(probe.get());
    QVERIFY(c.yCoeff != 0);

    constexpr int kChromaSide = 1024; // 256 u x 64 v pairs x 64 blocks each
    for (int quarter = 0; quarter < 4; ++quarter) {
        Planes planes(2 * kChromaSide, 2 * kChromaSide, 0);
        for (int i = 0; i < kChromaSide * kChromaSide; ++i) {
            // For i = 20000, pair is 3616 and block is 1: u = 32, v = quarter * 64 + 14, and the
            // four pixels at chroma column 544, row 19 get luma 4 to 7.
            const int pair = i % (256 * 64);
            const int block = i / (256 * 64);
            planes.u[size_t(i)] = uint8_t(pair & 255);
            planes.v[size_t(i)] = uint8_t(quarter * 64 + (pair >> 8));
            const int cx = i % kChromaSide, cy = i / kChromaSide;
            // k / 2 picks the row and k % 2 the column inside the 2 x 2 block.
            for (int k = 0; k < 4; ++k)
                planes.y[size_t((2 * cy + k / 2) * planes.strides[0] + 2 * cx + k % 2)] = uint8_t(4 * block + k);
        }
        int theirStride = 0;
        const std::vector<uint8_t> theirs = scaled(planes, format, &theirStride);
        QVERIFY(!theirs.empty());
        const int ourStride = planes.width * 4;
        std::vector<uint8_t> ours(size_t(ourStride) * size_t(planes.height), kCanary);
        Yuv420ToBgra::convertRows(c, planes.data(), planes.strides, planes.width, planes.height, ours.data(),
                                  ourStride);
        const QString difference = firstDifference(planes, theirs, theirStride, ours, ourStride);
        QVERIFY2(difference.isEmpty(), qPrintable(QString("quarter %1: %2").arg(quarter).arg(difference)));
    }
}

void TestYuv420ToBgra::rowTailsMatchAndStayInside_data()
{
    QTest::addColumn<AVPixelFormat>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("padding"); // bytes past each plane's row, as decoders leave them
    // The names count in steps of 32 pixels: 640 is 20 steps, 648 leaves 8 pixels and 1918 leaves
    // 30. The heights are all even, since accepts() refuses odd ones.
    QTest::newRow("1 x 2") << AV_PIX_FMT_YUV420P << QSize(1, 2) << 0;
    QTest::newRow("7 x 6, odd width") << AV_PIX_FMT_YUV420P << QSize(7, 6) << 3;
    QTest::newRow("31 x 4, one short of a step") << AV_PIX_FMT_YUV420P << QSize(31, 4) << 0;
    QTest::newRow("33 x 10, one past a step") << AV_PIX_FMT_YUVJ420P << QSize(33, 10) << 0;
    QTest::newRow("640 x 360, whole steps") << AV_PIX_FMT_YUV420P << QSize(640, 360) << 32;
    QTest::newRow("648 x 482, eight past") << AV_PIX_FMT_YUV420P << QSize(648, 482) << 56;
    QTest::newRow("1918 x 1080, full range") << AV_PIX_FMT_YUVJ420P << QSize(1918, 1080) << 34;
}

void TestYuv420ToBgra::rowTailsMatchAndStayInside()
{
    QFETCH(AVPixelFormat, format);
    QFETCH(QSize, size);
    QFETCH(int, padding);
    Planes planes(size.width(), size.height(), padding);
    // Seeded from the size, so a row gets the same bytes in each run and a failure can be
    // repeated.
    std::mt19937 random(uint32_t(size.width() * 7919 + size.height()));
    for (auto* plane : {&planes.y, &planes.u, &planes.v}) {
        // The padding gets random bytes as well, so a converter that took it for pixels would be
        // likely to differ from libswscale.
        for (uint8_t& value : *plane)
            value = uint8_t(random());
    }
    int theirStride = 0;
    const std::vector<uint8_t> theirs = scaled(planes, format, &theirStride);
    QVERIFY(!theirs.empty());

    Yuv420ToBgra converter;
    converter.prepare(format, kFlags);
    if (!converter.accepts(size.width(), size.height()))
        QSKIP("the converter does not take these pictures on this machine");
    // Rows with room after them, which must keep what they held.
    const int ourStride = size.width() * 4 + 64;
    std::vector<uint8_t> ours(size_t(ourStride) * size_t(size.height()), kCanary);
    converter.convert(planes.data(), planes.strides, size.width(), size.height(), ours.data(), ourStride);
    const QString difference = firstDifference(planes, theirs, theirStride, ours, ourStride);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Looks at the 64 bytes after each row, the last row included; a vector store that overshoots
    // the width lands there.
    for (int row = 0; row < size.height(); ++row) {
        for (int x = size.width() * 4; x < ourStride; ++x)
            QVERIFY2(ours[size_t(row * ourStride + x)] == kCanary,
                     qPrintable(QString("row %1: byte %2 past the row written").arg(row).arg(x - size.width() * 4)));
    }
}

void TestYuv420ToBgra::acceptsWhatItChecked()
{
    Yuv420ToBgra converter;
    converter.prepare(AV_PIX_FMT_YUV420P, kFlags);
    // Without the vector unit even a good size must be refused, so this holds on both kinds of
    // machine.
    QCOMPARE(converter.accepts(640, 360), Yuv420ToBgra::hasVectorUnit());
    // libswscale converts odd heights by another way, with other rounding.
    QVERIFY(!converter.accepts(640, 361));
    QVERIFY(!converter.accepts(0, 2));
    // The same converter is prepared again, so what it accepted for the earlier format must not
    // carry over. NV12 interleaves its chroma in one plane, and 4:2:2 has a chroma row for each
    // luma row.
    converter.prepare(AV_PIX_FMT_NV12, kFlags);
    QVERIFY(!converter.accepts(640, 360));
    converter.prepare(AV_PIX_FMT_YUV422P, kFlags);
    QVERIFY(!converter.accepts(640, 360));
}

QTEST_GUILESS_MAIN(TestYuv420ToBgra)
#include "tst_yuv420tobgra.moc"
