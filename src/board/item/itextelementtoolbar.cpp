// The text format bar: lists, buttons, the colour palette and the edit-keeping event filter.

#include "board/item/itextelementtoolbar.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "board/item/itextelement.h"
#include "customui/icolorpalette.h"
#include "customui/itoolbutton.h"
#include "customui/scaledfont.h"
#include "customui/styledcombobox.h"
#include "customui/uiscale.h"

namespace {

const char kDefaultFamily[] = "Arial";
const char kDefaultSize[] = "36";

int scaled(double designPixels)
{
    return int(designPixels * g_scale);
}

// Every family of the font database; "Arial" is offered also where the system maps it to
// another family (fontconfig), since new text elements use that name.
QStringList familyTexts()
{
    QStringList families = QFontDatabase().families(QFontDatabase::Any);
    const QString arial = QString::fromLatin1(kDefaultFamily);
    if (!families.contains(arial)) {
        auto at = std::lower_bound(families.begin(), families.end(), arial,
                                   [](const QString& a, const QString& b) {
                                       return a.compare(b, Qt::CaseInsensitive) < 0;
                                   });
        families.insert(at, arial);
    }
    return families;
}

} // namespace

QStringList ITextElementToolBar::fontSizeTexts()
{
    return {"144", "136", "128", "120", "112", "104", "96", "88", "80", "76", "72", "62", "56",
            "52",  "48",  "44",  "40",  "38",  "36",  "34", "32", "30", "28", "26", "24", "22",
            "20",  "19",  "18",  "17",  "16",  "15",  "14", "13.5", "13", "12.5", "12", "11.5",
            "11",  "10.5", "10", "9.5", "9",   "8.8", "8",  "7.5", "7",  "6.5", "6",  "5",  "4",
            "3"};
}

ITextElementToolBar::ITextElementToolBar(QGraphicsItem* textItem, ICommonTextElementFrame* frame,
                                         QWidget* view, QWidget* parent)
    : IBaseWidget(parent)
    , m_view(view)
    , m_textItem(textItem)
    , m_textGuard(textItem)
    , m_textIsElement(!m_textGuard.isNull())
    , m_frame(frame)
{
    setObjectName(QStringLiteral("textElementToolBar"));
    createUi();
    // A child widget inside the board view, not a window of its own.
    setWindowFlags(Qt::WindowStaysOnTopHint);
}

// The palette lives on the board view but answers to this bar: it goes with the bar.
ITextElementToolBar::~ITextElementToolBar()
{
    delete m_colorPalette.data();
}

QGraphicsItem* ITextElementToolBar::textItem() const
{
    return m_textIsElement ? m_textGuard.item() : m_textItem;
}

ITextElement* ITextElementToolBar::textElement() const
{
    return m_textGuard.isNull() ? nullptr : dynamic_cast<ITextElement*>(m_textGuard.element());
}

IToolButton* ITextElementToolBar::button(const QString& id) const
{
    for (IToolButton* b : m_buttons) {
        if (b->buttonId().toString() == id)
            return b;
    }
    return nullptr;
}

void ITextElementToolBar::createUi()
{
    setMinimumWidth(scaled(280));
    const QStringList sizes = fontSizeTexts();
    m_fontSizeBox = createStyledComboBox(sizes, scaled(40), scaledFont(14, QFont::Normal), scaled(35),
                                         scaledFont(16, QFont::Normal), this);
    m_fontSizeBox->setObjectName(QStringLiteral("fontSizeBox"));
    m_fontFamilyBox = createStyledComboBox(familyTexts(), scaled(40), scaledFont(16, QFont::Normal),
                                           scaled(35), scaledFont(14, QFont::Normal), this);
    m_fontFamilyBox->setObjectName(QStringLiteral("fontFamilyBox"));
    // White boxes and lists, whatever background the board view's own style gives its children.
    for (QComboBox* box : {m_fontSizeBox, m_fontFamilyBox})
        box->setStyleSheet(box->styleSheet()
                           + QStringLiteral("QComboBox, QComboBox QAbstractItemView {"
                                            "background-color: rgb(255, 255, 255); }"));
    m_fontSizeBox->setCurrentText(QString::fromLatin1(kDefaultSize));
    m_fontFamilyBox->setCurrentText(QString::fromLatin1(kDefaultFamily));

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_fontFamilyBox);
    lists->addWidget(m_fontSizeBox);

    const struct {
        const char* id;
        const char* icon;
        void (ITextElementToolBar::*slot)();
    } made[] = {
        {"color", ":/ui/ui/txtcolor.svg", &ITextElementToolBar::onTextColor},
        {"bold", ":/ui/ui/txtbold.svg", &ITextElementToolBar::onTextBold},
        {"italic", ":/ui/ui/txtitalic.svg", &ITextElementToolBar::onTextItalic},
        {"underline", ":/ui/ui/txtunderline.svg", &ITextElementToolBar::onTextUnderline},
    };
    auto* buttons = new QHBoxLayout;
    for (const auto& m : made) {
        auto* b = new IToolButton(QVariant(QString::fromLatin1(m.id)), QString::fromLatin1(m.icon), 0, 30,
                                  30, nullptr);
        b->setObjectName(QString::fromLatin1(m.id) + QStringLiteral("Button"));
        buttons->addWidget(b);
        connect(b, &QToolButton::clicked, this, m.slot);
        m_buttons << b;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addLayout(lists);
    column->addLayout(buttons);
    adjustSize();

    m_fontSizeBox->installEventFilter(this);
    m_fontFamilyBox->installEventFilter(this);
    connect(m_fontSizeBox, &QComboBox::currentTextChanged, this, &ITextElementToolBar::onChangeFontSize);
    connect(m_fontFamilyBox, &QComboBox::currentTextChanged, this, &ITextElementToolBar::onChangeFontFamily);

    m_colorPalette = new IColorPalette(m_view);
    m_colorPalette->setObjectName(QStringLiteral("textColorPalette"));
    m_colorPalette->setStyleSheet(
        QStringLiteral(".QWidget{background-color:%1;border-width:1px;border-style:solid;"
                       "border-radius:10px;border-color:%2; }")
            .arg(QColor(250, 250, 250).name(), QColor(230, 230, 230).name()));
    m_colorPalette->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    m_colorPalette->setAttribute(Qt::WA_TranslucentBackground);
    m_colorPalette->setThicknessVisible(false);
    m_colorPalette->setVisible(false);
    connect(m_colorPalette.data(), &IColorPalette::sgChangeColor, m_colorPalette.data(),
            [this](const QColor& current, const QColor&) { onPaletteColor(current); },
            Qt::DirectConnection);
}

