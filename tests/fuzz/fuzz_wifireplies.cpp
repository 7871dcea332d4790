// Fuzz target: the network camera's byte stream from the first byte of a connection (the bind
// reply, then replies, broadcasts and pictures), through the reply framer, the reply parser,
// the block parsers and the picture read, cut into arrivals in several ways.
#include "wifichannelrun.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), int(size));
    WifiChannelRun::runAllCuts(stream);
    return 0;
}
