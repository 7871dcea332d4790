#ifndef IMAGNIFIERFRAME_H
#define IMAGNIFIERFRAME_H

// The screen magnifier: the screen around the pointer at twice its size.

#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <functional>

#include "customui/icustomwidget.h"

class QLabel;

// A small movable window titled "Magnifier" that shows the 250 x 150 screen pixels centred on
// the pointer at 500 x 300, updated on each mouse move the application reports
// (sgGMouseMoveEvent(QPoint) of the application object given at construction). It follows
// those moves exactly while shown: showFrame(true) connects and shows it at the top right of
// the free area (setFreeArea: the part of the screen the window's bars leave, so it covers none
// of their buttons; without one, the work area), showFrame(false) (also the close icon)
// disconnects and hides it. Near a screen edge the grab is not moved inward: the part beyond
// the screen stays black, so the pointer stays at the centre. It never shows itself: the part
// of the grab that it covers is black too, and with the pointer over it the picture stays as it
// was. GUI thread only.
class IMagnifierFrame : public ICustomWidget
{
    Q_OBJECT
public:
    static constexpr int kGrabWidth = 250;
    static constexpr int kGrabHeight = 150;

    IMagnifierFrame(QObject* app, QWidget* parent);

    // The label with the magnified picture (empty until the first move), for the tests.
    QLabel* pictureLabel() const { return m_pLabel; }
    // The screen around a global position, kGrabWidth x kGrabHeight, black beyond the screens
    // and inside hidden (global).
    static QPixmap grabAround(const QPoint& pos, const QRect& hidden = QRect());
    // The global rectangle it is placed in when shown, asked each time it shows.
    void setFreeArea(std::function<QRect()> area) { m_freeArea = std::move(area); }

public slots:
    virtual void showFrame(const bool& show);
    virtual void updateMagnifier(QPoint pos);

protected:
    virtual void CreateUI();

    QLabel* m_pLabel = nullptr;
    QObject* m_pApp = nullptr;

private:
    QPoint showPosition() const;

    std::function<QRect()> m_freeArea;
};

#endif // IMAGNIFIERFRAME_H
