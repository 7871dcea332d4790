#ifndef IFIGUREPATHMODE_H
#define IFIGUREPATHMODE_H

#include "imode.h"

// The path figure tool (line, circle, ellipse, rectangle, triangle).
// Until its own handling is built it keeps IMode's.
class IFigurePathMode : public IMode
{
public:
    explicit IFigurePathMode(QGraphicsView* view);
    ~IFigurePathMode();

    // Which figure (FigureType id) the tool draws.
    void setFigureType(int type) { m_figureType = type; }
    int figureType() const { return m_figureType; }

private:
    int m_figureType = 0;
};

#endif // IFIGUREPATHMODE_H
