#ifndef ICOLORBUTTON_H
#define ICOLORBUTTON_H

#include <QColor>
#include <QSize>
#include <QToolButton>
#include <QVariant>

class QPainter;

// Round colour swatch of the light colour palette. Qt::transparent marks the custom-colour
// swatch, painted as a five-colour wheel. Once checked, a click never unchecks it.
class IColorButton : public QToolButton
{
    Q_OBJECT
public:
    IColorButton(const QVariant& id, const QColor& color, const bool& checkable, const QSize& size,
                 QWidget* parent = nullptr);

    virtual QColor color() const;
    virtual QSize buttonSize() const;
    virtual bool isButtonChecked() const;
    virtual QVariant buttonId() const;
    virtual void setButtonChecked(const bool& checked);
    virtual void setButtonSize(const QSize& size);
    virtual void setColor(const QColor& color);
    // Ring sector of the given width inside the circle of the given radius around the origin.
    virtual void drawRing(QPainter* painter, int radius, int startAngle, int spanAngle, int width,
                          const QColor& color);
    // Pie sector of the circle of the given radius around the origin; width is not used.
    virtual void drawArc(QPainter* painter, int radius, int startAngle, int spanAngle, int width,
                         const QColor& color);
    virtual void initButton();

signals:
    void sgButtonClick(bool checked, QVariant id);

protected:
    void paintEvent(QPaintEvent* event) override;

    int m_width = 0;
    int m_height = 0;
    QColor m_color;
    bool m_checked = false;
    bool m_checkable = false;
    QVariant m_id;
};

#endif // ICOLORBUTTON_H
