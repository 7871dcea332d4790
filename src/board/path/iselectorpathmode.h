#ifndef ISELECTORPATHMODE_H
#define ISELECTORPATHMODE_H

#include "board/model/imode.h"

// The selector: picks text elements and hands them to the text frame.
// Until its own handling is built it keeps IMode's.
class ISelectorPathMode : public IMode
{
public:
    explicit ISelectorPathMode(QGraphicsView* view);
    ~ISelectorPathMode();
};

#endif // ISELECTORPATHMODE_H
