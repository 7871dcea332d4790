// Fuzz target: what follows the bind on a bound connection (client id 12 34), above all picture
// replies and the exact count of picture bytes read after them: the picture is exactly the bytes
// behind its reply, a size above the cap is refused without memory for it, and the bytes behind
// the picture are messages again.
#include "wifichannelrun.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkPictures(const WifiChannelRun::Result& r, const QByteArray& stream)
{
    using WifiChannelRun::Event;
    for (int i = 0; i < r.events.size(); ++i) {
        const Event& e = r.events.at(i);
        if (e.kind != Event::Picture)
            continue;
        // A picture comes right behind the picture reply that announced its size.
        FUZZ_CHECK(i > 0);
        const Event& reply = r.events.at(i - 1);
        FUZZ_CHECK(reply.kind == Event::Message);
        FUZZ_CHECK(reply.bytes.mid(2, 2) == QByteArray::fromHex("0900"));
        FUZZ_CHECK(quint32(e.bytes.size()) == WifiProtocol::pictureSize(reply.bytes));
        FUZZ_CHECK(e.offset == reply.offset + reply.bytes.size());
        FUZZ_CHECK(e.bytes == stream.mid(int(e.offset), e.bytes.size()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bind = QByteArray::fromHex("1234");
    const QByteArray rest(reinterpret_cast<const char*>(data), int(size));
    const QByteArray stream = bind + rest;
    const QList<QList<QByteArray>> patterns = FuzzSupport::arrivalPatterns(rest);
    WifiChannelRun::Result whole;
    for (int i = 0; i < patterns.size(); ++i) {
        // The bind reply arrives alone, as it does: the connection is bound to 12 34.
        const WifiChannelRun::Result r = WifiChannelRun::run(QList<QByteArray>{bind} + patterns.at(i));
        FUZZ_CHECK(!r.events.isEmpty() && r.events.first().bytes == bind);
        WifiChannelRun::checkAgainstStream(r, stream);
        checkPictures(r, stream);
        if (i == 0)
            whole = r;
        else
            WifiChannelRun::compareRuns(whole, r);
    }
    return 0;
}
