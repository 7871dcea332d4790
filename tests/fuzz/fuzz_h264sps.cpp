// Fuzz target: the picture size read from a stream's parameter sets, as a session description
// hands them over (start codes or an avcC record) and as one unit: any bytes give no size or a
// size of at least one pixel that fits the codes' limits, and no read beyond the bytes.
#include "fuzzsupport.h"

#include "ffmpeg/wifirtsp/h264parametersets.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void checkSize(const QSize& size)
{
    if (!size.isValid())
        return;
    FUZZ_CHECK(size.width() >= 1 && size.height() >= 1);
    FUZZ_CHECK(size.width() <= 65535 && size.height() <= 65535);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    // Copies of their own, so that a read past the end is seen.
    const std::vector<uint8_t> bytes(data, data + size);
    checkSize(H264ParameterSets::pictureSize(bytes.data(), int(bytes.size())));
    checkSize(H264ParameterSets::pictureSizeOfNal(bytes.data(), int(bytes.size())));
    return 0;
}
