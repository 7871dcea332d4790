#ifndef ITEXTPATHELEMENT_H
#define ITEXTPATHELEMENT_H

// Text turned into a drawing: the outline of each line of the text, filled in the pen colour at
// the element's alpha. It behaves as any path element (erased, clipped), no longer as text.

#include <QFont>
#include <QPointF>
#include <QString>

#include "board/path/ipathelement.h"

// Owns only its fields; the page owns the element once added. GUI thread only.
class ITextPathElement : public IPathElement
{
public:
    explicit ITextPathElement(QGraphicsItem* parent = nullptr);
    explicit ITextPathElement(const QString& text, QGraphicsItem* parent = nullptr);

    // Rebuilds the outline: one line of the text per "\n" part, each a font height + 1 below the
    // one before, the first with its baseline starting at the origin.
    virtual void setText(const QString& text);
    virtual QString text() const;
    // The font and the origin take effect at the next setText.
    virtual void setFont(const QFont& font);
    virtual QFont font() const;
    virtual void setOrigin(const QPointF& origin);
    virtual QPointF origin() const;

    // Filled, without pen.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    // Onto another text path only: the path element's copy, then font and origin.
    void copyItemParameters(IElement* target) const override;
    // The same text in the same font at the same origin, on no page.
    IElement* clone() override;

private:
    void init();

    QFont m_font;
    QPointF m_origin;
    QString m_text;
};

#endif // ITEXTPATHELEMENT_H
