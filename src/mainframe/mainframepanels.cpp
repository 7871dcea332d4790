// The main window's settings dialog, magnifier and split-screen view, and the room its bars and
// panes leave.
#include "mainframe.h"

#include "customui/iboardtoolbar.h"
#include "customui/icameratoolbar.h"
#include "customui/imageview.h"
#include "customui/imagnifierframe.h"
#include "customui/irighttoolbar.h"
#include "customui/imaintitlewidget.h"
#include "customui/isettingframe.h"
#include "customui/iimglistwidget.h"

void MainFrame::CreatePanels()
{
    m_pSettingFrame = new ISettingFrame(m_pApp, this);
    m_pSettingFrame->hide();
    // The magnifier stays open while the other pop-ups come and go.
    m_pMagnifierFrame = new IMagnifierFrame(m_pApp, this);
    m_pMagnifierFrame->hide();
    // Beside the bars, never over their buttons.
    m_pMagnifierFrame->setFreeArea([this] { return barFreeArea(); });
    addButtonPopup(RightBar, RightButton::Magnifier, m_pMagnifierFrame, false);
    // The split-screen view shows the gallery's last selected picture beside the live one.
    m_pImageView = new ImageView(m_pApp, this);
    m_pImageView->hide();
    QPointer<IImgListWidget> gallery(m_pImgListWidget);
    m_pImageView->setPictureSource([gallery] { return gallery ? gallery->selectedFiles(true) : QStringList(); });
    addButtonPopup(CameraBar, CameraButton::SplitScreen, m_pImageView, false);
    // The zoom toast stands at the top of the live picture's room, never over the split view.
    m_pBoard->setZoomToastArea([this] { return liveFreeArea(); });
}

QList<QWidget*> MainFrame::shownBars() const
{
    QList<QWidget*> bars;
    for (QWidget* bar : {static_cast<QWidget*>(m_pTitleWidget), static_cast<QWidget*>(m_pImgListWidget),
                         static_cast<QWidget*>(m_pRightToolBar), static_cast<QWidget*>(m_pBoardToolBar),
                         static_cast<QWidget*>(m_pCameraToolBar)}) {
        if (bar && bar->isVisible())
            bars << bar;
    }
    return bars;
}

QRect MainFrame::barFreeArea() const
{
    // The bars stand at the window's edges: the title bar at the top, the gallery at the left,
    // the side bar at the right, the camera bar at the bottom.
    QRect free(mapToGlobal(QPoint(0, 0)), size());
    for (QWidget* bar : shownBars()) {
        const QRect r(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        if (bar == m_pTitleWidget)
            free.setTop(qMax(free.top(), r.bottom() + 1));
        else if (bar == m_pCameraToolBar)
            free.setBottom(qMin(free.bottom(), r.top() - 1));
        else if (bar == m_pImgListWidget)
            free.setLeft(qMax(free.left(), r.right() + 1));
        else
            free.setRight(qMin(free.right(), r.left() - 1));
    }
    return free;
}

QRect MainFrame::liveFreeArea() const
{
    const QRect free = barFreeArea();
    if (!m_pImageView || !m_pImageView->isVisible())
        return free;
    // The wider side of the room beside the split view.
    const QRect pane(m_pImageView->mapToGlobal(QPoint(0, 0)), m_pImageView->size());
    const QRect left(free.topLeft(), QPoint(qMin(free.right(), pane.left() - 1), free.bottom()));
    const QRect right(QPoint(qMax(free.left(), pane.right() + 1), free.top()), free.bottomRight());
    const QRect wider = left.width() >= right.width() ? left : right;
    return wider.width() > 0 ? wider : free;
}
