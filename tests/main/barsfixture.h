#ifndef BARSFIXTURE_H
#define BARSFIXTURE_H

// The main window with its tool bars for the tests of the bars: a synthetic camera, the services
// pointed at the window, and stand-in pop-ups entered for bar buttons.

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "iapplication.h"
#include "board/iboard.h"
#include "customui/iboardtoolbar.h"
#include "customui/icameratoolbar.h"
#include "customui/iitoolbutton.h"
#include "customui/irighttoolbar.h"
#include "customui/uiscale.h"
#include "board/ipixmapitem.h"
#include "mainframe.h"
#include "service/iboardservice.h"
#include "service/iconfigureservice.h"

// An application whose main window is handed in by the test, for the services.
class BarsApplication : public IApplication
{
public:
    using IApplication::IApplication;
    MainFrame* frame = nullptr;
    MainFrame* mainFrame() override { return frame; }
};

// A pop-up of a bar button as the real ones behave: showFrame shows or hides it.
class StandInPopup : public QWidget
{
public:
    explicit StandInPopup(QWidget* parent)
        : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    {
        resize(120, 80);
    }
    void showFrame(const bool& on) { setVisible(on); }
};

// The UI scale as the program computes it for the screen the test runs on.
inline void useScreenUiScale()
{
    const UiScale s = computeUiScale(QGuiApplication::primaryScreen()->geometry().size());
    g_scaleX = s.scaleX;
    g_scaleY = s.scaleY;
    g_scale = s.scale;
}

// The main window with its pop-up table open to the tests.
class BarsFrame : public MainFrame
{
public:
    using MainFrame::MainFrame;
    using MainFrame::addButtonPopup;
    using MainFrame::m_networkStill;
    using MainFrame::NetworkStillRequest;

    // A stand-in pop-up, child of the window, entered for the bar button.
    StandInPopup* addStandIn(int barType, int id, bool switched)
    {
        auto* popup = new StandInPopup(this);
        popup->hide();
        addButtonPopup(barType, id, popup, switched);
        m_standIns << popup;
        return popup;
    }
    // Deletes the stand-ins still there; their entries are then left out.
    void removeStandIns()
    {
        for (const QPointer<StandInPopup>& popup : qAsConst(m_standIns))
            delete popup.data();
        m_standIns.clear();
    }

private:
    QList<QPointer<StandInPopup>> m_standIns;
};

// One synthetic camera with moving frames, the window built and shown with the live picture.
struct BarsFixture
{
    QTemporaryDir dir;
    std::unique_ptr<BarsFrame> frame;

    // camera: the cameras file's text; the default is one 1280 x 720 camera.
    explicit BarsFixture(bool open = true,
                         const QByteArray& camera = "[camera]\nname = Desk\nsizes = 1280x720\nsize = 1280x720\nfps = 30\n")
    {
        QFile cameras(dir.filePath("cameras.txt"));
        if (cameras.open(QIODevice::WriteOnly))
            cameras.write(camera);
        cameras.close();
        qputenv("LUMADESK_TEST_CAMERAS", cameras.fileName().toUtf8());
        IConfigureService::instance()->setCameraResolution(QSize(1280, 720));
        QDir(dir.path()).mkpath("photo");
        IConfigureService::instance()->setPhotoPath(dir.filePath("photo") + "/");

        auto* app = static_cast<BarsApplication*>(qApp);
        frame.reset(new BarsFrame(app));
        app->frame = frame.get();
        IBoardService::instance()->IService::init(app);
        if (open)
            frame->InitBoardGeometry();
    }

    ~BarsFixture()
    {
        // The close stops the camera and the capture-job thread, shown or not.
        frame->close();
        auto* app = static_cast<BarsApplication*>(qApp);
        app->frame = nullptr;
        IBoardService::instance()->IService::init(app);
        frame.reset();
        qunsetenv("LUMADESK_TEST_CAMERAS");
    }

    // Waits until the window shows a camera picture.
    bool waitForPicture()
    {
        if (!QTest::qWaitFor([this] { return frame->isVisible(); }, 60000))
            return false;
        auto* picture = dynamic_cast<IPixmapItem*>(frame->m_pBoard->backgroundItem());
        return picture && QTest::qWaitFor([picture] { return !picture->image().isNull(); }, 60000);
    }

    IIToolButton* button(int barType, int id) const
    {
        if (barType == 1)
            return frame->m_pRightToolBar->button(id);
        if (barType == 2)
            return frame->m_pBoardToolBar->button(id);
        return frame->m_pCameraToolBar->button(id);
    }

    // A click as the user makes it; a hidden button is clicked by program, as its callers do.
    void click(int barType, int id) const
    {
        IIToolButton* b = button(barType, id);
        if (b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
        else
            b->click();
    }
};

#endif // BARSFIXTURE_H
