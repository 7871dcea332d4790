#ifndef ITEXTPATHMODE_H
#define ITEXTPATHMODE_H

#include "board/model/imode.h"

// The text-as-path tool.
// Until its own handling is built it keeps IMode's.
class ITextPathMode : public IMode
{
public:
    explicit ITextPathMode(QGraphicsView* view);
    ~ITextPathMode();
};

#endif // ITEXTPATHMODE_H
