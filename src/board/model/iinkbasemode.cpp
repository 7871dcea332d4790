/*
 * Supplies the pencil tools with ink segments and their colouring. Segments are built from a line
 * and a width and handed to the caller without being put on a page. Plain segments get their
 * colour through the virtual setItemColor, while textured ones bypass it.
 */
#include "board/model/iinkbasemode.h"

#include <QAbstractGraphicsShapeItem>
#include <QBrush>

#include "board/item/ipolygoninkelement.h"

namespace {
const qreal kSegmentZ = 5000;
}

IInkBaseMode::IInkBaseMode(QGraphicsView* view)
    : IMode(view)
{
}

IInkBaseMode::~IInkBaseMode() = default;

void IInkBaseMode::activate()
{
}

void IInkBaseMode::deactivate()
{
    m_cursor = QCursor(Qt::ArrowCursor);
    IMode::deactivate();
}

void IInkBaseMode::setItemColor(QGraphicsItem* item, const QColor& colour)
{
    // The ink class is tested first so that its own colour is set rather than just a brush. Other
    // items are left unchanged.
    if (auto* segment = dynamic_cast<IPolygonInkElement*>(item))
        segment->setColor(colour);
    else if (auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item))
        shape->setBrush(QBrush(colour));
}

QGraphicsItem* IInkBaseMode::createSegment(const QLineF& line, qreal width, const QColor& colour)
{
    auto* segment = new IPolygonInkElement(line, width);
    segment->setZ(kSegmentZ);
    segment->setZValue(kSegmentZ);
    // A subclass that overrides setItemColor also changes new segments.
    setItemColor(segment, colour);
    return segment;
}

QGraphicsItem* IInkBaseMode::createTexturedSegment(const QLineF& line, qreal width,
                                                   const QPixmap& texture)
{
    auto* segment = new IPolygonInkElement(line, width);
    segment->setColor(Qt::white);
    segment->setBrush(QBrush(texture));
    segment->setZ(kSegmentZ);
    segment->setZValue(kSegmentZ);
    return segment;
}
