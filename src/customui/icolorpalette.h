#ifndef ICOLORPALETTE_H
#define ICOLORPALETTE_H

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QVariant>
#include <QWidget>

class ICustomSlider;
class IColorButton;
class IColorPanel;

// Grid of colour swatches under a thickness slider. The last default swatch (Qt::transparent)
// opens the free colour panel. Reports sgChangeColor(new, previous) and sgChangeThickness.
class IColorPalette : public QWidget
{
    Q_OBJECT
public:
    explicit IColorPalette(QWidget* parent = nullptr);
    IColorPalette(const QList<QColor>& colors, const bool& checkable, const QSize& swatchSize,
                  QWidget* parent = nullptr);
    ~IColorPalette() override;

    virtual void setThicknessRange(const int& minimum, const int& maximum);
    // Moves the slider; the stored thickness stays as selectColor left it.
    virtual void setThickness(const int& thickness);
    virtual void setCurrentColor(const QColor& color);
    virtual QColor currentColor();
    virtual void setCurrentThickness(const int& thickness);
    virtual int thickness();
    // Marks the swatch of the colour (the custom swatch for a colour outside the list) and
    // stores colour and thickness; reports no colour change.
    virtual void selectColor(const QColor& color, const int& thickness);
    virtual void setThicknessVisible(const bool& visible);
    virtual void setColorsVisible(const bool& visible);
    virtual void createUI();

    QList<IColorButton*> swatches() const;
    IColorPanel* colorPanel() const;
    ICustomSlider* thicknessSlider() const;

    // Whether two colours count as the same swatch colour: equal RGB, and equal alpha when
    // either is fully transparent (so black is not the custom swatch).
    static bool sameColor(const QColor& a, const QColor& b);

signals:
    void sgChangeColor(QColor curCol, QColor preCol);
    void sgChangeThickness(int thickness);

public slots:
    virtual void slButtonClick(bool checked, QVariant id);

protected:
    QSize m_swatchSize;
    bool m_checkable = true;
    int m_thickness = 0;
    QColor m_currentColor;
    ICustomSlider* m_slider = nullptr;
    QWidget* m_swatchArea = nullptr;
    QPointer<IColorPanel> m_panel;
    QList<QColor> m_colors;
    QList<IColorButton*> m_swatches;

private:
    void onPanelColor(bool changed, const QVariant& color);
};

#endif // ICOLORPALETTE_H
