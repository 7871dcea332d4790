#include "iitoolbutton.h"

#include <QColor>
#include <QFont>
#include <QIcon>

#include "iapplication.h"
#include "scaledfont.h"

const QString g_buttonGradient = QStringLiteral(
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(80, 80, 80, 255), "
    "stop:1 rgba(40,40,40 0));");
const QString g_buttonActiveGradient = QStringLiteral(
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(40, 40, 40, 255), "
    "stop:0.5 rgba(40,40,40 0),stop:1 rgba(40,40,40 255));");

namespace {

// A real number as QString::arg writes it by default.
QString real(double value)
{
    return QStringLiteral("%1").arg(value);
}

const char* const kIconChecked =
    "QToolButton{border:none;background-color:%1;image: url(%3);border-radius:%5px;padding:%6px;}"
    "QToolButton:hover{background-color:%2;image: url(%3);}"
    "QToolButton:pressed{background-color:%2;image: url(%4);}"
    "QToolButton:checked{background-color:%2;image: url(%4);}";
const char* const kIcon =
    "QToolButton{border:none;background-color:%1;image: url(%3);border-radius:%5px;padding:%6px;}"
    "QToolButton:hover{background-color:%2;image: url(%3);}"
    "QToolButton:pressed{background-color:%2;image: url(%4);}";
const char* const kFramedChecked =
    "QToolButton{border:none;background-color:%1;border:1px solid black;image: url(%3);"
    "border-radius:%5px;padding:%6px;}"
    "QToolButton:hover{background-color:%2;image: url(%3);}"
    "QToolButton:pressed{background-color:%2;image: url(%4);}"
    "QToolButton:checked{background-color:%2;image: url(%4);}";
const char* const kFramed =
    "QToolButton{border:none;background-color:%1;border:1px solid black;image: url(%3);"
    "border-radius:%5px;padding:%6px;}"
    "QToolButton:hover{background-color:%2;image: url(%3);}"
    "QToolButton:pressed{background-color:%2;image: url(%4);}";
const char* const kFlatChecked =
    "QToolButton{border:none;background-color:transparent;image: url(%1);border-radius:%2px;"
    "padding:%5px;}"
    "QToolButton:hover{background-color:%3;border:1px solid black;}"
    "QToolButton:pressed{background-color:%4;border:1px solid black;}"
    "QToolButton:checked{background-color:%4;border:1px solid black;}";
const char* const kFlat =
    "QToolButton{border:none;background-color:transparent;image: url(%1);border-radius:%2px;"
    "padding:%5px;}"
    "QToolButton:hover{background-color:%3;border:1px solid black;}"
    "QToolButton:pressed{background-color:%4;border:1px solid black;}";
const char* const kImage =
    "QToolButton{border:none;image: url(%1);padding:%2px;}"
    "QToolButton:hover{image: url(%3);}"
    "QToolButton:pressed{image: url(%3);}";
const char* const kCornered =
    "QToolButton{border:none;background-color:%1;image: url(%3);%5;border:1px solid black;"
    "padding:%6px;}"
    "QToolButton:hover{background-color:%2;image: url(%3);}"
    "QToolButton:pressed{background-color:%2;image: url(%4);}";
const char* const kTextChecked =
    "QToolButton{border:none;border:1px solid black;color:white;background-color:%1;%3}"
    "QToolButton:hover{color:rgb(235,120,7);background-color:%2;}"
    "QToolButton:pressed{color:rgb(235,120,7);background-color:%2;}"
    "QToolButton:checked{color:rgb(235,120,7);background-color:%2;}";
const char* const kText =
    "QToolButton{border:none;border:1px solid black;color:white;background-color:%1;%3}"
    "QToolButton:hover{color:rgb(235,120,7);background-color:%2;}"
    "QToolButton:pressed{color:rgb(235,120,7);background-color:%2;}";

const char* const kToolTip = "<font style = 'font-family:%1; font-size:%2px; color:%3;'>%4</font>";

QSize scaledSize(int width, int height)
{
    return QSize(int(width * g_scale), int(height * g_scale));
}

} // namespace

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                           const QString& checkedIcon, bool checkable, int width, int height,
                           int padding, QWidget* parent)
    : QToolButton(parent)
    , m_padding(int(padding * g_scale))
    , m_size(scaledSize(width, height))
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(checkedIcon)
    , m_id(id)
    , m_corners(1)
{
    if (checkable)
        setCheckable(true);
    // The button that does not toggle rests on the active gradient.
    const QString sheet = checkable
        ? QString::fromLatin1(kIconChecked)
              .arg(g_buttonGradient, g_buttonActiveGradient, m_normalIconPath, m_checkedIconPath,
                   real(2 * g_scale), QString::number(m_padding))
        : QString::fromLatin1(kIcon).arg(g_buttonActiveGradient, g_buttonGradient, m_normalIconPath,
                                         m_checkedIconPath, real(2 * g_scale),
                                         QString::number(m_padding));
    finish(IconForm, sheet, toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                           const QString& checkedIcon, const int& radius, bool checkable, int width,
                           int height, int padding, QWidget* parent)
    : QToolButton(parent)
    , m_padding(int(padding * g_scale))
    , m_size(scaledSize(width, height))
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(checkedIcon)
    , m_id(id)
    , m_corners(1)
{
    if (checkable)
        setCheckable(true);
    const QString sheet = QString::fromLatin1(checkable ? kFramedChecked : kFramed)
                              .arg(g_buttonGradient, g_buttonActiveGradient, m_normalIconPath,
                                   m_checkedIconPath, QString::number(radius),
                                   QString::number(m_padding));
    finish(FramedForm, sheet, toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& icon,
                           bool checkable, int width, int height, int padding, QWidget* parent)
    : QToolButton(parent)
    , m_padding(int(padding * g_scale))
    , m_size(scaledSize(width, height))
    , m_normalIconPath(icon)
    , m_id(id)
    , m_corners(1)
{
    if (checkable)
        setCheckable(true);
    const QString sheet = QString::fromLatin1(checkable ? kFlatChecked : kFlat)
                              .arg(m_normalIconPath, real(4 * g_scale), g_buttonGradient,
                                   g_buttonActiveGradient, QString::number(m_padding));
    finish(FlatForm, sheet, toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& text, int width, int height,
                           const QString& normalIcon, const QString& hoverIcon, QWidget* parent)
    : QToolButton(parent)
    , m_size(scaledSize(width, height))
    , m_text(text)
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(hoverIcon)
    , m_id(id)
    , m_corners(0)
{
    const QString sheet =
        QString::fromLatin1(kImage).arg(m_normalIconPath, real(8 * g_scale), m_checkedIconPath);
    finish(ImageForm, sheet, text);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                           const QString& checkedIcon, int width, int height, int corners, int padding,
                           QWidget* parent)
    : QToolButton(parent)
    , m_padding(int(padding * g_scale))
    , m_size(scaledSize(width, height))
    , m_normalIconPath(normalIcon)
    , m_checkedIconPath(checkedIcon)
    , m_id(id)
    , m_corners(corners)
{
    const QString sheet = QString::fromLatin1(kCornered)
                              .arg(g_buttonGradient, g_buttonActiveGradient, m_normalIconPath,
                                   m_checkedIconPath, cornerRadiusStyle(m_corners, int(10 * g_scale)),
                                   QString::number(m_padding));
    finish(CorneredForm, sheet, toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& text, int width, int height,
                           int corners, bool checkable, QWidget* parent)
    : QToolButton(parent)
    , m_size(scaledSize(width, height))
    , m_text(text)
    , m_id(id)
    , m_corners(corners)
{
    if (checkable)
        setCheckable(true);
    const QString sheet = QString::fromLatin1(checkable ? kTextChecked : kText)
                              .arg(g_buttonGradient, g_buttonActiveGradient,
                                   cornerRadiusStyle(m_corners, int(10 * g_scale)));
    finish(TextForm, sheet, text);
}

void IIToolButton::finish(Form form, const QString& styleSheet, const QString& toolTip)
{
    setStyleSheet(styleSheet);

    if (form == TextForm && m_size.width() == 0) {
        setFixedHeight(m_size.height());
        QSizePolicy policy = sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        setSizePolicy(policy);
    } else if (form == TextForm && m_size.height() == 0) {
        setFixedWidth(m_size.width());
        QSizePolicy policy = sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Expanding);
        setSizePolicy(policy);
    } else {
        setFixedSize(m_size);
    }

    const QFont tipFont = scaledFont(20, 50);
    setToolTip(QString::fromLatin1(kToolTip)
                   .arg(tipFont.family(), QString::number(tipFont.pointSize()),
                        QColor(87, 118, 118).name(), toolTip));

    if (form == TextForm) {
        setText(m_text);
        setFont(scaledFont(12, 75));
    }

    if (form == CorneredForm) {
        connect(this, &QAbstractButton::clicked, this,
                [this](bool) { emit sgButtonClick(m_checked, m_id); });
    } else {
        connect(this, &QAbstractButton::clicked, this,
                [this](bool checked) { emit sgButtonClick(checked, m_id); });
    }
}

QString IIToolButton::buttonText() const
{
    return m_text;
}

QSize IIToolButton::buttonSize() const
{
    return m_size;
}

QString IIToolButton::normalIcon() const
{
    return m_normalIconPath;
}

bool IIToolButton::isButtonChecked() const
{
    return m_checked;
}

QVariant IIToolButton::buttonId() const
{
    return m_id;
}

QString IIToolButton::checkedIcon() const
{
    return m_checkedIconPath;
}

bool IIToolButton::isTextUnderIcon() const
{
    return m_textUnderIcon;
}

void IIToolButton::setButtonChecked(const bool& checked)
{
    m_checked = checked;
    setChecked(checked);
}

void IIToolButton::setButtonId(const QVariant& id)
{
    m_id = id;
}

void IIToolButton::setButtonSize(const QSize& size)
{
    m_size = size;
    setFixedSize(size);
    setIconSize(QSize(size.width(), size.height() / 2));
}

void IIToolButton::setButtonText(const QString& text)
{
    m_text = text;
    setText(text);
}

void IIToolButton::setNormalIcon(const QString& path)
{
    m_normalIconPath = path;
    if (!isChecked())
        setIcon(QIcon(path));
}

void IIToolButton::setCheckedIcon(const QString& path)
{
    m_checkedIconPath = path;
    if (isChecked())
        setIcon(QIcon(path));
}

void IIToolButton::setTextUnderIcon(const bool& under)
{
    if (m_text.isEmpty())
        return;
    m_textUnderIcon = under;
    setToolButtonStyle(under ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

QString IIToolButton::cornerRadiusStyle(int corners, int radius)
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
    return QString::fromLatin1(rules[corners - 1]).arg(radius);
}
