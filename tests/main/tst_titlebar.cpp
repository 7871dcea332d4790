// The title bar and the picture-in-picture window in the real main window under Xvfb, with
// synthetic cameras: the camera lists (with and without the network camera), switching the main
// camera, the second camera's window, renumbering re-plugs, and the window buttons and drag.
// Saves screenshots for a look by eye (LUMADESK_SHOT_DIR, else the test's home folder).
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "board/iboard.h"
#include "customui/iitoolbutton.h"
#include "customui/imaintitlewidget.h"
#include "customui/imsgbox.h"
#include "customui/ismallcameraframe.h"
#include "customui/uiscale.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "iapplication.h"
#include "icamera.h"
#include "board/ipixmapitem.h"
#include "mainframe.h"
#include "opencv/iopencvthread.h"
#include "paintedscreen.h"
#include "platform/syntheticcameras.h"
#include "refusedport.h"
#include "service/iboardservice.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"
#include "shotpath.h"

namespace {

class TitleApplication : public IApplication
{
public:
    using IApplication::IApplication;
    MainFrame* frame = nullptr;
    MainFrame* mainFrame() override { return frame; }
};

TitleApplication* app()
{
    return static_cast<TitleApplication*>(qApp);
}

// One plain synthetic camera of a given colour; its path stays the same across re-plugs.
QByteArray camera(const char* name, const char* colour)
{
    return QByteArray("[camera]\nname = ") + name + "\npath = /dev/v4l/by-id/usb-" + name
           + "-video-index0\nsizes = 1920x1080 1280x720 640x480\nsize = 1280x720\nfps = 30\nscene = plain\n"
           + "colour = " + colour + "\n";
}

QString pathOf(const char* name)
{
    return QString("/dev/v4l/by-id/usb-%1-video-index0").arg(name);
}

const char* const kRed = "#c03030";
const char* const kGreen = "#30c030";
const char* const kBlue = "#3030c0";

// The cameras file: rewriting it is a re-plug that may renumber the devices.
struct CameraFile
{
    QTemporaryDir dir;
    int writes = 0;
    explicit CameraFile(const QByteArray& text)
    {
        write(text);
        qputenv("LUMADESK_TEST_CAMERAS", dir.filePath("cameras.txt").toUtf8());
    }
    ~CameraFile() { qunsetenv("LUMADESK_TEST_CAMERAS"); }
    void write(const QByteArray& text)
    {
        // A new length each time, so the file is read again however fast it changes.
        ++writes;
        QFile file(dir.filePath("cameras.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text + "#" + QByteArray(writes, '#') + "\n");
    }
};

// The colour of a plain synthetic frame, away from its texts and code.
bool hasColour(const QImage& image, const char* colour)
{
    if (image.isNull())
        return false;
    const QColor want(colour);
    const QColor got = image.pixelColor(int(image.width() * 0.9), int(image.height() * 0.9));
    return qAbs(got.red() - want.red()) < 40 && qAbs(got.green() - want.green()) < 40
           && qAbs(got.blue() - want.blue()) < 40;
}

// The device's place in the listing when the frame was made, -1 when unreadable.
int listingPosition(const QImage& image)
{
    int number = -1;
    int position = -1;
    // A picture made at its shown size is read at its shrink factor.
    return syntheticFrameCode(image, &number, &position, 1.0 / image.devicePixelRatio()) ? position : -1;
}

// The main window built, opened and shown with its first camera ready.
struct Window
{
    std::unique_ptr<MainFrame> frame;
    Window()
    {
        frame.reset(new MainFrame(app()));
        app()->frame = frame.get();
        IBoardService::instance()->IService::init(app());
        frame->InitBoardGeometry();
    }
    ~Window()
    {
        frame->close();
        app()->frame = nullptr;
        IBoardService::instance()->IService::init(app());
        frame.reset();
    }
    IMainTitleWidget* title() const { return frame->m_pTitleWidget; }
    ISmallCameraFrame* pip() const { return frame->m_pSmallCameraFrame; }
    QImage boardPicture() const
    {
        auto* picture = dynamic_cast<IPixmapItem*>(frame->m_pBoard->backgroundItem());
        return picture ? picture->image() : QImage();
    }
    // The size of the camera frame the board's picture stands for (the picture itself is made at
    // the size it is shown at).
    QSize boardFrameSize() const
    {
        const QImage picture = boardPicture();
        return picture.isNull() ? QSize() : (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    }
    QImage pipPicture() const { return pip()->picture()->pixmap(Qt::ReturnByValue).toImage(); }
    // Shown, enabled and past the camera's first report.
    bool ready() const
    {
        return QTest::qWaitFor([this] { return frame->isVisible() && frame->isEnabled() && !frame->m_firstCameraReport; },
                               30000);
    }
    void clickTitle(int id) { title()->button(id)->click(); }
    QStringList listTexts(QComboBox* box) const
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // Opens the picture-in-picture window on its first other camera.
    bool openPip() const
    {
        frame->slCameratoolbarClick(false, QVariant(16));
        return QTest::qWaitFor([this] { return pip()->isVisible() && !pipPicture().isNull(); }, 30000);
    }
};

void saveShot(const QString& name, QWidget* window = nullptr)
{
    const QPixmap shot =
        paintedScreen(window ? QRect(window->x(), window->y(), window->width(), window->height()) : QRect());
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(testShotPath(name + ".png")));
}

// Answers the next modal box with its OK button, keeping its text.
void answerNextBox(QString* text)
{
    QTimer::singleShot(0, [text] {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget(), 10000);
        auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        *text = box->text();
        box->accept();
    });
}

} // namespace

class TestTitleBar : public QObject
{
    Q_OBJECT

