#ifndef WIFIPROTOCOL_H
#define WIFIPROTOCOL_H

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QVariant>

// Byte format of the network camera's TCP control channel. Every message is a plain run of
// bytes; replies are told apart by their client id and their two-byte index.

// The commands, by the number the clients use to name them (the number never travels).
enum WifiCommand {
    CmdAutoFocus = 1,
    CmdTopLamp = 2,
    CmdWallLamp = 3,
    CmdGetLampState = 4,
    CmdSetEncode = 5,
    CmdGetEncode = 6,
    CmdSetQuality = 7,
    CmdGetQuality = 8,
    CmdGetDefaultQuality = 9,
    CmdTakePicture = 10
};

// The camera's encoding block, eight bytes: RateCtrl, IDR, FrameRate, ResIndex (one byte each)
// and BitRate (four bytes). A field stays short or empty when the bytes it was read from were.
struct EncodeParameter
{
    QByteArray RateCtrl;
    QByteArray IDR;
    QByteArray FrameRate;
    QByteArray ResIndex;
    QByteArray BitRate;

    // The fields one after the other, as a request payload.
    QByteArray toByteArray() const;
    // Fields at their fixed places from offset on (5 in a reply or the broadcast).
    static EncodeParameter fromBytes(const QByteArray& bytes, int offset = 0);
};

// The camera's quality block, eight one-byte fields in this order.
struct QualityParameter
{
    QByteArray brightness;
    QByteArray saturation;
    QByteArray contrast;
    QByteArray definition;
    QByteArray antiflash;
    QByteArray exposure;
    QByteArray focus;
    QByteArray reserve;

    QByteArray toByteArray() const;
    static QualityParameter fromBytes(const QByteArray& bytes, int offset = 0);
};

namespace WifiProtocol {

constexpr int kControlPort = 5324;
// The port the clients connect to: kControlPort unless set otherwise (tests point it at a
// simulated camera on another loopback port). Process-wide; safe from any thread.
int controlPort();
void setControlPort(int port);
// Largest picture the clients accept after a picture reply (the camera is a peer on the network).
constexpr int kMaxPictureBytes = 32 * 1024 * 1024;
// Byte 0 of a reply's payload: bytes 0-1 id, 2-3 index, 4 state.
constexpr int kReplyHeadLength = 5;

// The four-byte hello, FF FF FF FF.
QByteArray helloMessage();

// The six header bytes of a command as the clients keep them ("010002f3fd0c"); empty for a
// number outside 1..10.
QByteArray commandHeaderText(int command);
// The same six bytes, or an empty array.
QByteArray commandHeader(int command);
// Bytes of payload a command carries: 0, 1 or 8; -1 for an unknown number.
int commandPayloadLength(int command);
// Whether the request of this command carries its payload (2, 3, 5 and 7).
bool commandTakesPayload(int command);

// A request: for 1..10 the client id, the six header bytes and, for 2, 3, 5 and 7, the payload;
// for any other number the payload alone.
QByteArray buildPacket(const QByteArray& clientId, int command, const QByteArray& payload = QByteArray());

// A value written as hexadecimal digits and read back as bytes: one byte equal to v for 0..255.
QByteArray valueToBytes(int value);

// The reply index answering a command (its first two header bytes), empty for an unknown number.
QByteArray replyIndexOf(int command);
// The whole length of a reply or broadcast with this index (bytes 2-3), the picture of a picture
// reply not included; -1 for an index that is neither.
int messageLength(const QByteArray& index);

const QByteArray& broadcastId();    // 0F 0F
const QByteArray& broadcastIndex(); // 10 00

// One message from the camera, checked against the client's own id.
struct Reply
{
    enum Kind { Invalid, Answer, Broadcast };
    Kind kind = Invalid;
    QByteArray clientId; // bytes 0-1
    QByteArray index;    // bytes 2-3
    QByteArray state;    // byte 4 (empty when the message is shorter)
    QByteArray payload;  // bytes 5-
    bool knownIndex = false;
};

// Checks a message that is not the bind reply: a reply for clientId (with a known or unknown
// index), the broadcast, or invalid (meant for another client or damaged).
Reply parseReply(const QByteArray& message, const QByteArray& clientId);

// The bind reply is exactly two bytes; any other first message is a failed bind.
bool isBindReply(const QByteArray& firstMessage);

// Picture size from bytes 5-8 of a picture reply, least significant byte first; 0 when short.
quint32 pictureSize(const QByteArray& reply);

// The camera's encoding block from a reply 06 00 or the broadcast: true and the block only when
// all thirteen bytes are there and the block may go back to the camera (encodeBlockValid).
bool readEncodeBlock(const QByteArray& message, EncodeParameter* block);
// The camera's quality block from a reply 08 00: true only when all thirteen bytes are there and
// the block may go back to the camera (qualityBlockValid).
bool readQualityBlock(const QByteArray& message, QualityParameter* block);
// The size another client set, from the broadcast: true when its ResIndex byte is there (an
// unknown index is 320 x 240, as indexToResolution reads it; the bit rate is not used).
bool readBroadcastSize(const QByteArray& message, QSize* size);

// Whether the camera's encoding block, as a reply read it, may go back to the camera: all eight
// bytes there, whatever their values (an unknown ResIndex reads as 320 x 240).
bool encodeBlockValid(const EncodeParameter& block);
// Whether the camera's quality block, as a reply read it, may go back to the camera: all eight
// bytes there, each of any value 0-255 (the reserved last one included).
bool qualityBlockValid(const QualityParameter& block);

// Which size table: the camera's own, or the control-only thread's (0A = 3264 x 2440).
enum class ResTable { Camera, ControlOnly };

// The eleven sizes of ResIndex 00..0A.
QList<QSizeF> resolutionTable(ResTable table = ResTable::Camera);
// The one-byte ResIndex of a size; a size that is in no row gives 00.
QByteArray resolutionToIndex(const QVariant& size, ResTable table = ResTable::Camera);
// The size of a one-byte ResIndex; an empty, longer or unknown index gives 320 x 240.
QSizeF indexToResolution(const QByteArray& index, ResTable table = ResTable::Camera);

} // namespace WifiProtocol

