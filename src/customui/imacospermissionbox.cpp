// The permission box: its texts, its layout and its modal run.
#include "customui/imacospermissionbox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include "customui/iitoolbutton.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"

IMacosPermissionBox::IMacosPermissionBox(QWidget* parent)
    : ICustomWidget(parent)
{
    CreateUI();
    setGradientBackground(true);
}

void IMacosPermissionBox::CreateUI()
{
    // Message and button text alternate in pairs, and applyKind picks them by index: 0 and 1 for
    // the microphone, 2 and 3 for screen recording. Keep both places in step.
    m_texts = QStringList{tr("The application requires microphone access to record the audio."),
                          tr("Microphone Preferences..."),
                          tr("The application requires Screen Recording access to record the video."),
                          tr("Screen Recording Preferences...")};
    setMinimumSize(int(350 * g_scale), int(150 * g_scale));

    m_message = new QLabel(m_texts.at(0), this);
    m_message->setStyleSheet("color:white;background-color:transparent;");
    m_message->setFont(scaledFont(12, QFont::Bold));
    m_message->setWordWrap(true);
    m_message->adjustSize();

    // The microphone texts are shown from the start, while m_kind stays -1 until applyKind is
    // called.
    m_action = new IIToolButton(QVariant(0), m_texts.at(1), 30, 30, 1, false, this);
    // The box has no close icon and swallows Escape: its button is the way out.
    connect(m_action, &IIToolButton::sgButtonClick, this, [this] { reject(); });

    auto* column = new QVBoxLayout(this);
    const int margin = int(20 * g_scale);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(m_message, 0, Qt::AlignCenter);
    column->addWidget(m_action, 0, Qt::AlignCenter);
    adjustSize();
}

// The kind is recorded even when it is unknown and the texts stay as they were, so kind() may not
// match the text shown.
void IMacosPermissionBox::applyKind(int kind)
{
    m_kind = kind;
    if (kind == Microphone) {
        m_message->setText(m_texts.at(0));
        m_action->setButtonText(m_texts.at(1));
    } else if (kind == ScreenRecording) {
        m_message->setText(m_texts.at(2));
        m_action->setButtonText(m_texts.at(3));
    }
    m_message->adjustSize();
    const QFontMetrics metrics(m_action->font());
    // Sets the width in both directions, so the button also shrinks for a shorter text. A text of
    // 200 pixels at scale 1.5 gives 200 + 24 = 224.
    m_action->setFixedWidth(int(metrics.horizontalAdvance(m_action->text()) + 2 * 8 * g_scale));
    adjustSize();
}

// The texts must be in place first, since exec returns only once the box is closed.
void IMacosPermissionBox::showPermission(int kind)
{
    applyKind(kind);
    exec();
}

QString IMacosPermissionBox::message() const
{
    return m_message->text();
}

QString IMacosPermissionBox::actionText() const
{
    return m_action->text();
}