    RefusedPort m_noWifi;

private slots:
    void initTestCase()
    {
        QVERIFY(m_noWifi.port());
        WifiProtocol::setControlPort(m_noWifi.port());
    }
    void init()
    {
        WifiProtocol::setControlPort(m_noWifi.port());
        IConfigureService::instance()->setCameraResolution(QSize(1280, 720));
        resetSyntheticPeakOpenings();
    }

    // The picture-in-picture window asks a camera for 640 x 480, or the nearest size above.
    void modestSize_data()
    {
        QTest::addColumn<QList<QSizeF>>("offered");
        QTest::addColumn<QSize>("chosen");
        QTest::newRow("offered") << QList<QSizeF>{{320, 240}, {640, 480}, {1920, 1080}} << QSize(640, 480);
        QTest::newRow("next above") << QList<QSizeF>{{320, 240}, {1280, 720}, {800, 600}, {1920, 1080}}
                                    << QSize(800, 600);
        QTest::newRow("only small") << QList<QSizeF>{{160, 120}, {320, 240}} << QSize(320, 240);
        QTest::newRow("none") << QList<QSizeF>{} << QSize();
    }
    void modestSize()
    {
        QFETCH(QList<QSizeF>, offered);
        QFETCH(QSize, chosen);
        QCOMPARE(ISmallCameraFrame::modestSize(offered), chosen);
    }