// Cuts the camera's byte stream into messages by their known lengths. The first message of a
// connection is the bind reply; after a picture reply the announced picture bytes are not a
// message: they are taken with takeBytes() or, when nobody does, skipped.
class WifiReplyFramer
{
public:
    // A new connection: the next message is the bind reply.
    void reset();
    void append(const QByteArray& bytes);

    // The next complete message; false when none is complete yet.
    bool next(QByteArray* message);
    // Takes up to n bytes from the front of the buffer (the picture after a picture reply);
    // claims the picture so that it is not skipped.
    QByteArray takeBytes(int n);
    // Bytes that wait for the rest of their message.
    bool hasPending() const;
    // Everything buffered as one message, as it stands (a message that never completed).
    QByteArray takeAll();
    // Drops the buffer and any picture bytes still to skip.
    void discard();

    int buffered() const { return m_buffer.size(); }
    // Bytes skipped as an unclaimed picture or dropped after a refused one since the last reset.
    qint64 droppedBytes() const { return m_dropped; }
    bool waitingForBind() const { return m_waitBind; }
    // Size announced by the last picture reply that nobody has taken yet.
    qint64 unclaimedPicture() const { return m_unclaimedPicture; }

private:
    void skipPicture();

    QByteArray m_buffer;
    bool m_waitBind = true;
    qint64 m_unclaimedPicture = 0;
    qint64 m_skip = 0;
    qint64 m_dropped = 0;
};

// Gathers the picture that follows a picture reply from the framer as reads arrive: exactly the
// announced count, the bytes behind it left to the framer. Memory grows with the bytes that
// came, never with the announcement; a count above WifiProtocol::kMaxPictureBytes is refused.
class WifiPictureReader
{
public:
    // Starts a read of size bytes and takes those already buffered. A refused size (negative or
    // above the cap) drops the framer's buffer, since nothing behind it can be trusted: false.
    bool begin(WifiReplyFramer& framer, qint64 size);
    // Takes what the framer holds now, up to the count.
    void pull(WifiReplyFramer& framer);
    bool complete() const { return m_data.size() == m_size; }
    qint64 size() const { return m_size; }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
    qint64 m_size = 0;
};

#endif // WIFIPROTOCOL_H
