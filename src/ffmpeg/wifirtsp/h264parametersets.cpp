/*
 * Reads the picture size from an H.264 sequence parameter set without decoding a picture.
 * pictureSize tells an avcC record from start-code data by the first byte, finds the parameter set
 * unit and hands it to pictureSizeOfNal, which walks the fields in their coded order through a
 * BitReader. No field has a fixed position, so those of no interest must still be read to reach
 * the size. The reader's failure flag stays set once the data runs out, which lets one check after
 * the last field cover the reads before it.
 */
#include "ffmpeg/wifirtsp/h264parametersets.h"

namespace {

constexpr int kSpsNalType = 7;
// Bounds both coded sides, so the 64-bit results fit the int values of QSize.
constexpr int kMaxSide = 65535;

// Reads the bits of a NAL unit's payload, dropping the emulation prevention bytes (00 00 03).
class BitReader
{
public:
    // The bytes are not copied: the buffer must stay valid as long as the reader is used.
    BitReader(const uint8_t* data, int size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool ok() const { return m_ok; }

    // Gives the highest unread bit first; m_bit counts those left in m_current. Past the end it
    // returns 0 and clears m_ok, so callers must check ok() before they rely on a value.
    uint32_t bit()
    {
        if (m_bit == 0 && !loadByte())
            return 0;
        --m_bit;
        return (m_current >> m_bit) & 1u;
    }

    uint32_t bits(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 1) | bit();
        return value;
    }

    // Exp-Golomb code of at most 32 bits of value.
    uint32_t ue()
    {
        // The leading zeros tell how many bits follow the first 1. For 00101 there are two zeros,
        // then 01 is read, giving 4 - 1 + 1 = 4. At most 31 zeros are taken, which keeps the
        // result within 32 bits.
        int zeros = 0;
        while (m_ok && bit() == 0) {
            if (++zeros > 31) {
                m_ok = false;
                return 0;
            }
        }
        if (!m_ok)
            return 0;
        return uint32_t((uint64_t(1) << zeros) - 1 + bits(zeros));
    }

    int64_t se()
    {
        // Signed values alternate around zero: codes 1, 2, 3, 4 stand for 1, -1, 2, -2.
        const uint32_t code = ue();
        return (code & 1u) ? int64_t(code / 2) + 1 : -int64_t(code / 2);
    }

private:
    bool loadByte()
    {
        if (m_pos >= m_size) {
            m_ok = false;
            return false;
        }
        // The 3 after two zero bytes is no payload. The zero count starts again after it, so a
        // further 00 00 03 is recognised too.
        if (m_zeros >= 2 && m_data[m_pos] == 3) {
            m_zeros = 0;
            if (++m_pos >= m_size) {
                m_ok = false;
                return false;
            }
        }
        m_current = m_data[m_pos++];
        m_zeros = m_current == 0 ? m_zeros + 1 : 0;
        m_bit = 8;
        return true;
    }

    const uint8_t* m_data;
    int m_size;
    int m_pos = 0;
    int m_zeros = 0;
    uint32_t m_current = 0;
    int m_bit = 0;
    bool m_ok = true;
};

// The profiles whose parameter set carries the chroma format, bit depths and scaling lists. A
// wrong answer here would shift every field read after them.
bool highProfile(uint32_t profile)
{
    switch (profile) {
    case 100: case 110: case 122: case 244: case 44: case 83: case 86: case 118: case 128: case 138:
    case 139: case 134: case 135:
        return true;
    default:
        return false;
    }
}

// The list's values are not kept, but its coded length depends on them: once next becomes 0, no
// more differences are stored for the remaining entries.
void skipScalingList(BitReader& in, int count)
{
    int64_t last = 8;
    int64_t next = 8;
    for (int j = 0; j < count && in.ok(); ++j) {
        if (next != 0) {
            next = (last + in.se() + 256) % 256;
            // The remainder of a negative number is negative in C++: last 8 and a difference of
            // -300 give -36, which becomes 220.
            if (next < 0)
                next += 256;
        }
        last = next == 0 ? last : next;
    }
}

} // namespace

