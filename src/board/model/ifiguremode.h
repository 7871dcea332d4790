#ifndef IFIGUREMODE_H
#define IFIGUREMODE_H

#include "board/model/imode.h"

// The outline-figure tool; draws the figure it was told.
// Until its own handling is built it keeps IMode's.
class IFigureMode : public IMode
{
public:
    explicit IFigureMode(QGraphicsView* view);
    ~IFigureMode();

    // Which figure (FigureType id) the tool draws.
    void setFigureType(int type) { m_figureType = type; }
    int figureType() const { return m_figureType; }

private:
    int m_figureType = 16;
};

#endif // IFIGUREMODE_H