void ITextElementToolBar::setToolBarVisible(const bool& visible)
{
    showColorPalette(false);
    setVisible(visible);
}

void ITextElementToolBar::setTextItem(QGraphicsItem* item)
{
    if (!item || item == textItem())
        return;
    m_textItem = item;
    m_textGuard = IElementGuard(item);
    m_textIsElement = !m_textGuard.isNull();
    ITextElement* element = textElement();
    if (!element)
        return;
    const QFont font = element->font();
    const QString size = QString::number(font.pointSize());
    // The lists apply the same values back; the focus stays where it is.
    m_showingItem = true;
    if (m_fontSizeBox->findText(size) >= 0)
        m_fontSizeBox->setCurrentText(size);
    if (m_fontFamilyBox->findText(font.family()) >= 0)
        m_fontFamilyBox->setCurrentText(font.family());
    m_showingItem = false;
    if (m_colorPalette)
        m_colorPalette->setCurrentColor(element->defaultTextColor());
}

void ITextElementToolBar::showColorPalette(const bool& visible)
{
    if (!m_colorPalette || m_colorPalette->isVisible() == visible)
        return;
    if (ITextElement* element = textElement())
        element->setEndEditOnFocusOut(!visible);
    if (visible)
        m_colorPalette->raise();
    m_colorPalette->setVisible(visible);
}

void ITextElementToolBar::onTextColor()
{
    if (!textElement() || !m_colorPalette)
        return;
    if (m_colorPalette->isVisible()) {
        showColorPalette(false);
        return;
    }
    auto* colorButton = qobject_cast<IToolButton*>(sender());
    if (!colorButton || !m_view)
        return;
    const int x = (colorButton->width() - m_colorPalette->width()) / 2;
    const int y = int(colorButton->height() + 20 * g_scale * g_scale);
    const QPoint at = m_view->mapFromGlobal(colorButton->mapToGlobal(QPoint(x, y)));
    m_colorPalette->move(at);
    showColorPalette(true);
}

void ITextElementToolBar::onTextBold()
{
    showColorPalette(false);
    if (ITextElement* element = textElement())
        element->toggleBold();
}

void ITextElementToolBar::onTextItalic()
{
    showColorPalette(false);
    if (ITextElement* element = textElement())
        element->toggleItalic();
}

void ITextElementToolBar::onTextUnderline()
{
    showColorPalette(false);
    if (ITextElement* element = textElement())
        element->toggleUnderline();
}

void ITextElementToolBar::onChangeFontSize(const QString& size)
{
    ITextElement* element = textElement();
    if (!element)
        return;
    element->setFontPointSize(size.toDouble());
    focusElement(element);
}

void ITextElementToolBar::onChangeFontFamily(const QString& family)
{
    ITextElement* element = textElement();
    if (!element || family.isEmpty())
        return;
    element->setFontFamily(family);
    focusElement(element);
}

// The keys go back to the element through the board view; the bar itself never takes the
// focus, which would end an edit that is not kept open by the pointer on a list.
void ITextElementToolBar::focusElement(ITextElement* element)
{
    if (m_showingItem)
        return;
    element->setFocus(Qt::OtherFocusReason);
    if (m_view && element->isEditing())
        m_view->setFocus(Qt::OtherFocusReason);
}

void ITextElementToolBar::onPaletteColor(const QColor& color)
{
    ITextElement* element = textElement();
    if (!element || !element->isSelected())
        return;
    showColorPalette(false);
    element->setDefaultTextColor(color);
    element->setEditable(true);
    element->setFocus(Qt::OtherFocusReason);
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
}

bool ITextElementToolBar::eventFilter(QObject* watched, QEvent* event)
{
    const bool list = watched == m_fontSizeBox || watched == m_fontFamilyBox;
    if (list && event->type() == QEvent::Enter) {
        if (ITextElement* element = textElement()) {
            element->setEndEditOnFocusOut(false);
            element->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    if (list && event->type() == QEvent::Leave) {
        if (ITextElement* element = textElement()) {
            element->setFocus(Qt::OtherFocusReason);
            element->setEndEditOnFocusOut(true);
        }
        return true;
    }
    return IBaseWidget::eventFilter(watched, event);
}
