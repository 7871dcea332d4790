#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// Shared pieces of the fuzz targets: the check that stops a run, and the ways a byte stream is
// cut into arrivals (whole, byte by byte, and pieces drawn from the bytes themselves, so that
// one input always gives the same cuts).

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

// Stops the run with the broken invariant, so that the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

namespace FuzzSupport {

// Pieces of at most maxPiece bytes, their sizes drawn from a generator seeded by the bytes.
inline QList<QByteArray> randomPieces(const QByteArray& stream, int maxPiece)
{
    quint32 state = 2166136261u; // FNV-1a of the bytes
    for (char c : stream)
        state = (state ^ quint8(c)) * 16777619u;
    state |= 1;
    QList<QByteArray> pieces;
    for (int at = 0; at < stream.size();) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int n = 1 + int(state % quint32(maxPiece));
        pieces << stream.mid(at, n);
        at += n;
    }
    return pieces;
}

// The cuts every target compares with the whole stream.
inline QList<QList<QByteArray>> arrivalPatterns(const QByteArray& stream)
{
    QList<QList<QByteArray>> patterns;
    patterns << QList<QByteArray>{stream};
    QList<QByteArray> bytes;
    for (int i = 0; i < stream.size(); ++i)
        bytes << stream.mid(i, 1);
    patterns << bytes << randomPieces(stream, 7) << randomPieces(stream, 64);
    return patterns;
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
