/*
 * Builds a tool button in one of several looks, chosen by which of the text, normal icon and
 * checked icon are empty, and keeps its icon in step with its checked state. The short
 * constructors fill the missing parts with empty values and end in the full one, which hands the
 * fields to the base and runs initButton once. From then on a click goes through onClicked, which
 * settles the checked flag and the icon before it reports the click with the id.
 */
#include "customui/itoolbutton.h"

#include <QColor>
#include <QIcon>

#include "customui/uiscale.h"
#include "customui/scaledfont.h"

namespace {
const QColor kPaleBlue(197, 228, 249);
const QColor kNearWhite(250, 250, 250);
const QColor kBlack(0, 0, 0);
} // namespace

IToolButton::IToolButton(const QVariant& id, const QString& normalIcon, int corners, int width,
                         int height, QWidget* parent)
    : IToolButton(id, QString(), normalIcon, QString(), corners, width, height, parent)
{
}

IToolButton::IToolButton(const QString& text, int corners, int width, int height, QWidget* parent)
    : IToolButton(QVariant(), text, QString(), QString(), corners, width, height, parent)
{
}

IToolButton::IToolButton(const QString& normalIcon, const QString& checkedIcon, const QVariant& id,
                         int corners, int width, int height, QWidget* parent)
    : IToolButton(id, QString(), normalIcon, checkedIcon, corners, width, height, parent)
{
}

IToolButton::IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                         int corners, int width, int height, QWidget* parent)
    : IToolButton(id, text, normalIcon, QString(), corners, width, height, parent)
{
}

IToolButton::IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                         const QString& checkedIcon, int width, int height, QWidget* parent)
    : IToolButton(id, text, normalIcon, checkedIcon, 0, width, height, parent)
{
}

IToolButton::IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                         const QString& checkedIcon, int corners, int width, int height,
                         QWidget* parent)
    : IconButtonBase(id, QSize(width, height), text, normalIcon, checkedIcon, corners, parent)
{
    // Being called from the constructor, this runs the initButton of this class even when a
    // derived class overrides it.
    initButton();
}

// The icon is chosen from m_checked, so the base has to take the new state first.
void IToolButton::setButtonChecked(const bool& checked)
{
    IconButtonBase::setButtonChecked(checked);
    showIconOfState();
}

// General notation drops trailing zeros: a scale of 1 gives "10" and 1.25 gives "12.5".
QString IToolButton::cornerRadiusStyle(int corners)
{
    return cornerRadiusRules(corners, QString::number(10 * g_scale, 'g', 6));
}

void IToolButton::initButton()
{
    // Scales m_size in place, so a second call would scale it again. Fractions are cut off: 30
    // design pixels at scale 1.25 are 37.5 and become 37.
    m_size = QSize(int(m_size.width() * g_scale), int(m_size.height() * g_scale));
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
        setIconSize(m_size);
        setFixedSize(m_size);
    } else {
        setText(m_text);
        setFont(scaledFont(8, 50));
        if (m_normalIconPath.isEmpty()) {
            setStyleSheet(QStringLiteral("QToolButton{border:none;color:%1;background-color:%2;%3}"
                                         "QToolButton::hover{background-color:%4;}")
                              .arg(kBlack.name(), kNearWhite.name(), corners, kPaleBlue.name()));
            fixStretchableSize();
        } else {
            setIcon(QIcon(m_normalIconPath));
            // The division comes first and drops the remainder: a height of 55 gives 5 * 6 = 30
            // for the icon, and the rest is left for the text below it.
            setIconSize(QSize(m_size.width(), (m_size.height() / 10) * 6));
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
            setFixedSize(m_size);
        }
    }

    connect(this, &QAbstractButton::clicked, this, &IToolButton::onClicked);
}

// Qt has already toggled the button when this runs, so checked is the state after the click; for a
// button that is not checkable it is false.
void IToolButton::onClicked(bool checked)
{
    // A click on a checked button with a checked icon keeps it checked.
    if (isCheckable() && !m_checkedIconPath.isEmpty() && !checked) {
        // setChecked does not emit clicked, so this does not come back here. The repeated click is
        // still reported below, with true.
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
