#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "eventwait.h"
#include "iapplication.h"
#include "board/iboard.h"
#include "board/ipixmapitem.h"
#include "icamera.h"
#include "processend.h"
#include "service/iconfigureservice.h"
#include "customui/iitoolbutton.h"
#include "customui/imsgbox.h"
#include "mainframe.h"
#include "service/logwriter.h"


#include <unistd.h>

namespace {

// How long a log unchanged counts as settled: longer than the gap between a start's last lines.
constexpr int kLogQuietMs = 300;
// How long a start is watched while another process holds the lock: well within the start's own
// wait for the lock (QtSingleApplication::restartWait()), and long enough for a start that did
// not wait to end.
constexpr int kHeldLockMs = 1500;

QString todaysLog()
{
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation) + "/other/log_"
           + QDate::currentDate().toString("yyyyMMdd") + ".txt";
}

QString readLog(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Presses OK on every modal message box that shows up; counts the boxes.
class BoxAnswerer : public QObject
{
public:
    int boxes = 0;
    QStringList texts;
    BoxAnswerer()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++boxes;
            texts << box->text();
            for (IIToolButton* button : box->findChildren<IIToolButton*>()) {
                if (button->buttonId() == QVariant(QStringLiteral("Ok")))
                    button->click();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Records the order in which a global mouse signal and the widget's own handling happen.
class Recorder : public QWidget
{
public:
    QStringList* order = nullptr;
    void mousePressEvent(QMouseEvent*) override { *order << "widget press"; }
    void mouseMoveEvent(QMouseEvent*) override { *order << "widget move"; }
    void mouseReleaseEvent(QMouseEvent*) override { *order << "widget release"; }
    void mouseDoubleClickEvent(QMouseEvent*) override { *order << "widget double"; }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        qInstallMessageHandler(logMessageHandler);
        // No camera of any kind, whatever this machine has: no USB device is listed and, with an
        // empty stream address, no network camera is probed (this process and the programs it
        // starts share the data folder and the environment).
        QVERIFY(m_dir.isValid());
        QFile none(m_dir.filePath("none.txt"));
        QVERIFY(none.open(QIODevice::WriteOnly));
        none.write("# no cameras\n");
        none.close();
        qputenv("LUMADESK_TEST_CAMERAS", none.fileName().toUtf8());
        // This process's settings and those of the programs it starts (their data folder is named
        // after the program).
        const QString programIni =
            QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("lumadesk/ini/application.ini");
        for (const QString& path : {settingsFilePath(), programIni}) {
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue("wificamera/rtspurl", QString(""));
        }
    }

    void uiScale_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::addColumn<double>("s");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << 1.0 << 1.0;
        QTest::newRow("2560x1440") << QSize(2560, 1440) << 1.33333 << 1.33333 << 1.33333;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 2.0 << 2.0 << 2.0;
        QTest::newRow("1920x1200") << QSize(1920, 1200) << 1.0 << 1.11111 << 1.0;
        QTest::newRow("2560x1080") << QSize(2560, 1080) << 1.33333 << 1.0 << 1.0;
        QTest::newRow("1600x900") << QSize(1600, 900) << 1.0 << 1.0 << 1.0;
        QTest::newRow("1440x900") << QSize(1440, 900) << 1.0 << 1.0 << 1.0;
        QTest::newRow("1420x800") << QSize(1420, 800) << 1.0 << 1.0 << 1.0;
        QTest::newRow("1366x768") << QSize(1366, 768) << 0.96197 << 0.96197 << 0.96197;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 0.90141 << 0.90141 << 0.90141;
        QTest::newRow("1280x720") << QSize(1280, 720) << 0.90141 << 0.90141 << 0.90141;
        QTest::newRow("1024x768") << QSize(1024, 768) << 0.72113 << 0.72113 << 0.72113;
    }

    void uiScale()
    {
        QFETCH(QSize, screen);
        QFETCH(double, sx);
        QFETCH(double, sy);
        QFETCH(double, s);
        const UiScale scale = computeUiScale(screen);
        QVERIFY2(qAbs(scale.scaleX - sx) < 1e-5, qPrintable(QString::number(scale.scaleX)));
        QVERIFY2(qAbs(scale.scaleY - sy) < 1e-5, qPrintable(QString::number(scale.scaleY)));
        QVERIFY2(qAbs(scale.scale - s) < 1e-5, qPrintable(QString::number(scale.scale)));
    }

    void mouseSignalsPrecedeDelivery()
    {
        auto* app = qobject_cast<IApplication*>(qApp);
        QStringList order;
        Recorder widget;
        widget.order = &order;
        widget.setMouseTracking(true);
        widget.resize(200, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QList<QPoint> presses;
        auto c1 = connect(app, &IApplication::sgGMousePressEvent, [&](QPoint p) { order << "signal press"; presses << p; });
        auto c2 = connect(app, &IApplication::sgGMouseMoveEvent, [&](QPoint) { order << "signal move"; });
        auto c3 = connect(app, &IApplication::sgGMouseReleaseEvent, [&](QPoint) { order << "signal release"; });

        const QPoint local(30, 40);
        QMouseEvent press(QEvent::MouseButtonPress, local, widget.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QMouseEvent move(QEvent::MouseMove, local + QPoint(5, 5), widget.mapToGlobal(local + QPoint(5, 5)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local, widget.mapToGlobal(local), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, local, widget.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &dbl);

        disconnect(c1);
        disconnect(c2);
        disconnect(c3);
        QCOMPARE(order, (QStringList{"signal press", "widget press", "signal move", "widget move", "signal release",
                                     "widget release", "widget double"}));
        QCOMPARE(presses.first(), widget.mapToGlobal(local));
    }

    void noCameraStartEndsWithZero()
    {
        auto* app = qobject_cast<IApplication*>(qApp);
        QVERIFY(!app->mainFrame());
        BoxAnswerer answerer;
        const int code = app->exec();
        QCOMPARE(code, 0);
        QCOMPARE(answerer.boxes, 1);
        QVERIFY(answerer.texts.first().startsWith("No lumadesk device is found!"));
        QVERIFY(app->mainFrame());
        QVERIFY(!app->mainFrame()->isVisible());
        QCOMPARE(g_currentCamera.index, -1);

        // Board layout on the offscreen 800 x 600 screen (scale 800 / 1420): the work area less
        // the bars, truncated.
        QVERIFY(qAbs(g_scale - 800.0 / 1420.0) < 1e-9);
        QCOMPARE(g_boardViewSize, QSizeF(653, 521));
        IBoard* board = app->mainFrame()->m_pBoard;
        QCOMPARE(board->size(), QSize(800, 600));
        QCOMPARE(board->displaySize(), QSizeF(653, 521));
        QCOMPARE(board->viewMargins(), (QList<int>{5, 112, 33, 22, 56}));
        auto* picture = dynamic_cast<IPixmapItem*>(board->backgroundItem());
        QVERIFY(picture);
        QCOMPARE(picture->targetSize(), QSizeF(641, 509));
        QCOMPARE(picture->zValue(), -9999999.0);
        QVERIFY(board->currentSlide());
        const QString log = readLog(todaysLog());
        QVERIFY(log.contains("auto adjsize: "));
        QVERIFY(log.contains("Windows MainFrame used!"));
        QVERIFY(log.contains("not find device quit app."));
        QVERIFY(log.contains("wifi rtsp url is null."));
        QVERIFY(!log.contains("tcp connect server error: "));
    }

    void lateOpenFailureEndsWithZero()
    {
        // A camera that seemed fine at start and fails to open after the settle, before the
        // window was ever shown, ends the program instead of leaving it hidden.
        auto* app = qobject_cast<IApplication*>(qApp);
        QVERIFY(app->mainFrame());
        g_currentCamera.index = 0;
        BoxAnswerer answerer;
        QTimer::singleShot(1500, [] { emit ICamera::instance()->sgError(CameraErrorOpen); });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(app->exec(), 0);
        QVERIFY(timer.elapsed() >= 1400);
        QCOMPARE(answerer.boxes, 1);
        QVERIFY(!app->isEventLoopRunning());
    }

    void secondInstanceExitsWithOne()
    {
        const QString program = qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk";
        QVERIFY(QFile::exists(program));
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(program, QStringList());
        QVERIFY(first.waitForStarted());
        // The first instance waits in its no-device box; its lock is held by then.
        const QString log = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("lumadesk/other/log_"
                                                                                   + QDate::currentDate().toString("yyyyMMdd") + ".txt");
        QTRY_VERIFY_WITH_TIMEOUT(readLog(log).contains("camera index == -1."), 120000);
        QVERIFY(readLog(log).contains("wifi rtsp url is null."));
        // Its last lines may come late on a busy machine: the log is settled once unchanged for a while.
        QString before = readLog(log);
        QVERIFY(EventWait::settles(kLogQuietMs, 20000, [&] {
            const QString now = readLog(log);
            const bool same = now == before;
            before = now;
            return same;
        }));

        QProcess second;
        second.start(program, QStringList());
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(readLog(log), before);
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished(120000));
    }

    void endpointIsPrivate()
    {
        auto* app = qobject_cast<IApplication*>(qApp);
        const QFileInfo dir(QtSingleApplication::endpointDirectory());
        QVERIFY(dir.isDir());
        QCOMPARE(dir.ownerId(), uint(geteuid()));
        QCOMPARE(dir.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup
                                      | QFile::WriteGroup | QFile::ExeGroup),
                 QFile::Permissions());
        QVERIFY(app->lockFilePath().startsWith(dir.filePath()));
        QVERIFY(app->serverName().startsWith(dir.filePath()));
    }

    void messageReachesRunningInstance()
    {
        // This process is the first instance; a message sent to its socket arrives.
        auto* app = qobject_cast<IApplication*>(qApp);
        QVERIFY(!app->isRunning());
        QSignalSpy spy(app, &QtSingleApplication::messageReceived);
        QProcess sender;
        const QString program = qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk";
        // A second start with the same id and the same private folder sends its message to us.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        sender.setProcessEnvironment(env);
        sender.start(program, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 120000);
        QCOMPARE(spy.first().first().toString(), QString("raise_window_noop"));
        // It may have ended while the event loop ran for the message.
        QVERIFY(processEnds(sender, 120000));
        QCOMPARE(sender.exitCode(), 1);
    }

    // An instance that has let go of its endpoint but still holds the lock is on its way out (a
    // restart): a new start waits for the lock and becomes the instance once it is free; a lock
    // still held after the wait means another instance runs, and the start ends with 1.
    void startWaitsForAnEndingInstance()
    {
        auto* app = qobject_cast<IApplication*>(qApp);
        QVERIFY(!app->isRunning());
        app->releaseInstance();
        QVERIFY(!QFile::exists(app->serverName()));
        QLockFile holder(app->lockFilePath());
        QVERIFY(holder.tryLock(0));
        const QString program = qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk";

        QProcess waiting;
        waiting.start(program, QStringList());
        QVERIFY(waiting.waitForStarted());
        QVERIFY2(EventWait::nothingWithin(kHeldLockMs, [&] { return waiting.state() == QProcess::NotRunning; }),
                 "the start ended while the lock was held");
        holder.unlock();
        auto lockPid = [app] {
            QFile lock(app->lockFilePath());
            return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(lockPid(), waiting.processId(), 120000);
        QCOMPARE(waiting.state(), QProcess::Running);
        // It may still be starting: ended at once rather than in order.
        waiting.kill();
        QVERIFY(processEnds(waiting, 120000));

        QVERIFY(holder.tryLock(0));
        QElapsedTimer clock;
        clock.start();
        QProcess refused;
        refused.start(program, QStringList());
        QVERIFY(refused.waitForFinished(120000));
        QCOMPARE(refused.exitCode(), 1);
        QVERIFY(clock.elapsed() >= QtSingleApplication::restartWait() - 500);
        holder.unlock();
    }
};

int main(int argc, char** argv)
{
    IApplication app("Lumadesk", argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
