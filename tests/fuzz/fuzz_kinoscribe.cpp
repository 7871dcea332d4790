// Fuzz target: the recorder's byte stream through the control server's unpackMessages, whose
// frame state is kept across reads, and beside it through a frame reader of its own that tells
// what it holds back and drops. The cuts give the same payloads; a payload comes only from a
// well-formed frame of the stream, in order; bytes are neither lost nor made up.
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "ffmpeg/wifirtsp/kinoscribeframing.h"
#include "fuzzsupport.h"

#include <QCoreApplication>

#include <memory>

#include <cstddef>
#include <cstdint>

using namespace KinoscribeFraming;

namespace {

// Where the next well-formed frame of the stream that carries this payload begins, from `from`
// on: the marker, a length field that reads as the payload size + 7 (leading zeros allowed),
// the payload and the tail; -1 when there is none.
int frameOf(const QByteArray& stream, const QByteArray& payload, int from)
{
    for (int at = stream.indexOf(kMarker, from); at >= 0; at = stream.indexOf(kMarker, at + 1)) {
        const QByteArray field = stream.mid(at + kMarkerSize, kLengthSize);
        const int nul = field.indexOf('\0');
        bool number = false;
        const int length = (nul < 0 ? field : field.left(nul)).toInt(&number);
        if (number && length == payload.size() + kMinLength
            && stream.mid(at + kMarkerSize + kLengthSize, payload.size()) == payload
            && stream.mid(at + kMarkerSize + kLengthSize + payload.size(), kTailSize) == kTail)
            return at;
    }
    return -1;
}

// With withServer, the control server's unpackMessages reads the arrivals too (a server listens,
// which costs more than the reading: not every cut gets one).
QList<QByteArray> readAll(const QList<QByteArray>& arrivals, const QByteArray& stream, bool withServer)
{
    std::unique_ptr<ITcpServer> server(withServer ? new ITcpServer : nullptr);
    FrameReader reader;
    QList<QByteArray> payloads;
    qint64 in = 0;
    qint64 framed = 0;
    int searchFrom = 0;
    for (const QByteArray& arrival : arrivals) {
        in += arrival.size();
        const QList<QByteArray> got = reader.feed(arrival);
        if (server) {
            QByteArray read = arrival;
            FUZZ_CHECK(server->unpackMessages(read) == got);
        }
        for (const QByteArray& payload : got) {
            FUZZ_CHECK(payload.size() <= kMaxPayload);
            const int frameSize = kMarkerSize + kMinLength + payload.size();
            // Handed out only from a whole frame of the stream, after the previous one.
            const int at = frameOf(stream, payload, searchFrom);
            FUZZ_CHECK(at >= searchFrom);
            searchFrom = at + frameSize;
            framed += frameSize;
        }
        payloads += got;
        FUZZ_CHECK(reader.pendingBytes() <= kMarkerSize + kMaxLength);
        FUZZ_CHECK(in == framed + reader.droppedBytes() + reader.pendingBytes());
    }
    return payloads;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The server listens on any free loopback port.
    qputenv(ITcpServer::kPortVariable, "0");
    qInstallMessageHandler(quiet);
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), int(size));
    const QList<QList<QByteArray>> patterns = FuzzSupport::arrivalPatterns(stream);
    const QList<QByteArray> whole = readAll(patterns.first(), stream, true);
    for (int i = 1; i < patterns.size(); ++i)
        FUZZ_CHECK(readAll(patterns.at(i), stream, i == 2) == whole);

    // Any payload the sender may send comes back as it went.
    const QByteArray payload = stream.left(kMaxPayload);
    FrameReader reader;
    FUZZ_CHECK(reader.feed(packMessage(payload)) == QList<QByteArray>{payload});
    FUZZ_CHECK(reader.pendingBytes() == 0);
    return 0;
}
