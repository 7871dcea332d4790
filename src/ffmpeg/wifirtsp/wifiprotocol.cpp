/*
 * Builds the requests for the camera and cuts its byte stream back into messages. The free
 * functions keep no state but the control port; the framer and the picture reader hold the state
 * of one stream and take no lock. Arrivals go in through append() and come out through next(), to
 * be read by parseReply and the block readers. After a picture reply the picture has to be claimed
 * before next() runs again, or its bytes are skipped. The header table and messageLength rely on
 * the same index bytes, so they have to change together.
 */
#include "ffmpeg/wifirtsp/wifiprotocol.h"

#include <QSize>

#include <atomic>

namespace {

// Bytes 2-7 of each request, by command number 1..10.
const char* const kHeaderTexts[10] = {
    "010002f3fd0c", // CmdAutoFocus
    "020002f9fd06", // CmdTopLamp
    "030002fafd05", // CmdWallLamp
    "04000af0f50f", // CmdGetLampState
    "05000bf0f40f", // CmdSetEncode
    "06000bf1f40e", // CmdGetEncode
    "07000bf2f40d", // CmdSetQuality
    "08000bf3f40c", // CmdGetQuality
    "08000bf4f40b", // CmdGetDefaultQuality
    "09000bf5f40a", // CmdTakePicture
};

bool validCommand(int command) { return command >= CmdAutoFocus && command <= CmdTakePicture; }

// Never pads: an offset past the end gives an empty field and a cut one stays short, which is how
// the block checks notice a truncated message.
QByteArray field(const QByteArray& bytes, int offset, int width)
{
    if (offset < 0 || offset >= bytes.size())
        return QByteArray();
    return bytes.mid(offset, width);
}

} // namespace

QByteArray EncodeParameter::toByteArray() const
{
    // Fields have no separators, so a short one would shift all those behind it; encodeBlockValid
    // tells whether each has its full width.
    return RateCtrl + IDR + FrameRate + ResIndex + BitRate;
}

EncodeParameter EncodeParameter::fromBytes(const QByteArray& bytes, int offset)
{
    EncodeParameter p;
    p.RateCtrl = field(bytes, offset, 1);
    p.IDR = field(bytes, offset + 1, 1);
    p.FrameRate = field(bytes, offset + 2, 1);
    p.ResIndex = field(bytes, offset + 3, 1);
    p.BitRate = field(bytes, offset + 4, 4);
    return p;
}

QByteArray QualityParameter::toByteArray() const
{
    return brightness + saturation + contrast + definition + antiflash + exposure + focus + reserve;
}

QualityParameter QualityParameter::fromBytes(const QByteArray& bytes, int offset)
{
    QualityParameter p;
    // This order is the byte order on the wire and has to match toByteArray.
    QByteArray* fields[] = {&p.brightness, &p.saturation, &p.contrast, &p.definition,
                            &p.antiflash,  &p.exposure,   &p.focus,    &p.reserve};
    for (int i = 0; i < 8; ++i)
        *fields[i] = field(bytes, offset + i, 1);
    return p;
}