namespace H264ParameterSets {

QSize pictureSizeOfNal(const uint8_t* nal, int size)
{
    if (!nal || size < 4 || (nal[0] & 0x1f) != kSpsNalType || (nal[0] & 0x80))
        return QSize();
    BitReader in(nal + 1, size - 1);
    const uint32_t profile = in.bits(8);
    in.bits(16); // constraint flags, level
    if (in.ue() > 31)
        return QSize();
    // Profiles that do not carry the field use 4:2:0, which is format 1.
    uint32_t chromaFormat = 1;
    bool separatePlanes = false;
    if (highProfile(profile)) {
        chromaFormat = in.ue();
        if (chromaFormat > 3)
            return QSize();
        if (chromaFormat == 3)
            separatePlanes = in.bit() != 0;
        if (in.ue() > 6 || in.ue() > 6) // bit depths
            return QSize();
        in.bit(); // transform bypass
        if (in.bit()) {
            const int lists = chromaFormat != 3 ? 8 : 12;
            for (int i = 0; i < lists && in.ok(); ++i) {
                if (in.bit())
                    skipScalingList(in, i < 6 ? 16 : 64);
            }
        }
    }
    if (in.ue() > 12) // log2 of the largest frame number, less 4
        return QSize();
    const uint32_t orderType = in.ue();
    if (orderType == 0) {
        if (in.ue() > 12)
            return QSize();
    } else if (orderType == 1) {
        in.bit();
        in.se();
        in.se();
        const uint32_t cycle = in.ue();
        if (cycle > 255)
            return QSize();
        for (uint32_t i = 0; i < cycle && in.ok(); ++i)
            in.se();
    } else if (orderType != 2) {
        return QSize();
    }
    in.ue(); // reference frames
    in.bit(); // gaps allowed
    // Widened before adding 1, so that neither the sum nor the multiplications below wrap at 32
    // bits.
    const uint64_t widthMbs = uint64_t(in.ue()) + 1;
    const uint64_t heightUnits = uint64_t(in.ue()) + 1;
    const bool framesOnly = in.bit() != 0;
    if (!framesOnly)
        in.bit(); // adaptive frame/field
    in.bit(); // direct 8x8 inference
    uint64_t crop[4] = {0, 0, 0, 0}; // left, right, top, bottom
    if (in.bit()) {
        for (uint64_t& side : crop)
            side = in.ue();
    }
    if (!in.ok())
        return QSize();

    // Sizes are coded in 16-sample blocks and cropped afterwards: 68 units of frame-only 4:2:0
    // give 1088 lines, and a bottom crop of 4 in units of 2 takes off 8, leaving 1080.
    const uint64_t codedWidth = widthMbs * 16;
    const uint64_t codedHeight = heightUnits * 16 * (framesOnly ? 1 : 2);
    uint64_t unitX = 1;
    uint64_t unitY = framesOnly ? 1 : 2;
    if (chromaFormat != 0 && !separatePlanes) {
        unitX = chromaFormat == 3 ? 1 : 2;
        unitY *= chromaFormat == 1 ? 2 : 1;
    }
    const uint64_t cropX = (crop[0] + crop[1]) * unitX;
    const uint64_t cropY = (crop[2] + crop[3]) * unitY;
    // Cropping the whole side or more is refused before the subtraction, which is unsigned and
    // would wrap.
    if (codedWidth > kMaxSide || codedHeight > kMaxSide || cropX >= codedWidth || cropY >= codedHeight)
        return QSize();
    return QSize(int(codedWidth - cropX), int(codedHeight - cropY));
}

QSize pictureSize(const uint8_t* data, int size)
{
    if (!data || size <= 0)
        return QSize();
    if (data[0] == 1) {
        // avcC: version, profile, compatibility, level, length size, then the counted SPS units.
        if (size < 6)
            return QSize();
        const int count = data[5] & 0x1f;
        int pos = 6;
        for (int i = 0; i < count && pos + 2 <= size; ++i) {
            const int length = (data[pos] << 8) | data[pos + 1];
            pos += 2;
            // Compared with what is left rather than added to pos first; a unit that claims more
            // bytes than remain ends the search.
            if (length > size - pos)
                return QSize();
            const QSize found = pictureSizeOfNal(data + pos, length);
            if (found.isValid())
                return found;
            pos += length;
        }
        return QSize();
    }
    // Units behind start codes: each runs to the next start code or the end.
    int pos = 0;
    while (pos + 3 <= size) {
        if (data[pos] != 0 || data[pos + 1] != 0 || data[pos + 2] != 1) {
            ++pos;
            continue;
        }
        const int start = pos + 3;
        int end = start;
        // Stops at 00 00 00 as well as 00 00 01, so neither padding zeros nor the first zero of a
        // four-byte start code count as part of the unit.
        while (end + 3 <= size && !(data[end] == 0 && data[end + 1] == 0 && data[end + 2] <= 1))
            ++end;
        if (end + 3 > size)
            end = size;
        if (start < end && (data[start] & 0x1f) == kSpsNalType)
            return pictureSizeOfNal(data + start, end - start);
        pos = end;
    }
    return QSize();
}

} // namespace H264ParameterSets