    // The title bar's camera list: the USB cameras less the picture-in-picture one, the current
    // one marked, and the network camera when its control port answers.
    void cameraList_data()
    {
        QTest::addColumn<int>("cameras");
        QTest::addColumn<bool>("pip");
        QTest::addColumn<bool>("wifi");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two") << 2 << false << false << QStringList{"Red #1", "Green #1"};
        QTest::newRow("second in the window") << 2 << true << false << QStringList{"Red #1"};
        QTest::newRow("one") << 1 << false << false << QStringList{"Red #1"};
        QTest::newRow("two and the network camera")
            << 2 << false << true << QStringList{"Red #1", "Green #1", "Pellarin WIFI"};
    }
    void cameraList()
    {
        QFETCH(int, cameras);
        QFETCH(bool, pip);
        QFETCH(bool, wifi);
        QFETCH(QStringList, items);
        CameraFile file(cameras == 2 ? camera("Red", kRed) + camera("Green", kGreen) : camera("Red", kRed));
        QTcpServer controlPort;
        if (wifi) {
            QVERIFY(controlPort.listen(QHostAddress::LocalHost));
            WifiProtocol::setControlPort(controlPort.serverPort());
        }
        Window w;
        QVERIFY(w.ready());
        // The network camera's control port is looked for at the stream address's host.
        g_rtspUrl = "rtsp://127.0.0.1:8554/stream/main";
        if (pip)
            QVERIFY(w.openPip());

        w.clickTitle(0);
        QComboBox* box = w.title()->cameraBox();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(w.frame.get()));
        QCOMPARE(w.listTexts(box), items);
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->itemData(0).toString(), pathOf("Red"));
        // Right under the bar, 60 pixels left of its right edge.
        QCOMPARE(box->pos(), QPoint(int(w.title()->width() - box->width() - 60 * g_scale), w.title()->height()));
        if (pip)
            saveShot("title-list-with-pip");
        else if (wifi)
            saveShot("title-list");

        // Cameras again closes it; a bar button closes it too.
        w.clickTitle(0);
        QVERIFY(!box->isVisible());
        w.clickTitle(0);
        QVERIFY(box->isVisible());
        w.frame->slCameratoolbarClick(false, QVariant(3));
        QVERIFY(!box->isVisible());

