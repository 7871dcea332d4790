// The recording facade's in-process branch on the test's X display (flag turned off by the test):
// device names, a recorded region read back at the moment it is announced, a second start, the
// two start-failure texts, and an X server (one the test runs itself) ending during a recording.
#include "service/settingsvalues.h"

#include "../wifirtsp/logcapture.h"
#include "eventwait.h"
#include "inprocessapi.h"
#include "mediaprobe.h"

#include <QApplication>
#include <QAudioDeviceInfo>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>
#include <QtTest>

#include <csignal>

namespace {

constexpr int kWaitMs = 60000;
// A file is announced through the event loop once written: this long after the writing ended,
// an announcement that should not come would have come.
constexpr int kAnnounceWindowMs = 500;

} // namespace

class TestIFFmpegApiInProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void deviceNames();
    void recordRegion();
    void startFailures_data();
    void startFailures();
    void displayEndsDuringRecording();

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QByteArray m_display;
};

void TestIFFmpegApiInProcess::initTestCase()
{
    // Writing to a dead X server's socket must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    QVERIFY(m_dir.isValid());
    m_display = qgetenv("DISPLAY");
    QVERIFY(!m_display.isEmpty());
}

void TestIFFmpegApiInProcess::init()
{
    qputenv("DISPLAY", m_display);
    g_videoFormat = QStringLiteral("mp4");
    m_folder = QDir::cleanPath(m_dir.path() + "/" + QTest::currentTestFunction() + "/" + QTest::currentDataTag())
        + "/";
}

void TestIFFmpegApiInProcess::deviceNames()
{
    LogCapture log;
    g_currentCamera = ICameraInfo();
    InProcessApi api;
    api.setExternalRecorder(false);
    QVERIFY(api.initRecorder());
    // No Linux input is called "麦克风": the first input device, or none.
    const QList<QAudioDeviceInfo> inputs = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    QCOMPARE(g_currentCamera.reserved1, QString("desktop"));
    QCOMPARE(g_currentCamera.reserved2, inputs.isEmpty() ? QString() : inputs.first().deviceName());
    QCOMPARE(log.countStartingWith("windows record device:"), 1);
    QVERIFY(!api.controlServer());
    api.closeRecorder();
}

void TestIFFmpegApiInProcess::recordRegion()
{
    InProcessApi api;
    api.setExternalRecorder(false);
    QVERIFY(api.initRecorder());
    // The file is read back the moment it is announced.
    QStringList announced;
    ProbedVideo probed;
    connect(&api, &IFFmpegApi::sgRecordVideo, this, [&](const QString& file) {
        announced << file;
        probed = probeVideo(file);
    });
    QSignalSpy messages(&api, &IFFmpegApi::recordMessage);

    // From before the start to after the stop: the longest the recording can be.
    QElapsedTimer span;
    span.start();
    QVERIFY(api.startRecord(m_folder, QRect(0, 0, 101, 75)));
    const QString file = api.fileName();
    QVERIFY(file.startsWith(m_folder));
    QVERIFY(file.endsWith(".mp4"));
    QVERIFY(api.isCapturing());
    QTRY_VERIFY_WITH_TIMEOUT(api.capturedPictures() >= 3, kWaitMs);
    // A second start while recording changes nothing, not even the name.
    QVERIFY(!api.startRecord(m_folder, QRect(0, 0, 64, 64)));
    QCOMPARE(api.fileName(), file);
    QVERIFY(api.isCapturing());
    // Two seconds of pictures at 20 a second (the length is what is tested); a busy machine
    // that loses some records longer, which the span below takes in.
    QTRY_VERIFY_WITH_TIMEOUT(api.capturedPictures() >= 40, kWaitMs);
    QVERIFY(api.stopRecord());
    const double seconds = span.elapsed() / 1000.0;
    QVERIFY(!api.isCapturing());
    QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 1, kWaitMs);
    QCOMPARE(announced.first(), file);
    QVERIFY(probed.ok);
    QCOMPARE(probed.codec, QString("h264"));
    QCOMPARE(QSize(probed.width, probed.height), QSize(102, 76));
    // 20 pictures a second for at least two seconds. A busy machine may lose a few and may stop
    // late, but the file is never longer than the span the test saw (give or take a stamp).
    const QString measured = QString("%1 frames, last at %2 s, in %3 s")
                                 .arg(probed.frames)
                                 .arg(probed.packetTimes.isEmpty() ? -1.0 : probed.packetTimes.last())
                                 .arg(seconds);
    QVERIFY2(probed.frames >= 25 && probed.frames <= qCeil(seconds * 20) + 2, qPrintable(measured));
    QVERIFY(!probed.packetTimes.isEmpty());
    QVERIFY2(probed.packetTimes.last() > 1.5 && probed.packetTimes.last() < seconds + 0.5, qPrintable(measured));
    QVERIFY(!api.isWritingRecording());
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(file).fileName()}));
    QCOMPARE(messages.size(), 0);
    // A stop without a recording does nothing more.
    QVERIFY(api.stopRecord());
    QVERIFY(EventWait::nothingWithin(kAnnounceWindowMs, [&] { return announced.size() != 1; }));
    api.closeRecorder();
}

