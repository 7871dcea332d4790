#include "iboardservice.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include "iapplication.h"
#include "iboard.h"
#include "iboardstate.h"

IBoardService* IBoardService::instance()
{
    static IBoardService service;
    return &service;
}

void IBoardService::init()
{
    auto* app = application();
    if (!app || m_watching)
        return;
    m_watching = true;
    connect(app, &IApplication::sgGMousePressEvent, this, &IBoardService::handleGlobalPress, Qt::DirectConnection);
}

void IBoardService::selectMode(int)
{
    if (board())
        board()->setMode(KT_IBOARD_ENUM::ModeSelector);
}

QRect IBoardService::boardArea(const QRect& a, double s)
{
    return QRect(int(a.left() + 200 * s), int(a.top() + 40 * s), int(a.width() - 200 * s - 60 * s),
                 int(a.height() - 40 * s - 100 * s));
}

void IBoardService::setBoardBarChecker(std::function<void(const QVariant&, bool)> checker)
{
    m_boardBarChecker = std::move(checker);
}

void IBoardService::handleGlobalPress(const QPoint& globalPos)
{
    if (!board())
        return;
    const KT_IBOARD_ENUM::ModeType mode = board()->currentModeType();
    if (mode != KT_IBOARD_ENUM::ModeText && mode != KT_IBOARD_ENUM::ModeSelector)
        return;
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (boardArea(screen->availableGeometry(), g_scale).contains(globalPos))
        return;
    if (mode == KT_IBOARD_ENUM::ModeText) {
        selectMode(0);
        if (m_boardBarChecker)
            m_boardBarChecker(QVariant(0), true);
        qDebug().noquote() << "text edit end!";
    } else {
        board()->hideFrames();
    }
}

void IBoardService::setInkColor(const QColor& color)
{
    if (!board())
        return;
    board()->boardState()->setInkColor(color);
}

void IBoardService::setInkThickness(const int& thickness)
{
    if (!board())
        return;
    board()->boardState()->setInkThickness(thickness);
}

void IBoardService::setInkOpacity(const int& opacity)
{
    if (!board())
        return;
    board()->boardState()->setInkOpacity(opacity);
}

// The eraser is a square of the given size in UI-scaled pixels.
void IBoardService::setEraserSize(const int& size)
{
    if (!board())
        return;
    const qreal side = size * g_scale;
    board()->boardState()->setPointEraserSize(QSizeF(side, side));
}