namespace WifiProtocol {

namespace {
std::atomic<int> g_controlPort{kControlPort};
} // namespace

int controlPort()
{
    return g_controlPort.load();
}

void setControlPort(int port)
{
    // An invalid port does not keep the previous one: it puts the default back.
    g_controlPort.store(port > 0 && port <= 0xFFFF ? port : kControlPort);
}

QByteArray helloMessage()
{
    return QByteArray::fromHex("ffffffff");
}

QByteArray commandHeaderText(int command)
{
    return validCommand(command) ? QByteArray(kHeaderTexts[command - 1]) : QByteArray();
}

QByteArray commandHeader(int command)
{
    return QByteArray::fromHex(commandHeaderText(command));
}

int commandPayloadLength(int command)
{
    switch (command) {
    case CmdTopLamp:
    case CmdWallLamp:
        return 1;
    case CmdSetEncode:
    case CmdSetQuality:
        return 8;
    default:
        return validCommand(command) ? 0 : -1;
    }
}

bool commandTakesPayload(int command)
{
    return commandPayloadLength(command) > 0;
}

QByteArray buildPacket(const QByteArray& clientId, int command, const QByteArray& payload)
{
    if (!validCommand(command))
        return payload;
    QByteArray packet = clientId + commandHeader(command);
    // The payload is appended as given, without a check against commandPayloadLength; for a
    // command that takes none it is dropped.
    if (commandTakesPayload(command))
        packet += payload;
    return packet;
}

QByteArray valueToBytes(int value)
{
    // 10 becomes "a", then "0a" and the byte 0A; 300 becomes "12c", then "012c" and the two bytes
    // 01 2C, so a one-byte field needs a value up to 255.
    QByteArray digits = QByteArray::number(value, 16);
    if (digits.size() % 2)
        digits.prepend('0');
    return QByteArray::fromHex(digits);
}

QByteArray replyIndexOf(int command)
{
    // Commands 8 and 9 both give 08 00, so the index alone cannot tell default quality values from
    // current ones. CmdTakePicture, number 10, is answered with 09 00.
    return commandHeader(command).left(2);
}

int messageLength(const QByteArray& index)
{
    if (index.size() != 2 || index.at(1) != 0)
        return -1;
    switch (quint8(index.at(0))) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x05:
    case 0x07:
        return kReplyHeadLength;
    case 0x04:
        return kReplyHeadLength + 1;
    case 0x06:
    case 0x08:
    case 0x10: // broadcast
        return kReplyHeadLength + 8;
    case 0x09:
        // The four bytes are the picture's size; the framer accounts for the picture itself
        // separately.
        return kReplyHeadLength + 4;
    default:
        return -1;
    }
}

const QByteArray& broadcastId()
{
    static const QByteArray id = QByteArray::fromHex("0f0f");
    return id;
}

const QByteArray& broadcastIndex()
{
    static const QByteArray index = QByteArray::fromHex("1000");
    return index;
}

Reply parseReply(const QByteArray& message, const QByteArray& clientId)
{
    Reply r;
    r.clientId = message.left(2);
    r.index = field(message, 2, 2);
    r.state = field(message, 4, 1);
    r.payload = field(message, kReplyHeadLength, message.size());
    if (r.clientId == clientId) {
        r.kind = Reply::Answer;
        // messageLength also knows the broadcast's index, so it is ruled out here: under the
        // client's own id it does not count as a known reply.
        r.knownIndex = r.index != broadcastIndex() && messageLength(r.index) > 0;
    } else if (r.clientId == broadcastId() && r.index == broadcastIndex()) {
        r.kind = Reply::Broadcast;
        r.knownIndex = true;
    }
    return r;
}

bool isBindReply(const QByteArray& firstMessage)
{
    return firstMessage.size() == 2;
}

quint32 pictureSize(const QByteArray& reply)
{
    if (reply.size() < kReplyHeadLength + 4)
        return 0;
    quint32 size = 0;
    // Starts at the most significant byte: 00 10 00 00 gives 4096. Without the quint8 cast a byte
    // from 80 up could be sign-extended and overwrite the higher bits.
    for (int i = 3; i >= 0; --i)
        size = (size << 8) | quint8(reply.at(kReplyHeadLength + i));
    return size;
}

bool readEncodeBlock(const QByteArray& message, EncodeParameter* block)
{
    // Read into a local first, so that a failed check leaves the caller's block as it was.
    const EncodeParameter read = EncodeParameter::fromBytes(message, kReplyHeadLength);
    if (message.size() < kReplyHeadLength + 8 || !encodeBlockValid(read))
        return false;
    *block = read;
    return true;
}

bool readQualityBlock(const QByteArray& message, QualityParameter* block)
{
    const QualityParameter read = QualityParameter::fromBytes(message, kReplyHeadLength);
    if (message.size() < kReplyHeadLength + 8 || !qualityBlockValid(read))
        return false;
    *block = read;
    return true;
}

