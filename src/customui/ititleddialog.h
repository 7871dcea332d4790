#ifndef ITITLEDDIALOG_H
#define ITITLEDDIALOG_H

#include <QDialog>
#include <QPoint>
#include <QString>

class QPainter;

// What the two frameless dialog bases share: the title and its font size and alignment, the
// close icon (pressed look, a click on it closes), dragging by the title band, and sgClose at
// every close. Each base paints its own look and sets its own window flags.
class ITitledDialog : public QDialog
{
    Q_OBJECT
public:
    virtual void setTitleAlignment(int alignment);
    virtual void setTitle(const QString& title);
    virtual void setTitleFontSize(const int& size);
    virtual void setTitleInfo(const QString& title, const int& fontSize, int alignment);
    virtual void setMovable(const bool& movable);
    virtual void setCloseButtonVisible(const bool& visible);
    virtual void setCloseLocked(const bool& locked);
    virtual bool isCloseLocked() const;

signals:
    void sgClose();

protected:
    // closeSide: the close icon's side before scaling; closeIcon: its SVG resource.
    ITitledDialog(const QString& title, bool showClose, int closeSide, const char* closeIcon, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Draws the close icon when it is shown.
    void paintCloseIcon(QPainter& painter) const;

    int m_titleAlignment = 0;
    QString m_title;
    int m_titleFontSize = 12;
    bool m_closeVisible = false;
    bool m_closePressed = false;
    bool m_dragging = false;
    bool m_closeLocked = false;
    bool m_movable = false;
    int m_pressX = 0;
    int m_pressY = 0;

private:
    const int m_closeSide;
    const char* const m_closeIcon;
};

#endif // ITITLEDDIALOG_H
