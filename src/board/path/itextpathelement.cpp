// The text path element: the outline of the text, filled in the pen colour.

#include "board/path/itextpathelement.h"

#include <QFontMetrics>
#include <QPainter>
#include <QUuid>

// Turns text into a painter path and leaves the drawing to the path element base. setText builds
// the outline with the font and origin held at that moment, while paint works out the fill each
// time it runs. A new font or origin therefore needs a setText after it, a new pen colour or alpha
// only a repaint.
ITextPathElement::ITextPathElement(QGraphicsItem* parent)
    : IPathElement(parent)
{
    init();
}

ITextPathElement::ITextPathElement(const QString& text, QGraphicsItem* parent)
    : IPathElement(parent)
{
    init();
    // Font and origin still have their defaults here, so this outline starts at (0, 0).
    setText(text);
}

void ITextPathElement::init()
{
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    setPathKind(TextPath);
}

void ITextPathElement::setText(const QString& text)
{
    m_text = text;
    const int lineHeight = QFontMetrics(m_font).height() + 1;
    QPainterPath outline;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // An empty part adds no glyphs but still takes its step: with a font height of 20 and an
    // origin y of 100, "a\n\nb" puts a at 100 and b at 142.
    for (int i = 0; i < lines.size(); ++i)
        outline.addText(QPointF(m_origin.x(), m_origin.y() + i * lineHeight), m_font, lines.at(i));
    setPath(outline);
    // The area follows the new outline at the next paint.
    setAreaRegion(QRegion());
}

QString ITextPathElement::text() const
{
    return m_text;
}

void ITextPathElement::setFont(const QFont& font)
{
    m_font = font;
}

QFont ITextPathElement::font() const
{
    return m_font;
}

void ITextPathElement::setOrigin(const QPointF& origin)
{
    m_origin = origin;
}

QPointF ITextPathElement::origin() const
{
    return m_origin;
}

void ITextPathElement::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget)
{
    QColor color = penColor();
    color.setAlpha(alpha());
    const QBrush brush(color, Qt::SolidPattern);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    setPaintPen(QPen(Qt::NoPen));
    setPaintBrush(brush);
    IPathElement::paint(painter, option, widget);
}

// A null target or one of another kind is left untouched, base parameters included. The text is
// not copied, so the caller follows with setText to apply the new font and origin, as clone does.
void ITextPathElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<ITextPathElement*>(target);
    if (!other)
        return;
    IPathElement::copyItemParameters(target);
    other->setFont(m_font);
    other->setOrigin(m_origin);
}

IElement* ITextPathElement::clone()
{
    auto* copy = new ITextPathElement(m_text);
    copyItemParameters(copy);
    // Built again now that the copy has this element's font and origin.
    copy->setText(m_text);
    return copy;
}