bool readBroadcastSize(const QByteArray& message, QSize* size)
{
    if (!message.startsWith(broadcastId()) || message.mid(2, 2) != broadcastIndex())
        return false;
    // ResIndex is the fourth byte of the block, byte 8 of the message, so nine bytes are enough
    // here.
    const QByteArray index = field(message, kReplyHeadLength + 3, 1);
    if (index.size() != 1)
        return false;
    *size = indexToResolution(index).toSize();
    return true;
}

bool encodeBlockValid(const EncodeParameter& block)
{
    return block.RateCtrl.size() == 1 && block.IDR.size() == 1 && block.FrameRate.size() == 1
           && block.ResIndex.size() == 1 && block.BitRate.size() == 4;
}

bool qualityBlockValid(const QualityParameter& block)
{
    const QByteArray* fields[] = {&block.brightness, &block.saturation, &block.contrast, &block.definition,
                                  &block.antiflash,  &block.exposure,   &block.focus,    &block.reserve};
    for (const QByteArray* field : fields) {
        if (field->size() != 1)
            return false;
    }
    return true;
}

QList<QSizeF> resolutionTable(ResTable table)
{
    // A row's position is its ResIndex on the wire: 1280 x 720 is row 5, sent as 05. Inserting or
    // reordering rows would change what the camera is asked for.
    return {QSizeF(320, 240),   QSizeF(480, 272),  QSizeF(640, 480),   QSizeF(800, 600),
            QSizeF(1024, 768),  QSizeF(1280, 720), QSizeF(1280, 960),  QSizeF(1600, 1200),
            QSizeF(1920, 1080), QSizeF(2592, 1944),
            table == ResTable::ControlOnly ? QSizeF(3264, 2440) : QSizeF(3264, 2448)};
}

QByteArray resolutionToIndex(const QVariant& size, ResTable table)
{
    // A variant that holds no size leaves this invalid; it then matches no row and ends as 00,
    // which the caller cannot tell from a real 320 x 240.
    QSizeF s;
    if (size.canConvert<QSizeF>())
        s = size.toSizeF();
    if (size.userType() == QMetaType::QSize)
        s = QSizeF(size.toSize());
    const QList<QSizeF> sizes = resolutionTable(table);
    for (int i = 0; i < sizes.size(); ++i) {
        if (sizes.at(i) == s) // QSizeF compares fuzzily
            return QByteArray(1, char(i));
    }
    return QByteArray(1, '\0');
}

QSizeF indexToResolution(const QByteArray& index, ResTable table)
{
    const QList<QSizeF> sizes = resolutionTable(table);
    // Read as a signed char, FF would be -1, pass the comparison and index before the list; as
    // quint8 it is 255 and falls through to the first row.
    if (index.size() == 1 && quint8(index.at(0)) < sizes.size())
        return sizes.at(quint8(index.at(0)));
    return sizes.first();
}

} // namespace WifiProtocol

void WifiReplyFramer::reset()
{
    m_buffer.clear();
    m_waitBind = true;
    m_unclaimedPicture = 0;
    m_skip = 0;
    m_dropped = 0;
}

void WifiReplyFramer::append(const QByteArray& bytes)
{
    m_buffer.append(bytes);
}

// Turns a picture nobody claimed into a count of bytes to drop, which lasts over several arrivals:
// with 5000 announced and 1400 buffered, 1400 go now and 3600 stay in m_skip.
void WifiReplyFramer::skipPicture()
{
    if (m_unclaimedPicture > 0) {
        if (m_unclaimedPicture <= WifiProtocol::kMaxPictureBytes) {
            m_skip += m_unclaimedPicture;
        } else {
            // No sane picture is that large: the stream cannot be trusted, start afresh.
            m_dropped += m_buffer.size();
            m_buffer.clear();
            m_skip = 0;
        }
        m_unclaimedPicture = 0;
    }
    if (m_skip > 0) {
        const int n = int(qMin<qint64>(m_skip, m_buffer.size()));
        m_buffer.remove(0, n);
        m_skip -= n;
        m_dropped += n;
    }
}

