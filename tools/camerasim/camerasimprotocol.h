#ifndef CAMERASIMPROTOCOL_H
#define CAMERASIMPROTOCOL_H

// The camera's TCP control protocol as the simulator speaks it: the command numbers, the
// request heads and payload lengths, the layouts of the replies and of the broadcast, the
// ResIndex picture sizes and the blocks the camera starts with. Bytes only: the camera state
// and the connections belong to CameraSimControl.

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

namespace CameraSimProtocol {

// The commands by number (1..10); the number never travels, the request head does.
enum Command {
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
constexpr int kFirstCommand = CmdAutoFocus;
constexpr int kLastCommand = CmdTakePicture;

// A request: client id (none before the bind), the six-byte head of its command, the payload.
// The first two bytes of the head are the reply index.
const QByteArray& requestHead(int command);
// Payload bytes of a whole request of this command.
int payloadLength(int command);
// The command whose head starts at data[offset], or 0. With a short tail, *prefix tells
// whether the bytes there could still grow into a head.
int commandAt(const QByteArray& data, int offset, bool* prefix = nullptr);

// A client's first message, and the server's answer when it cannot bind (three bytes, where a
// client id has two).
QByteArray hello();
QByteArray bindFailure();
// The client id given after this one: counting up, never 0F0F (the broadcast's).
QByteArray followingClientId(const QByteArray& id);

// Reply: client id, reply index of the command, state byte (0 ok, 1 bad payload), body.
constexpr char kStateOk = 0;
constexpr char kStateBadPayload = 1;
QByteArray reply(const QByteArray& clientId, int command, char state, const QByteArray& body = QByteArray());
// Reply to CmdTakePicture: the reply with the announced JPEG length as its body (four bytes,
// little-endian); the JPEG follows.
QByteArray pictureReply(const QByteArray& clientId, char state, quint32 announcedLength);
// Sent to the other clients when the encoding changed: 0F 0F 10 00, state 00, the block.
QByteArray encodeBroadcast(const QByteArray& encode);

// The eight-byte encoding block: RateCtrl, IDR, FrameRate, ResIndex (one byte each), BitRate
// (four bytes); a BitRate of FF FF FF FF in CmdSetEncode keeps the current one. The quality
// blocks are eight bytes as well.
constexpr int kBlockSize = 8;
constexpr int kResIndexAt = 3;
constexpr int kBitRateAt = 4;
bool keepsBitRate(const QByteArray& encode);

// Picture sizes by ResIndex; an empty size outside the table.
int resIndexCount();
QSize sizeOfResIndex(int resIndex);

// Highest lamp values: top lamp off/on, wall lamp 0..3.
constexpr int kTopLampMax = 1;
constexpr int kWallLampMax = 3;

// What the camera starts with.
QByteArray initialClientId();
QByteArray initialEncode();
QByteArray initialQuality();
QByteArray initialDefaultQuality();

} // namespace CameraSimProtocol

#endif // CAMERASIMPROTOCOL_H
