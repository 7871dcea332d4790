#ifndef SWATCHBUTTONBASE_H
#define SWATCHBUTTONBASE_H

#include <QColor>
#include <QSize>
#include <QToolButton>
#include <QVariant>

class QPainter;

// What the bar and panel colour swatches hold alike: id, colour, size, the check flag and
// whether the swatch toggles, with their accessors and the sector painters. It has no signals
// of its own (hence no Q_OBJECT): each swatch class declares its own click report.
class SwatchButtonBase : public QToolButton
{
public:
    virtual QColor color() const;
    virtual QSize buttonSize() const;
    virtual bool isButtonChecked() const;
    virtual QVariant buttonId() const;
    // Stores the flag and sets the check state; reports no click.
    virtual void setButtonChecked(const bool& checked);
    // Takes the size as it stands (no UI scale).
    virtual void setButtonSize(const QSize& size);
    virtual void setColor(const QColor& color);
    // Ring sector of the given width inside the circle of the given radius around the origin.
    virtual void drawRing(QPainter* painter, int radius, int startAngle, int spanAngle, int width,
                          const QColor& color);
    // Pie sector of the circle of the given radius around the origin; width is not used.
    virtual void drawArc(QPainter* painter, int radius, int startAngle, int spanAngle, int width,
                         const QColor& color);

protected:
    SwatchButtonBase(const QVariant& id, const QColor& color, bool checkable, const QSize& size,
                     QWidget* parent);

    // Translucent background, the stored size scaled by the UI scale and fixed, checkable when
    // asked for.
    void setUpSwatch();

    QSize m_size;
    QColor m_color;
    bool m_checked = false;
    bool m_checkable = false;
    QVariant m_id;
};

#endif // SWATCHBUTTONBASE_H
