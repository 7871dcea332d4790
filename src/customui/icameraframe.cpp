// The camera chooser pop-up of the camera tool bar.
#include "customui/icameraframe.h"

#include <QDebug>
#include <QRadioButton>
#include <QVBoxLayout>

#include "customui/icameratoolbar.h"
#include "customui/ifocusframe.h"
#include "customui/iparameterframe.h"
#include "customui/ipixrateframe.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "icamera.h"
#include "mainframe.h"
#include "service/settingsvalues.h"

// Lists the cameras as radio buttons and, on a click, has the focus, resolution and colour pop-ups
// read their values again. The list is read once, during construction, so a camera plugged in
// later gets no button here. Each button carries its camera's index in the property "flag", which
// the shared click slot reads back through sender().
ICameraFrame::ICameraFrame(QObject* app, QWidget* parent)
    : ICameraPopupFrame(app, CameraButton::Camera, true, parent)
{
    CreateUI();
}

void ICameraFrame::CreateUI()
{
    auto* column = new QVBoxLayout(this);
    const int margin = int(20 * g_scale);
    column->setContentsMargins(margin, margin, margin, margin);
    const QList<ICameraInfo> cameras = ICamera::instance()->cameraList();
    for (const ICameraInfo& camera : cameras) {
        QRadioButton* button = CreateRadioButton(QVariant(camera.index), camera.name);
        column->addWidget(button);
        // When no listed index equals the current camera's, no button starts checked.
        if (camera.index == g_currentCamera.index)
            button->setChecked(true);
    }
    adjustSize();
}

QRadioButton* ICameraFrame::CreateRadioButton(const QVariant& flag, const QString& text)
{
    QRadioButton* button = createStyledRadioButton(text);
    button->setProperty("flag", flag);
    connect(button, &QRadioButton::clicked, this, &ICameraFrame::slButtonClick);
    return button;
}

void ICameraFrame::slButtonClick()
{
    // Called directly instead of by a signal, sender() is null and nothing happens, not even the
    // hiding.
    auto* button = qobject_cast<QRadioButton*>(sender());
    if (!button)
        return;
    const int index = button->property("flag").toInt();
    showFrame(false);
    qDebug().noquote() << QStringLiteral("switch camera index: ") + QString::number(index);
    auto* app = qobject_cast<IApplication*>(m_pApp);
    MainFrame* frame = app ? app->mainFrame() : nullptr;
    // A negative index or an unreachable main window ends here, with the pop-up already hidden and
    // the choice logged.
    if (index < 0 || !frame)
        return;
    if (frame->m_pFocusFrame)
        frame->m_pFocusFrame->initDefaultValues();
    if (frame->m_pPixRateFrame)
        frame->m_pPixRateFrame->refreshResolutions();
    if (frame->m_pParameterFrame)
        frame->m_pParameterFrame->initDefaultValues();
}
