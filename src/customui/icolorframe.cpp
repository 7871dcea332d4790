// The pen colour pop-up: the swatches, the colour dialog and storing a choice.
#include "customui/icolorframe.h"

#include <QBoxLayout>
#include <QColorDialog>

#include "customui/iboardtoolbar.h"
#include "customui/iicolorbutton.h"
#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"
#include "service/iconfigureservice.h"

IColorFrame::IColorFrame(QObject* app, QWidget* parent)
    : BoardBarPopup(app, BoardButton::Color, parent)
{
    // A virtual call made in a constructor runs this class's CreateUI, even if a subclass
    // overrides it.
    CreateUI();
    setGradientBackground(true);
}

void IColorFrame::CreateUI()
{
    setFixedWidth(int(60 * g_scale));
    struct Row
    {
        const char* tooltip;
        QColor color;
    };
    // QT_TR_NOOP only marks a name for translation; tr() in the loop below looks it up when the
    // button is made.
    const Row rows[] = {
        {QT_TR_NOOP("Red"), QColor(255, 0, 0)},      {QT_TR_NOOP("Green"), QColor(0, 255, 0)},
        {QT_TR_NOOP("Blue"), QColor(0, 0, 255)},     {QT_TR_NOOP("Yellow"), QColor(255, 255, 0)},
        {QT_TR_NOOP("Pink"), QColor(255, 0, 255)},   {QT_TR_NOOP("Cyan"), QColor(0, 255, 255)},
        {QT_TR_NOOP("Black"), QColor(0, 0, 0)},      {QT_TR_NOOP("White"), QColor(255, 255, 255)},
    };
    auto* column = new QVBoxLayout(this);
    const int margin = int(10 * g_scale);
    column->setContentsMargins(margin, margin, margin, margin);
    // The colour serves as the swatch's id as well, which is what slButtonClick compares and
    // stores.
    for (const Row& row : rows)
        column->addWidget(CreateButton(QVariant(row.color), tr(row.tooltip), row.color));

    m_customButton = new IIToolButton(QVariant(CustomColorButton), QStringLiteral("..."), 36, 30, 1, false);
    connect(m_customButton, &QAbstractButton::clicked, this, [this] { chooseCustomColor(); },
            Qt::DirectConnection);
    // The layout belongs to the pop-up, so adding the button also makes the pop-up its parent.
    column->addWidget(m_customButton);
    adjustSize();
}

IIColorButton* IColorFrame::CreateButton(const QVariant& id, const QString& tooltip, const QColor& color)
{
    auto* button = new IIColorButton(id, color, true, QSize(36, 36), this);
    button->setToolTip(tooltip);
    m_buttons.append(button);
    connect(button, &IIColorButton::sgButtonClick, this, &IColorFrame::slButtonClick);
    return button;
}

// Goes through the click slot, so a colour set from code is marked and stored in the settings just
// like a click.
void IColorFrame::setCurrentColor(const QColor& color)
{
    slButtonClick(true, QVariant(color));
}

QColor IColorFrame::currentColor()
{
    return m_currentColor;
}

// The state the click reports is not read: the clicked swatch stays marked.
void IColorFrame::slButtonClick(bool, QVariant id)
{
    // A dialog colour such as (10, 20, 30) equals no swatch id, so this loop clears every mark.
    for (IIColorButton* button : qAsConst(m_buttons))
        button->setButtonChecked(button->buttonId() == id);
    // An id that holds no colour but can be turned into one is converted; anything else makes the
    // current colour invalid.
    if (id.userType() == QMetaType::QColor)
        m_currentColor = id.value<QColor>();
    else if (id.canConvert<QColor>())
        m_currentColor = id.value<QColor>();
    else
        m_currentColor = QColor();
    IConfigureService::instance()->setPencilColor(m_currentColor);
}

void IColorFrame::chooseCustomColor()
{
    // The dialog starts at the pen's colour: the last choice, else the stored one.
    const QColor start = m_currentColor.isValid() ? m_currentColor : IConfigureService::instance()->pencilColor();
    QColorDialog dialog(parentWidget());
    if (start.isValid())
        dialog.setCurrentColor(start);
    // exec() blocks until the dialog closes. selectedColor() is read afterwards because
    // currentColor() would give the highlighted colour even after a cancel.
    dialog.exec();
    const QColor chosen = dialog.selectedColor();
    // A cancelled dialog selects no colour.
    if (chosen.isValid())
        setCurrentColor(chosen);
}
