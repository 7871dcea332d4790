#ifndef IPATHERASEMODE_H
#define IPATHERASEMODE_H

#include <QObject>

#include "imode.h"

// The area eraser for path elements.
// Until its own handling is built it keeps IMode's.
class IPathEraseMode : public QObject, public IMode
{
    Q_OBJECT
public:
    explicit IPathEraseMode(QGraphicsView* view);
    ~IPathEraseMode();
};

#endif // IPATHERASEMODE_H
