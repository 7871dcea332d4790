/*
 * Keeps a slider, a number box and a check box in step and reports changes of value and state.
 * Slider and number box write to each other, so each handler lowers a guard flag while it runs,
 * and the other handler then skips the write back. m_report mutes sgValueChanged for one change
 * made from code. The validator copies the slider's range, so code that changes the range must
 * call updateValidator afterwards.
 */
#include "customui/icustomslider.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QIntValidator>
#include <QLineEdit>

#include "customui/uiscale.h"
#include "customui/islider.h"
#include "customui/scaledfont.h"

ICustomSlider::ICustomSlider(int orientation, int sizeFactor, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_sizeFactor(sizeFactor)
{
    createUI();
}

ICustomSlider::ICustomSlider(const bool& withCheckBox, int orientation, int sizeFactor, QWidget* parent)
    : QWidget(parent)
    , m_hasCheckBox(withCheckBox)
    , m_orientation(orientation)
    , m_sizeFactor(sizeFactor)
{
    createUI();
}

int ICustomSlider::minimum()
{
    return m_slider->minimum();
}

int ICustomSlider::maximum()
{
    return m_slider->maximum();
}

void ICustomSlider::setMinimum(const int& minimum)
{
    m_slider->setMinimum(minimum);
    updateValidator();
}

void ICustomSlider::setMaximum(const int& maximum)
{
    m_slider->setMaximum(maximum);
    updateValidator();
}

int ICustomSlider::value()
{
    return m_slider->value();
}

void ICustomSlider::setSliderValue(const int& value, const bool& checked, const bool& report)
{
    m_report = report;
    // A slider that does not move sends no signal, and createUI leaves the box blank, so the text
    // has to be written here.
    if (m_slider->value() == value)
        m_valueBox->setText(QString::number(value));
    m_slider->setValue(value);
    // Only the change made here is held back: when the slider did not move, the next user
    // change must still be reported.
    m_report = true;
    // Comes last, so a state report follows the value report. The slider takes the value even
    // while it is disabled.
    m_checkBox->setChecked(checked);
}

void ICustomSlider::setRange(const int& minimum, const int& maximum)
{
    // If the value lies outside the new range, the slider moves it and sgValueChanged goes out: 0
    // becomes 1 under a range of 1 to 20.
    m_slider->setRange(minimum, maximum);
    updateValidator();
}

void ICustomSlider::setSingleStep(const int& step)
{
    m_slider->setSingleStep(step);
}

void ICustomSlider::createUI()
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    // Any value other than Qt::Vertical gives a horizontal slider, such as the 1 the palette
    // passes.
    const bool vertical = m_orientation == Qt::Vertical;
    m_slider = new ISlider(vertical ? Qt::Vertical : Qt::Horizontal, this);

    const double k = g_scale;
    const int f = m_sizeFactor;
    const QFont font = scaledFont(10, 50);
    // Parented at once so that nothing is left without an owner; the layout keeps them here.
    m_valueBox = new QLineEdit(this);
    m_valueBox->setFont(font);
    m_valueBox->setStyleSheet(
        QStringLiteral("border:none;border-radius:%1px;").arg(QString::number(6 * k, 'g', 6)));

    m_checkBox = new QCheckBox(this);
    // The indicator is drawn by the sheet too: the platform style would paint an unchecked
    // box in the transparent background colour, invisible on the dark pop-ups.
    m_checkBox->setStyleSheet(QStringLiteral("QCheckBox{color:white;background-color:transparent;}"
                                             "QCheckBox::indicator{width:%1px;height:%1px;"
                                             "border:1px solid white;border-radius:%2px;}"
                                             "QCheckBox::indicator:checked{image:url(:/ui/ui/checkmark.svg);}")
                                  .arg(int(14 * k))
                                  .arg(int(2 * k)));
    m_checkBox->setFont(font);

    // Done before the connects below, so no state is reported during construction.
    m_checkBox->setChecked(true);
    m_checkBox->setVisible(m_hasCheckBox);
    // Checked means locked: with a check box the slider and the number box start disabled, without
    // one they start enabled.
    m_slider->setEnabled(!m_hasCheckBox);
    m_valueBox->setEnabled(!m_hasCheckBox);

    m_valueBox->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QBoxLayout* layout = nullptr;
    if (vertical) {
        m_slider->setFixedWidth(int(30 * g_scaleX * f));
        m_slider->setMinimumHeight(int(160 * g_scaleX * f));
        m_valueBox->setFixedSize(int(30 * k * f), int(40 * k * f));
        layout = new QVBoxLayout(this);
    } else {
        m_slider->setFixedHeight(int(25 * g_scaleY * f));
        m_slider->setMinimumWidth(int(200 * g_scaleX * f));
        m_valueBox->setFixedSize(int(50 * k * f), int(25 * k * f));
        layout = new QHBoxLayout(this);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider);
    layout->addWidget(m_valueBox);
    layout->addWidget(m_checkBox);
    adjustSize();

    updateValidator();

    connect(m_valueBox, &QLineEdit::textChanged, this, &ICustomSlider::onTextChanged);
    connect(m_slider, &QSlider::valueChanged, this, &ICustomSlider::onSliderValueChanged);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &ICustomSlider::onStateChanged);
}

void ICustomSlider::onSliderValueChanged(int value)
{
    // setText below calls onTextChanged at once; with this flag down it does not set the slider
    // again.
    m_textGuard = false;
    // False while typed text is moving the slider, so the text being typed is not overwritten.
    if (m_sliderGuard)
        m_valueBox->setText(QString::number(value));
    m_textGuard = true;
    m_slider->setToolTip(QString::number(m_slider->value()));
    if (m_report)
        emit sgValueChanged(m_slider->value());
    m_report = true;
}

void ICustomSlider::onTextChanged(const QString& text)
{
    m_sliderGuard = false;
    // toInt() gives 0 for an empty text, so clearing the box asks the slider for 0.
    if (m_textGuard)
        m_slider->setValue(text.toInt());
    m_sliderGuard = true;
    m_slider->setToolTip(QString::number(m_slider->value()));
}

void ICustomSlider::onStateChanged(int state)
{
    // A partly checked state changes neither control but is still reported.
    if (state == Qt::Unchecked) {
        m_slider->setEnabled(true);
        m_valueBox->setEnabled(true);
    } else if (state == Qt::Checked) {
        m_slider->setEnabled(false);
        m_valueBox->setEnabled(false);
    }
    emit sgStateChanged(state);
}

void ICustomSlider::updateValidator()
{
    QIntValidator* previous = m_validator;
    m_validator = new QIntValidator(m_slider->minimum(), m_slider->maximum(), m_valueBox);
    // The new validator is installed before the old one is deleted, so the box does not refer to a
    // deleted object in between.
    m_valueBox->setValidator(m_validator);
    delete previous;
}
