/*
 * Keeps one current colour in step with a grid of swatches, a modal colour panel and a thickness
 * slider. A swatch click reaches slButtonClick, which reports the new colour or opens the panel; a
 * pick there comes back through onPanelColor. selectColor is the way in for code. m_currentColor
 * may be a colour that no swatch has, and selectColor then marks the last swatch for it if that is
 * the transparent one.
 */
#include "customui/icolorpalette.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "customui/uiscale.h"
#include "customui/icolorbutton.h"
#include "customui/icolorpanel.h"
#include "customui/icustomslider.h"

namespace {

QList<QColor> defaultColors()
{
    return {QColor(Qt::black),      QColor(Qt::red),       QColor(Qt::yellow),   QColor(0, 176, 78),
            QColor(0, 108, 185),    QColor(112, 48, 160),  QColor(102, 50, 0),   QColor(Qt::transparent)};
}

bool isCustom(const QColor& color)
{
    return color == QColor(Qt::transparent);
}

} // namespace

IColorPalette::IColorPalette(QWidget* parent)
    : QWidget(parent)
    , m_swatchSize(40, 40)
    , m_colors(defaultColors())
{
    createUI();
}

IColorPalette::IColorPalette(const QList<QColor>& colors, const bool& checkable, const QSize& swatchSize,
                             QWidget* parent)
    : QWidget(parent)
    , m_swatchSize(swatchSize)
    , m_checkable(checkable)
    , m_colors(colors)
{
    createUI();
}

IColorPalette::~IColorPalette()
{
    // The panel lives beside the palette (in the palette's parent, or on its own).
    delete m_panel.data();
}

bool IColorPalette::sameColor(const QColor& a, const QColor& b)
{
    // rgb() leaves the alpha out, so red at alpha 128 equals opaque red, while opaque black and
    // transparent, both 0, 0, 0, are told apart by the check below.
    if (a.rgb() != b.rgb())
        return false;
    if (a.alpha() == 0 || b.alpha() == 0)
        return a.alpha() == b.alpha();
    return true;
}

void IColorPalette::setThicknessRange(const int& minimum, const int& maximum)
{
    m_slider->setRange(minimum, maximum);
}

void IColorPalette::setThickness(const int& thickness)
{
    // The third argument lets the slider report the move, so sgChangeThickness follows if the
    // value changes.
    m_slider->setSliderValue(thickness, true, true);
}

void IColorPalette::setCurrentColor(const QColor& color)
{
    // The stored thickness goes along, so the slider is put back to m_thickness.
    selectColor(color, m_thickness);
}

QColor IColorPalette::currentColor()
{
    return m_currentColor;
}

void IColorPalette::setCurrentThickness(const int& thickness)
{
    selectColor(m_currentColor, thickness);
}

int IColorPalette::thickness()
{
    return m_thickness;
}

void IColorPalette::selectColor(const QColor& color, const int& thickness)
{
    bool matched = false;
    for (IColorButton* swatch : qAsConst(m_swatches)) {
        // The new colour is tested first, so choosing the current colour again leaves its swatch
        // checked.
        if (sameColor(swatch->color(), color)) {
            swatch->setButtonChecked(true);
            matched = true;
        } else if (sameColor(swatch->color(), m_currentColor)) {
            swatch->setButtonChecked(false);
        }
    }
    if (!matched && !m_swatches.isEmpty() && isCustom(m_swatches.last()->color()))
        m_swatches.last()->setButtonChecked(true);

    m_currentColor = color;
    m_thickness = thickness;
    m_slider->setSliderValue(thickness, true, true);
}

void IColorPalette::setThicknessVisible(const bool& visible)
{
    m_slider->setVisible(visible);
    adjustSize();
}

void IColorPalette::setColorsVisible(const bool& visible)
{
    m_swatchArea->setVisible(visible);
    adjustSize();
}

QList<IColorButton*> IColorPalette::swatches() const
{
    return m_swatches;
}

IColorPanel* IColorPalette::colorPanel() const
{
    return m_panel;
}

ICustomSlider* IColorPalette::thicknessSlider() const
{
    return m_slider;
}

void IColorPalette::slButtonClick(bool checked, QVariant id)
{
    if (!checked)
        return;
    const QColor picked = id.userType() == QMetaType::QColor ? id.value<QColor>() : QColor();

    if (sameColor(picked, m_currentColor)) {
        if (isCustom(m_currentColor) && m_panel)
            m_panel->showPanel(true);
        return;
    }

    IColorButton* selected = nullptr;
    for (IColorButton* swatch : qAsConst(m_swatches)) {
        if (sameColor(swatch->color(), m_currentColor)) {
            selected = swatch;
            break;
        }
    }

    if (selected) {
        selected->setButtonChecked(false);
        // Set before the panel opens: showPanel blocks, and the first pick made meanwhile reports
        // this colour as the previous one.
        m_currentColor = picked;
        if (isCustom(picked)) {
            if (m_panel)
                m_panel->showPanel(true);
            return;
        }
        // With black current, a click on red unchecks black and emits (red, black). The previous
        // colour is read from the swatch because m_currentColor already holds the new one.
        emit sgChangeColor(picked, selected->color());
        return;
    }

    // Here the current colour is one that no swatch has, say (12, 34, 56) from the panel. Opening
    // the panel again leaves it current until another pick.
    if (isCustom(picked)) {
        if (m_panel)
            m_panel->showPanel(true);
        if (!m_swatches.isEmpty())
            m_swatches.last()->setButtonChecked(true);
        return;
    }
    const QColor previous = m_currentColor;
    m_currentColor = picked;
    emit sgChangeColor(picked, previous);
    if (!m_swatches.isEmpty())
        m_swatches.last()->setButtonChecked(false);
}

void IColorPalette::createUI()
{
    // The panel's parent is the palette's own parent, which may delete it first; m_panel is a
    // QPointer and then reads null.
    m_panel = new IColorPanel(parentWidget());
    m_panel->hide();

    m_swatchArea = new QWidget(this);
    auto* grid = new QGridLayout(m_swatchArea);
    const int margin = int(5 * g_scale);
    grid->setContentsMargins(margin, margin, margin, margin);

    for (int i = 0; i < m_colors.size(); ++i) {
        const QColor& color = m_colors.at(i);
        auto* swatch = new IColorButton(QVariant(color), color, m_checkable, m_swatchSize, nullptr);
        connect(swatch, &IColorButton::sgButtonClick, this, &IColorPalette::slButtonClick);
        m_swatches << swatch;
        // Four to a row, starting at grid row 1: index 5 lands in row 2, column 1.
        grid->addWidget(swatch, 1 + i / 4, i % 4, 1, 1, Qt::AlignHCenter | Qt::AlignVCenter);
    }

    m_slider = new ICustomSlider(1, 1, nullptr);
    m_thickness = m_slider->value();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider);
    layout->addWidget(m_swatchArea);
    adjustSize();

    connect(m_slider, &ICustomSlider::sgValueChanged, this, &IColorPalette::sgChangeThickness);
    connect(m_panel.data(), &IColorPanel::sgChangeColor, this, &IColorPalette::onPanelColor);

    if (!m_swatches.isEmpty()) {
        m_swatches.first()->setButtonChecked(true);
        m_currentColor = m_swatches.first()->color();
    }
}

void IColorPalette::onPanelColor(bool, const QVariant& color)
{
    const QColor picked = color.value<QColor>();
    // Emitted before the store, so the signal can carry the old colour; a slot that calls
    // currentColor() now still gets that old one.
    emit sgChangeColor(picked, m_currentColor);
    m_currentColor = picked;
}
