#ifndef ITEXTMODE_H
#define ITEXTMODE_H

#include "board/model/imode.h"

// The text tool: places text elements and edits them.
// Until its own handling is built it keeps IMode's.
class ITextMode : public IMode
{
public:
    explicit ITextMode(QGraphicsView* view);
    ~ITextMode();
};

#endif // ITEXTMODE_H
