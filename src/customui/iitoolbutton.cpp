/*
 * Builds the style-sheet tool buttons in six forms, one for each constructor. A constructor scales
 * the design size for the base class, joins the style-sheet parts of its form, fills their
 * numbered markers and passes the result to finish. There the sheet, size and tooltip are applied
 * and the click is connected to sgButtonClick. Hover, press and check looks are pseudo-state rules
 * within that one sheet, so no code here runs when the state changes.
 */
#include "customui/iitoolbutton.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include <initializer_list>

#include "customui/uiscale.h"
#include "customui/scaledfont.h"

// Both gradients are set up during static initialisation, whose order across source files is not
// fixed. Static objects in other files must not read them while they are being constructed.
const QString g_buttonGradient = QStringLiteral(
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(80, 80, 80, 255), "
    "stop:1 rgba(40,40,40,0));");
const QString g_buttonActiveGradient = QStringLiteral(
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(40, 40, 40, 255), "
    "stop:0.5 rgba(40,40,40,0),stop:1 rgba(40,40,40,255));");

namespace {

// A real number as QString::arg writes it by default.
QString real(double value)
{
    // Keeps fractions and drops trailing zeros: 2 * 1.25 gives "2.5" and 2 * 1.0 gives "2".
    return QStringLiteral("%1").arg(value);
}

// Hover and press rules of the gradient icon forms (icon, framed, cornered).
const char* const kGradientStates =
    "QToolButton:hover{background-color:%2;image: url(%3);}"
    "QToolButton:pressed{background-color:%2;image: url(%4);}";

// Shares its numbering with kGradientStates: %1 resting and %2 active background, %3 normal and %4
// second icon, %5 radius, %6 padding. A multi-argument arg call hands its values to the markers
// present in ascending order, so a missing number would shift the later values. This part lacks %2
// and %4 and depends on kGradientStates to supply them.
const char* const kIcon =
    "QToolButton{border:none;background-color:%1;image: url(%3);border-radius:%5px;padding:%6px;}";
const char* const kFramed =
    "QToolButton{border:none;background-color:%1;border:1px solid black;image: url(%3);"
    "border-radius:%5px;padding:%6px;}";
// Has the same specificity as the hover and press rules, so it must come after them to win while
// the button is checked.
const char* const kIconCheckedState = "QToolButton:checked{background-color:%2;image: url(%4);}";
// Numbered differently from the gradient forms: %1 icon, %2 radius, %3 hover background, %4 press
// background, %5 padding.
const char* const kFlat =
    "QToolButton{border:none;background-color:transparent;image: url(%1);border-radius:%2px;"
    "padding:%5px;}"
    "QToolButton:hover{background-color:%3;border:1px solid black;}"
    "QToolButton:pressed{background-color:%4;border:1px solid black;}";
// Here %4 is a background, while in kIconCheckedState it is an icon path, so the two checked rules
// cannot be swapped.
const char* const kFlatCheckedState = "QToolButton:checked{background-color:%4;border:1px solid black;}";
const char* const kImage =
    "QToolButton{border:none;image: url(%1);padding:%2px;}"
    "QToolButton:hover{image: url(%3);}"
    "QToolButton:pressed{image: url(%3);}";
// %5 stands for complete border-radius rules, not a number. %2 and %4 come from kGradientStates,
// as with kIcon.
const char* const kCornered =
    "QToolButton{border:none;background-color:%1;image: url(%3);%5;border:1px solid black;"
    "padding:%6px;}";
const char* const kText =
    "QToolButton{border:none;border:1px solid black;color:white;background-color:%1;%3}"
    "QToolButton:hover{color:rgb(235,120,7);background-color:%2;}"
    "QToolButton:pressed{color:rgb(235,120,7);background-color:%2;}";
const char* const kTextCheckedState = "QToolButton:checked{color:rgb(235,120,7);background-color:%2;}";

// The text in %4 becomes part of rich text, so characters such as "<" are read as markup.
const char* const kToolTip = "<font style = 'font-family:%1; font-size:%2px; color:%3;'>%4</font>";

// The parts of a style sheet, the checked rule last when the button toggles.
QString sheet(std::initializer_list<const char*> parts, const char* checkedState = nullptr,
              bool checkable = false)
{
    QString text;
    for (const char* part : parts)
        text += QLatin1String(part);
    // checkedState is read only for a checkable button, so forms that never toggle may leave it
    // null.
    if (checkable)
        text += QLatin1String(checkedState);
    return text;
}

// Fractions are cut off: 30 at a scale of 1.25 is 37.5 and becomes 37. A side of 0 stays 0, which
// the text form needs for stretching.
QSize scaledSize(int width, int height)
{
    return QSize(int(width * g_scale), int(height * g_scale));
}

} // namespace

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                           const QString& checkedIcon, bool checkable, int width, int height,
                           int padding, QWidget* parent)
    : IconButtonBase(id, scaledSize(width, height), QString(), normalIcon, checkedIcon, 1, parent)
    , m_padding(int(padding * g_scale))
{
    if (checkable)
        setCheckable(true);
    // The button that does not toggle rests on the active gradient.
    const QString& rest = checkable ? g_buttonGradient : g_buttonActiveGradient;
    // The active gradient is the opposite of the resting one, so hovering changes the background
    // whether or not the button toggles.
    const QString& active = checkable ? g_buttonActiveGradient : g_buttonGradient;
    finish(IconForm,
           sheet({kIcon, kGradientStates}, kIconCheckedState, checkable)
               .arg(rest, active, m_normalIconPath, m_checkedIconPath, real(2 * g_scale),
                    QString::number(m_padding)),
           toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                           const QString& checkedIcon, const int& radius, bool checkable, int width,
                           int height, int padding, QWidget* parent)
    : IconButtonBase(id, scaledSize(width, height), QString(), normalIcon, checkedIcon, 1, parent)
    , m_padding(int(padding * g_scale))
{
    if (checkable)
        setCheckable(true);
    // The style sheet draws a corner whose radius exceeds half the side square: a radius meant
    // for a round button stays within the scaled size.
    const int rounded = qMin(radius, qMin(m_size.width(), m_size.height()) / 2);
    finish(FramedForm,
           sheet({kFramed, kGradientStates}, kIconCheckedState, checkable)
               .arg(g_buttonGradient, g_buttonActiveGradient, m_normalIconPath, m_checkedIconPath,
                    QString::number(rounded), QString::number(m_padding)),
           toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& icon,
                           bool checkable, int width, int height, int padding, QWidget* parent)
    : IconButtonBase(id, scaledSize(width, height), QString(), icon, QString(), 1, parent)
    , m_padding(int(padding * g_scale))
{
    if (checkable)
        setCheckable(true);
    // One icon serves every state; hover, press and check change only the background and border.
    finish(FlatForm,
           sheet({kFlat}, kFlatCheckedState, checkable)
               .arg(m_normalIconPath, real(4 * g_scale), g_buttonGradient, g_buttonActiveGradient,
                    QString::number(m_padding)),
           toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& text, int width, int height,
                           const QString& normalIcon, const QString& hoverIcon, QWidget* parent)
    : IconButtonBase(id, scaledSize(width, height), text, normalIcon, hoverIcon, 0, parent)
{
    // The hover icon travels in the base class's slot for the checked icon. finish uses the text
    // as the tooltip and does not set it on the button.
    finish(ImageForm, sheet({kImage}).arg(m_normalIconPath, real(8 * g_scale), m_checkedIconPath),
           text);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                           const QString& checkedIcon, int width, int height, int corners, int padding,
                           QWidget* parent)
    : IconButtonBase(id, scaledSize(width, height), QString(), normalIcon, checkedIcon, corners, parent)
    , m_padding(int(padding * g_scale))
{
    // cornerRadiusStyle is virtual, but during construction this class's version runs even for a
    // derived class.
    finish(CorneredForm,
           sheet({kCornered, kGradientStates})
               .arg(g_buttonGradient, g_buttonActiveGradient, m_normalIconPath, m_checkedIconPath,
                    cornerRadiusStyle(m_corners, int(10 * g_scale)), QString::number(m_padding)),
           toolTip);
}

IIToolButton::IIToolButton(const QVariant& id, const QString& text, int width, int height,
                           int corners, bool checkable, QWidget* parent)
    : IconButtonBase(id, scaledSize(width, height), text, QString(), QString(), corners, parent)
{
    if (checkable)
        setCheckable(true);
    finish(TextForm,
           sheet({kText}, kTextCheckedState, checkable)
               .arg(g_buttonGradient, g_buttonActiveGradient,
                    cornerRadiusStyle(m_corners, int(10 * g_scale))),
           text);
}

// Must run once per button, at the end of its constructor: a second call would connect the click
// again and each click would be reported twice.
void IIToolButton::finish(Form form, const QString& styleSheet, const QString& toolTip)
{
    setStyleSheet(styleSheet);

    if (form == TextForm)
        fixStretchableSize();
    else
        setFixedSize(m_size);

    const QFont tipFont = scaledFont(20, 50);
    setToolTip(QString::fromLatin1(kToolTip)
                   .arg(tipFont.family(), QString::number(tipFont.pointSize()),
                        QColor(87, 118, 118).name(), toolTip));

    if (form == TextForm) {
        setText(m_text);
        setFont(scaledFont(12, 75));
        // A text longer than the design width (a translation, say) widens the button, with
        // 8 design pixels on either side; its layout makes room.
        const int wanted = QFontMetrics(font()).horizontalAdvance(m_text) + int(2 * 8 * g_scale);
        if (m_size.width() > 0 && wanted > width())
            setFixedWidth(wanted);
    }

    // Qt's clicked passes false for a button that is not checkable, so this form reports m_checked
    // instead, read at the moment of the click. The other forms pass on Qt's flag, which for a
    // toggling button is the state after the click.
    if (form == CorneredForm) {
        connect(this, &QAbstractButton::clicked, this,
                [this](bool) { emit sgButtonClick(m_checked, m_id); });
    } else {
        connect(this, &QAbstractButton::clicked, this,
                [this](bool checked) { emit sgButtonClick(checked, m_id); });
    }
}

QString IIToolButton::cornerRadiusStyle(int corners, int radius)
{
    return cornerRadiusRules(corners, QString::number(radius));
}
