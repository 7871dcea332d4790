// The capture-mode chooser: eight exclusive modes and the shutter-sound switch.
#include "customui/icapturemodeframe.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "customui/radiomarkstyle.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "service/settingsvalues.h"

ICaptureModeFrame::ICaptureModeFrame(QObject* app, QWidget* parent)
    : ICustomWidget(parent)
    , m_pApp(app)
{
    CreateUI();
    // Space is the main window's Snap key: the chooser never takes the keyboard from it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setGradientBackground(true);
    m_captureMode = CaptureDefault;
}

void ICaptureModeFrame::CreateUI()
{
    QRadioButton* sound = CreateRadioButton(QVariant(kSoundFlag), tr("拍照提示音"));
    const char* const texts[] = {
        QT_TR_NOOP("Default"),        QT_TR_NOOP("Screen Capture"),
        QT_TR_NOOP("Partial screen capture"), QT_TR_NOOP("Timing capture"),
        QT_TR_NOOP("Time-lapse"),     QT_TR_NOOP("Screen capture to clipboard"),
        QT_TR_NOOP("Black white capture"),    QT_TR_NOOP("Gray capture"),
    };
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* column = new QVBoxLayout(this);
    const int margin = int(20 * g_scale);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(sound);
    for (int mode = CaptureDefault; mode <= CaptureGray; ++mode) {
        QRadioButton* button = CreateRadioButton(QVariant(mode), tr(texts[mode]));
        group->addButton(button);
        column->addWidget(button);
    }
    adjustSize();
    // The switch stands alone outside the group: each click toggles it.
    sound->setAutoExclusive(false);
    sound->setChecked(g_photoSound);
    m_buttonMap.value(CaptureDefault)->setChecked(true);
}

QRadioButton* ICaptureModeFrame::CreateRadioButton(const QVariant& flag, const QString& text)
{
    auto* button = new QRadioButton(text);
    // Space is the Snap key: a focused button would take it instead.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(scaledFont(10, QFont::Normal));
    button->setStyleSheet(radioMarkStyleSheet());
    button->setFont(scaledFont(14, 87));
    button->setProperty("flag", flag);
    connect(button, &QRadioButton::clicked, this, &ICaptureModeFrame::slButtonClick);
    m_buttonMap[flag.toInt()] = button;
    return button;
}

void ICaptureModeFrame::slButtonClick(bool checked)
{
    auto* button = qobject_cast<QRadioButton*>(sender());
    if (!button)
        return;
    const int flag = button->property("flag").toInt();
    if (flag == kSoundFlag) {
        // Stored with the other settings at the close.
        g_photoSound = checked;
        return;
    }
    m_captureMode = CaptureMode(flag);
    emit sgButtonClick(m_captureMode);
}

void ICaptureModeFrame::showFrame(const bool& show)
{
    if (show) {
        const QPoint p = m_anchor ? m_anchor() : QPoint(0, 0);
        move(int(p.x() + 42 * g_scale - width() / 2), int(p.y() - height() - 10 * g_scale));
    }
    setVisible(show);
}

CaptureMode ICaptureModeFrame::captureMode()
{
    return m_captureMode;
}

void ICaptureModeFrame::setCaptureMode(CaptureMode mode)
{
    QRadioButton* button = m_buttonMap.value(int(mode), nullptr);
    if (!button || int(mode) == kSoundFlag)
        return;
    button->setChecked(true);
    m_captureMode = mode;
}
