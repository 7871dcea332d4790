#include <QSettings>
#include <QtTest>

#include <QTemporaryDir>

#include "iapplication.h"
#include "iboard.h"
#include "icamera.h"
#include "ipixmapitem.h"
#include "syntheticcameras.h"
#include "iconfigureservice.h"
#include "itimemsgbox.h"
#include "mainframe.h"

// The main window's reaction to camera reports and its close, on a window not yet shown.
class TestMainFrame : public QObject
{
    Q_OBJECT

private slots:
    void firstReadyShowsMaximised()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        QVERIFY(!frame.isVisible());
        frame.slCameraError(CameraErrorNone);
        QVERIFY(frame.isVisible());
        QVERIFY(frame.windowState() & Qt::WindowMaximized);
        QVERIFY(!frame.m_firstCameraReport);
    }

    void lostBeforeReadyShowsTheWindow()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorRead);
        QVERIFY(frame.isVisible());
        QVERIFY(ITimeMsgBox::instance()->isVisible());
    }

    void refusedSizeWithoutReadyShowsTheWindowLater()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorResolution);
        QVERIFY(ITimeMsgBox::instance()->isVisible());
        QVERIFY(!frame.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 5000);
    }

    void refusedSizeFollowedByReadyShowsOnce()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorResolution);
        frame.slCameraError(CameraErrorNone);
        QVERIFY(frame.isVisible());
        frame.hide();
        QTest::qWait(3500);
        QVERIFY(!frame.isVisible());
    }

    void cameraChange()
    {
        QTemporaryDir dir;
        QFile cameras(dir.filePath("cameras.txt"));
        QVERIFY(cameras.open(QIODevice::WriteOnly));
        cameras.write("[camera]\nname = First\nsizes = 1920x1080 640x480\nsize = 640x480\nfps = 30\n"
                      "[camera]\nname = Second\nsizes = 1920x1080 640x480\nsize = 640x480\nfps = 30\n");
        cameras.close();
        qputenv("LUMADESK_TEST_CAMERAS", cameras.fileName().toUtf8());

        MainFrame frame(qobject_cast<IApplication*>(qApp));
        QCOMPARE(g_currentCamera.index, 0);
        frame.InitBoardGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 10000);
        auto* picture = dynamic_cast<IPixmapItem*>(frame.m_pBoard->backgroundItem());
        QVERIFY(picture);
        int number = -1;
        int device = -1;
        QTRY_VERIFY_WITH_TIMEOUT(syntheticFrameCode(picture->image(), &number, &device) && device == 0, 10000);

        const QList<ICameraInfo> list = ICamera::instance()->cameraList();
        QCOMPARE(list.size(), 2);
        frame.ChangeCamera(list.at(1));
        QVERIFY(!frame.isEnabled());
        QVERIFY(frame.m_firstCameraReport);
        QTRY_VERIFY_WITH_TIMEOUT(frame.isEnabled() && !frame.m_firstCameraReport, 10000);
        QCOMPARE(g_currentCamera.index, 1);
        QCOMPARE(g_cameraResolution, QSize(1920, 1080));
        QTRY_VERIFY_WITH_TIMEOUT(syntheticFrameCode(picture->image(), &number, &device) && device == 1, 10000);
        QCOMPARE(picture->image().size(), QSize(1920, 1080));

        // A size the camera refuses: the toast, and the stored resolution goes back.
        ICamera::instance()->setResolution(QSizeF(800, 600));
        QCOMPARE(g_cameraResolution, QSize(800, 600));
        QTRY_COMPARE_WITH_TIMEOUT(g_cameraResolution, QSize(1920, 1080), 10000);
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("cameraresolution/width").toInt(), 1920);
        QCOMPARE(ini.value("cameraresolution/height").toInt(), 1080);
        QVERIFY(frame.close());
        qunsetenv("LUMADESK_TEST_CAMERAS");
    }

    void closeWritesEverySetting()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorNone);
        g_pencilThickness = 11;
        QVERIFY(frame.close());
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(ini.allKeys().size(), 20);
        QCOMPARE(ini.value("pencil/thickness").toInt(), 11);
    }
};

int main(int argc, char** argv)
{
    IApplication app("Lumadesk", argc, argv);
    TestMainFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainframe.moc"
