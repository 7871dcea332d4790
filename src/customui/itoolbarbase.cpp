// Shared mechanics of the main window's tool bars: id map, positions, checking, enabling.
#include "customui/itoolbarbase.h"

#include <QBoxLayout>

#include "customui/iitoolbutton.h"

IToolBarBase::IToolBarBase(QObject* app, QWidget* parent)
    : ICustomWidget(parent)
    , m_pApp(app)
{
}

QPoint IToolBarBase::buttonPos(int id)
{
    IIToolButton* b = button(id);
    return b ? b->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

IIToolButton* IToolBarBase::button(int id) const
{
    return m_buttonMap.value(id, nullptr);
}

QList<int> IToolBarBase::buttonIds() const
{
    return m_buttonMap.keys();
}

void IToolBarBase::addButton(int id, IIToolButton* button)
{
    m_buttonMap.insert(id, button);
}

// Unchecking runs over the whole map first, so the wanted button is checked last even if it was
// checked before.
void IToolBarBase::checkExclusively(const QVariant& id, bool checked)
{
    if (checked) {
        for (IIToolButton* b : qAsConst(m_buttonMap))
            b->setButtonChecked(false);
    }
    // Without the flag, an id that is no number would convert to 0 and hit a button entered under
    // 0.
    bool isNumber = false;
    const int n = id.toInt(&isNumber);
    if (IIToolButton* b = isNumber ? button(n) : nullptr)
        b->setButtonChecked(checked);
}

void IToolBarBase::enableButton(int id, bool enabled)
{
    if (IIToolButton* b = button(id))
        b->setEnabled(enabled);
}

IIToolButton* IToolBarBase::newSideButton(const QVariant& id, const QString& text, const QString& icon,
                                          bool checkable, int width, int height)
{
    // Created without a parent: the button becomes a child of the bar when the column holding it
    // is installed by setCentredColumn.
    auto* b = new IIToolButton(id, text, icon, checkable, width, height, 8);
    addButton(id.toInt(), b);
    return b;
}

// Call once, after the buttons are in the column: the trailing stretch must come last, and the row
// becomes the layout of the bar, of which a widget accepts just one.
void IToolBarBase::setCentredColumn(QVBoxLayout* column)
{
    column->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addLayout(column);
    row->addStretch();
}
