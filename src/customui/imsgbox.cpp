/*
 * Builds a modal box from a text and a type number, runs it and reports which button ended it. The
 * static calls put the box on the stack, block in exec() and then read the stored result. The
 * constructor creates the label and the buttons for the type, and each button's click leads
 * through its slot to finish(), which records the code and closes the dialog. The button list is
 * shared by the layout and the keyboard handling, so its order decides both the placing and which
 * button Enter falls back to.
 */
#include "customui/imsgbox.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include "customui/uiscale.h"
#include "service/iconfigureservice.h"
#include "customui/iitoolbutton.h"
#include "customui/scaledfont.h"

namespace {
const int kButtonWidth = 80;
const int kButtonHeight = 30;
} // namespace

IMsgBox::IMsgBox(const QString& text, int type, const QString& title, QWidget* parent)
    : ICustomWidget(title, true, parent)
    , m_text(text)
    , m_type(type)
    , m_result(QMessageBox::Cancel)
{
    setMovable(true);
    setGradientBackground(true);
    createContents();
}

int IMsgBox::information(const QString& text, QWidget* parent)
{
    return messageBox(text, Ok, g_appTitle, parent);
}

int IMsgBox::messageBox(const QString& text, int type, const QString& title, QWidget* parent)
{
    IMsgBox box(text, type, title, parent);
    box.exec();
    // exec() tells just accepted from rejected, so No and Cancel would look alike; the stored code
    // keeps them apart.
    return box.buttonResult();
}

// Same box as messageBox, but with the title before the type.
int IMsgBox::messageBoxTitled(const QString& text, const QString& title, int type, QWidget* parent)
{
    return messageBox(text, type, title, parent);
}

QString IMsgBox::text() const
{
    return m_text;
}

int IMsgBox::type() const
{
    return m_type;
}

int IMsgBox::buttonResult() const
{
    return m_result;
}

void IMsgBox::onYes()
{
    finish(QMessageBox::Yes, true);
}

void IMsgBox::onOK()
{
    finish(QMessageBox::Ok, true);
}

void IMsgBox::onNo()
{
    finish(QMessageBox::No, false);
}

void IMsgBox::onCancel()
{
    finish(QMessageBox::Cancel, false);
}

void IMsgBox::onSave()
{
    finish(QMessageBox::Save, true);
}

// The result is stored before the dialog closes, so a slot on its accepted or finished signal
// already reads the right code.
void IMsgBox::finish(int result, bool accepted)
{
    m_result = result;
    if (accepted)
        accept();
    else
        reject();
}

void IMsgBox::keyPressEvent(QKeyEvent* event)
{
    // The buttons are tool buttons, which the dialog's default-button handling never presses.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, which is masked out so that it counts as plain
    // Enter. With Shift, Ctrl or Alt held, the key goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The test for an empty list protects first(), which is used when the focus is on none of the
    // box's buttons.
    if (enter && modifiers == Qt::NoModifier && !m_buttons.isEmpty()) {
        // The box's focus child, also while the box is not (yet) the active window.
        auto* focused = qobject_cast<IIToolButton*>(focusWidget());
        (m_buttons.contains(focused) ? focused : m_buttons.first())->click();
        return;
    }
    ICustomWidget::keyPressEvent(event);
}

bool IMsgBox::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first because the cast to QKeyEvent is valid just for key events.
    // Press and release are both swallowed, as a Qt button goes down on the one and clicks on the
    // other.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && m_buttons.contains(qobject_cast<IIToolButton*>(watched)))
        return true;
    return ICustomWidget::eventFilter(watched, event);
}

void IMsgBox::createContents()
{
    auto* layout = new QVBoxLayout(this);

    m_label = new QLabel(m_text, this);
    m_label->setStyleSheet(QStringLiteral("color:white;background-color:transparent;"));
    m_label->setFont(scaledFont(12, QFont::Normal));
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(int(300 * g_scaleX));
    m_label->setMaximumWidth(int(400 * g_scaleX));
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* textRow = new QHBoxLayout;
    textRow->addSpacing(int(10 * g_scaleX));
    textRow->addWidget(m_label);
    textRow->addSpacing(int(10 * g_scaleX));
    layout->addLayout(textRow);
    layout->addSpacing(int(20 * g_scaleX));

    // With g_scale and g_scaleY at 1 the margin is 10 at the sides and the bottom, and 10 + 30 =
    // 40 at the top.
    const int margin = int(10 * g_scale);
    // The text starts below the title band, also when the box has no title.
    layout->setContentsMargins(margin, int(10 * g_scale + 30 * g_scaleY), margin, margin);

    // The first button added is the one Enter presses without a focused button: Yes for YesNo, Ok
    // for OkCancel.
    switch (m_type) {
    case YesNo:
        m_buttons << addButton(QT_TR_NOOP("Yes"), &IMsgBox::onYes) << addButton(QT_TR_NOOP("No"), &IMsgBox::onNo);
        break;
    case YesNoCancel:
        m_buttons << addButton(QT_TR_NOOP("Yes"), &IMsgBox::onYes) << addButton(QT_TR_NOOP("No"), &IMsgBox::onNo)
                  << addButton(QT_TR_NOOP("Cancel"), &IMsgBox::onCancel);
        break;
    case OkCancel:
        m_buttons << addButton(QT_TR_NOOP("Ok"), &IMsgBox::onOK)
                  << addButton(QT_TR_NOOP("Cancel"), &IMsgBox::onCancel);
        break;
    case CancelOnly:
        m_buttons << addButton(QT_TR_NOOP("Cancel"), &IMsgBox::onCancel);
        break;
    case YesNoSave:
        m_buttons << addButton(QT_TR_NOOP("Yes"), &IMsgBox::onYes) << addButton(QT_TR_NOOP("No"), &IMsgBox::onNo)
                  << addButton(QT_TR_NOOP("Save"), &IMsgBox::onSave);
        break;
    default:
        m_buttons << addButton(QT_TR_NOOP("Ok"), &IMsgBox::onOK);
        break;
    }

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (IIToolButton* button : qAsConst(m_buttons))
        buttonRow->addWidget(button);
    layout->addLayout(buttonRow);

    // Comes last, so that the size takes in the wrapped text and the button row.
    adjustSize();
}

IIToolButton* IMsgBox::addButton(const char* word, void (IMsgBox::*slot)())
{
    // The untranslated word serves as the button's id, so the id does not change with the
    // language. tr() translates the shown text here; QT_TR_NOOP at the calls merely marks the
    // words for the translation files.
    auto* button = new IIToolButton(QVariant(QString::fromLatin1(word)), tr(word), kButtonWidth, kButtonHeight, 1,
                                    false, this);
    connect(button, &QAbstractButton::clicked, this, slot);
    // A focused button receives Space before the box's own keyPressEvent could, so it has to be
    // caught at the button.
    button->installEventFilter(this);
    return button;
}
