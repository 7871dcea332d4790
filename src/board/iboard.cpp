#include "iboard.h"

#include <QGesture>
#include <QPixmap>

#include "iboardstate.h"
#include "imodemanager.h"
#include "islide.h"

IBoard::IBoard(QWidget* parent)
    : IBoard(nullptr, parent)
{
}

IBoard::IBoard(void* context, QWidget* parent)
    : QGraphicsView(parent)
    , m_context(context)
{
    init();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFrameStyle(0);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                   | QPainter::SmoothPixmapTransform);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCacheMode(QGraphicsView::CacheBackground);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setInteractive(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    for (Qt::GestureType gesture : {Qt::PanGesture, Qt::PinchGesture, Qt::SwipeGesture,
                                    Qt::TapGesture, Qt::TapAndHoldGesture})
        grabGesture(gesture);
    unsetCursor();
}

IBoard::~IBoard()
{
    delete m_modeManager;
    delete m_boardState;
}

void IBoard::init()
{
    m_slides.clear();
    m_currentSlide = nullptr;
    delete m_modeManager;
    m_modeManager = nullptr;
    delete m_boardState;
    m_boardState = new IBoardState;
    applyStartState(m_boardState);
    m_modeManager = new IModeManager(this);
}

void IBoard::applyStartState(IBoardState* state)
{
    state->setInkOpacity(255);
    state->setInkThickness(5);
    state->setInkColor(Qt::red);
    state->setPointEraserSize(QSizeF(100, 100));
    state->setFigureForeground(Qt::black);
    state->setFigureThickness(5);
    state->setFigureBackground(Qt::blue);
}

void IBoard::setContext(void* context)
{
    m_context = context;
}

void IBoard::insertSlide(ISlide* slide, int index, bool makeCurrent)
{
    const int current = m_slides.indexOf(m_currentSlide);
    emit sgBeforeSlideInsert(current, index);
    m_slides.insert(index, slide);
    if (makeCurrent)
        showScene(slide);
    emit sgAfterSlideInsert(current, index);
}

void IBoard::appendSlide(ISlide* slide, bool makeCurrent)
{
    insertSlide(slide, m_slides.size(), makeCurrent);
}

void IBoard::showScene(ISlide* slide)
{
    emit sgBeforeSlideChanged();
    setScene(slide);
    centerOn(slide->sceneRect().center());
    m_currentSlide = slide;
    emit sgAfterSlideChanged();
}

void IBoard::setMode(KT_IBOARD_ENUM::ModeType type)
{
    emit sgBeforeModeChanged();
    m_modeManager->setMode(type);
    emit sgAfterModeChanged();
}

void IBoard::setMode(IModeBase* mode)
{
    emit sgBeforeModeChanged();
    m_modeManager->setMode(mode);
    emit sgAfterModeChanged();
}

void IBoard::setModeSilently(KT_IBOARD_ENUM::ModeType type)
{
    m_modeManager->setMode(type);
}

IModeBase* IBoard::currentMode() const
{
    return m_modeManager->currentMode();
}

KT_IBOARD_ENUM::ModeType IBoard::currentModeType() const
{
    return m_modeManager->currentType();
}

void IBoard::setViewCursor(const QCursor& cursor)
{
    releaseMouse();
    setCursor(cursor);
}

void IBoard::setViewCursor(const QString& pixmapPath)
{
    releaseMouse();
    const QPixmap pixmap(pixmapPath);
    if (pixmap.isNull())
        return;
    setCursor(QCursor(pixmap, -1, -1));
}

void IBoard::setSourceSize(qreal width, qreal height)
{
    m_sourceSize = QSizeF(width, height);
}

void IBoard::setSourceSize(const QSizeF& size)
{
    setSourceSize(size.width(), size.height());
}

QSizeF IBoard::sourceSize() const
{
    return m_sourceSize;
}
