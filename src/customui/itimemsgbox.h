#ifndef ITIMEMSGBOX_H
#define ITIMEMSGBOX_H

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPropertyAnimation;
class QTimer;

// The toast position that stands for the centre of the screen under the mouse cursor.
constexpr QPoint kToastCentred(-1000, -1000);

// Toast: a short text in large white letters on a rounded, half-transparent black panel,
// shown frameless above other windows; after its display time it fades out over a second
// and closes. Without a parent it is a window of its own; with one, a child of that parent.
// It never takes the keyboard focus: showing it leaves the active window as it was.
// Toasts never lie on top of each other: one shown where another toast stands goes below it
// (above it when there is no room below; where there is room for neither, the others make
// way). Every toast is created, shown and destroyed in the GUI thread.
class ITimeMsgBox : public QWidget
{
    Q_OBJECT
public:
    explicit ITimeMsgBox(QWidget* parent = nullptr);
    ~ITimeMsgBox() override;

    // The shared toast of the main window; deleted when the application quits.
    static ITimeMsgBox* instance();

    virtual void createUI();

    // Shows the text for msec milliseconds, then fades it out. The position kToastCentred
    // centres the toast on the screen under the mouse cursor. A new text restarts the time.
    // Any position is moved as little as needed to keep the whole toast on the screen
    // (keptOnScreen), then off the other toasts on screen (clearOfOthers).
    void showTimedText(const QString& text, int msec, QPoint pos);
    // showTimedText centred across the area, a small margin below its top (area in the
    // coordinates of move()).
    void showTimedTextAtTop(const QString& text, int msec, const QRect& area);
    // Shows the text at the position until something hides it, placed the same way.
    void showText(const QString& text, QPoint pos);
    void setTextColor(const QFont& font, const QColor& color);
    void setBackgroundColor(const QColor& color, int radius);

    QString text() const;
    // Hidden at once, its time and fade stopped.
    void hideNow();

public slots:
    void slTimeout();

protected:
    QLabel* m_label = nullptr;
    QWidget* m_panel = nullptr;
    std::unique_ptr<QTimer> m_timer;

private:
    void fitToText(const QString& text);
    // The place nearest to pos where the toast at its size lies whole in its area: the
    // available part of the screen that holds pos (else of the pointer's screen), or the
    // parent's rectangle for a toast that is a child.
    QPoint keptOnScreen(const QPoint& pos) const;
    // The area keptOnScreen keeps the toast in, in the coordinates of move().
    QRect placementArea(const QPoint& pos) const;
    // The place nearest to pos, straight below or above it, where the toast overlaps no other
    // visible toast and still lies whole in its area; pos itself when there is no such place,
    // after hiding the toasts it would overlap.
    QPoint clearOfOthers(const QPoint& pos);
    // This toast's rectangle on the screen, in global coordinates.
    QRect globalRect() const;

    QPointer<QPropertyAnimation> m_fade;
};

#endif // ITIMEMSGBOX_H
