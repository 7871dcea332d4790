/*
 * Keeps the data that board elements have in common, turns matrices into text and back, and
 * crosses between an element and its graphics item. Elements and guards share one small cell
 * holding the element's address: the first guard makes it, later guards join it, and the element's
 * destructor empties it. A guard can therefore outlive its element and simply reads null from then
 * on.
 */
#include "board/item/ielement.h"

#include <QFileInfo>
#include <QStringList>
#include <QTransform>
#include <QUuid>

IElement::IElement() = default;

IElement::~IElement()
{
    // The cell itself lives on as long as a guard holds it; only the address in it is cleared. No
    // cell exists if no guard was ever made.
    if (m_anchor)
        *m_anchor = nullptr;
}

void IElement::setName(const QString& name)
{
    m_name = name;
}

QString IElement::name() const
{
    return m_name;
}

void IElement::setParameter(int id, const QVariant& value)
{
    // Other ids, ParamName among them, are ignored without notice. When restoring both, set
    // ParamSourceFile before ParamResourceName, because setting the source file replaces the
    // resource name.
    switch (id) {
    case ParamSourceFile:
        setSourceFile(value.toString());
        break;
    case ParamResourceName:
        setResourceName(value.toString());
        break;
    case ParamTag:
        setTag(value.toInt());
        break;
    case ParamTagData:
        setTagData(value);
        break;
    default:
        break;
    }
}

QVariant IElement::parameter(int id) const
{
    switch (id) {
    case ParamSourceFile:
        return sourceFile();
    case ParamResourceName:
        return resourceName();
    case ParamTag:
        return tag();
    case ParamTagData:
        return tagData();
    default:
        // An invalid QVariant tells the caller that the id is not handled here.
        return QVariant();
    }
}

void IElement::setTag(int tag)
{
    m_tag = tag;
}

void IElement::setTagData(const QVariant& data)
{
    m_tagData = data;
}

void IElement::setTag(int tag, const QVariant& data)
{
    m_tag = tag;
    m_tagData = data;
}

int IElement::tag() const
{
    return m_tag;
}

QVariant IElement::tagData() const
{
    return m_tagData;
}

void IElement::refreshElement()
{
}

void IElement::setSourceFile(const QString& path)
{
    m_sourceFile = path;
    // Each call makes a new unique name, even for the same path. Only the last suffix is kept, so
    // "a.tar.gz" gives a name ending in ".gz", and a path without a suffix gives one ending in a
    // bare dot. The file itself is not opened.
    QString name = QUuid::createUuid().toString();
    name.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    m_resourceName = name + QLatin1Char('.') + QFileInfo(path).suffix();
}

void IElement::setResourceName(const QString& name)
{
    m_resourceName = name;
}

QString IElement::sourceFile() const
{
    return m_sourceFile;
}

QString IElement::resourceName() const
{
    return m_resourceName;
}

// Unless a class overrides these, an element can be rotated and resized at its corners but not at
// its edges.
bool IElement::canResizeLeft() const { return false; }
bool IElement::canResizeRight() const { return false; }
bool IElement::canResizeTop() const { return false; }
bool IElement::canResizeBottom() const { return false; }
bool IElement::canRotate() const { return true; }
bool IElement::canResizeTopLeft() const { return true; }
bool IElement::canResizeTopRight() const { return true; }
bool IElement::canResizeBottomRight() const { return true; }
bool IElement::canResizeBottomLeft() const { return true; }

QString IElement::matrixToString(const QMatrix& m)
{
    // QString::number always writes a decimal point, so the commas between the numbers stay
    // unambiguous. The identity gives "matrix(1, 0, 0, 1, 0, 0)".
    auto num = [](qreal v) { return QString::number(v, 'g', 16); };
    return QStringLiteral("matrix(%1, %2, %3, %4, %5, %6)")
        .arg(num(m.m11()), num(m.m12()), num(m.m21()), num(m.m22()), num(m.dx()), num(m.dy()));
}

QMatrix IElement::matrixFromString(const QString& text)
{
    QString body = text;
    body.remove(QStringLiteral("matrix(")).remove(QLatin1Char(')'));
    // Empty parts are kept so that a blank entry holds its position and reads as 0. Fewer than six
    // parts give the identity matrix; parts after the sixth are ignored.
    const QStringList parts = body.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() < 6)
        return QMatrix();
    qreal v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = parts.at(i).trimmed().toDouble(); // C locale; 0 when not a number
    return QMatrix(v[0], v[1], v[2], v[3], v[4], v[5]);
}

QMatrix IElement::toMatrix(const QTransform& t)
{
    return QMatrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

QTransform IElement::toTransform(const QMatrix& m)
{
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

IElement* IElement::fromItem(QGraphicsItem* item)
{
    // The two bases are unrelated, so only a dynamic_cast can cross from one to the other; null
    // gives null.
    return dynamic_cast<IElement*>(item);
}

QGraphicsItem* IElement::toItem(IElement* element)
{
    return dynamic_cast<QGraphicsItem*>(element);
}

IElementGuard::IElementGuard(IElement* element)
{
    if (!element)
        return;
    // One cell serves every guard of the element, so clearing it once reaches them all.
    if (!element->m_anchor)
        element->m_anchor = std::make_shared<IElement*>(element);
    m_anchor = element->m_anchor;
}

IElementGuard::IElementGuard(QGraphicsItem* item)
    : IElementGuard(IElement::fromItem(item))
{
}

QGraphicsItem* IElementGuard::item() const
{
    return IElement::toItem(element());
}
