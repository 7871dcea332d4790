#ifndef TESTELEMENTS_H
#define TESTELEMENTS_H

// Small concrete elements on the wrapper bases, with a live-object count per test run.

#include <QPainter>

#include "board/item/iabstractframe.h"
#include "board/item/iabstractgraphicselement.h"

struct LiveCount
{
    static int& value()
    {
        static int n = 0;
        return n;
    }
};

template <class Wrapper, int Code>
class TestElement : public Wrapper
{
public:
    TestElement() { ++LiveCount::value(); }
    ~TestElement() override { --LiveCount::value(); }
    // Code 0 keeps the wrapper's own type code.
    int type() const override { return Code ? Code : Wrapper::type(); }
    IElement* clone() override
    {
        auto* copy = new TestElement;
        this->copyItemParameters(copy);
        return copy;
    }
};

// Completes a wrapper whose Qt item leaves the bounding rectangle and painting open.
template <class Wrapper>
class Drawn : public Wrapper
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

using TestPath = TestElement<IAbstractPathElement, ElementItemType::Path>;
using TestText = TestElement<IAbstractGraphicsTextElement, ElementItemType::Text>;
using TestSegment = TestElement<IAbstractPolygonInkElement, ElementItemType::PolygonInk>;
using TestInkStroke = TestElement<IAbstractGraphicsElementGroup, ElementItemType::InkStroke>;
using TestFigure = TestElement<Drawn<IAbstractGraphicsShapeElement>, ElementItemType::Figure>;

// A scene frame that implements only what the interface leaves open.
class TestSceneFrame : public QGraphicsRectItem, public ISceneElementFrame
{
public:
    void setFrameGeometry(const QPointF&, qreal, qreal) override {}
    QSizeF frameSize() const override { return {}; }
    QPointF framePos() const override { return {}; }
    void setFramePos(const QPointF&) override {}
    void setFrameSize(qreal, qreal) override {}
    void paintFrame(QPainter*) override {}
    void paintHandles(QPainter*) override {}
    void setFrameVisible(bool visible) override { setVisible(visible); }
    void showOnItems(const QList<QGraphicsItem*>&, bool) override {}
    void setItems(const QList<QGraphicsItem*>&) override {}
    QList<QGraphicsItem*> items() const override { return {}; }
    void setItemsGrouped(bool) override {}
    bool isFrameGroup(QGraphicsItem* item) override { return item == this; }
    void inputMousePress(const QPointF&, Qt::KeyboardModifiers) override {}
    void inputMouseMove(const QPointF&, Qt::KeyboardModifiers) override {}
    void inputMouseRelease(const QPointF&, Qt::KeyboardModifiers) override {}
    QWidget* frameObject() override { return nullptr; }
    FrameHandle hitTestHandle(const QPoint&) override { return HandleNone; }
    void setHandleSize(const QSize&) override {}
    QRectF topLeftHandleRect() const override { return {}; }
    QRectF topRightHandleRect() const override { return {}; }
    QRectF bottomLeftHandleRect() const override { return {}; }
    QRectF bottomRightHandleRect() const override { return {}; }
    QRectF leftHandleRect() const override { return {}; }
    QRectF topHandleRect() const override { return {}; }
    QRectF rightHandleRect() const override { return {}; }
    QRectF bottomHandleRect() const override { return {}; }
    void setSelected(bool) override {}
    void updateFrame() override {}
    bool inputGestureEvent(QGestureEvent*) override { return false; }
    void setTextItem(QGraphicsItem* item) override { m_text = item; }
    QGraphicsItem* textItem() const override { return m_text; }
    bool isFrameItemVisible() const override { return isVisible(); }
    void enterTextEditor() override {}
    int sceneFrameQuery() const override { return 0; }

private:
    QGraphicsItem* m_text = nullptr;
};

#endif // TESTELEMENTS_H
