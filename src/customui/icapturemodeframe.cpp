// The capture-mode chooser: eight exclusive modes and the shutter-sound switch.
#include "customui/icapturemodeframe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QVBoxLayout>

#include "customui/radiomarkstyle.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "service/settingsvalues.h"

// Keeps the chosen capture mode and the shutter-sound setting in step with their buttons. Mode
// buttons and sound switch share one slot, slButtonClick, which tells them apart by the property
// "flag": the switch writes g_photoSound directly, a mode is stored and then signalled.
// m_buttonMap leads from a mode back to its button, so that setCaptureMode can check it from code.
// showFrame relies on the size computed in CreateUI and on the anchor function, asked anew at each
// showing.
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
    QCheckBox* sound = CreateSoundSwitch(tr("拍照提示音"));
    // Indexed by the CaptureMode value, so the order must match the enum: texts[3] is the text of
    // CaptureTiming.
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
    // A line sets the switch apart from the modes.
    auto* line = new QFrame;
    // int() cuts a scale below 1 to 0, which would make the line vanish; qMax keeps it at least
    // one pixel high.
    line->setFixedHeight(qMax(1, int(g_scale)));
    line->setStyleSheet(QStringLiteral("QFrame{background-color:rgba(255,255,255,90);border:none;}"));
    column->addWidget(line);
    for (int mode = CaptureDefault; mode <= CaptureGray; ++mode) {
        QRadioButton* button = CreateRadioButton(QVariant(mode), tr(texts[mode]));
        // The group makes the modes exclusive; the sound switch stays out of it and toggles on its
        // own.
        group->addButton(button);
        column->addWidget(button);
    }
    adjustSize();
    // setChecked does not emit clicked, so these starting states neither write g_photoSound nor
    // report a mode.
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
    // Must be entered for each mode: CreateUI uses the Default entry without a null test, and
    // setCaptureMode ignores a mode that has none.
    m_buttonMap[flag.toInt()] = button;
    return button;
}

QCheckBox* ICaptureModeFrame::CreateSoundSwitch(const QString& text)
{
    auto* sound = new QCheckBox(text);
    sound->setFocusPolicy(Qt::NoFocus);
    sound->setFont(scaledFont(14, 87));
    sound->setStyleSheet(QStringLiteral("QCheckBox{color:white;background-color:transparent;border:none;"
                                        "spacing:%3px;}"
                                        "QCheckBox::indicator{width:%1px;height:%2px;}"
                                        "QCheckBox::indicator:unchecked{image:url(:/ui/ui/switchOff.svg);}"
                                        "QCheckBox::indicator:checked{image:url(:/ui/ui/switchOn.svg);}")
                             .arg(qRound(36 * g_scale))
                             .arg(qRound(20 * g_scale))
                             .arg(qRound(8 * g_scale)));
    sound->setProperty("flag", QVariant(kSoundFlag));
    connect(sound, &QCheckBox::clicked, this, &ICaptureModeFrame::slButtonClick);
    m_soundSwitch = sound;
    return sound;
}

void ICaptureModeFrame::slButtonClick(bool checked)
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        return;
    const int flag = button->property("flag").toInt();
    if (flag == kSoundFlag) {
        // Stored with the other settings at the close.
        g_photoSound = checked;
        return;
    }
    // Stored before the signal, so a listener that calls captureMode() already gets the new mode.
    m_captureMode = CaptureMode(flag);
    emit sgButtonClick(m_captureMode);
}

void ICaptureModeFrame::showFrame(const bool& show)
{
    if (show) {
        // Without an anchor the button's corner counts as (0, 0). At scale 1, an anchor of (500,
        // 900) and a chooser 200 x 300 give x = 500 + 42 - 100 = 442 and y = 900 - 300 - 10 = 590.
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
    if (!button)
        return;
    // Checking the button unchecks the previous one through the group; clicked is not emitted, so
    // m_captureMode has to be set here by hand.
    button->setChecked(true);
    m_captureMode = mode;
}
