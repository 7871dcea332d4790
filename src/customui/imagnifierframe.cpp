// The screen magnifier window: placement, the mouse-move connection and the grab.
#include "customui/imagnifierframe.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "customui/pointerscreen.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"

IMagnifierFrame::IMagnifierFrame(QObject* app, QWidget* parent)
    : ICustomWidget(tr("Magnifier"), true, parent)
    , m_pApp(app)
{
    CreateUI();
    setMovable(true);
    setGradientBackground(true);
}

void IMagnifierFrame::CreateUI()
{
    m_pLabel = new QLabel;
    m_pLabel->setStyleSheet("color:white;background-color:transparent;");
    m_pLabel->setFont(scaledFont(12, 75));
    // The picture is twice the grab, whatever the UI scale.
    m_pLabel->setFixedSize(2 * kGrabWidth, 2 * kGrabHeight);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_pLabel);
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(10 * g_scale), int(10 * g_scale + 30 * g_scaleY), int(10 * g_scale),
                               int(10 * g_scale));
    column->addStretch();
    column->addLayout(row);
    column->addStretch();
    adjustSize();

    connect(this, &ICustomWidget::sgClose, this, [this] { showFrame(false); }, Qt::DirectConnection);
}

void IMagnifierFrame::showFrame(const bool& show)
{
    // The connection exists exactly while the window shows; the old-style form keeps this
    // window free of the application class.
    if (!show) {
        if (m_pApp)
            disconnect(m_pApp, SIGNAL(sgGMouseMoveEvent(QPoint)), this, SLOT(updateMagnifier(QPoint)));
        hide();
        return;
    }
    move(showPosition());
    if (m_pApp) {
        // Never twice, however often it is shown.
        disconnect(m_pApp, SIGNAL(sgGMouseMoveEvent(QPoint)), this, SLOT(updateMagnifier(QPoint)));
        connect(m_pApp, SIGNAL(sgGMouseMoveEvent(QPoint)), this, SLOT(updateMagnifier(QPoint)));
    }
    setVisible(true);
}

QPoint IMagnifierFrame::showPosition() const
{
    const QRect screen = pointerScreenArea();
    if (!m_freeArea) {
        const int mainWidth = parentWidget() ? parentWidget()->window()->width() : screen.width();
        return QPoint(screen.x() + mainWidth - width(), screen.y() + int(100 * g_scale));
    }
    // The top right of the free area, 100 design pixels below the work area's top; inside the
    // screen when the free area is too small to hold it.
    const QRect free = m_freeArea().intersected(screen);
    const QRect area = free.isEmpty() ? screen : free;
    int x = area.right() + 1 - width();
    int y = qMax(area.top(), screen.top() + int(100 * g_scale));
    if (y + height() > area.bottom() + 1)
        y = area.bottom() + 1 - height();
    x = qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - width()));
    y = qBound(screen.top(), y, qMax(screen.top(), screen.bottom() + 1 - height()));
    return QPoint(x, y);
}

QPixmap IMagnifierFrame::grabAround(const QPoint& pos, const QRect& hidden)
{
    const QRect wanted(pos.x() - kGrabWidth / 2, pos.y() - kGrabHeight / 2, kGrabWidth, kGrabHeight);
    QPixmap picture(wanted.size());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // A grab beyond the screen fails as a whole on X: grab what each screen holds of it.
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect part = wanted.intersected(screen->geometry());
        if (part.isEmpty())
            continue;
        const QPoint local = part.topLeft() - screen->geometry().topLeft();
        const QPixmap grab = screen->grabWindow(0, local.x(), local.y(), part.width(), part.height());
        painter.drawPixmap(part.topLeft() - wanted.topLeft(), grab);
    }
    const QRect covered = wanted.intersected(hidden);
    if (!covered.isEmpty())
        painter.fillRect(covered.translated(-wanted.topLeft()), Qt::black);
    return picture;
}

void IMagnifierFrame::updateMagnifier(QPoint pos)
{
    // Over its own window the picture would be of itself.
    const QRect own = frameGeometry();
    if (own.contains(pos))
        return;
    const QPixmap grab = grabAround(pos, own);
    m_pLabel->setPixmap(grab.scaled(2 * kGrabWidth, 2 * kGrabHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
