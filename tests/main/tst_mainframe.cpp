#include <QSettings>
#include <QtTest>

#include "iapplication.h"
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
