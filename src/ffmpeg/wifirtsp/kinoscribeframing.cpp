// Packing and unpacking of the recorder control link's frames.
#include "ffmpeg/wifirtsp/kinoscribeframing.h"

namespace KinoscribeFraming {

namespace {

// L from the length field: one to four digits, then only NUL bytes; -1 otherwise.
int parseLength(const char* field)
{
    int value = 0;
    int digits = 0;
    int i = 0;
    // At most four digits are read, so the value stays at or below 9999 and cannot overflow.
    for (; i < kLengthSize && field[i] >= '0' && field[i] <= '9'; ++i, ++digits)
        value = value * 10 + (field[i] - '0');
    for (; i < kLengthSize; ++i) {
        if (field[i] != '\0')
            return -1;
    }
    return digits == 0 ? -1 : value;
}

} // namespace

QByteArray packMessage(const QByteArray& payload)
{
    if (payload.size() > kMaxPayload)
        return QByteArray();
    QByteArray length = QByteArray::number(payload.size() + kMinLength);
    // The size check above keeps the number within four digits, so the padding is never negative:
    // 5 payload bytes give 12 and two NULs.
    length.append(QByteArray(kLengthSize - length.size(), '\0'));
    QByteArray frame;
    frame.reserve(kMarkerSize + kLengthSize + payload.size() + kTailSize);
    frame.append(kMarker, kMarkerSize).append(length).append(payload).append(kTail, kTailSize);
    return frame;
}

void FrameReader::clear()
{
    m_buffer.clear();
    m_dropped = 0;
}

void FrameReader::resync(int from)
{
    const int next = m_buffer.indexOf(QByteArray(kMarker, kMarkerSize), from);
    if (next >= 0) {
        m_dropped += next;
        m_buffer.remove(0, next);
        return;
    }
    // Keep the longest end that could still grow into a marker.
    int keep = qMin(kMarkerSize - 1, m_buffer.size() - from);
    // A buffer ending in KV keeps those two bytes, since the next feed may bring PL.
    while (keep > 0 && !QByteArray(kMarker, kMarkerSize).startsWith(m_buffer.right(keep)))
        --keep;
    m_dropped += m_buffer.size() - keep;
    m_buffer = m_buffer.right(keep);
}

QList<QByteArray> FrameReader::feed(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    QList<QByteArray> payloads;
    while (!m_buffer.isEmpty()) {
        // Compared only as far as bytes have arrived, so a lone KV waits below instead of being
        // dropped.
        if (!m_buffer.startsWith(QByteArray(kMarker, qMin(kMarkerSize, m_buffer.size())))) {
            // Searching from 1 skips the rejected start and drops at least one byte, so the loop
            // ends.
            resync(1);
            continue;
        }
        if (m_buffer.size() < kMarkerSize + kLengthSize)
            break;
        const int length = parseLength(m_buffer.constData() + kMarkerSize);
        if (length < kMinLength) {
            resync(1);
            continue;
        }
        // L counts its own field, so only the marker is added: an empty payload gives 4 + 7 = 11
        // bytes.
        const int frameSize = kMarkerSize + length;
        if (m_buffer.size() < frameSize)
            break;
        if (m_buffer.mid(frameSize - kTailSize, kTailSize) != QByteArray(kTail, kTailSize)) {
            // Only the false start is given up: a real frame inside the claimed length is still
            // found.
            resync(1);
            continue;
        }
        payloads.append(m_buffer.mid(kMarkerSize + kLengthSize, length - kMinLength));
        m_buffer.remove(0, frameSize);
    }
    return payloads;
}

} // namespace KinoscribeFraming
