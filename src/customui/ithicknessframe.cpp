// The pen thickness pop-up: building the discs and storing a choice.
#include "customui/ithicknessframe.h"

#include <QBoxLayout>

#include "customui/iboardtoolbar.h"
#include "customui/iicolorbutton.h"
#include "customui/uiscale.h"
#include "service/iconfigureservice.h"

IThicknessFrame::IThicknessFrame(QObject* app, QWidget* parent)
    : BoardBarPopup(app, BoardButton::Thickness, parent)
{
    // CreateUI is virtual, but a call from a constructor runs this class's version; an override in
    // a subclass would not be reached from here.
    CreateUI();
    setGradientBackground(true);
}

void IThicknessFrame::CreateUI()
{
    setFixedWidth(int(60 * g_scale));
    struct Row
    {
        int thickness;
        const char* tooltip;
        int side;
    };
    // QT_TR_NOOP merely marks the texts for translation; the lookup happens at tr(row.tooltip)
    // below, so a new width needs its tooltip marked here too.
    const Row rows[] = {
        {1, QT_TR_NOOP("1 thickness"), 20},   {3, QT_TR_NOOP("3 thickness"), 24},
        {5, QT_TR_NOOP("5 thickness"), 26},   {7, QT_TR_NOOP("7 thickness"), 30},
        {10, QT_TR_NOOP("10 thickness"), 32}, {20, QT_TR_NOOP("20 thickness"), 36},
        {30, QT_TR_NOOP("30 thickness"), 38},
    };
    auto* column = new QVBoxLayout(this);
    const int margin = int(10 * g_scale);
    column->setContentsMargins(margin, margin, margin, margin);
    for (const Row& row : rows) {
        auto* line = new QHBoxLayout;
        // The stretch on both sides centres the disc, so that discs from 20 to 38 units share one
        // vertical axis.
        line->addStretch();
        line->addWidget(CreateButton(QVariant(row.thickness), tr(row.tooltip), row.side, row.side));
        line->addStretch();
        column->addLayout(line);
    }
    adjustSize();
}

IIColorButton* IThicknessFrame::CreateButton(const QVariant& id, const QString& tooltip, int width, int height)
{
    auto* button = new IIColorButton(id, QColor(Qt::white), true, QSize(width, height), this);
    button->setToolTip(tooltip);
    m_buttons.insert(id.toInt(), button);
    connect(button, &IIColorButton::sgButtonClick, this, &IThicknessFrame::slButtonClick);
    return button;
}

// Goes through the click slot, so marking and storing cannot differ between a click and a call.
// The value 7 checks the disc of key 7 and unchecks the others; 4 matches no key, so no disc stays
// checked, yet 4 becomes the current width and is stored.
void IThicknessFrame::setCurrentThickness(const int& value)
{
    slButtonClick(true, QVariant(value));
}

int IThicknessFrame::currentThickness()
{
    return m_currentThickness;
}

// The state the click reports is not read: the clicked disc stays marked.
void IThicknessFrame::slButtonClick(bool, QVariant id)
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->setButtonChecked(QVariant(it.key()) == id);
    m_currentThickness = id.toInt();
    IConfigureService::instance()->setPencilThickness(m_currentThickness);
}
