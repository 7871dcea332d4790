#ifndef IFREEZONEWIDGET_H
#define IFREEZONEWIDGET_H

#include <QRect>
#include <QWidget>

class QPainter;

// Frameless, translucent widget over a screen (or its parent) holding a rectangular selection:
// while editable the outside is dimmed, the selection has a white outline and eight round
// handles, and it is moved by dragging its inside and resized by its handles, kept within the
// frame and never smaller than 200 x the UI scale.
class IFreeZoneWidget : public QWidget
{
    Q_OBJECT
public:
    // What lies under the mouse at a press.
    enum HitCode {
        TopLeft = 0,
        TopMiddle,
        TopRight,
        BottomLeft,
        BottomMiddle,
        BottomRight,
        MiddleLeft,
        MiddleRight,
        Inside,
        Elsewhere
    };

    explicit IFreeZoneWidget(QWidget* parent = nullptr);

    // A shared parentless instance; deleted when the application quits.
    static IFreeZoneWidget* instance();

    // Derived windows show or hide themselves here.
    virtual void showFrame(const bool& show);
    // Selects the whole frame.
    virtual void resetSelectRect();
    // Selects a rectangle of the size centred in the widget.
    virtual void setSelectSize(const QSize& size);
    // Takes the rectangle when it lies inside the widget; otherwise the centred 800 x 600, or
    // the whole widget when that does not fit either.
    virtual void setSelectRect(const QRect& rect);
    virtual QRect selectRect();
    // The selection with its top-left corner in global screen coordinates.
    virtual QRect globalSelectRect();
    virtual int hitCode();
    virtual void setEditable(const bool& editable);
    virtual bool isEditable();
    // Fixes the widget's size to the rectangle's and moves it to its top-left corner.
    virtual void setFrameGeometry(const QRect& rect);
    virtual void setFrameGeometry(const int& x, const int& y, const int& width, const int& height);
    virtual void initWidget();
    virtual QRect editRect();
    virtual QRect topLeftRect();
    virtual QRect topMiddleRect();
    virtual QRect topRightRect();
    virtual QRect bottomLeftRect();
    virtual QRect bottomMiddleRect();
    virtual QRect bottomRightRect();
    virtual QRect middleLeftRect();
    virtual QRect middleRightRect();
    virtual void moveTopLeft(const QPoint& delta);
    virtual void moveBottomRight(const QPoint& delta);
    virtual void hitTest(const QPoint& point);
    virtual void updateCursor(const QPoint& point);
    virtual void moveSelectRect(const QPoint& delta);
    virtual void drawHandles(QPainter* painter);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    int m_frameWidth = -1;
    int m_frameHeight = -1;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_pressed = false;
    int m_hitCode = Elsewhere;
    QRect m_selection = QRect(QPoint(0, 0), QPoint(0, 0));
    bool m_editable = false;

private:
    QRect handleRect(int x, int y) const;
    int minimumSide() const;
    QRect centred(const QSize& size) const;
};

#endif // IFREEZONEWIDGET_H