        // Choosing the marked entry changes nothing.
        w.clickTitle(0);
        box->setCurrentIndex(0);
        QVERIFY(w.frame->isEnabled());
        QVERIFY(!w.frame->m_firstCameraReport);
        QCOMPARE(g_currentCamera.devicePath, pathOf("Red"));
        QVERIFY(syntheticPeakOpenings(pathOf("Red")) <= 1);
        QVERIFY(syntheticPeakOpenings(pathOf("Green")) <= 1);
    }

    // While the network camera is the current camera, the list marks its entry (the box would
    // otherwise show nothing until opened).
    void cameraListMarksTheNetworkCamera()
    {
        CameraFile file(camera("Red", kRed));
        QTcpServer controlPort;
        QVERIFY(controlPort.listen(QHostAddress::LocalHost));
        WifiProtocol::setControlPort(controlPort.serverPort());
        Window w;
        QVERIFY(w.ready());
        g_rtspUrl = "rtsp://127.0.0.1:8554/stream/main";
        const ICameraInfo usb = g_currentCamera;
        ICameraInfo wifi;
        wifi.index = kWifiCameraIndex;
        wifi.name = "Pellarin WIFI";
        g_currentCamera = wifi;
        g_isWifiCamera = true;
        const auto restore = qScopeGuard([usb] {
            g_currentCamera = usb;
            g_isWifiCamera = false;
        });

        w.clickTitle(0);
        QComboBox* box = w.title()->cameraBox();
        QVERIFY(box && box->isVisible());
        QCOMPARE(w.listTexts(box), (QStringList{"Red #1", "Pellarin WIFI"}));
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(box->currentText(), QString("Pellarin WIFI"));
        // Marking it while filling switches nothing.
        QVERIFY(w.frame->isEnabled());
        QVERIFY(g_isWifiCamera);
        w.clickTitle(0);
        QVERIFY(!box->isVisible());
    }

    // Choosing the other camera switches the main camera: the window waits, disabled, the
    // drawing goes, and the new camera's frames reach the board at 1920 x 1080.
    void choosingSwitchesTheMainCamera()
    {
        CameraFile file(camera("Red", kRed) + camera("Green", kGreen));
        Window w;
        QVERIFY(w.ready());
        QTRY_VERIFY_WITH_TIMEOUT(hasColour(w.boardPicture(), kRed), 30000);
        QCOMPARE(g_cameraResolution, QSize(1280, 720));

        w.clickTitle(0);
        QComboBox* box = w.title()->cameraBox();
        box->setCurrentIndex(1);
        QVERIFY(!box->isVisible());
        QVERIFY(!w.frame->isEnabled());
        QVERIFY(w.ready());
        QCOMPARE(g_currentCamera.devicePath, pathOf("Green"));
        QCOMPARE(g_currentCamera.index, 1);
        QCOMPARE(g_cameraResolution, QSize(1920, 1080));
        QTRY_VERIFY_WITH_TIMEOUT(hasColour(w.boardPicture(), kGreen), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(w.boardFrameSize(), QSize(1920, 1080), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(syntheticOpenings(pathOf("Red")), 0, 10000);

        // The list marks the new camera.
        w.clickTitle(0);
        QCOMPARE(box->currentIndex(), 1);
        w.clickTitle(0);
    }

    // The second camera in the picture-in-picture window: its frames at the modest size, the
    // list of the window offers the other cameras, a new opening starts with the first other.
    void pictureInPicture()
    {
        CameraFile file(camera("Red", kRed) + camera("Green", kGreen) + camera("Blue", kBlue));
        Window w;
        QVERIFY(w.ready());
        QVERIFY(w.openPip());
        ISmallCameraFrame* pip = w.pip();
        QCOMPARE(pip->cameraDevicePath(), pathOf("Green"));
        QTRY_VERIFY_WITH_TIMEOUT(hasColour(w.pipPicture(), kGreen), 30000);
        QCOMPARE(w.pipPicture().size(), QSize(640, 480));
        QCOMPARE(pip->picture()->size(), QSize(int(400 * g_scale), int(300 * g_scale)));
        // Near the main window's top right.
        QCOMPARE(pip->pos(), w.frame->geometry().topLeft()
                                 + QPoint(int(w.frame->width() - pip->width() - 80 * g_scale), int(60 * g_scale)));
        QVERIFY(hasColour(w.boardPicture(), kRed));
        saveShot("pip", nullptr);

        // Its list: the others than the main camera, its own marked.
        pip->cameraButton()->click();
        QComboBox* box = pip->cameraBox();
        QVERIFY(box->isVisible());
        QCOMPARE(w.listTexts(box), (QStringList{"Green #1", "Blue #1"}));
        QCOMPARE(box->currentIndex(), 0);
        saveShot("pip-list", pip);
        box->setCurrentIndex(1);
        QVERIFY(!box->isVisible());
        QCOMPARE(pip->cameraDevicePath(), pathOf("Blue"));
        QTRY_VERIFY_WITH_TIMEOUT(hasColour(w.pipPicture(), kBlue), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(syntheticOpenings(pathOf("Green")), 0, 10000);

        // The title bar's list leaves the window's camera out.
        w.clickTitle(0);
        QCOMPARE(w.listTexts(w.title()->cameraBox()), (QStringList{"Red #1", "Green #1"}));
        w.clickTitle(0);

        // Closed by its close icon: the camera goes; the next opening starts with Green again.
        pip->close();
        QVERIFY(!pip->isVisible());
        QVERIFY(!pip->captureThread());
        QCOMPARE(pip->cameraIndex(), -1);
        QTRY_COMPARE_WITH_TIMEOUT(syntheticOpenings(pathOf("Blue")), 0, 10000);
        QVERIFY(w.openPip());
        QCOMPARE(pip->cameraDevicePath(), pathOf("Green"));

        w.clickTitle(0);
        QCOMPARE(w.listTexts(w.title()->cameraBox()), (QStringList{"Red #1", "Blue #1"}));
        w.clickTitle(0);

        // Camera bar button 16 closes it again.
        w.frame->slCameratoolbarClick(false, QVariant(16));
        QVERIFY(!pip->isVisible());
        QVERIFY(!pip->captureThread());
        for (const char* name : {"Red", "Green", "Blue"})
            QVERIFY2(syntheticPeakOpenings(pathOf(name)) <= 1, name);
    }

    // With one camera the window does not open: the box says so.
    void pictureInPictureWithoutASecondCamera()
    {
        CameraFile file(camera("Red", kRed));
        Window w;
        QVERIFY(w.ready());
        QString text;
        answerNextBox(&text);
        w.frame->slCameratoolbarClick(false, QVariant(16));
        QCOMPARE(text, QString("No camera device available"));
        QVERIFY(!w.pip()->isVisible());
        QVERIFY(!w.pip()->captureThread());
    }

    // A re-plug renumbered the devices so that the one chosen in the window now has the index
    // the main camera was opened with: the main camera restarts on its own device's new index,
    // keeping the user's resolution, before the window opens the chosen one.
    void replugChoiceInTheWindow()
    {
        CameraFile file(camera("Red", kRed) + camera("Green", kGreen) + camera("Blue", kBlue));
        Window w;
        QVERIFY(w.ready());
        QVERIFY(w.openPip());
        QCOMPARE(w.pip()->cameraDevicePath(), pathOf("Green"));

        file.write(camera("Blue", kBlue) + camera("Red", kRed) + camera("Green", kGreen));
        w.pip()->cameraButton()->click();
        QComboBox* box = w.pip()->cameraBox();
        QCOMPARE(w.listTexts(box), (QStringList{"Blue #1", "Green #1"}));
        box->setCurrentIndex(0);
        QVERIFY(w.ready());
        QCOMPARE(g_currentCamera.devicePath, pathOf("Red"));
        QCOMPARE(g_currentCamera.index, 1);
        QCOMPARE(g_cameraResolution, QSize(1280, 720));
        QCOMPARE(w.pip()->cameraIndex(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(hasColour(w.pipPicture(), kBlue), 30000);
        // The board's frames come from Red's new opening, at its new place in the listing.
        QTRY_VERIFY_WITH_TIMEOUT(listingPosition(w.boardPicture()) == 1, 30000);
        QVERIFY(hasColour(w.boardPicture(), kRed));
        QCOMPARE(w.boardPicture().size(), QSize(1280, 720));
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("cameraresolution/width").toInt(), 1280);
        for (const char* name : {"Red", "Green", "Blue"})
            QVERIFY2(syntheticPeakOpenings(pathOf(name)) <= 1, name);
    }

    // A re-plug gave the window's index to another device, which the title bar then makes the
    // main camera: the window lets go first and takes its own device again at its new index.
    void replugChoiceInTheTitleBar()
    {
        CameraFile file(camera("Red", kRed) + camera("Green", kGreen) + camera("Blue", kBlue));
        Window w;
        QVERIFY(w.ready());
        QVERIFY(w.openPip());
        QCOMPARE(w.pip()->cameraIndex(), 1);

        file.write(camera("Red", kRed) + camera("Blue", kBlue) + camera("Green", kGreen));
        w.clickTitle(0);
        QComboBox* box = w.title()->cameraBox();
        QCOMPARE(w.listTexts(box), (QStringList{"Red #1", "Blue #1"}));
        box->setCurrentIndex(1);
        QVERIFY(w.ready());
        QCOMPARE(g_currentCamera.devicePath, pathOf("Blue"));
        QCOMPARE(g_currentCamera.index, 1);
        QTRY_VERIFY_WITH_TIMEOUT(w.pip()->captureThread(), 10000);
        QCOMPARE(w.pip()->cameraDevicePath(), pathOf("Green"));
        QCOMPARE(w.pip()->cameraIndex(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(hasColour(w.boardPicture(), kBlue), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(listingPosition(w.pipPicture()) == 2, 30000);
        QVERIFY(hasColour(w.pipPicture(), kGreen));
        for (const char* name : {"Red", "Green", "Blue"})
            QVERIFY2(syntheticPeakOpenings(pathOf(name)) <= 1, name);
    }

    // The window buttons, the drag and the double click.
    void windowButtons()
    {
        CameraFile file(camera("Red", kRed));
        Window w;
        QVERIFY(w.ready());
        MainFrame* m = w.frame.get();
        IMainTitleWidget* title = w.title();
        QCOMPARE(title->height(), int(40 * g_scale));
        QCOMPARE(title->mapTo(m, QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(title->width(), m->width());
        for (int id = 0; id <= 5; ++id)
            QCOMPARE(title->button(id)->size(), QSize(40, 40));
        // The build lays the logo out beside the program (and this test).
        const QSize logoSize(int(200 * g_scale), int(40 * g_scale));
        auto* logo = title->findChild<QLabel*>();
        QVERIFY(logo);
        QCOMPARE(logo->size(), logoSize);
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/logo/" + g_logoFile));
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), logoSize);
        {
            // A missing logo leaves an empty label of the same size.
            const QString kept = g_logoFile;
            g_logoFile = "missing_logo.png";
            IMainTitleWidget bare(app());
            g_logoFile = kept;
            auto* empty = bare.findChild<QLabel*>();
            QVERIFY(empty && empty->pixmap(Qt::ReturnByValue).isNull());
            QCOMPARE(empty->size(), logoSize);
        }
        QVERIFY(!title->button(4)->isVisible());
        saveShot("title-bar", title->window());

        // Maximize: full screen, the picture centred; Restore: back.
        w.clickTitle(3);
        QTRY_VERIFY_WITH_TIMEOUT(m->windowState() & Qt::WindowFullScreen, 10000);
        QVERIFY(!title->button(3)->isVisible());
        QVERIFY(title->button(4)->isVisible());
        saveShot("title-fullscreen");
        w.clickTitle(4);
        QTRY_VERIFY_WITH_TIMEOUT(!(m->windowState() & Qt::WindowFullScreen), 10000);
        QVERIFY(m->windowState() & Qt::WindowMaximized);
        QVERIFY(title->button(3)->isVisible());
        QVERIFY(!title->button(4)->isVisible());

        // Full screen left by a camera report brings Maximize back as well.
        w.clickTitle(3);
        QTRY_VERIFY_WITH_TIMEOUT(m->windowState() & Qt::WindowFullScreen, 10000);
        m->ChangeCamera(ICamera::instance()->cameraList().at(0));
        QVERIFY(w.ready());
        QTRY_VERIFY_WITH_TIMEOUT(!(m->windowState() & Qt::WindowFullScreen), 10000);
        QVERIFY(title->button(3)->isVisible());
        QVERIFY(!title->button(4)->isVisible());

        // A drag moves the window by the pointer's way and asks the pop-ups to close.
        m->showNormal();
        m->setGeometry(100, 80, 1000, 700);
        QTRY_COMPARE_WITH_TIMEOUT(m->pos(), QPoint(100, 80), 10000);
        QSignalSpy moved(title, &IMainTitleWidget::sgMove);
        const QPoint press(300, 20);
        QMouseEvent down(QEvent::MouseButtonPress, press, title->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(title, &down);
        const QPoint to = press + QPoint(37, 21);
        QMouseEvent drag(QEvent::MouseMove, to, title->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &drag);
        QMouseEvent up(QEvent::MouseButtonRelease, to, title->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(title, &up);
        QTRY_COMPARE_WITH_TIMEOUT(m->pos(), QPoint(137, 101), 10000);
        QCOMPARE(moved.count(), 1);
        // After the release a move does nothing.
        QApplication::sendEvent(title, &drag);
        QCOMPARE(moved.count(), 1);

        // A double click fills the work area of the screen under the cursor.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
        QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(400, 20));
        QTRY_COMPARE_WITH_TIMEOUT(m->geometry(), QGuiApplication::primaryScreen()->availableGeometry(), 10000);
    }
};

int main(int argc, char** argv)
{
    TitleApplication application("Lumadesk", argc, argv);
    const UiScale s = computeUiScale(QGuiApplication::primaryScreen()->geometry().size());
    g_scaleX = s.scaleX;
    g_scaleY = s.scaleY;
    g_scale = s.scale;
    TestTitleBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_titlebar.moc"
