#ifndef IELEMENT_H
#define IELEMENT_H

#include <QGraphicsItem>
#include <QMatrix>
#include <QString>
#include <QVariant>

#include <memory>
#include <type_traits>

// Item type codes (QGraphicsItem::type()) of the board's items.
namespace ElementItemType {
enum : int {
    PolygonInk = QGraphicsItem::UserType + 1,   // 65537
    InkStroke = QGraphicsItem::UserType + 2,    // 65538
    Figure = QGraphicsItem::UserType + 4,       // 65540
    Reserved65541 = QGraphicsItem::UserType + 5,
    Reserved65542 = QGraphicsItem::UserType + 6,
    Reserved65543 = QGraphicsItem::UserType + 7,
    Reserved65544 = QGraphicsItem::UserType + 8,
    Reserved65545 = QGraphicsItem::UserType + 9,
    TextKind65546 = QGraphicsItem::UserType + 10,
    Text = QGraphicsItem::UserType + 11,        // 65547
    TextKind65548 = QGraphicsItem::UserType + 12,
    GroupAncestor = QGraphicsItem::UserType + 14, // 65550
    Path = QGraphicsItem::UserType + 15,        // 65551
    Reserved65552 = QGraphicsItem::UserType + 16,
    // Items that belong to the frames (negative as signed values).
    TextFrame = int(0x80010000u),
    TextFrameButton = int(0x80010001u),
    FrameInternal = int(0x80010002u),
    FrameInternalGroup = int(0x80010003u)
};
}

// Keys of QGraphicsItem::data() under which the element families keep their state.
namespace ElementDataKey {
enum : int {
    // wrapper family (IElementImpl<T>)
    Name = 1,
    Locked = 24,
    Z = 25,
    // ink strokes, text elements and figures
    OwnName = 0,
    OwnZ = 1,
    OwnLocked = 3
};
}

// Property ids of IElement::parameter / IElement::setParameter.
enum ElementParameterId : int {
    ParamItemType = 0,          // read only, int
    ParamName = 1,              // QString
    ParamInkKind = 2,           // int
    ParamInkColor = 3,          // QString "#rrggbb"
    ParamInkAlpha = 4,          // read only, double 0..1
    ParamInkThickness = 5,      // double
    ParamInkSegments = 6,       // read only, QString
    ParamInkTextureName = 7,    // read only, QString
    ParamInkTexturePath = 8,    // read only, QString
    ParamFigurePlaceholder = 9, // read only, always 0
    ParamFigurePenColor = 10,   // QString
    ParamFigurePenAlpha = 11,   // read only, double 0..1
    ParamFigureFillColor = 12,  // QString
    ParamFigureFillAlpha = 13,  // read only, double 0..1
    ParamFigurePenWidth = 14,   // double
    ParamFigurePenStyle = 15,   // int, Qt::PenStyle
    ParamLocked = 24,           // bool
    ParamZ = 25,                // double
    ParamTransform = 26,        // QString, transform text
    ParamPosX = 27,             // double
    ParamPosY = 28,             // double
    ParamTextHtml = 29,         // read only, QString
    ParamTextFlag = 30,         // bool
    ParamTextFont = 31,         // QString
    ParamTextGeometry = 32,     // QString
    ParamSourceFile = 33,       // QString
    ParamResourceName = 34,     // QString
    ParamTag = 35,              // int
    ParamTagData = 36           // QVariant
};

// Interface of every board element. An element is one object with two bases, a Qt graphics item
// and IElement; convert between the two with dynamic_cast.
//
// Lifetime: an element is always destroyed through its Qt item (the item's virtual destructor),
// never through an IElement pointer, hence the protected, non-virtual destructor. Code that keeps
// a pointer to an element beyond the current call uses IElementGuard, which turns null once the
// element is gone.
class IElement
{
public:
    IElement();

    virtual void setName(const QString& name);
    virtual QString name() const;
    virtual void setZ(qreal z) = 0;
    virtual qreal z() const = 0;
    virtual void setLocked(bool locked) = 0;
    virtual bool isLocked() const = 0;
    virtual void setParameter(int id, const QVariant& value);
    virtual QVariant parameter(int id) const;
    virtual void setTag(int tag);
    virtual void setTagData(const QVariant& data);
    virtual void setTag(int tag, const QVariant& data);
    virtual int tag() const;
    virtual QVariant tagData() const;
    virtual void refreshElement();
    virtual void setSourceFile(const QString& path);
    virtual void setResourceName(const QString& name);
    virtual QString sourceFile() const;
    virtual QString resourceName() const;
    // A new element of the same class and content, on no page.
    virtual IElement* clone() = 0;
    // Copies this element's common settings onto target.
    virtual void copyItemParameters(IElement* target) const = 0;
    // Which handles the transform frame offers for this element alone.
    virtual bool canResizeLeft() const;
    virtual bool canResizeRight() const;
    virtual bool canResizeTop() const;
    virtual bool canResizeBottom() const;
    virtual bool canRotate() const;
    virtual bool canResizeTopLeft() const;
    virtual bool canResizeTopRight() const;
    virtual bool canResizeBottomRight() const;
    virtual bool canResizeBottomLeft() const;

    // "matrix(m11, m12, m21, m22, dx, dy)", each number with 16 significant digits.
    static QString matrixToString(const QMatrix& m);
    static QMatrix matrixFromString(const QString& text);
    // The affine part of a transform as a matrix, and back.
    static QMatrix toMatrix(const QTransform& t);
    static QTransform toTransform(const QMatrix& m);

    // The element side of an item, or null when the item is no element.
    static IElement* fromItem(QGraphicsItem* item);
    // The item side of an element.
    static QGraphicsItem* toItem(IElement* element);

protected:
    ~IElement();

    QString m_name;
    int m_tag = 0;
    QVariant m_tagData;
    QString m_sourceFile;
    QString m_resourceName;

private:
    Q_DISABLE_COPY(IElement)
    friend class IElementGuard;
    // Shared with every IElementGuard of this element; cleared when the element is destroyed.
    mutable std::shared_ptr<IElement*> m_anchor;
};

// A weak pointer to an element: null once the element has been destroyed.
class IElementGuard
{
public:
    IElementGuard() = default;
    IElementGuard(IElement* element);
    // A concrete element (both an item and an element) without an ambiguous conversion.
    template <class T, typename = std::enable_if_t<std::is_base_of<IElement, T>::value>>
    IElementGuard(T* element)
        : IElementGuard(static_cast<IElement*>(element))
    {
    }
    // Null when the item is no element.
    explicit IElementGuard(QGraphicsItem* item);

    IElement* element() const { return m_anchor ? *m_anchor : nullptr; }
    QGraphicsItem* item() const;
    bool isNull() const { return element() == nullptr; }
    explicit operator bool() const { return !isNull(); }

    bool operator==(const IElementGuard& other) const { return element() == other.element(); }
    bool operator!=(const IElementGuard& other) const { return !(*this == other); }

private:
    std::shared_ptr<IElement*> m_anchor;
};

#endif // IELEMENT_H
