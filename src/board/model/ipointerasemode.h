#ifndef IPOINTERASEMODE_H
#define IPOINTERASEMODE_H

#include <QObject>

#include "board/model/imode.h"

// The point eraser for ink strokes.
// Until its own handling is built it keeps IMode's.
class IPointEraseMode : public QObject, public IMode
{
    Q_OBJECT
public:
    explicit IPointEraseMode(QGraphicsView* view);
    ~IPointEraseMode();
};

#endif // IPOINTERASEMODE_H
