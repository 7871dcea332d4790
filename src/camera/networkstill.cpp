// The size check of the network camera's full-size stills.
#include "camera/networkstill.h"

namespace {

// Accepts a still by exact size first, and only failing that stretches a near one to the requested
// size, so scaling never makes a picture larger than asked for.
bool nearSide(int side, int requested)
{
    // For a requested side of 4000, sides 500 to 8000 pass; 64-bit products keep huge sides from
    // overflowing.
    return qint64(side) * 8 >= requested && side <= qint64(requested) * 2;
}

} // namespace

QImage checkedNetworkStill(const QImage& still, const QList<QSizeF>& cameraSizes, const QSize& requested)
{
    if (still.isNull() || requested.isEmpty())
        return QImage();
    const QSize size = still.size();
    if (size == requested)
        return still;
    for (const QSizeF& listed : cameraSizes)
        if (listed.toSize() == size)
            return still;
    if (nearSide(size.width(), requested.width()) && nearSide(size.height(), requested.height()))
        return still.scaled(requested, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QImage();
}
