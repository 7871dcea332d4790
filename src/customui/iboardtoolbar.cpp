// The board tool bar: buttons, layout and the one checked drawing tool.
#include "customui/iboardtoolbar.h"

#include <QBoxLayout>

#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"

IBoardToolBar::IBoardToolBar(QObject* app, QWidget* parent)
    : IToolBarBase(app, parent)
{
    setFixedWidth(int(60 * g_scale));
    CreateUI();
    // Has to follow CreateUI, which makes the buttons; the bar starts with Move checked.
    setCheckedButton(QVariant(BoardButton::Move), true);
}

void IBoardToolBar::setCheckedButton(const QVariant& id, bool checked)
{
    checkExclusively(id, checked);
}

// Decides both which buttons are checkable and which clicks change the checked tool; the other
// buttons, such as Clear, only report their click.
bool IBoardToolBar::isDrawingTool(int id)
{
    return id == BoardButton::Move || id == BoardButton::Pencil || id == BoardButton::Text || id == BoardButton::Shape
        || id == BoardButton::Eraser;
}

void IBoardToolBar::CreateUI()
{
    const QString path = QStringLiteral(":/boardtoolbar/boardtoolbar/");
    struct Entry
    {
        const char* text;
        QString icon;
    };
    // A row's position becomes its button's id in the loop below, so the order must match the
    // BoardButton values: the Move row gets 0, Pencil 1. A row put in the middle shifts the ids of
    // those after it.
    const Entry entries[] = {
        {QT_TR_NOOP("Move"), path + "bselect.svg"},
        {QT_TR_NOOP("Pencil"), path + "bpen.svg"},
        {QT_TR_NOOP("Thickness"), path + "bthickness.svg"},
        {QT_TR_NOOP("Color"), path + "bcolor.svg"},
        {QT_TR_NOOP("Transparency"), path + "btransparency.svg"},
        {QT_TR_NOOP("Text"), path + "btext.svg"},
        {QT_TR_NOOP("Shape"), path + "bfigure.svg"},
        {QT_TR_NOOP("Eraser"), path + "berase.svg"},
        {QT_TR_NOOP("Clear"), path + "bclear.svg"},
        {QT_TR_NOOP("Home"), QStringLiteral(":/android/home.svg")},
        {QT_TR_NOOP("Desktop"), path + "bdesktop.svg"},
    };

    auto* column = new QVBoxLayout;
    column->addSpacing(int(40 * g_scale));
    int id = 0;
    for (const Entry& entry : entries) {
        column->addWidget(CreateButton(id, tr(entry.text), entry.icon, isDrawingTool(id), 50, 50));
        ++id;
    }
    // The Desktop button is built with the others and has its id, but starts hidden.
    button(BoardButton::Desktop)->hide();
    setCentredColumn(column);
}

IIToolButton* IBoardToolBar::CreateButton(const QVariant& id, const QString& text, const QString& icon,
                                          const bool& checkable, int width, int height)
{
    IIToolButton* b = newSideButton(id, text, icon, checkable, width, height);
    connect(b, &IIToolButton::sgButtonClick, this,
            [this](bool checked, const QVariant& buttonId) { buttonClicked(checked, buttonId); });
    return b;
}

// Listeners are told first, then the clicked tool is checked. Passing true rather than the click's
// own state asks for the tool to be checked even when a second click has just unchecked it; for
// other buttons the checked tool is not touched here.
void IBoardToolBar::buttonClicked(bool checked, const QVariant& id)
{
    emit sgButtonClick(checked, id);
    if (isDrawingTool(id.toInt()))
        setCheckedButton(id, true);
}