void TestIFFmpegApiInProcess::startFailures_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("message");
    QTest::newRow("display cannot be opened") << QByteArray(":4711") << "mp4" << "Failed to open acquisition device";
    QTest::newRow("output cannot be opened") << QByteArray() << "unknownext" << "Initialization output failed";
}

void TestIFFmpegApiInProcess::startFailures()
{
    QFETCH(QByteArray, display);
    QFETCH(QString, format);
    QFETCH(QString, message);
    InProcessApi api;
    api.setExternalRecorder(false);
    QVERIFY(api.initRecorder());
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    g_videoFormat = format;
    {
        // The facade shows nothing itself: the text goes to the main window.
        QSignalSpy errors(&api, &IFFmpegApi::sgRecordError);
        QVERIFY(!api.startRecord(m_folder, QRect(0, 0, 101, 75)));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), message);
        QVERIFY(!QApplication::activeModalWidget());
    }
    QVERIFY(!api.isCapturing());
    QVERIFY(!api.isWritingRecording());
    // The devices were closed again: the next start opens them afresh and records.
    qputenv("DISPLAY", m_display);
    g_videoFormat = QStringLiteral("mp4");
    QSignalSpy announced(&api, &IFFmpegApi::sgRecordVideo);
    QVERIFY(api.startRecord(m_folder, QRect(0, 0, 64, 64)));
    QTRY_VERIFY_WITH_TIMEOUT(api.capturedPictures() >= 3, kWaitMs);
    QVERIFY(api.stopRecord());
    QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 1, kWaitMs);
    QCOMPARE(probeVideo(announced.at(0).at(0).toString()).codec, QString("h264"));
    api.closeRecorder();
}

void TestIFFmpegApiInProcess::displayEndsDuringRecording()
{
    // An X server of the test's own: the recording's screen, ended during the recording.
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    QVERIFY(server.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), kWaitMs);
    const QByteArray number = server.readLine().trimmed();
    QVERIFY(!number.isEmpty());

    InProcessApi api;
    api.setExternalRecorder(false);
    QVERIFY(api.initRecorder());
    QSignalSpy messages(&api, &IFFmpegApi::recordMessage);
    QSignalSpy announced(&api, &IFFmpegApi::sgRecordVideo);
    qputenv("DISPLAY", ":" + number);
    QVERIFY(api.startRecord(m_folder, QRect(0, 0, 200, 150)));
    qputenv("DISPLAY", m_display);
    const QString file = api.fileName();
    QTRY_VERIFY_WITH_TIMEOUT(api.capturedPictures() >= 3, kWaitMs);

    server.kill();
    QVERIFY(server.waitForFinished(30000));
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, kWaitMs);
    QCOMPARE(messages.at(0).at(0).toInt(), 4);
    QVERIFY(!api.isCapturing());
    QTRY_VERIFY_WITH_TIMEOUT(!api.isWritingRecording(), kWaitMs);
    // What was recorded is a playable file; the failure is reported by the code alone.
    QVERIFY(QFileInfo::exists(file));
    const ProbedVideo video = probeVideo(file);
    QVERIFY(video.ok);
    QCOMPARE(video.codec, QString("h264"));
    QCOMPARE(QSize(video.width, video.height), QSize(200, 150));
    QVERIFY(video.frames >= 1);
    QVERIFY(EventWait::nothingWithin(kAnnounceWindowMs, [&] { return announced.size() != 0; }));
    api.closeRecorder();
}

QTEST_MAIN(TestIFFmpegApiInProcess)
#include "tst_iffmpegapiinprocess.moc"
