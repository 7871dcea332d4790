// The simulator's tables of the control protocol, and the building and reading of its packets.
#include "camerasimprotocol.h"

#include <QList>

namespace CameraSimProtocol {

namespace {

// Bytes 2-7 of every request, by command number 1..10.
const char* const kHeads[10] = {
    "010002f3fd0c", "020002f9fd06", "030002fafd05", "04000af0f50f", "05000bf0f40f",
    "06000bf1f40e", "07000bf2f40d", "08000bf3f40c", "08000bf4f40b", "09000bf5f40a",
};

// The position in the table is the ResIndex a client sends, so sizes may only be appended; moving
// one would change what existing requests mean.
const QSize kResIndexSizes[] = {
    {320, 240}, {480, 272}, {640, 480}, {800, 600}, {1024, 768}, {1280, 720},
    {1280, 960}, {1600, 1200}, {1920, 1080}, {2592, 1944}, {3264, 2448},
};
constexpr int kResIndexCount = int(sizeof(kResIndexSizes) / sizeof(kResIndexSizes[0]));

// Shifts out the lowest byte first, whatever the byte order of the host: 0x00012345 becomes 45 23
// 01 00.
QByteArray littleEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

const QByteArray& requestHead(int command)
{
    // Decoded once, on the first call. The list has to be static because callers receive a
    // reference into it.
    static const QList<QByteArray> heads = [] {
        QList<QByteArray> list;
        for (const char* text : kHeads)
            list << QByteArray::fromHex(text);
        return list;
    }();
    // The command must lie in 1..10, as nothing here checks it; command 1 reads entry 0.
    return heads.at(command - 1);
}

int payloadLength(int command)
{
    switch (command) {
    case CmdTopLamp:
    case CmdWallLamp:
        return 1;
    case CmdSetEncode:
    case CmdSetQuality:
        return kBlockSize;
    default:
        return 0;
    }
}

int commandAt(const QByteArray& data, int offset, bool* prefix)
{
    if (prefix)
        *prefix = false;
    // Nothing left at the offset counts as a possible prefix: any head could still arrive there.
    const int available = data.size() - offset;
    if (available <= 0) {
        if (prefix)
            *prefix = true;
        return 0;
    }
    for (int c = kFirstCommand; c <= kLastCommand; ++c) {
        const QByteArray& h = requestHead(c);
        // A tail shorter than a head is only tested as its beginning. With just 08 00 left,
        // commands 8 and 9 both match so far, so the result is 0 and *prefix is true.
        if (available >= h.size()) {
            if (data.mid(offset, h.size()) == h)
                return c;
        } else if (prefix && h.startsWith(data.mid(offset))) {
            *prefix = true;
        }
    }
    return 0;
}

QByteArray hello()
{
    return QByteArray::fromHex("ffffffff");
}

QByteArray bindFailure()
{
    return QByteArray::fromHex("ee0000");
}

QByteArray followingClientId(const QByteArray& id)
{
    quint16 v = quint16((quint8(id.at(0)) << 8) | quint8(id.at(1)));
    // 0F0E is followed by 0F10, and FFFF wraps to 0000.
    do {
        ++v;
    } while (v == 0x0F0F);
    return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xFF));
}

QByteArray reply(const QByteArray& clientId, int command, char state, const QByteArray& body)
{
    // Commands 8 and 9 share the same first two head bytes, so their replies carry the same index.
    QByteArray bytes = clientId + requestHead(command).left(2);
    bytes += state;
    bytes += body;
    return bytes;
}

QByteArray pictureReply(const QByteArray& clientId, char state, quint32 announcedLength)
{
    return reply(clientId, CmdTakePicture, state, littleEndian32(announcedLength));
}

QByteArray encodeBroadcast(const QByteArray& encode)
{
    return QByteArray::fromHex("0f0f1000") + char(kStateOk) + encode;
}

bool keepsBitRate(const QByteArray& encode)
{
    // Takes everything from the bit rate to the end, so it can only match when the block is
    // exactly eight bytes long.
    return encode.mid(kBitRateAt) == QByteArray(4, char(0xFF));
}

int resIndexCount()
{
    return kResIndexCount;
}

QSize sizeOfResIndex(int resIndex)
{
    if (resIndex < 0 || resIndex >= kResIndexCount)
        return QSize();
    return kResIndexSizes[resIndex];
}

QByteArray initialClientId()
{
    return QByteArray::fromHex("1234");
}

QByteArray initialEncode()
{
    return QByteArray::fromHex("023c1e0800200000");
}

QByteArray initialQuality()
{
    return QByteArray::fromHex("9088784001646400");
}

QByteArray initialDefaultQuality()
{
    return QByteArray::fromHex("8080804001505000");
}

} // namespace CameraSimProtocol
