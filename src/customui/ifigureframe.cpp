// The figure chooser: its buttons and the switch of the board's tool.
#include "customui/ifigureframe.h"

#include <QBoxLayout>

#include "customui/iboardtoolbar.h"
#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"
#include "service/iboardservice.h"

IFigureFrame::IFigureFrame(QObject* app, QWidget* parent)
    : BoardBarPopup(app, BoardButton::Shape, parent)
{
    CreateUI();
    setGradientBackground(true);
}

void IFigureFrame::CreateUI()
{
    const QString path = QStringLiteral(":/figure/figure/");
    struct Row
    {
        const char* tooltip;
        const char* icon;
    };
    // The order must follow FigureButton, because the ids are counted up from LineButton: the
    // first row gets 0, the last gets 4. QT_TR_NOOP only marks the texts for translation; tr()
    // looks them up when the buttons are made.
    const Row rows[] = {
        {QT_TR_NOOP("Straight line"), "fline.svg"}, {QT_TR_NOOP("Circle"), "fcricle.svg"},
        {QT_TR_NOOP("Oval"), "fellipse.svg"},       {QT_TR_NOOP("Triangle"), "ftriangle.svg"},
        {QT_TR_NOOP("Rectangle"), "frectangle.svg"},
    };
    auto* column = new QVBoxLayout(this);
    const int margin = int(10 * g_scale);
    column->setContentsMargins(margin, margin, margin, margin);
    int id = LineButton;
    for (const Row& row : rows)
        column->addWidget(CreateButton(QVariant(id++), tr(row.tooltip), path + row.icon, true, 40, 40));
    // Checked on the button itself and not through setCheckedButton, so building the chooser
    // leaves the board's tool alone.
    m_buttons.value(LineButton)->setButtonChecked(true);
    adjustSize();
}

IIToolButton* IFigureFrame::CreateButton(const QVariant& id, const QString& tooltip, const QString& icon,
                                         const bool& checkable, int width, int height)
{
    auto* button = new IIToolButton(id, tooltip, icon, checkable, width, height, 8);
    // The map is keyed by the number in the id. An id that is not a number converts to 0 and would
    // take LineButton's place.
    m_buttons.insert(id.toInt(), button);
    // A click on the checked figure keeps it checked and selects its tool again.
    connect(button, &IIToolButton::sgButtonClick, this,
            [this](bool, QVariant clicked) { setCheckedButton(clicked, true); }, Qt::DirectConnection);
    return button;
}

void IFigureFrame::setCheckedButton(const QVariant& id, bool checked)
{
    // The buttons are made exclusive by hand: all are cleared first, then the matching one is set.
    // qAsConst keeps the loop from detaching the shared map.
    if (checked)
        for (IIToolButton* button : qAsConst(m_buttons))
            button->setButtonChecked(false);
    // A failed toInt returns 0, which is also LineButton, so the flag is needed to keep a
    // non-numeric id from choosing the straight line.
    bool isNumber = false;
    const int figure = id.toInt(&isNumber);
    if (IIToolButton* button = isNumber ? m_buttons.value(figure, nullptr) : nullptr) {
        button->setButtonChecked(checked);
        setFigure(id);
    }
    // Kept even when no button matches; the next opening then passes it to setFigure, which
    // ignores it.
    m_currentFigure = id;
}

void IFigureFrame::setFigure(const QVariant& id)
{
    bool isNumber = false;
    const int figure = id.toInt(&isNumber);
    if (!isNumber)
        return;
    IBoardService* service = IBoardService::instance();
    switch (figure) {
    case LineButton: service->lineMode(0); break;
    case CircleButton: service->circleMode(0); break;
    case OvalButton: service->ellipseMode(0); break;
    case TriangleButton: service->triangleMode(0); break;
    case RectangleButton: service->rectangleMode(0); break;
    default: break;
    }
}

void IFigureFrame::stepOnShowing()
{
    // Another tool may have been chosen since the last choice, so opening selects the remembered
    // figure's tool again.
    setFigure(m_currentFigure);
}
