// The right tool bar: buttons, layout and click forwarding.
#include "customui/irighttoolbar.h"

#include <QBoxLayout>

#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"

IRightToolBar::IRightToolBar(QObject* app, QWidget* parent)
    : IToolBarBase(app, parent)
{
    // g_scale is read once, here, and the product is cut to whole pixels: a scale of 1.25 gives
    // 75.
    setFixedWidth(int(60 * g_scale));
    // Called from a constructor, the virtual call runs this class's CreateUI; an override in a
    // subclass would not be reached from here.
    CreateUI();
}

void IRightToolBar::setCheckedButton(const QVariant& id, bool checked)
{
    checkExclusively(id, checked);
}

void IRightToolBar::setButtonEnabled(int id, bool enabled)
{
    enableButton(id, enabled);
}

void IRightToolBar::CreateUI()
{
    const QString board = QStringLiteral(":/boardtoolbar/boardtoolbar/");
    const QString camera = QStringLiteral(":/cameratoolbar/cameratoolbar/");
    // The array order is the order on screen, top to bottom. The id passed to each call, not the
    // position, is what sgButtonClick reports, so rows can be moved without changing the meaning
    // of a click.
    IIToolButton* buttons[] = {
        CreateButton(RightButton::Board, tr("Board"), board + "bpen.svg", false, 50, 50),
        CreateButton(RightButton::Magnifier, tr("Magnifier"), camera + "cmagnifiernormal.svg", false, 50, 50),
        CreateButton(RightButton::ZoomIn, tr("Zoom-in"), camera + "caddscalenormal.svg", false, 50, 50),
        CreateButton(RightButton::ZoomOut, tr("Zoom-out"), camera + "csubscalenormal.svg", false, 50, 50),
        CreateButton(RightButton::Rotate, tr("Rotate"), camera + "crotatenormal.svg", false, 50, 50),
        CreateButton(RightButton::SelfAdapting, tr("Self-adapting"), camera + "cresetnormal.svg", false, 50, 50),
    };

    auto* column = new QVBoxLayout;
    column->setSpacing(int(10 * g_scale));
    column->addSpacing(int(40 * g_scale));
    for (IIToolButton* b : buttons)
        column->addWidget(b);
    setCentredColumn(column);
}

IIToolButton* IRightToolBar::CreateButton(const QVariant& id, const QString& text, const QString& icon,
                                          const bool& checkable, int width, int height)
{
    IIToolButton* b = newSideButton(id, text, icon, checkable, width, height);
    // With this as the context object, the connection ends when either the button or the tool bar
    // is destroyed, so the lambda cannot run on a dead tool bar.
    connect(b, &IIToolButton::sgButtonClick, this,
            [this](bool checked, const QVariant& buttonId) { emit sgButtonClick(checked, buttonId); });
    return b;
}