bool WifiReplyFramer::next(QByteArray* message)
{
    // Has to come first: while a picture is being skipped, the front of the buffer is image data
    // and must not be read as a message head.
    skipPicture();
    if (m_skip > 0 || m_buffer.isEmpty())
        return false;

    if (m_waitBind) {
        // The bind reply is two bytes. More bytes in the same arrival belong to it only when they
        // go on as a reply for that id or as the broadcast (a request queued early was answered at
        // once); otherwise the whole arrival is a first message of another length: a failed bind.
        if (m_buffer.size() < 2)
            return false;
        m_waitBind = false;
        const QByteArray id = m_buffer.left(2);
        const QByteArray rest = m_buffer.mid(2, 2);
        // With id 12 34, a further 12 may be the start of a reply and stays buffered, while 12 34
        // 56 78 is handed out whole and fails isBindReply. Either way the wait for the bind is
        // over.
        if (m_buffer.size() == 2 || id.startsWith(rest) || WifiProtocol::broadcastId().startsWith(rest)) {
            *message = id;
            m_buffer.remove(0, 2);
        } else {
            *message = takeAll();
        }
        return true;
    }

    if (m_buffer.size() < 4)
        return false;
    const QByteArray index = m_buffer.mid(2, 2);
    const int length = WifiProtocol::messageLength(index);
    if (length < 0) {
        // Nothing tells where an unknown message ends: it takes everything that arrived.
        *message = takeAll();
        return true;
    }
    if (m_buffer.size() < length)
        return false;
    *message = m_buffer.left(length);
    m_buffer.remove(0, length);
    // Only noted here: the caller has until the next call to claim the picture. The client id is
    // not looked at, since the announced bytes are in the stream whoever asked for them.
    if (index == WifiProtocol::replyIndexOf(CmdTakePicture))
        m_unclaimedPicture = WifiProtocol::pictureSize(*message);
    return true;
}

QByteArray WifiReplyFramer::takeBytes(int n)
{
    // The claim covers the whole picture even when fewer bytes are buffered or n is 0. The caller
    // then has to fetch the rest itself, or next() would read it as messages.
    m_unclaimedPicture = 0;
    if (n <= 0)
        return QByteArray();
    const QByteArray bytes = m_buffer.left(n);
    m_buffer.remove(0, bytes.size());
    return bytes;
}

bool WifiReplyFramer::hasPending() const
{
    // Bytes that arrive while a picture is being skipped belong to no message and do not count.
    return !m_buffer.isEmpty() && m_skip == 0;
}

QByteArray WifiReplyFramer::takeAll()
{
    const QByteArray all = m_buffer;
    m_buffer.clear();
    m_waitBind = false;
    return all;
}

// Leaves the bind state alone; bytes that arrive later are framed as messages again.
void WifiReplyFramer::discard()
{
    m_dropped += m_buffer.size();
    m_buffer.clear();
    m_unclaimedPicture = 0;
    m_skip = 0;
}

bool WifiPictureReader::begin(WifiReplyFramer& framer, qint64 size)
{
    m_data.clear();
    m_size = 0;
    // Checked before the cast to int below. After a refusal complete() is true, with 0 of 0 bytes,
    // so the caller has to go by the return value.
    if (size < 0 || size > WifiProtocol::kMaxPictureBytes) {
        framer.discard();
        return false;
    }
    m_size = size;
    m_data = framer.takeBytes(int(size));
    return true;
}

void WifiPictureReader::pull(WifiReplyFramer& framer)
{
    // Asks only for what is missing, so a reply right behind the picture stays in the framer.
    // Until complete() is true, each arrival has to be pulled before next() is called.
    if (m_data.size() < m_size)
        m_data += framer.takeBytes(int(m_size - m_data.size()));
}
