// Fuzz target: one message of the camera given to the reply parser and to the parsers of the
// encoding block, the quality block and the broadcast, as a client bound to 12 34 reads it. A
// block is taken only whole and valid, and then holds exactly the message's bytes.
#include "wifichannelrun.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray m(reinterpret_cast<const char*>(data), int(size));
    const WifiProtocol::Reply reply = WifiProtocol::parseReply(m, QByteArray::fromHex("1234"));
    FUZZ_CHECK(reply.clientId + reply.index + reply.state + reply.payload == m);
    if (reply.kind == WifiProtocol::Reply::Answer)
        FUZZ_CHECK(m.startsWith(QByteArray::fromHex("1234")));
    WifiChannelRun::checkBlocks(m);

    // What the client reads of a reply it takes: a picture size, an index, a size from a
    // ResIndex; none of them may read outside the message.
    WifiProtocol::pictureSize(m);
    const QSizeF s = WifiProtocol::indexToResolution(m.mid(8, 1));
    FUZZ_CHECK(WifiProtocol::resolutionTable().contains(s));
    FUZZ_CHECK(WifiProtocol::indexToResolution(WifiProtocol::resolutionToIndex(QVariant(s))) == s);
    return 0;
}
