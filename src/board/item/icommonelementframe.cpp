/*
 * Draws the picture icons of the board's element frame and passes changes of its lock state on.
 * The constructor loads the pictures first and sizes the margins from them; paintHandles then
 * picks from the same table at each repaint. Hiding, locking, unlocking and hit testing go through
 * the base class, and this layer adds the repaint or the change signal afterwards.
 */
#include "board/item/icommonelementframe.h"

#include <QPainter>

#include "board/item/ielement.h"

namespace {

QPixmap loadIcon(const QString& path)
{
    QPixmap pixmap(path);
    return pixmap.isNull() ? QPixmap() : pixmap;
}

QRect roundedRect(const QRectF& r)
{
    // Rounds position and size separately, so the right edge may differ from the rounded true
    // edge: x 0.4 with width 10.4 gives 0 and 10, though 10.8 would round to 11.
    return QRect(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
}

} // namespace

ICommonElementFrame::ICommonElementFrame(QWidget* parent)
    : IElementFrame(parent)
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);

    m_icons[0] = loadIcon(":/itemframe/lock.svg");
    m_icons[HandleLock] = loadIcon(":/itemframe/lock.svg");
    m_icons[HandleRotation] = loadIcon(":/itemframe/rotate.svg");
    for (FrameHandle h : {HandleTopLeft, HandleTopRight, HandleBottomRight, HandleBottomLeft, HandleTop})
        m_icons[h] = loadIcon(":/itemframe/resize.svg");
    // HandleTop must be loaded by the loop above before it is copied here.
    m_icons[HandleBottom] = m_icons[HandleTop];
    m_icons[HandleRight] = m_icons[HandleTop];
    m_icons[HandleLeft] = m_icons[HandleTop];

    // Room for the rotation handle above the frame, the lock button right of it and the
    // padlock's height below.
    setTopMargin(0, 2 * m_icons[HandleTop].height(), true);
    setRightMargin(m_icons[HandleLock].width(), 4, true);
    setLeftMargin(0, 0, true);
    setBottomMargin(m_icons[HandleLock].height(), 0, true);
    setHandleSize(handleRectSize());
}

ICommonElementFrame::~ICommonElementFrame() = default;

void ICommonElementFrame::setFrameSize(qreal width, qreal height)
{
    IElementFrame::setFrameSize(width, height);
}

void ICommonElementFrame::paintHandles(QPainter* painter)
{
    // A locked frame shows the padlock alone, so no resize or rotation icon appears on it.
    if (m_locked) {
        painter->drawPixmap(roundedRect(lockHandleRect()), m_icons[HandleLock]);
        return;
    }
    // The edge middles are never drawn, though they may answer the hit test.
    const struct {
        FrameHandle handle;
        QRectF rect;
    } drawn[] = {
        {HandleRotation, rotateHandleRect()},
        {HandleTopLeft, topLeftHandleRect()},
        {HandleTopRight, topRightHandleRect()},
        {HandleBottomRight, bottomRightHandleRect()},
        {HandleBottomLeft, bottomLeftHandleRect()},
    };
    for (const auto& d : drawn) {
        if (isHandleEnabled(d.handle))
            painter->drawPixmap(roundedRect(d.rect), m_icons[d.handle]);
    }
}

void ICommonElementFrame::setFrameVisible(bool visible)
{
    if (visible)
        return;
    IElementFrame::setFrameVisible(false);
    update();
}

void ICommonElementFrame::lockItems(bool notify)
{
    // The base class locks first, so receivers of the signal run after its work is done.
    IElementFrame::lockItems(notify);
    if (notify)
        notifyItems();
}

void ICommonElementFrame::unlockItems(bool notify)
{
    IElementFrame::unlockItems(notify);
    if (notify)
        notifyItems();
}

void ICommonElementFrame::notifyItems()
{
    // A frame without a parent widget stays silent; otherwise the signal goes out once for each
    // held element.
    if (!parentWidget())
        return;
    for (IElement* element : heldElements())
        emit sgItemPropertyChanged(element);
}

FrameHandle ICommonElementFrame::hitTestHandle(const QPoint& pos)
{
    return IElementFrame::hitTestHandle(pos);
}
