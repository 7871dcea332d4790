// The size check of a full-size still sent by the network camera: the picture is the peer's
// data, so its size is checked against the camera's sizes before anything is rendered at it.
#ifndef NETWORKSTILL_H
#define NETWORKSTILL_H

#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>

// The still to use: the still itself when its size is one of the camera's sizes (or the size
// asked for); scaled to the size asked for when its size is near it (each side at least an
// eighth and at most twice the asked side); a null picture when it is absurd (refused), when it
// is null, or when the size asked for is not valid.
QImage checkedNetworkStill(const QImage& still, const QList<QSizeF>& cameraSizes, const QSize& requested);

#endif // NETWORKSTILL_H
