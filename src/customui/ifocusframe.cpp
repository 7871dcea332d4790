// The focus and exposure pop-up of the camera tool bar.
#include "customui/ifocusframe.h"

#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "customui/camerapercent.h"
#include "customui/icameratoolbar.h"
#include "customui/icustomslider.h"
#include "customui/uiscale.h"
#include "icamera.h"
#include "service/settingsvalues.h"

IFocusFrame::IFocusFrame(QObject* app, QWidget* parent)
    : ICameraPopupFrame(app, CameraButton::FocusExposure, true, parent)
{
    CreateUI();
}

void IFocusFrame::CreateUI()
{
    // The sliders are made without a parent; adding them to the form layout makes them children of
    // this frame. Their start at 50 happens before any signal is connected, so it neither reaches
    // the camera nor changes the stored choice.
    auto makeSlider = [] {
        auto* slider = new ICustomSlider(true, 1, 1);
        slider->setRange(0, 100);
        slider->setSliderValue(50, true, true);
        return slider;
    };
    m_pFocusSlider = makeSlider();
    m_pExposureSlider = makeSlider();

    auto makeLabel = [](const QString& text) {
        auto* label = new QLabel(text);
        label->setStyleSheet(labelStyleSheet());
        label->setFont(labelFont(12, 75));
        return label;
    };
    auto* header = new QHBoxLayout;
    // The stretch pushes the "Automatic" label to the right end of the row.
    header->addStretch();
    header->addWidget(makeLabel(tr("Automatic")));

    auto* form = new QFormLayout(this);
    form->setVerticalSpacing(int(20 * g_scale));
    const int margin = int(20 * g_scale);
    form->setContentsMargins(margin, margin, margin, margin);
    form->addRow(header);
    form->addRow(makeLabel(tr("Focus")), m_pFocusSlider);
    form->addRow(makeLabel(tr("Exposure")), m_pExposureSlider);
    adjustSize();

    // Each lambda captures its own copy of the selector, so one pair of handlers serves both
    // properties.
    for (int which : {Focus, Exposure}) {
        connect(slider(which), &ICustomSlider::sgValueChanged, this,
                [this, which](int percent) { onValueChanged(which, percent); });
        connect(slider(which), &ICustomSlider::sgStateChanged, this,
                [this, which](int state) { onStateChanged(which, state); });
    }
}

const CameraParameterItem& IFocusFrame::item(int which) const
{
    // Here, as in the other selector methods, any value but Focus means exposure.
    return which == Focus ? m_parameters.focus : m_parameters.exposure;
}

ICustomSlider* IFocusFrame::slider(int which) const
{
    return which == Focus ? m_pFocusSlider : m_pExposureSlider;
}

// Returns a reference to the global itself, so assigning to the result changes the kept choice
// directly.
int& IFocusFrame::stored(int which) const
{
    return which == Focus ? g_cameraFocus : g_cameraExposure;
}

void IFocusFrame::sendPercent(int which, int percent)
{
    // The percent refers to the range last read by initDefaultValues, so the same percent can give
    // another value on another camera.
    const CameraParameterItem& record = item(which);
    const int value = cameraValueOfPercent(record.minimum.toInt(), record.maximum.toInt(), percent);
    if (which == Focus)
        ICamera::instance()->setFocus(value);
    else
        ICamera::instance()->setExposure(value);
}

void IFocusFrame::sendAutomatic(int which)
{
    if (which == Focus)
        ICamera::instance()->setFocus(kCameraAutoValue);
    else
        ICamera::instance()->setExposure(kCameraAutoValue);
}

void IFocusFrame::onValueChanged(int which, int percent)
{
    // setSliderValue with report false silences only the move, not the check box, so the flag
    // guards both handlers while applyStored places the controls.
    if (m_placing)
        return;
    sendPercent(which, percent);
    // A moved slider replaces a stored -1, so the choice is no longer automatic.
    stored(which) = percent;
}

void IFocusFrame::onStateChanged(int which, int state)
{
    if (m_placing)
        return;
    if (state == Qt::Checked) {
        sendAutomatic(which);
        // -1 lies outside 0 to 100 and so cannot be mistaken for a percent.
        stored(which) = -1;
    } else if (state == Qt::Unchecked) {
        // Leaving automatic takes the percent at which the slider stands. After applyStored placed
        // it for automatic, that is the position of the camera's default value.
        const int percent = slider(which)->value();
        stored(which) = percent;
        sendPercent(which, percent);
    }
}

void IFocusFrame::applyStored(int which)
{
    const CameraParameterItem& record = item(which);
    ICustomSlider* s = slider(which);
    const int choice = stored(which);
    // The slider and box are placed without their reports; the camera is given the choice
    // below in any case, also when nothing on the pop-up changed (a new camera).
    m_placing = true;
    // For automatic the slider has no percent of its own to show, so it is put at the camera's
    // default value, with the box checked.
    if (choice == -1) {
        s->setSliderValue(percentOfCameraValue(record.minimum.toInt(), record.maximum.toInt(),
                                               record.defaultValue.toInt()),
                          true, false);
    } else {
        s->setSliderValue(choice, false, false);
    }
    // Lowered before sending, since the sends below call the camera directly and do not depend on
    // the slider's signals.
    m_placing = false;
    if (choice == -1) {
        sendAutomatic(which);
    } else {
        // A stored percent outside 0-100 is clamped by the slider; the clamped one counts.
        stored(which) = s->value();
        // A stored 130, for example, leaves the slider at 100; 100 is then stored and sent.
        sendPercent(which, s->value());
    }
}

void IFocusFrame::initDefaultValues()
{
    // The ranges must be read before applyStored, which uses them to turn percents into camera
    // values and the default value into a percent.
    m_parameters = ICamera::instance()->getCameraParameter();
    auto logItem = [](const char* name, const CameraParameterItem& record) {
        qDebug().noquote() << QString::fromLatin1(name) << record.minimum.toInt() << record.maximum.toInt()
                           << record.defaultValue.toInt() << record.currentValue.toInt();
    };
    logItem("focus--->:", m_parameters.focus);
    logItem("exposure--->:", m_parameters.exposure);
    applyStored(Exposure);
    applyStored(Focus);
}
