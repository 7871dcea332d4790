// The partial-capture selector's bar, its showing and hiding, and Back and Select.
#include "customui/icaptureframe.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>

#include "customui/iboardtoolbar.h"
#include "customui/icameratoolbar.h"
#include "customui/iitoolbutton.h"
#include "customui/imaintitlewidget.h"
#include "customui/irighttoolbar.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "devices/icamerainfo.h"
#include "mainframe.h"
#include "service/settingsvalues.h"

namespace {

// Runs the partial capture from showing the selector to taking the picture. showFrame loads the
// stored selection and disables the window's bars; a press on the selection hides the small button
// bar, the base class handles the drag, and the release puts the bar back at the new corner. Both
// buttons arrive in onButtonClick and end in showFrame(false), which enables the window's bars
// again. Select also writes g_freeCaptureRect, from which the next showing starts.
enum ButtonId { BackButton = 0, SelectButton = 1 };

MainFrame* mainFrameOf(QObject* app)
{
    auto* application = qobject_cast<IApplication*>(app);
    return application ? application->mainFrame() : nullptr;
}

} // namespace

ICaptureFrame::ICaptureFrame(QObject* app, QWidget* parent)
    : IFreeZoneWidget(parent)
    , m_pApp(app)
{
    CreateUI();
    // A child not hidden explicitly would appear together with its parent window.
    hide();
}

void ICaptureFrame::CreateUI()
{
    IIToolButton* back = CreateButton(QVariant(BackButton), tr("Back"), ":/title/title/tcloseclick.svg",
                                      ":/title/title/tclosenormal.svg", 20, false, 40, 40, this);
    IIToolButton* select = CreateButton(QVariant(SelectButton), tr("Select"), ":/root/root/rdnormal.svg",
                                        ":/root/root/rdclick.svg", 20, false, 40, 40, this);
    m_pToolBar = new QWidget(this);
    // The layout makes the bar the parent of both buttons, so they move, show and hide with it.
    auto* row = new QHBoxLayout(m_pToolBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(back);
    row->addWidget(select);
    m_pToolBar->adjustSize();
    m_pToolBar->hide();
}

IIToolButton* ICaptureFrame::CreateButton(const QVariant& id, const QString& text, const QString& normalIcon,
                                          const QString& clickIcon, const int& radius, const bool& checkable,
                                          int width, int height, QWidget* parent)
{
    auto* button = new IIToolButton(id, text, normalIcon, clickIcon, radius, checkable, width, height,
                                    int(8 * g_scale), parent);
    // Set explicitly, since a child without a cursor of its own takes over its parent's, here the
    // selector's.
    button->setCursor(Qt::ArrowCursor);
    // button() finds the button by this name; findChild searches nested children too, so it works
    // although the buttons sit inside the bar.
    button->setObjectName(QStringLiteral("captureButton%1").arg(id.toInt()));
    connect(button, &IIToolButton::sgButtonClick, this, &ICaptureFrame::onButtonClick, Qt::DirectConnection);
    return button;
}

IIToolButton* ICaptureFrame::button(int id) const
{
    return findChild<IIToolButton*>(QStringLiteral("captureButton%1").arg(id));
}

void ICaptureFrame::onButtonClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    switch (id.toInt()) {
    case BackButton:
        qDebug().noquote() << "partial capture: back";
        showFrame(false);
        break;
    case SelectButton: {
        const QRect chosen = parentWidget() ? selectRect() : globalSelectRect();
        // Must be stored before showFrame(false), which sets the selection from this global again
        // even when hiding. For the same reason Back drops an unconfirmed drag and returns to the
        // last stored selection.
        g_freeCaptureRect = chosen;
        qDebug().noquote() << QStringLiteral("partial capture: select %1,%2 %3x%4")
                                  .arg(chosen.x())
                                  .arg(chosen.y())
                                  .arg(chosen.width())
                                  .arg(chosen.height());
        // The selector is hidden and the window's bars enabled before the picture is taken.
        showFrame(false);
        if (MainFrame* frame = mainFrameOf(m_pApp))
            frame->TakePicture(ImageNormal);
        break;
    }
    default:
        break;
    }
}

void ICaptureFrame::showFrame(const bool& show)
{
    if (MainFrame* frame = mainFrameOf(m_pApp)) {
        const QList<QWidget*> bars{frame->m_pTitleWidget, frame->m_pBoardToolBar, frame->m_pRightToolBar,
                                   frame->m_pCameraToolBar};
        for (QWidget* bar : bars)
            if (bar)
                bar->setEnabled(!show);
    }
    // The default size applies just when both sides are zero; any other stored rectangle is
    // restored as it is.
    if (g_freeCaptureRect.width() == 0 && g_freeCaptureRect.height() == 0)
        setSelectSize(QSize(800, 600));
    else
        setSelectRect(g_freeCaptureRect);
    setVisible(show);
    if (show)
        raise();
    placeToolBar(show);
}

void ICaptureFrame::placeToolBar(const bool& show)
{
    if (show) {
        setEditable(true);
        const QRect s = selectRect();
        // QRect::right() is left + width - 1. A selection at (100, 100) of 800 x 600 has right 899
        // and bottom 699; a bar 86 x 40 then goes to x = 899 - 86 - 2 = 811 and y = 699 - 40 - 2 =
        // 657. If the bar would start at 1 or less, it is aligned with the selection's left edge
        // instead.
        int x = s.right() - m_pToolBar->width();
        if (x > 1)
            x -= 2;
        else
            x = s.left() + 2;
        const int y = s.bottom() - m_pToolBar->height() - 2;
        m_pToolBar->move(x, y);
    }
    m_pToolBar->setVisible(show);
}

void ICaptureFrame::mousePressEvent(QMouseEvent* event)
{
    if (!isEditable()) {
        event->ignore();
        return;
    }
    // The base class handles the press first, so that hitCode() is read for this press and not an
    // earlier one.
    IFreeZoneWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && hitCode() != Elsewhere)
        placeToolBar(false);
}

void ICaptureFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEditable()) {
        event->ignore();
        return;
    }
    IFreeZoneWidget::mouseReleaseEvent(event);
    // Also runs after a press outside the selection, where the bar never went away; it is then
    // just placed again.
    if (event->button() == Qt::LeftButton)
        placeToolBar(true);
}
