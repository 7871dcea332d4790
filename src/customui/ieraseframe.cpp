// The eraser size pop-up: the slider, and storing the size on hiding.
#include "customui/ieraseframe.h"

#include <QBoxLayout>

#include "customui/iboardtoolbar.h"
#include "customui/icustomslider.h"
#include "customui/uiscale.h"
#include "service/iconfigureservice.h"

IEraseFrame::IEraseFrame(QObject* app, QWidget* parent)
    : BoardBarPopup(app, BoardButton::Eraser, parent)
{
    CreateUI();
    setGradientBackground(true);
}

void IEraseFrame::CreateUI()
{
    setMinimumHeight(int(200 * g_scale));
    // At a g_scale of 1 the pop-up is 50 wide, and the side margins of 10 leave 30 for the slider.
    setFixedWidth(int(50 * g_scale));
    m_pSlider = new ICustomSlider(2, 1, this);
    m_pSlider->setRange(20, 200);
    // Read after setRange, so the starting size is the slider's own value under the new range. The
    // signal is connected further down, so nothing arrives through it yet.
    m_currentEraseSize = m_pSlider->value();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(10 * g_scale), int(10 * g_scale), int(10 * g_scale), int(15 * g_scale));
    column->addWidget(m_pSlider);
    adjustSize();
    connect(m_pSlider, &ICustomSlider::sgValueChanged, this, &IEraseFrame::slChangeValue);
}

void IEraseFrame::setCurrentEraseSize(const int& size)
{
    const int before = m_pSlider->value();
    m_pSlider->setSliderValue(size, true, true);
    // A slider that did not move reports nothing.
    if (m_pSlider->value() == before)
        slChangeValue(before);
}

int IEraseFrame::currentEraseSize()
{
    return m_currentEraseSize;
}

void IEraseFrame::slChangeValue(int value)
{
    m_pSlider->setToolTip(QString::number(value));
    m_currentEraseSize = value;
}

void IEraseFrame::stepOnShowing()
{
    // Sets the tooltip for a size that came from CreateUI, where the slot was not yet connected.
    slChangeValue(m_currentEraseSize);
}

void IEraseFrame::stepOnHiding()
{
    IConfigureService::instance()->setEraseSize(m_currentEraseSize);
}
