/*
 * Holds the shared state of icon buttons and builds the style-sheet text for their corners. The
 * constructor only stores its arguments; the setters and fixStretchableSize apply values to the
 * QToolButton. m_checked is kept beside Qt's own check state, and the icon setters look at the
 * latter to decide whether a new path is shown now or only stored.
 */
#include "customui/iconbuttonbase.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QIcon>

namespace {

// Opacity of a disabled button over its bar.
constexpr qreal kDisabledOpacity = 0.35;

} // namespace

QString cornerRadiusRules(int corners, const QString& radius)
{
    // The first entry is two adjacent literals that are joined into one, so the table has nine
    // entries; code 4 reads index 3, the top corners.
    static const char* const rules[] = {
        "border-top-left-radius:%1px;border-bottom-left-radius:%1;"
        "border-top-right-radius:%1px;border-bottom-right-radius:%1",
        "border-top-left-radius:%1px;border-bottom-left-radius:%1",
        "border-top-right-radius:%1px;border-bottom-right-radius:%1",
        "border-top-left-radius:%1px;border-top-right-radius:%1",
        "border-bottom-left-radius:%1px;border-bottom-right-radius:%1",
        "border-top-left-radius:%1px;",
        "border-top-right-radius:%1px;",
        "border-bottom-left-radius:%1px;",
        "border-bottom-right-radius:%1px;",
    };
    if (corners < 1 || corners > 9)
        return QString();
    // arg() replaces every %1 in the rule at once, since they all carry the same number.
    return QString::fromLatin1(rules[corners - 1]).arg(radius);
}

IconButtonBase::IconButtonBase(const QVariant& id, const QSize& size, const QString& text,
                               const QString& normalIcon, const QString& checkedIcon, int corners,
                               QWidget* parent)
    : QToolButton(parent)
    , m_size(size)
    , m_text(text)
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(checkedIcon)
    , m_id(id)
    , m_corners(corners)
{
}

void IconButtonBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            // Setting a null effect deletes the current one, so the next disabling has to make a
            // new effect.
            setGraphicsEffect(nullptr);
        } else if (!graphicsEffect()) {
            auto* faded = new QGraphicsOpacityEffect(this);
            faded->setOpacity(kDisabledOpacity);
            setGraphicsEffect(faded);
        }
    }
    QToolButton::changeEvent(event);
}

QString IconButtonBase::buttonText() const
{
    return m_text;
}

QSize IconButtonBase::buttonSize() const
{
    return m_size;
}

QString IconButtonBase::normalIcon() const
{
    return m_normalIconPath;
}

bool IconButtonBase::isButtonChecked() const
{
    return m_checked;
}

QVariant IconButtonBase::buttonId() const
{
    return m_id;
}

QString IconButtonBase::checkedIcon() const
{
    return m_checkedIconPath;
}

bool IconButtonBase::isTextUnderIcon() const
{
    return m_textUnderIcon;
}

void IconButtonBase::setButtonChecked(const bool& checked)
{
    m_checked = checked;
    // setChecked has no effect on a button that is not checkable, so m_checked and isChecked() can
    // differ there.
    setChecked(checked);
}

void IconButtonBase::setButtonId(const QVariant& id)
{
    m_id = id;
}

void IconButtonBase::setButtonSize(const QSize& size)
{
    m_size = size;
    setFixedSize(size);
    setIconSize(QSize(size.width(), size.height() / 2));
}

void IconButtonBase::setButtonText(const QString& text)
{
    m_text = text;
    setText(text);
}

void IconButtonBase::setNormalIcon(const QString& path)
{
    m_normalIconPath = path;
    if (!isChecked())
        setIcon(QIcon(path));
}

void IconButtonBase::setCheckedIcon(const QString& path)
{
    m_checkedIconPath = path;
    if (isChecked())
        setIcon(QIcon(path));
}

void IconButtonBase::setTextUnderIcon(const bool& under)
{
    // This tests the stored text, so a text given only to the constructor counts too.
    if (m_text.isEmpty())
        return;
    m_textUnderIcon = under;
    setToolButtonStyle(under ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void IconButtonBase::fixStretchableSize()
{
    // A size of (0, 40) fixes the height at 40 and lets the width expand. The width is tested
    // first, so (0, 0) also takes this branch.
    if (m_size.width() == 0) {
        setFixedHeight(m_size.height());
        // sizePolicy() returns a copy, so the change counts only once it is set back.
        QSizePolicy policy = sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        setSizePolicy(policy);
    } else if (m_size.height() == 0) {
        setFixedWidth(m_size.width());
        QSizePolicy policy = sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Expanding);
        setSizePolicy(policy);
    } else {
        setFixedSize(m_size);
    }
}
