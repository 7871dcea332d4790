// The colour-adjustment pop-up of the camera tool bar.
#include "customui/iparameterframe.h"

#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "customui/camerapercent.h"
#include "customui/icameratoolbar.h"
#include "customui/icustomslider.h"
#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"
#include "icamera.h"

// Builds the colour sliders and translates between their percent and the camera's own value
// ranges. A user's move runs through sendPercent and sendValue to the camera; in the other
// direction initDefaultValues stores the camera's records in m_parameters and placeSlider shows
// them without sending. Both conversions use the ranges stored last, so initDefaultValues must
// have run before a slider move can give a meaningful value. Restoring defaults uses the same
// stored records and does not read the camera again.
IParameterFrame::IParameterFrame(QObject* app, QWidget* parent)
    : ICameraPopupFrame(app, CameraButton::ColorAdjusting, false, parent)
{
    // A virtual call from a constructor reaches this class's CreateUI, not an override in a
    // derived class.
    CreateUI();
    setMinimumSize(int(400 * g_scale), int(220 * g_scale));
}

void IParameterFrame::CreateUI()
{
    // The sliders are made without a parent; they become children of the pop-up when their rows
    // join the layout installed on it below.
    auto makeSlider = [] {
        auto* slider = new ICustomSlider(1, 1);
        slider->setSingleStep(1);
        slider->setRange(0, 100);
        return slider;
    };
    m_pContrastSlider = makeSlider();
    m_pBrightnessSlider = makeSlider();
    m_pSaturationSlider = makeSlider();

    m_pDefaultButton = new IIToolButton(1, tr("Default"), 120, 40, 1, false);
    m_pOkButton = new IIToolButton(2, tr("OK"), 120, 40, 1, false);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(int(30 * g_scale));
    const QList<QPair<QString, ICustomSlider*>> rows = {{tr("Contrast "), m_pContrastSlider},
                                                        {tr("Brightness "), m_pBrightnessSlider},
                                                        {tr("Saturation "), m_pSaturationSlider}};
    for (const auto& row : rows) {
        auto* label = new QLabel(row.first);
        label->setStyleSheet(labelStyleSheet());
        label->setFont(labelFont(12, 75));
        auto* line = new QHBoxLayout;
        line->addWidget(row.second);
        form->addRow(label, line);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pDefaultButton);
    buttons->addWidget(m_pOkButton);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(10 * g_scale), int(15 * g_scale), int(10 * g_scale), int(10 * g_scale));
    column->addLayout(form);
    column->addSpacing(int(10 * g_scale));
    column->addLayout(buttons);
    // Runs once the layout is filled, so the size follows from the finished content.
    adjustSize();

    connect(m_pContrastSlider, &ICustomSlider::sgValueChanged, this, [this](int p) { sendPercent(Contrast, p); });
    connect(m_pBrightnessSlider, &ICustomSlider::sgValueChanged, this,
            [this](int p) { sendPercent(Brightness, p); });
    connect(m_pSaturationSlider, &ICustomSlider::sgValueChanged, this,
            [this](int p) { sendPercent(Saturation, p); });
    connect(m_pDefaultButton, &QAbstractButton::clicked, this, [this] { restoreDefaults(); });
    // Nothing is sent on "OK", because each move has already reached the camera.
    connect(m_pOkButton, &QAbstractButton::clicked, this, [this] { showFrame(false); });
}

// An unknown selector gives null, and setSliderValue relies on this to ignore it.
ICustomSlider* IParameterFrame::slider(int which) const
{
    switch (which) {
    case Contrast:
        return m_pContrastSlider;
    case Brightness:
        return m_pBrightnessSlider;
    case Saturation:
        return m_pSaturationSlider;
    default:
        return nullptr;
    }
}

// Unlike slider, this falls back to the contrast record for an unknown selector, so the reference
// is always valid. It points into m_parameters and shows new contents after the next
// initDefaultValues.
const CameraParameterItem& IParameterFrame::item(int which) const
{
    if (which == Brightness)
        return m_parameters.brightness;
    if (which == Saturation)
        return m_parameters.saturation;
    return m_parameters.contrast;
}

// initDefaultValues reads through this virtual method, so a subclass can supply other records.
CameraParameterData IParameterFrame::readParameters()
{
    return ICamera::instance()->getCameraParameter();
}

void IParameterFrame::setSliderValue(int which, const double& percent)
{
    if (ICustomSlider* s = slider(which))
        s->setSliderValue(int(percent), true, true);
}

void IParameterFrame::sendPercent(int which, int percent)
{
    const CameraParameterItem& record = item(which);
    // The percent is turned into a value within the stored range. A limit that holds no number
    // reads as 0 through toInt.
    sendValue(which, cameraValueOfPercent(record.minimum.toInt(), record.maximum.toInt(), percent));
}

void IParameterFrame::sendValue(int which, int value)
{
    // A selector outside the three properties matches no branch and sends nothing.
    ICamera* camera = ICamera::instance();
    if (which == Contrast)
        camera->setContrast(QVariant(value));
    else if (which == Brightness)
        camera->setBrightness(QVariant(value));
    else if (which == Saturation)
        camera->setSaturation(QVariant(value));
}

void IParameterFrame::placeSlider(int which, int value)
{
    // The selector must be one of the three properties, since the slider is used below without a
    // null test. For example, 100 in a range of 0 to 255 is 39.2 percent; the slider shows 39,
    // which stands for about 99.
    const CameraParameterItem& record = item(which);
    const int percent = percentOfCameraValue(record.minimum.toInt(), record.maximum.toInt(), value);
    // The slider's truncated percent would not give the value back: placing sends nothing.
    slider(which)->setSliderValue(percent, true, false);
}

void IParameterFrame::initDefaultValues()
{
    // Must come first: placeSlider takes its ranges from these records.
    m_parameters = readParameters();
    auto logItem = [](const char* name, const CameraParameterItem& record) {
        qDebug().noquote() << QString::fromLatin1(name) << record.minimum.toInt() << record.maximum.toInt()
                           << record.defaultValue.toInt() << record.currentValue.toInt();
    };
    logItem("brightness--->:", m_parameters.brightness);
    logItem("contrast--->:", m_parameters.contrast);
    logItem("saturation--->:", m_parameters.saturation);
    // Placing each slider silently keeps a camera start from writing rounded values back to the
    // camera.
    for (int which : {Contrast, Brightness, Saturation})
        placeSlider(which, item(which).currentValue.toInt());
}

void IParameterFrame::restoreDefaults()
{
    for (int which : {Contrast, Brightness, Saturation}) {
        const int value = item(which).defaultValue.toInt();
        placeSlider(which, value);
        // The exact default is sent directly and not derived from the slider, whose whole percent
        // could miss it by a few units.
        sendValue(which, value);
    }
}
