// The real program while a peer floods it for 30 s: the network camera's control channel with
// well-formed replies for another client, and the recorder's control port with connections from
// strangers. The program stays up, its log stays small, the flood leaves the count line of what
// was left out once its minute is over, and SIGTERM still ends the program in order.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "eventwait.h"
#include "programtestsupport.h"
#include "wifirtsptestsupport.h"

namespace {

constexpr int kFloodMs = 30000;
constexpr qint64 kLogLimitBytes = 200 * 1024;
// The count line is due when the minute of the first line of the flood ends.
constexpr int kCountLineWaitMs = 120000;

qint64 logSize()
{
    return QFileInfo(dataFolder() + "/other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt").size();
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

class TestPeerFlood : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFile(m_dir, "none.txt", "# no cameras\n");
        writeFile(m_dir, "plain.txt", kPlainCamera1080);
    }

    void flood_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("countLine"); // the count line the flood leaves
        QTest::newRow("camera control channel") << "camera" << "invalid tcp packet. clientid: ";
        QTest::newRow("recorder control port") << "recorder" << "tcpsocket connection refused: ";
    }

    void flood()
    {
        QFETCH(QString, target);
        QFETCH(QString, countLine);
        const bool camera = target == "camera";

        CameraSim sim;
        QMap<QString, QVariant> settings;
        QProcessEnvironment env;
        quint16 recorderPort = 0;
        if (camera) {
            // 2000 replies a second, each a line the program would log.
            QVERIFY2(sim.start({"--flood", "20", "--quiet"}), qPrintable(sim.output()));
            settings.insert("wificamera/rtspurl", sim.url());
            settings.insert("wificamera/controlport", sim.controlPort());
        } else {
            settings.insert("wificamera/rtspurl", QString(""));
            recorderPort = freeLoopbackPort();
            QVERIFY(recorderPort != 0);
            env.insert("KINOSCRIBE_PORT", QString::number(recorderPort));
        }
        ProgramRun run(m_dir.filePath(camera ? "none.txt" : "plain.txt"), settings, env);
        QProcess& program = run.process;
        QVERIFY(program.waitForStarted(10000));
        QTRY_VERIFY2_WITH_TIMEOUT(logText().contains("camera report: 0"), qPrintable(logText().right(3000)),
                                  kProgramWaitMs);
        if (camera)
            QTRY_VERIFY_WITH_TIMEOUT(logText().contains(countLine), kProgramWaitMs);

        // The flood: the simulator's replies, or strangers' connections that each send a frame;
        // the program stays up all through it.
        QElapsedTimer clock;
        clock.start();
        int connections = 0;
        if (camera)
            EventWait::nothingWithin(kFloodMs, [&] { return program.state() != QProcess::Running; });
        while (!camera && clock.elapsed() < kFloodMs && program.state() == QProcess::Running) {
            QTcpSocket stranger;
            stranger.connectToHost(QHostAddress::LocalHost, recorderPort);
            if (stranger.waitForConnected(2000)) {
                ++connections;
                stranger.write("KVPL8\0\0\0" "0END", 12);
                stranger.waitForBytesWritten(1000);
                if (stranger.state() == QAbstractSocket::ConnectedState)
                    stranger.waitForDisconnected(200);
            }
            QCoreApplication::processEvents();
        }
        if (camera)
            sim.stop(); // the flood ends with the connection
        QCOMPARE(program.state(), QProcess::Running);
        if (!camera)
            QVERIFY2(connections > 100, qPrintable(QString::number(connections)));

        // The count of what was left out comes once the minute is over, with no later line.
        QTRY_VERIFY2_WITH_TIMEOUT(logText().contains(QRegularExpression(
                                      QRegularExpression::escape(countLine.section(':', 0, 0))
                                      + ": \\d+ similar lines left out")),
                                  qPrintable(logText().right(3000)), kCountLineWaitMs);
        QVERIFY2(logSize() < kLogLimitBytes, qPrintable(QString::number(logSize())));
        // At most five lines of the kind before each count line (a program that lags behind the
        // flood may still be working through it in a later minute).
        int lines = 0;
        int counts = 0;
        for (const QString& line : logText().split('\n')) {
            if (!line.contains(countLine.section(':', 0, 0)))
                continue;
            if (line.contains("similar lines left out")) {
                QVERIFY2(lines <= 5, qPrintable(QString::number(lines)));
                lines = 0;
                ++counts;
            } else {
                ++lines;
            }
        }
        QVERIFY(counts >= 1);
        QVERIFY(lines <= 5);

        QVERIFY2(run.endsInOrder(), qPrintable(logText().right(3000)));
    }
};

QTEST_MAIN(TestPeerFlood)
#include "tst_peerflood.moc"
