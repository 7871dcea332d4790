#ifndef FRAMESTAMP_H
#define FRAMESTAMP_H

// A 32-bit value drawn into a picture as a row of black and white cells, readable again after
// H.264 coding. The simulated camera stamps every frame with the moment it was drawn (ms of the
// system's monotonic clock), so a receiver can tell how old a picture is and which one it got.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <ctime>

namespace FrameStamp {

constexpr int kDataBits = 32;
// Two guard cells (white, black), the data bits (most significant first), one parity cell.
constexpr int kCells = 2 + kDataBits + 1;

inline quint32 nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return quint32(quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u);
}

inline int cellSize(const QSize& frame)
{
    return qMax(8, (frame.width() / 80) / 8 * 8);
}

// The stamp lies in the lower left corner of the picture, on the desk.
inline QRect area(const QSize& frame)
{
    const int cell = cellSize(frame);
    return QRect(cell, frame.height() - 2 * cell, kCells * cell, cell);
}

inline bool parity(quint32 value)
{
    value ^= value >> 16;
    value ^= value >> 8;
    value ^= value >> 4;
    value ^= value >> 2;
    value ^= value >> 1;
    return value & 1u;
}

inline bool cellBit(int index, quint32 value)
{
    if (index == 0)
        return true;
    if (index == 1)
        return false;
    if (index < 2 + kDataBits)
        return (value >> (kDataBits - 1 - (index - 2))) & 1u;
    return parity(value);
}

// Draws the stamp into a 32-bit picture (RGB32 or ARGB32).
inline void draw(QImage* image, quint32 value)
{
    const QRect r = area(image->size());
    const int cell = r.height();
    for (int i = 0; i < kCells; ++i) {
        const QRgb colour = cellBit(i, value) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = r.top(); y < r.top() + cell; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
            for (int x = r.left() + i * cell; x < r.left() + (i + 1) * cell; ++x)
                line[x] = colour;
        }
    }
}

// Reads the stamp back from a picture of any format; false when the cells do not make a
// valid stamp (guards or parity wrong).
inline bool read(const QImage& image, quint32* value)
{
    const QRect r = area(image.size());
    if (!image.rect().contains(r))
        return false;
    const int cell = r.height();
    auto bitAt = [&](int i) {
        // The average of the cell's middle, away from the coded edges.
        int sum = 0;
        int count = 0;
        for (int y = r.top() + cell / 4; y < r.top() + cell - cell / 4; ++y) {
            for (int x = r.left() + i * cell + cell / 4; x < r.left() + (i + 1) * cell - cell / 4; ++x) {
                sum += qGray(image.pixel(x, y));
                ++count;
            }
        }
        return count > 0 && sum / count > 128;
    };
    if (!bitAt(0) || bitAt(1))
        return false;
    quint32 v = 0;
    for (int i = 0; i < kDataBits; ++i)
        v = (v << 1) | (bitAt(2 + i) ? 1u : 0u);
    if (bitAt(2 + kDataBits) != parity(v))
        return false;
    *value = v;
    return true;
}

// Age of a stamp read at the given moment, in ms (the clock wraps after 49 days).
inline qint64 ageMs(quint32 stamp, quint32 now)
{
    return qint64(qint32(now - stamp));
}

} // namespace FrameStamp

#endif // FRAMESTAMP_H
