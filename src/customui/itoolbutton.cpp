#include "itoolbutton.h"

#include <QColor>
#include <QIcon>

#include "iapplication.h"
#include "scaledfont.h"

namespace {
const QColor kPaleBlue(197, 228, 249);
const QColor kNearWhite(250, 250, 250);
const QColor kBlack(0, 0, 0);
} // namespace

IToolButton::IToolButton(const QVariant& id, const QString& normalIcon, int corners, int width,
                         int height, QWidget* parent)
    : QToolButton(parent)
    , m_width(width)
    , m_height(height)
    , m_normalIconPath(normalIcon)
    , m_id(id)
    , m_corners(corners)
{
    initButton();
}

IToolButton::IToolButton(const QString& text, int corners, int width, int height, QWidget* parent)
    : QToolButton(parent)
    , m_width(width)
    , m_height(height)
    , m_text(text)
    , m_corners(corners)
{
    initButton();
}

IToolButton::IToolButton(const QString& normalIcon, const QString& checkedIcon, const QVariant& id,
                         int corners, int width, int height, QWidget* parent)
    : QToolButton(parent)
    , m_width(width)
    , m_height(height)
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(checkedIcon)
    , m_id(id)
    , m_corners(corners)
{
    initButton();
}

IToolButton::IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                         int corners, int width, int height, QWidget* parent)
    : QToolButton(parent)
    , m_width(width)
    , m_height(height)
    , m_text(text)
    , m_normalIconPath(normalIcon)
    , m_id(id)
    , m_corners(corners)
{
    initButton();
}

IToolButton::IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                         const QString& checkedIcon, int width, int height, QWidget* parent)
    : QToolButton(parent)
    , m_width(width)
    , m_height(height)
    , m_text(text)
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(checkedIcon)
    , m_id(id)
    , m_corners(0)
{
    initButton();
}

IToolButton::IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                         const QString& checkedIcon, int corners, int width, int height,
                         QWidget* parent)
    : QToolButton(parent)
    , m_width(width)
    , m_height(height)
    , m_text(text)
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(checkedIcon)
    , m_id(id)
    , m_corners(corners)
{
    initButton();
}

QString IToolButton::buttonText() const
{
    return m_text;
}

QSize IToolButton::buttonSize() const
{
    return QSize(m_width, m_height);
}

QString IToolButton::normalIcon() const
{
    return m_normalIconPath;
}

bool IToolButton::isButtonChecked() const
{
    return m_checked;
}

QVariant IToolButton::buttonId() const
{
    return m_id;
}

QString IToolButton::checkedIcon() const
{
    return m_checkedIconPath;
}

bool IToolButton::isTextUnderIcon() const
{
    return m_textUnderIcon;
}

void IToolButton::setButtonChecked(const bool& checked)
{
    m_checked = checked;
    setChecked(checked);
    showIconOfState();
}

void IToolButton::setButtonId(const QVariant& id)
{
    m_id = id;
}

void IToolButton::setButtonSize(const QSize& size)
{
    m_width = size.width();
    m_height = size.height();
    setFixedSize(size);
    setIconSize(QSize(size.width(), size.height() / 2));
}

void IToolButton::setButtonText(const QString& text)
{
    m_text = text;
    setText(text);
}

void IToolButton::setNormalIcon(const QString& path)
{
    m_normalIconPath = path;
    if (!isChecked())
        setIcon(QIcon(path));
}

void IToolButton::setCheckedIcon(const QString& path)
{
    m_checkedIconPath = path;
    if (isChecked())
        setIcon(QIcon(path));
}

void IToolButton::setTextUnderIcon(const bool& under)
{
    if (m_text.isEmpty())
        return;
    m_textUnderIcon = under;
    setToolButtonStyle(under ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

QString IToolButton::cornerRadiusStyle(int corners)
{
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
    return QString::fromLatin1(rules[corners - 1]).arg(QString::number(10 * g_scale, 'g', 6));
}

void IToolButton::initButton()
{
    m_width = int(m_width * g_scale);
    m_height = int(m_height * g_scale);
    const QSize size(m_width, m_height);
    const QString corners = cornerRadiusStyle(m_corners);

    if (m_text.isEmpty()) {
        if (!m_checkedIconPath.isEmpty()) {
            setCheckable(true);
            setStyleSheet(QStringLiteral("QToolButton{border:none;background-color:transparent;%2}"
                                         "QToolButton:checked{border:none;background-color:%1;}")
                              .arg(kPaleBlue.name(), corners));
        } else {
            setStyleSheet(
                QStringLiteral("QToolButton{border:none;background-color:transparent;%1}").arg(corners));
        }
        setIcon(QIcon(m_normalIconPath));
        setIconSize(size);
        setFixedSize(size);
    } else {
        setText(m_text);
        setFont(scaledFont(8, 50));
        if (m_normalIconPath.isEmpty()) {
            setStyleSheet(QStringLiteral("QToolButton{border:none;color:%1;background-color:%2;%3}"
                                         "QToolButton::hover{background-color:%4;}")
                              .arg(kBlack.name(), kNearWhite.name(), corners, kPaleBlue.name()));
            if (m_width == 0) {
                setFixedHeight(m_height);
                QSizePolicy policy = sizePolicy();
                policy.setHorizontalPolicy(QSizePolicy::Expanding);
                setSizePolicy(policy);
            } else if (m_height == 0) {
                setFixedWidth(m_width);
                QSizePolicy policy = sizePolicy();
                policy.setVerticalPolicy(QSizePolicy::Expanding);
                setSizePolicy(policy);
            } else {
                setFixedSize(size);
            }
        } else {
            setIcon(QIcon(m_normalIconPath));
            setIconSize(QSize(m_width, (m_height / 10) * 6));
            setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            m_textUnderIcon = true;
            if (!m_checkedIconPath.isEmpty()) {
                setCheckable(true);
                setStyleSheet(
                    QStringLiteral("QToolButton{border:none;color:%1;background-color:rgb(250,250,250);%4}"
                                   "QToolButton:checked{border:none;color:%2;background-color:%3;}")
                        .arg(kBlack.name(), kBlack.name(), kPaleBlue.name(), corners));
            } else {
                setStyleSheet(
                    QStringLiteral("QToolButton{border:none;color:%1;background-color:rgb(250,250,250);%2}")
                        .arg(kBlack.name(), corners));
            }
            setFixedSize(size);
        }
    }

    connect(this, &QAbstractButton::clicked, this, &IToolButton::onClicked);
}

void IToolButton::onClicked(bool checked)
{
    // A click on a checked button with a checked icon keeps it checked.
    if (isCheckable() && !m_checkedIconPath.isEmpty() && !checked) {
        setChecked(true);
        m_checked = true;
    } else {
        m_checked = checked;
        showIconOfState();
    }
    emit sgButtonClick(m_checked, m_id);
}

void IToolButton::showIconOfState()
{
    setIcon(QIcon(m_checked && !m_checkedIconPath.isEmpty() ? m_checkedIconPath : m_normalIconPath));
}
