// The pen transparency pop-up: slider, swatch, and storing the value on hiding.
#include "customui/itransparentframe.h"

#include <QBoxLayout>
#include <QLabel>

#include "customui/iboardtoolbar.h"
#include "customui/icustomslider.h"
#include "customui/uiscale.h"
#include "service/iconfigureservice.h"

ITransparentFrame::ITransparentFrame(QObject* app, QWidget* parent)
    : BoardBarPopup(app, BoardButton::Transparency, parent)
{
    CreateUI();
    setGradientBackground(true);
}

// The slider is set to 255 before it is connected, because slChangeValue writes to the swatch,
// which does not exist at that point. The swatch therefore gets its first colour from a later
// slChangeValue, such as the one in stepOnShowing.
void ITransparentFrame::CreateUI()
{
    m_currentTransparent = 255;
    m_pSlider = new ICustomSlider(1, 1, this);
    m_pSlider->setFixedWidth(int(260 * g_scale));
    m_pSlider->setMaximum(255);
    m_pSlider->setSliderValue(255, true, false);
    m_pSwatch = new QLabel(this);
    m_pSwatch->setFixedSize(int(260 * g_scale), int(100 * g_scale));

    auto* column = new QVBoxLayout(this);
    const int margin = int(10 * g_scale);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(m_pSlider);
    column->addWidget(m_pSwatch);
    adjustSize();
    connect(m_pSlider, &ICustomSlider::sgValueChanged, this, &ITransparentFrame::slChangeValue);
}

void ITransparentFrame::setCurrentTransparent(const int& value)
{
    // Comparing the value before and after tells whether the slider moved. If not, the refresh
    // uses the value the slider holds, not the one asked for, so a request it did not take up
    // cannot reach m_currentTransparent.
    const int before = m_pSlider->value();
    m_pSlider->setSliderValue(value, true, true);
    // A slider that did not move reports nothing.
    if (m_pSlider->value() == before)
        slChangeValue(before);
}

int ITransparentFrame::currentTransparent()
{
    return m_currentTransparent;
}

// The pen colour is read afresh and just its alpha replaced in a local copy, so the stored colour
// stays as it is.
void ITransparentFrame::slChangeValue(int value)
{
    m_pSlider->setToolTip(QString::number(value));
    m_currentTransparent = value;
    QColor color = IConfigureService::instance()->pencilColor();
    color.setAlpha(value);
    m_pSwatch->setStyleSheet(QStringLiteral("border:none;background-color:rgba(%1,%2,%3,%4);border-radius:10px;")
                                 .arg(color.red())
                                 .arg(color.green())
                                 .arg(color.blue())
                                 .arg(color.alpha()));
}

// The pen colour may have changed while the pop-up was hidden, so the swatch is rebuilt with the
// opacity kept from before.
void ITransparentFrame::stepOnShowing()
{
    slChangeValue(m_currentTransparent);
}

void ITransparentFrame::stepOnHiding()
{
    IConfigureService::instance()->setPencilTransparent(m_currentTransparent);
}
