#ifndef IBASEWIDGET_H
#define IBASEWIDGET_H

#include <QDialog>
#include <QPoint>
#include <QString>

// Light twin of ICustomWidget for the board's text bar, the colour panel and the text element
// menu: rounded light panel with a pale blue title band and a red close icon. Built with a
// parent it is a child widget inside that parent. Escape is left to QDialog.
class IBaseWidget : public QDialog
{
    Q_OBJECT
public:
    explicit IBaseWidget(QWidget* parent = nullptr);
    IBaseWidget(const QString& title, QWidget* parent);
    IBaseWidget(const QString& title, const bool& showClose, QWidget* parent);

    virtual void setTitleAlignment(int alignment);
    virtual void setTitle(const QString& title);
    virtual void setTitleFontSize(const int& size);
    virtual void setTitleInfo(const QString& title, const int& fontSize, int alignment);
    virtual void setMovable(const bool& movable);
    virtual void setCloseButtonVisible(const bool& visible);
    virtual void setCloseLocked(const bool& locked);
    virtual bool isCloseLocked() const;
    virtual void initWidget();

signals:
    void sgClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    int m_titleAlignment = 0;
    QString m_title;
    int m_titleFontSize = 10;
    bool m_closeVisible = false;
    bool m_closePressed = false;
    bool m_dragging = false;
    bool m_closeLocked = false;
    bool m_movable = false;
    int m_pressX = 0;
    int m_pressY = 0;
};

#endif // IBASEWIDGET_H
