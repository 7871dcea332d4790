#ifndef IBOARDSERVICE_H
#define IBOARDSERVICE_H

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVariant>

#include <functional>

#include "iservice.h"

// The board service: the way the rest of the program drives the board.
class IBoardService : public IService
{
    Q_OBJECT
public:
    static IBoardService* instance();

    // Starts watching every mouse press of the application.
    virtual void init();
    // Selects the selector tool; the argument is not read.
    virtual void selectMode(int unused = 0);

    // Each does nothing while the service has no board.
    virtual void setInkColor(const QColor& color);
    virtual void setInkThickness(const int& thickness);
    virtual void setInkOpacity(const int& opacity);
    virtual void setEraserSize(const int& size);

    // The part of a screen's work area that the main window leaves to the board.
    static QRect boardArea(const QRect& available, double scale);

    // A press anywhere in the application: a press outside the board area ends text editing
    // or hides the selection frames.
    void handleGlobalPress(const QPoint& globalPos);

    // How the board bar marks a button checked (set by the main window once the bar exists).
    void setBoardBarChecker(std::function<void(const QVariant&, bool)> checker);

protected:
    IBoardService() = default;

    std::function<void(const QVariant&, bool)> m_boardBarChecker;
    bool m_watching = false;
};

#endif // IBOARDSERVICE_H
