#ifndef ICUSTOMWIDGET_H
#define ICUSTOMWIDGET_H

#include <QDialog>
#include <QPoint>
#include <QString>

// Frameless, translucent dark dialog base of the bars, pop-ups and dialogs: flat or gradient
// background, optional title band with a close icon, drag by the title band, Escape swallowed,
// sgClose at every close.
class ICustomWidget : public QDialog
{
    Q_OBJECT
public:
    explicit ICustomWidget(QWidget* parent = nullptr);
    ICustomWidget(const QString& title, QWidget* parent);
    ICustomWidget(const QString& title, const bool& showClose, QWidget* parent);

    virtual void setTitleAlignment(int alignment);
    virtual void setTitle(const QString& title);
    virtual void setTitleFontSize(const int& size);
    virtual void setTitleInfo(const QString& title, const int& fontSize, int alignment);
    virtual void setMovable(const bool& movable);
    virtual void setCloseButtonVisible(const bool& visible);
    virtual void setCloseLocked(const bool& locked);
    virtual bool isCloseLocked() const;
    virtual void setGradientBackground(const bool& gradient);
    virtual void initWidget();

signals:
    void sgClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    int m_titleAlignment = 0;
    QString m_title;
    int m_titleFontSize = 12;
    bool m_closeVisible = false;
    bool m_closePressed = false;
    bool m_dragging = false;
    bool m_closeLocked = false;
    bool m_movable = false;
    bool m_gradient = false;
    int m_pressX = 0;
    int m_pressY = 0;
};

#endif // ICUSTOMWIDGET_H
