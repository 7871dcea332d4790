#ifndef KINOSCRIBEFRAMING_H
#define KINOSCRIBEFRAMING_H

// Frames of the screen recorder's control link, shared by the program and the recorder: the
// marker "KVPL", the length L as up to four decimal digits padded with NUL bytes to four bytes,
// the payload and "END". L counts the length field, the payload and "END" (payload size + 7).
// Qt Core only, so the recorder program links this file as it is.

#include <QByteArray>
#include <QList>

namespace KinoscribeFraming {

constexpr char kMarker[] = "KVPL";
constexpr char kTail[] = "END";
constexpr int kMarkerSize = 4;
constexpr int kLengthSize = 4;
constexpr int kTailSize = 3;
// Length field and tail: the smallest L, that of an empty payload.
constexpr int kMinLength = kLengthSize + kTailSize;
constexpr int kMaxLength = 9999;
constexpr int kMaxPayload = kMaxLength - kMinLength;

// The frame around payload; empty when the payload is longer than kMaxPayload.
QByteArray packMessage(const QByteArray& payload);

// Cuts a byte stream into payloads. Bytes of a frame that is not yet complete are kept for the
// next feed; a wrong marker, a length that is not a number or is shorter than the length field
// and tail, or a wrong tail drops bytes up to the next marker.
class FrameReader
{
public:
    // Appends bytes and returns the payloads of every frame completed, oldest first.
    QList<QByteArray> feed(const QByteArray& bytes);
    // Bytes held back for an incomplete frame.
    int pendingBytes() const { return m_buffer.size(); }
    // Bytes thrown away since construction or the last clear while looking for a frame.
    qint64 droppedBytes() const { return m_dropped; }
    void clear();

private:
    // Drops bytes up to the next marker, keeping a tail that may begin one.
    void resync(int from);

    QByteArray m_buffer;
    qint64 m_dropped = 0;
};

} // namespace KinoscribeFraming

#endif // KINOSCRIBEFRAMING_H
