#ifndef WIFICHANNELRUN_H
#define WIFICHANNELRUN_H

// The camera's byte stream as the control socket and the control client take it: arrivals go
// into the reply framer; each message is the bind reply (the first) or goes through the reply
// parser and the block parsers; a picture reply for this client starts the exact-count picture
// read, which takes the following arrivals until its count is met. Every run checks what must
// hold whatever the camera sends; compareRuns checks that the cuts do not matter.

#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "fuzzsupport.h"

#include <QByteArray>
#include <QList>
#include <QSize>

#include <climits>

namespace WifiChannelRun {

// One thing the channel handed on: a message, or a completed picture.
struct Event
{
    enum Kind { Message, Picture };
    Kind kind = Message;
    QByteArray bytes;
    qint64 offset = 0; // where its bytes begin in the stream
    // Where this event ends depends on how the bytes arrived (a failed bind or an unknown index
    // takes the whole arrival; a refused picture drops what is buffered): nothing after it can
    // be compared between cuts.
    bool arrivalDefined = false;
};

struct Result
{
    QList<Event> events;
    qint64 in = 0;
};

// What a single message must satisfy in the block parsers, as the client reads it.
inline void checkBlocks(const QByteArray& m)
{
    EncodeParameter encode;
    encode.RateCtrl = "unset";
    if (WifiProtocol::readEncodeBlock(m, &encode)) {
        FUZZ_CHECK(m.size() >= WifiProtocol::kReplyHeadLength + 8);
        FUZZ_CHECK(encode.toByteArray() == m.mid(WifiProtocol::kReplyHeadLength, 8));
        FUZZ_CHECK(WifiProtocol::encodeBlockValid(encode));
    } else {
        FUZZ_CHECK(encode.RateCtrl == "unset");
    }

    QualityParameter quality;
    quality.brightness = "unset";
    if (WifiProtocol::readQualityBlock(m, &quality)) {
        FUZZ_CHECK(m.size() >= WifiProtocol::kReplyHeadLength + 8);
        FUZZ_CHECK(quality.toByteArray() == m.mid(WifiProtocol::kReplyHeadLength, 8));
    } else {
        FUZZ_CHECK(quality.brightness == "unset");
    }

    QSize size(-7, -7);
    if (WifiProtocol::readBroadcastSize(m, &size)) {
        FUZZ_CHECK(m.startsWith(QByteArray::fromHex("0f0f1000")));
        FUZZ_CHECK(m.size() > WifiProtocol::kReplyHeadLength + 3);
        FUZZ_CHECK(WifiProtocol::resolutionTable().contains(QSizeF(size)));
        FUZZ_CHECK(size == WifiProtocol::indexToResolution(m.mid(WifiProtocol::kReplyHeadLength + 3, 1)).toSize());
    } else {
        FUZZ_CHECK(size == QSize(-7, -7));
    }
}

// Feeds the arrivals through the channel and checks every message and the byte count.
inline Result run(const QList<QByteArray>& arrivals)
{
    Result result;
    WifiReplyFramer framer;
    framer.reset();
    WifiPictureReader reader;
    bool reading = false;
    qint64 pictureOffset = 0;
    bool first = true;
    QByteArray clientId;
    qint64 consumed = 0; // bytes handed on as messages or pictures

    auto finishPicture = [&] {
        reading = false;
        FUZZ_CHECK(reader.data().size() == reader.size());
        result.events << Event{Event::Picture, reader.data(), pictureOffset, false};
        consumed += reader.data().size();
    };

    for (const QByteArray& arrival : arrivals) {
        result.in += arrival.size();
        framer.append(arrival);
        if (reading) {
            reader.pull(framer);
            // The picture grows with the bytes that came, never with the announcement.
            FUZZ_CHECK(reader.data().size() <= reader.size());
            FUZZ_CHECK(reader.data().capacity() <= 2 * result.in + 64);
            if (!reader.complete())
                continue;
            finishPicture();
        }
        QByteArray m;
        while (!reading && framer.next(&m)) {
            FUZZ_CHECK(!m.isEmpty());
            Event event{Event::Message, m, consumed + framer.droppedBytes(), false};
            consumed += m.size();
            if (first) {
                first = false;
                if (WifiProtocol::isBindReply(m))
                    clientId = m;
                else
                    event.arrivalDefined = true;
                result.events << event;
                continue;
            }
            // No message is handed on longer than its index says; only a message with an
            // unknown index, whose end nothing tells, takes what has arrived.
            FUZZ_CHECK(m.size() >= 4);
            const QByteArray index = m.mid(2, 2);
            const int length = WifiProtocol::messageLength(index);
            if (length > 0)
                FUZZ_CHECK(m.size() == length);
            else
                event.arrivalDefined = true;

            const WifiProtocol::Reply reply = WifiProtocol::parseReply(m, clientId);
            FUZZ_CHECK(reply.clientId == m.left(2));
            FUZZ_CHECK(reply.clientId + reply.index + reply.state + reply.payload == m);
            if (reply.kind == WifiProtocol::Reply::Broadcast)
                FUZZ_CHECK(reply.clientId == WifiProtocol::broadcastId() && reply.index == WifiProtocol::broadcastIndex());
            checkBlocks(m);

            const bool pictureReply = index == WifiProtocol::replyIndexOf(CmdTakePicture);
            const quint32 announced = WifiProtocol::pictureSize(m);
            if (pictureReply && reply.kind == WifiProtocol::Reply::Answer && reply.knownIndex) {
                const qint64 size = announced > quint32(INT_MAX) ? -1 : qint64(announced);
                pictureOffset = consumed + framer.droppedBytes();
                if (!reader.begin(framer, size)) {
                    FUZZ_CHECK(announced > quint32(WifiProtocol::kMaxPictureBytes));
                    FUZZ_CHECK(framer.buffered() == 0);
                    event.arrivalDefined = true;
                    result.events << event;
                    continue;
                }
                FUZZ_CHECK(reader.data().capacity() <= 2 * result.in + 64);
                reading = true;
                result.events << event;
                if (reader.complete())
                    finishPicture();
                continue;
            }
            // A picture nobody takes is skipped; one above the cap drops what is buffered.
            if (pictureReply && announced > quint32(WifiProtocol::kMaxPictureBytes))
                event.arrivalDefined = true;
            result.events << event;
        }
        // Bytes are neither lost nor made up: all that came was handed on, skipped as an
        // unclaimed picture, dropped after a refused one, or waits in the framer or the reader.
        const qint64 inReader = reading ? reader.data().size() : 0;
        FUZZ_CHECK(result.in == consumed + inReader + framer.droppedBytes() + framer.buffered());
    }
    return result;
}

// The cuts of one stream give the same messages and pictures, up to the first one whose end the
// arrivals decide; that one, cut, is the start of the whole stream's.
inline void compareRuns(const Result& whole, const Result& cut)
{
    FUZZ_CHECK(whole.in == cut.in);
    for (int i = 0; i < whole.events.size() && i < cut.events.size(); ++i) {
        const Event& w = whole.events.at(i);
        const Event& c = cut.events.at(i);
        FUZZ_CHECK(w.offset == c.offset);
        if (w.arrivalDefined || c.arrivalDefined) {
            FUZZ_CHECK(w.bytes.startsWith(c.bytes) || c.bytes.startsWith(w.bytes));
            return;
        }
        FUZZ_CHECK(w.kind == c.kind);
        FUZZ_CHECK(w.bytes == c.bytes);
    }
    // The whole stream, given at once, completes everything a cut completes.
    if (whole.events.isEmpty() || !whole.events.last().arrivalDefined)
        FUZZ_CHECK(cut.events.size() <= whole.events.size());
}

// Every event's bytes are the stream's own bytes at its offset.
inline void checkAgainstStream(const Result& r, const QByteArray& stream)
{
    for (const Event& e : r.events)
        FUZZ_CHECK(stream.mid(int(e.offset), e.bytes.size()) == e.bytes);
}

inline void runAllCuts(const QByteArray& stream)
{
    const QList<QList<QByteArray>> patterns = FuzzSupport::arrivalPatterns(stream);
    const Result whole = run(patterns.first());
    checkAgainstStream(whole, stream);
    for (int i = 1; i < patterns.size(); ++i) {
        const Result cut = run(patterns.at(i));
        checkAgainstStream(cut, stream);
        compareRuns(whole, cut);
    }
}

} // namespace WifiChannelRun

#endif // WIFICHANNELRUN_H
