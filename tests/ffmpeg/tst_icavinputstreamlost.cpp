// The screen capture input losing its display: the test starts an X server of its own (Qt itself
// runs offscreen), captures from it and ends the server during the capture; the input reports
// sgAVError() once and closes promptly.
#include "ffmpeg/icavinputstream.h"

#include "../wifirtsp/logcapture.h"
#include "framereceiver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <csignal>

class TestICAVInputStreamLost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void displayEndsDuringCapture();

private:
    QProcess m_server;
};

void TestICAVInputStreamLost::initTestCase()
{
    // Writing to the dead server's socket must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    // The server picks a free display and writes its number to its standard output.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("640x480x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(m_server.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(m_server.canReadLine(), 60000);
    const QByteArray number = m_server.readLine().trimmed();
    QVERIFY(!number.isEmpty());
    qputenv("DISPLAY", ":" + number);
}

void TestICAVInputStreamLost::cleanupTestCase()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(30000);
    }
}

void TestICAVInputStreamLost::displayEndsDuringCapture()
{
    LogCapture log;
    ICAVInputStream input;
    FrameReceiver receiver;
    QObject::connect(&input, &ICAVInputStream::sgWriteVideoFrame, &receiver, &FrameReceiver::onVideo,
                     Qt::DirectConnection);
    std::atomic<int> errors{0};
    connect(&input, &ICAVInputStream::sgAVError, this, [&errors] { ++errors; }, Qt::DirectConnection);
    // The owner's answer: queued into its own thread.
    int queuedErrors = 0;
    connect(&input, &ICAVInputStream::sgAVError, this, [&queuedErrors] { ++queuedErrors; }, Qt::QueuedConnection);

    input.setVideoDeviceName(QStringLiteral("desktop"));
    QVERIFY(input.OpenInputStream(QRect(0, 0, 200, 150)));
    QVERIFY(input.StartCapture());
    QTRY_VERIFY_WITH_TIMEOUT(receiver.count() >= 3, 30000);

    m_server.kill();
    QVERIFY(m_server.waitForFinished(30000));
    QTRY_COMPARE_WITH_TIMEOUT(queuedErrors, 1, 30000);
    QCOMPARE(log.countStartingWith(QStringLiteral("Could not read video frame")), 1);
    const int frames = receiver.count();

    QElapsedTimer closing;
    closing.start();
    input.CloseInputStream();
    QVERIFY2(closing.elapsed() < 10000, qPrintable(QString::number(closing.elapsed())));
    // One report, and no frames after it.
    QCOMPARE(errors.load(), 1);
    QCOMPARE(receiver.count(), frames);
}

QTEST_MAIN(TestICAVInputStreamLost)
#include "tst_icavinputstreamlost.moc"
