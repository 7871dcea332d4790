// The recorder control server: its frames byte for byte, and the link to a fake recorder
// program started through it on loopback (arguments, commands, messages, refusals, ending it,
// its failure reported when it ends before the start, its unfinished file removed).
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "ffmpeg/wifirtsp/kinoscribeframing.h"
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"

#include "../ffmpeg/unfinishedvideo.h"
#include "fakerecorder.h"
#include "logcapture.h"
#include "videoplay.h"
#include "service/lograte.h"
#include "testlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <sys/resource.h>

using KinoscribeFraming::FrameReader;

namespace {

constexpr int kWaitMs = 30000;

QByteArray frameOf(const QByteArray& payload)
{
    return KinoscribeFraming::packMessage(payload);
}

// An unfinished recording as a killed recorder leaves it: 40 whole pictures at 20 fps (2 s),
// then the start of a fragment that was being written.
QString unfinishedRecording(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("unfinished.mp4");
    qint64 whole = 0;
    qint64 end = 0;
    {
        UnfinishedVideo video(path, "mp4");
        if (!video.isValid())
            return QString();
        video.write(20);
        video.flush();
        video.write(20);
        whole = video.flush();
        video.write(20);
        end = video.flush();
        video.abandon();
    }
    return QFile::resize(path, whole + (end - whole) / 2) ? path : QString();
}

QList<int> codesOf(const QSignalSpy& spy)
{
    QList<int> codes;
    for (const QList<QVariant>& call : spy)
        codes << call.at(0).toInt();
    return codes;
}

} // namespace

class TestITcpServer : public QObject
{
    Q_OBJECT

private slots:
    void packMessage_data();
    void packMessage();
    void unpackStream_data();
    void unpackStream();
    void unpackEveryCut();

    void listensOnLoopback();
    void busyPortFallsBack();
    void commandLine();
    void fullRecordingBytes();
    void messageCodes_data();
    void messageCodes();
    void refusesUninvitedConnections();
    void refusedConnectionsFlood();
    void refusesSecondConnection();
    void newRecorderReplacesOld();
    void recorderNeverConnects();
    void programNotStarted_data();
    void programNotStarted();
    void endsBeforeStart_data();
    void endsBeforeStart();
    void endReasons_data();
    void endReasons();
    void utf8UnderOtherLocale();
    void unfinishedFileRemoved_data();
    void unfinishedFileRemoved();
    void keptRecordings_data();
    void keptRecordings();
    void pathWithSeparator();
    void numberedNameAnnounced_data();
    void numberedNameAnnounced();
    void endsOnlyOwnRecorder_data();
    void endsOnlyOwnRecorder();
    void recorderRunsBelowTheProgram();

private:
    // A server on a free loopback port that starts the fake recorder.
    std::unique_ptr<ITcpServer> makeServer(const FakeRecorder& fake)
    {
        auto server = std::make_unique<ITcpServer>();
        server->setProgramPath(fake.program());
        return server;
    }
};

void TestITcpServer::packMessage_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("stop") << QByteArray("1") << QByteArray("KVPL8\0\0\0" "1END", 12);
    QTest::newRow("pause") << QByteArray("2") << QByteArray("KVPL8\0\0\0" "2END", 12);
    QTest::newRow("resume") << QByteArray("3") << QByteArray("KVPL8\0\0\0" "3END", 12);
    QTest::newRow("empty") << QByteArray() << QByteArray("KVPL7\0\0\0" "END", 11);
    QTest::newRow("two digits") << QByteArray("1;/v/a.mp4") << QByteArray("KVPL17\0\0" "1;/v/a.mp4END", 21);
    QTest::newRow("largest") << QByteArray(9992, 'x') << QByteArray("KVPL9999") + QByteArray(9992, 'x') + "END";
    QTest::newRow("too long") << QByteArray(9993, 'x') << QByteArray();
}

void TestITcpServer::packMessage()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    QCOMPARE(ITcpServer::packMessage(payload), frame);
}

void TestITcpServer::unpackStream_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<int>("pending");
    const QByteArray a = frameOf("0");
    const QByteArray b = frameOf("1;/home/u/video/20260101120000.mp4");
    using L = QList<QByteArray>;
    QTest::newRow("two in one read") << L{a + b} << L{"0", "1;/home/u/video/20260101120000.mp4"} << 0;
    QTest::newRow("marker cut after 1") << L{a + b.left(1), b.mid(1)} << L{"0", b.mid(8, b.size() - 11)} << 0;
    QTest::newRow("marker cut after 3") << L{a + b.left(3), b.mid(3)} << L{"0", b.mid(8, b.size() - 11)} << 0;
    QTest::newRow("length cut") << L{b.left(6), b.mid(6)} << L{b.mid(8, b.size() - 11)} << 0;
    QTest::newRow("payload cut") << L{b.left(15), b.mid(15)} << L{b.mid(8, b.size() - 11)} << 0;
    QTest::newRow("tail cut") << L{a.left(10), a.mid(10)} << L{"0"} << 0;
    QTest::newRow("incomplete kept") << L{a + b.left(20)} << L{"0"} << 20;
    QTest::newRow("garbage before") << L{QByteArray("xyzKV") + a} << L{"0"} << 0;
    QTest::newRow("wrong marker then good") << L{QByteArray("KVPX8\0\0\0" "1END", 12) + a} << L{"0"} << 0;
    QTest::newRow("wrong tail then good") << L{QByteArray("KVPL8\0\0\0" "1EN!", 12) + a} << L{"0"} << 0;
    QTest::newRow("length not a number") << L{QByteArray("KVPL8a\0\0" "1END", 12) + a} << L{"0"} << 0;
    QTest::newRow("length with text after NUL") << L{QByteArray("KVPL8\0x\0" "1END", 12) + a} << L{"0"} << 0;
    QTest::newRow("length below header") << L{QByteArray("KVPL5\0\0\0" "1END", 12) + a} << L{"0"} << 0;
    QTest::newRow("empty payload") << L{frameOf("")} << L{""} << 0;
    QTest::newRow("payload holds marker") << L{frameOf("KVPL"), a} << L{"KVPL", "0"} << 0;
    QTest::newRow("only garbage") << L{QByteArray("hello world")} << L{} << 0;
    QTest::newRow("garbage ending in marker start") << L{QByteArray("helloKVP")} << L{} << 3;
    // Found by the fuzz target: the length read as decimal text may carry a leading zero.
    QTest::newRow("length with a leading zero")
        << L{QByteArray("\xff\xcdKVPL010\0" "abcEND", 16), a} << L{"abc", "0"} << 0;
}

void TestITcpServer::unpackStream()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(int, pending);
    ITcpServer server;
    QList<QByteArray> found;
    for (QByteArray read : reads)
        found += server.unpackMessages(read);
    QCOMPARE(found, payloads);
    FrameReader reader;
    found.clear();
    for (const QByteArray& read : reads)
        found += reader.feed(read);
    QCOMPARE(found, payloads);
    QCOMPARE(reader.pendingBytes(), pending);
}

void TestITcpServer::unpackEveryCut()
{
    // Three frames cut into two reads at every place, and fed one byte at a time.
    const QByteArray stream = frameOf("0") + frameOf("2") + frameOf("1;/tmp/v/a b.mp4");
    const QList<QByteArray> expected{"0", "2", "1;/tmp/v/a b.mp4"};
    for (int cut = 0; cut <= stream.size(); ++cut) {
        FrameReader reader;
        QList<QByteArray> found = reader.feed(stream.left(cut));
        found += reader.feed(stream.mid(cut));
        QVERIFY2(found == expected, qPrintable(QString("cut at %1").arg(cut)));
        QCOMPARE(reader.pendingBytes(), 0);
    }
    FrameReader reader;
    QList<QByteArray> found;
    for (char byte : stream)
        found += reader.feed(QByteArray(1, byte));
    QCOMPARE(found, expected);
}

void TestITcpServer::listensOnLoopback()
{
    // The test's environment asks for any free port; 308 needs privileges.
    QCOMPARE(qgetenv(ITcpServer::kPortVariable), QByteArray("0"));
    ITcpServer server;
    QVERIFY(server.isListening());
    QCOMPARE(server.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QVERIFY(server.serverPort() != 0);
    QCOMPARE(ITcpServer::defaultProgramPath(), QCoreApplication::applicationDirPath() + "/Kinoscribe/Kinoscribe");
}

void TestITcpServer::busyPortFallsBack()
{
    ITcpServer holder;
    const QByteArray saved = qgetenv(ITcpServer::kPortVariable);
    qputenv(ITcpServer::kPortVariable, QByteArray::number(holder.serverPort()));
    LogCapture log;
    ITcpServer server;
    qputenv(ITcpServer::kPortVariable, saved);
    QVERIFY(log.countStartingWith("server listen error!") >= 1);
    QVERIFY(server.isListening());
    QVERIFY(server.serverPort() != holder.serverPort());
    // The port taken instead is logged.
    QCOMPARE(log.count(QString("server fallback port: %1").arg(server.serverPort())), 1);
}

void TestITcpServer::commandLine()
{
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario({"exit"});
    auto server = makeServer(fake);
    const QString port = QString("port=%1").arg(server->serverPort());
    QVERIFY(server->startRecordVideo("/home/u/video/20260101120000.mp4", QRect(QPoint(10, 20), QPoint(649, 499))));
    // A later start ends the earlier recorder; let this one note its arguments first.
    QTRY_COMPARE_WITH_TIMEOUT(fake.starts().size(), 1, kWaitMs);
    QVERIFY(server->startRecordVideo("/home/u/video/20260101120001.mp4", QRect(-1920, 0, 1920, 1080)));
    QTRY_COMPARE_WITH_TIMEOUT(fake.starts().size(), 2, kWaitMs);
    QCOMPARE(fake.starts().at(0),
             QStringList({"/home/u/video/20260101120000.mp4", "10", "20", "640", "480", "1", port}));
    QCOMPARE(fake.starts().at(1),
             QStringList({"/home/u/video/20260101120001.mp4", "-1920", "0", "1920", "1080", "0", port}));
}

void TestITcpServer::fullRecordingBytes()
{
    // Split frames both ways, commands byte for byte, a stranger's file name ignored, the
    // recorder's own file relayed, its leaving reported.
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario({"connect", "sendsplit 0", "send 2", "await 36", "send 1;/etc/passwd", "sendsplit 1;{file}",
                      "sleep 200", "exit"});
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    const QString file = fake.folder() + "/out 1.mp4";
    server->startRecordVideo(file, QRect(0, 0, 100, 100));
    QVERIFY(!server->isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(server->isConnected(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(codesOf(messages), QList<int>({0, 2}), kWaitMs);
    QVERIFY(server->pauseRecordVideo(true));
    QVERIFY(server->pauseRecordVideo(false));
    QVERIFY(server->stopRecordVideo());
    QTRY_COMPARE_WITH_TIMEOUT(codesOf(messages), QList<int>({0, 2, 1, 4}), kWaitMs);
    QCOMPARE(messages.at(2).at(1).toString(), file);
    QCOMPARE(fake.received(), commandFrame('2') + commandFrame('3') + commandFrame('1'));
    QVERIFY(!server->isConnected());
    // No client: commands go nowhere and nothing is sent.
    QVERIFY(!server->SendMessageToClient("1"));
    QVERIFY(server->stopRecordVideo());
}

void TestITcpServer::messageCodes_data()
{
    QTest::addColumn<QStringList>("sends");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("infos");
    QTest::newRow("failed start") << QStringList{"0", "3"} << QList<int>{0, 3} << QStringList{"", ""};
    QTest::newRow("failed start, reason") << QStringList{"0", "3;cannot create the file: Not a directory"}
                                          << QList<int>{0, 3}
                                          << QStringList{"", "cannot create the file: Not a directory"};
    // Started, and gone without a file: lost (5).
    const QString silent = "The recorder ended with exit code 0 and gave no reason.";
    QTest::newRow("unknown code ignored") << QStringList{"0", "7", "9;x", "2"} << QList<int>{0, 2, 5}
                                          << QStringList{"", "", silent};
    // A loss without a start is no news: the end before the start is the failure.
    QTest::newRow("lost before start") << QStringList{"0", "5;x"} << QList<int>{0, 3} << QStringList{"", silent};
    QTest::newRow("not a number is 0") << QStringList{"abc", "2"} << QList<int>{0, 2, 5}
                                       << QStringList{"", "", silent};
    // Neither started nor written: the recorder's end is its failure.
    QTest::newRow("done without path") << QStringList{"0", "1"} << QList<int>{0, 3} << QStringList{"", silent};
    QTest::newRow("done with own file") << QStringList{"0", "1;{file};extra"} << QList<int>{0, 1}
                                        << QStringList{"", "{file}"};
}

void TestITcpServer::messageCodes()
{
    QFETCH(QStringList, sends);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, infos);
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    QStringList steps{"connect"};
    for (const QString& send : sends)
        steps << "send " + send;
    steps << "await 12" << "exit";
    fake.setScenario(steps);
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    const QString file = fake.folder() + "/r.mp4";
    server->startRecordVideo(file, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(server->isConnected(), kWaitMs);
    // The stop command is the recorder's cue to leave; its leaving (4) ends the link.
    server->stopRecordVideo();
    QTRY_VERIFY_WITH_TIMEOUT(codesOf(messages).contains(4) && !server->isRecorderRunning(), kWaitMs);
    messages.removeAt(codesOf(messages).indexOf(4));
    QCOMPARE(codesOf(messages), codes);
    QStringList seen;
    for (const QList<QVariant>& call : qAsConst(messages))
        seen << call.at(1).toString();
    infos.replaceInStrings("{file}", file);
    QCOMPARE(seen, infos);
}

void TestITcpServer::refusesUninvitedConnections()
{
    ITcpServer server;
    QSignalSpy messages(&server, &ITcpServer::recordMessage);
    QTcpSocket stranger;
    stranger.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(stranger.waitForConnected(kWaitMs));
    stranger.write(frameOf("0") + frameOf("1;/tmp/x.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QAbstractSocket::UnconnectedState, kWaitMs);
    QVERIFY(messages.isEmpty());
    QVERIFY(!server.isConnected());
}

// Strangers that keep connecting: a few refusal lines a window and the count of the others.
// The flood lasts as long as the windows it must span, whatever the machine's speed: at least
// three, and until a count line has been written.
void TestITcpServer::refusedConnectionsFlood()
{
    constexpr qint64 kWindowMs = 500; // short, so that the flood spans several
    constexpr int kSpannedWindows = 3;
    // Many more than a window's lines, few enough that a fast machine does not use up the
    // loopback's ports: once a window has had these, the next waits for the window to end.
    constexpr int kPerWindow = 20 * LogRate::kLinesPerWindow;
    LogCapture log;
    LogRate::reset(kWindowMs);
    ITcpServer server;
    const QRegularExpression countLine(QStringLiteral("^tcpsocket connection refused: \\d+ similar lines left out$"));
    const auto counted = [&] { return !log.lines().filter(countLine).isEmpty(); };
    QElapsedTimer clock;
    clock.start();
    int connections = 0;
    qint64 window = 0;
    int inWindow = 0;
    while ((clock.elapsed() < kSpannedWindows * kWindowMs || !counted()) && clock.elapsed() < 20000) {
        if (clock.elapsed() / kWindowMs != window) {
            window = clock.elapsed() / kWindowMs;
            inWindow = 0;
        }
        if (inWindow >= kPerWindow) {
            // The count line of the ended window may come by the timer: the event loop runs.
            QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() / kWindowMs != window, kWaitMs);
            continue;
        }
        QTcpSocket stranger;
        stranger.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(stranger.waitForConnected(kWaitMs));
        ++connections;
        ++inWindow;
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QAbstractSocket::UnconnectedState, kWaitMs);
    }
    QVERIFY2(counted(), qPrintable(log.lines().join('\n')));
    const int refusals = log.countStartingWith(QStringLiteral("tcpsocket connection refused: 127.0.0.1"));
    const qint64 windows = clock.elapsed() / kWindowMs + 2;
    QVERIFY2(connections > refusals && refusals >= 1 && refusals <= windows * LogRate::kLinesPerWindow,
             qPrintable(QStringLiteral("%1 lines for %2 connections").arg(refusals).arg(connections)));
    QVERIFY(!server.isConnected());
}

void TestITcpServer::refusesSecondConnection()
{
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario({"connect", "send 0", "second", "send 2", "await 12", "send 1;{file}", "exit"});
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    server->startRecordVideo(fake.folder() + "/s.mp4", QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(fake.events().contains("second closed") || fake.events().contains("second open"),
                             kWaitMs);
    QCOMPARE(fake.events().filter("second"), QStringList{"second closed"});
    QTRY_COMPARE_WITH_TIMEOUT(codesOf(messages), QList<int>({0, 2}), kWaitMs);
    QVERIFY(server->isConnected());
    server->stopRecordVideo();
    QTRY_COMPARE_WITH_TIMEOUT(codesOf(messages), QList<int>({0, 2, 1, 4}), kWaitMs);
    QCOMPARE(fake.received(), commandFrame('1'));
}

void TestITcpServer::newRecorderReplacesOld()
{
    // The first recorder is ended when the second starts; its late leaving must not detach the
    // second one.
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario({"connect", "send 0", "hang"});
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    server->startRecordVideo(fake.folder() + "/a.mp4", QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(server->isConnected(), kWaitMs);
    fake.setScenario({"connect", "send 0", "await 12", "exit"});
    server->startRecordVideo(fake.folder() + "/b.mp4", QRect(0, 0, 8, 8));
    QVERIFY(fake.events().contains("terminated"));
    QTRY_VERIFY_WITH_TIMEOUT(codesOf(messages).count(0) == 2 && server->isConnected(), kWaitMs);
    // Let the first socket's end come in before the command goes to the current client.
    QTRY_VERIFY_WITH_TIMEOUT(server->isConnected() && fake.events().count("connected") == 2, kWaitMs);
    QCoreApplication::processEvents();
    QVERIFY(server->isConnected());
    server->pauseRecordVideo(true);
    QTRY_COMPARE_WITH_TIMEOUT(fake.events().count("exit"), 1, kWaitMs);
    QCOMPARE(fake.received(), commandFrame('2'));
}

void TestITcpServer::recorderNeverConnects()
{
    // A recorder that exits at once: its failure reaches the bar as soon as it has ended, and
    // the way in is closed again.
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario({"exit"});
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    server->startRecordVideo(fake.folder() + "/n.mp4", QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning(), kWaitMs);
    QCOMPARE(codesOf(messages), QList<int>{RecordingFailed});
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, server->serverPort());
    QVERIFY(late.waitForConnected(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(late.state(), QAbstractSocket::UnconnectedState, kWaitMs);
    QCOMPARE(codesOf(messages), QList<int>{RecordingFailed});

    // A program that is not there at all: the failure comes with the start.
    LogCapture log;
    messages.clear();
    server->setProgramPath(fake.folder() + "/missing");
    QVERIFY(server->startRecordVideo(fake.folder() + "/m.mp4", QRect(0, 0, 8, 8)));
    QVERIFY(log.countStartingWith("false") == 1);
    QCOMPARE(codesOf(messages), QList<int>{RecordingFailed});
}

void TestITcpServer::programNotStarted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("reason");  // %1: the program
    QTest::newRow("missing") << "missing" << "" << "The recorder program %1 is missing.";
    QTest::newRow("not executable") << "not executable" << ""
                                    << "The recorder program %1 cannot be started: Permission denied.";
    QTest::newRow("a folder") << "folder" << "" << "The recorder program %1 cannot be started: Permission denied.";
    QTest::newRow("not a program") << "not a program" << ""
                                   << "The recorder program %1 cannot be started: The file is not a program this "
                                      "system can run.";
    QTest::newRow("interpreter missing")
        << "interpreter missing" << ""
        << "The recorder program %1 cannot be started: A program it needs (its interpreter or loader) is missing.";
    QTest::newRow("missing, German") << "missing" << "1031" << "Das Aufnahmeprogramm %1 fehlt.";
    QTest::newRow("not executable, German") << "not executable" << "1031"
                                            << "Das Aufnahmeprogramm %1 kann nicht gestartet werden: Zugriff "
                                               "verweigert.";
    QTest::newRow("not a program, German")
        << "not a program" << "1031"
        << "Das Aufnahmeprogramm %1 kann nicht gestartet werden: Die Datei ist kein Programm, das dieses System "
           "ausführen kann.";
    QTest::newRow("interpreter missing, German")
        << "interpreter missing" << "1031"
        << "Das Aufnahmeprogramm %1 kann nicht gestartet werden: Ein Programm, das es zum Start braucht (sein "
           "Interpreter oder Loader), fehlt.";
}

// A recorder program that cannot be started is named with why, in the user's language; the video
// file is no part of it.
void TestITcpServer::programNotStarted()
{
    QFETCH(QString, kind);
    QFETCH(QString, language);
    QFETCH(QString, reason);
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    const QString program = fake.folder() + "/Recorder";
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(program));
    } else if (kind != "missing") {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == "not executable")
            file.write("#!/bin/sh\n");
        else if (kind == "interpreter missing")
            file.write("#!" + QFile::encodeName(fake.folder()) + "/no-such-shell\nexit 0\n");
        else
            file.write(QByteArray(4096, '\x5a'));
        file.close();
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(file.setPermissions(kind == "not executable" ? owner : owner | QFile::ExeOwner));
    }
    QTranslator translator;
    QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
    auto server = makeServer(fake);
    server->setProgramPath(program);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    server->startRecordVideo(fake.folder() + "/video.mp4", QRect(0, 0, 8, 8));
    QCOMPARE(codesOf(messages), QList<int>{RecordingFailed});
    QCOMPARE(messages.at(0).at(1).toString(), reason.arg(program));
}

void TestITcpServer::endsBeforeStart_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("connects, leaves") << QStringList{"connect", "exit"} << QList<int>{3, 4};
    QTest::newRow("linked, leaves") << QStringList{"connect", "send 0", "exit"} << QList<int>{0, 3, 4};
    QTest::newRow("answers 3, leaves") << QStringList{"connect", "send 0", "send 3", "exit"} << QList<int>{0, 3, 4};
    // Started and gone without its file: the recording is lost (5).
    QTest::newRow("started, leaves") << QStringList{"connect", "send 0", "send 2", "exit"} << QList<int>{0, 2, 4, 5};
    QTest::newRow("crashes") << QStringList{"connect", "send 0", "crash"} << QList<int>{0, 3, 4};
    QTest::newRow("started, written, leaves")
        << QStringList{"connect", "send 0", "send 2", "send 1;{file}", "exit"} << QList<int>{0, 1, 2, 4};
}

// A recorder that ends before it reports the start has failed (3), once, as soon as it has
// ended; one that reported the start or its failure gets no second word.
void TestITcpServer::endsBeforeStart()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, codes);
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario(steps);
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    server->startRecordVideo(fake.folder() + "/b.mp4", QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning(), kWaitMs);
    // The link's end may come in after the process's.
    QTRY_VERIFY_WITH_TIMEOUT(codesOf(messages).contains(RecorderDisconnected), kWaitMs);
    QList<int> seen = codesOf(messages);
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, codes);
}

void TestITcpServer::endReasons_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");
    QTest::newRow("failed, reason on the link")
        << QStringList{"connect", "send 0", "send 3;cannot create the file: Not a directory", "exit"}
        << int(RecordingFailed) << "cannot create the file: Not a directory";
    QTest::newRow("lost, reason on the link")
        << QStringList{"connect", "send 0", "send 2", "send 5;writing failed: No space left on device", "exit"}
        << int(RecordingLost) << "writing failed: No space left on device";
    QTest::newRow("no link, last stderr line")
        << QStringList{"stderr first", "stderr no control link on port 9", "exit"} << int(RecordingFailed)
        << "no control link on port 9";
    QTest::newRow("started, stderr line")
        << QStringList{"connect", "send 0", "send 2", "stderr recording not written: File too large", "exit"}
        << int(RecordingLost) << "recording not written: File too large";
    QTest::newRow("killed before start") << QStringList{"connect", "send 0", "crash"} << int(RecordingFailed)
                                         << "The recorder ended unexpectedly.";
    QTest::newRow("killed while recording") << QStringList{"connect", "send 0", "send 2", "crash"}
                                            << int(RecordingLost) << "The recorder ended unexpectedly.";
    QTest::newRow("killed, stderr line")
        << QStringList{"connect", "send 0", "send 2", "stderr capture failed", "crash"} << int(RecordingLost)
        << "The recorder ended unexpectedly (capture failed).";
    QTest::newRow("silent while recording") << QStringList{"connect", "send 0", "send 2", "exit"}
                                            << int(RecordingLost)
                                            << "The recorder ended with exit code 0 and gave no reason.";
}

// Every recorder that ends without its file says why, once: over the link, else its last line
// on stderr, else how it ended.
void TestITcpServer::endReasons()
{
    QFETCH(QStringList, steps);
    QFETCH(int, code);
    QFETCH(QString, reason);
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario(steps);
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    server->startRecordVideo(fake.folder() + "/e.mp4", QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(codesOf(messages).contains(code), kWaitMs);
    QStringList reasons;
    for (const QList<QVariant>& call : qAsConst(messages)) {
        const int seen = call.at(0).toInt();
        if (seen == RecordingFailed || seen == RecordingLost || seen == RecordingWritten)
            reasons << QString::number(seen) + ":" + call.at(1).toString();
    }
    QCOMPARE(reasons, QStringList{QString::number(code) + ":" + reason});
}

// The link and stderr are UTF-8 whatever the locale's encoding: a path in Chinese and a reason
// in Turkish.
void TestITcpServer::utf8UnderOtherLocale()
{
    QTextCodec* const before = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const auto restore = qScopeGuard([before] { QTextCodec::setCodecForLocale(before); });
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    const QString path = fake.folder() + QString::fromUtf8("/录屏 ğışİ.mp4");
    const QString reason = QString::fromUtf8("dosya yazılamadı: Aygıtta yer kalmadı");
    fake.setScenario({"connect", "send 0", "send 2", "send 1;" + path, "exit"});
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    server->startRecordVideo(path, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning() && codesOf(messages).contains(4), kWaitMs);
    QCOMPARE(codesOf(messages), (QList<int>{0, 2, 1, 4}));
    QCOMPARE(messages.at(2).at(1).toString(), path);

    fake.setScenario({"connect", "send 0", "send 2", "send 5;" + reason, "exit"});
    messages.clear();
    server->startRecordVideo(path, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning() && codesOf(messages).contains(5), kWaitMs);
    QCOMPARE(messages.at(codesOf(messages).indexOf(5)).at(1).toString(), reason);

    // Its stderr, the reason when the link says none, is UTF-8 as well.
    fake.setScenario({"connect", "send 0", "send 2", "stderr " + reason, "exit"});
    messages.clear();
    server->startRecordVideo(path, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning() && codesOf(messages).contains(5), kWaitMs);
    QCOMPARE(messages.at(codesOf(messages).indexOf(5)).at(1).toString(), reason);
}

void TestITcpServer::unfinishedFileRemoved_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("released");
    // The unfinished file plays: it stays for the program's next start.
    QTest::addColumn<bool>("left");
    QTest::newRow("dies while recording") << QStringList{"connect", "send 0", "send 2", "part", "crash"} << false
                                          << false;
    QTest::newRow("dies before the start") << QStringList{"connect", "send 0", "part", "exit"} << false << false;
    QTest::newRow("ended by the server") << QStringList{"connect", "send 0", "part", "stubborn"} << true << false;
    QTest::newRow("ended by the server, its file plays")
        << QStringList{"connect", "send 0", "send 2", "partfrom {source}", "stubborn"} << true << true;
}

// What a recorder left under its hidden temporary name with no picture in it is gone once it
// has ended; one that plays, left by a recorder the server ended itself, stays for the next
// start to recover (the server tells nothing then); a temporary file of another process stays.
void TestITcpServer::unfinishedFileRemoved()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, released);
    QFETCH(bool, left);
    QTemporaryDir dir;
    const QString source = unfinishedRecording(dir);
    QVERIFY(!source.isEmpty());
    steps.replaceInStrings("{source}", source);
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario(steps);
    const QString file = fake.folder() + "/u.mp4";
    const QString other = KinoscribeTempFile::tempPath(file, QCoreApplication::applicationPid());
    QVERIFY(QFile(other).open(QIODevice::WriteOnly));
    auto server = makeServer(fake);
    server->startRecordVideo(file, QRect(0, 0, 8, 8));
    // Noted once the file is written.
    QTRY_VERIFY_WITH_TIMEOUT(fake.events().contains("part"), kWaitMs);
    if (released)
        server->releaseRecordProcess();
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning(), kWaitMs);
    const QString otherName = QFileInfo(other).fileName();
    const auto parts = [&fake] { return QDir(fake.folder()).entryList({".u.mp4.*.part"}, QDir::Files | QDir::Hidden); };
    QTRY_COMPARE_WITH_TIMEOUT(parts().size(), left ? 2 : 1, kWaitMs);
    QVERIFY(parts().contains(otherName));
    QVERIFY(!QFile::exists(file));
    if (left) {
        const QStringList own = parts().filter(QRegularExpression("^(?!" + QRegularExpression::escape(otherName) + "$)"));
        QCOMPARE(own.size(), 1);
        QCOMPARE(playVideo(fake.folder() + "/" + own.first()).frames, 40);
    }
}

void TestITcpServer::keptRecordings_data()
{
    QTest::addColumn<QStringList>("steps");
    // The file told as kept (in the fake's folder); empty: none.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<qint64>("keptMs");
    QTest::addColumn<QString>("reason");
    // Codes of recordMessage, in order of their numbers.
    QTest::addColumn<QList<int>>("codes");
    const QString disk = "writing failed: No space left on device";
    QTest::newRow("told by the recorder")
        << QStringList{"connect", "send 0", "send 2", "send 6;3200;" + disk + ";{file}", "exit"} << "k.mp4"
        << qint64(3200) << disk << QList<int>{0, 2, 4};
    QTest::newRow("a file not asked for")
        << QStringList{"connect", "send 0", "send 2", "send 6;100;" + disk + ";/etc/passwd", "exit"} << QString()
        << qint64(0) << QString() << QList<int>{0, 2, 4, 5};
    // Killed: what its file holds whole is the recording, 40 pictures at 20 fps.
    QTest::newRow("killed while recording")
        << QStringList{"connect", "send 0", "send 2", "partfrom {source}", "crash"} << "k.mp4" << qint64(2000)
        << "The recorder ended unexpectedly." << QList<int>{0, 2, 4};
    QTest::newRow("killed before it told the start")
        << QStringList{"connect", "send 0", "partfrom {source}", "crash"} << "k.mp4" << qint64(2000)
        << "The recorder ended unexpectedly." << QList<int>{0, 4};
    QTest::newRow("killed, nothing plays") << QStringList{"connect", "send 0", "send 2", "part", "crash"} << QString()
                                           << qint64(0) << QString() << QList<int>{0, 2, 4, 5};
}

// A recording kept in part is told once, with its file, length and reason: by the recorder, or
// by the server when the recorder ended and what it left plays (cut back and named). A file not
// asked for is not told; what holds no picture is lost (5).
void TestITcpServer::keptRecordings()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, kept);
    QFETCH(qint64, keptMs);
    QFETCH(QString, reason);
    QFETCH(QList<int>, codes);
    QTemporaryDir dir;
    const QString source = unfinishedRecording(dir);
    QVERIFY(!source.isEmpty());
    steps.replaceInStrings("{source}", source);
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario(steps);
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    QSignalSpy keptSpy(server.get(), &ITcpServer::recordKept);
    const QString file = fake.folder() + "/k.mp4";
    server->startRecordVideo(file, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning() && codesOf(messages).contains(RecorderDisconnected), kWaitMs);
    QList<int> seen = codesOf(messages);
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, codes);
    QCOMPARE(keptSpy.size(), kept.isEmpty() ? 0 : 1);
    QCOMPARE(QDir(fake.folder()).entryList({".k.mp4.*"}, QDir::Files | QDir::Hidden), QStringList());
    if (kept.isEmpty())
        return;
    QCOMPARE(keptSpy.at(0).at(0).toString(), fake.folder() + "/" + kept);
    QCOMPARE(keptSpy.at(0).at(1).toLongLong(), keptMs);
    QCOMPARE(keptSpy.at(0).at(2).toString(), reason);
    if (steps.join(' ').contains("partfrom")) {
        const VideoPlay play = playVideo(file);
        QVERIFY2(play.ok, qPrintable(play.messages));
        QCOMPARE(play.frames, 40);
    }
}

// A video folder whose path holds the link's separator: the file written and the file kept are
// both told with their whole path.
void TestITcpServer::numberedNameAnnounced_data()
{
    QTest::addColumn<QString>("announced"); // in the folder of the file asked for
    QTest::addColumn<QString>("code");      // "1" written, "6" kept in part
    QTest::addColumn<bool>("taken");
    QTest::newRow("written as _1") << "r_1.mp4" << "1" << true;
    QTest::newRow("kept as _12") << "r_12.mp4" << "6" << true;
    QTest::newRow("as asked") << "r.mp4" << "1" << true;
    QTest::newRow("_0") << "r_0.mp4" << "1" << false;
    QTest::newRow("_01") << "r_01.mp4" << "1" << false;
    QTest::newRow("other extension") << "r_1.avi" << "1" << false;
    QTest::newRow("other stem") << "rr_1.mp4" << "1" << false;
    QTest::newRow("no number") << "r_.mp4" << "1" << false;
    QTest::newRow("other folder") << "../r_1.mp4" << "1" << false;
}

// The recorder gives a finished file the next free "_N" name when the one asked for was taken
// meanwhile, and announces that name: it is taken as the recording's; any other name is not.
void TestITcpServer::numberedNameAnnounced()
{
    QFETCH(QString, announced);
    QFETCH(QString, code);
    QFETCH(bool, taken);
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    QVERIFY(QDir(fake.folder()).mkpath("v"));
    const QString file = fake.folder() + "/v/r.mp4";
    const QString told = QDir::cleanPath(fake.folder() + "/v/" + announced);
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    QSignalSpy keptSpy(server.get(), &ITcpServer::recordKept);
    const QString outcome =
        code == "1" ? "send 1;" + told : "send 6;2500;writing failed: No space left on device;" + told;
    fake.setScenario({"connect", "send 0", "send 2", outcome, "exit"});
    server->startRecordVideo(file, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning() && codesOf(messages).contains(RecorderDisconnected), kWaitMs);
    QString announcedFile;
    for (const QList<QVariant>& message : qAsConst(messages))
        if (message.at(0).toInt() == RecordingWritten)
            announcedFile = message.at(1).toString();
    if (!keptSpy.isEmpty())
        announcedFile = keptSpy.at(0).at(0).toString();
    QCOMPARE(announcedFile, taken ? told : QString());
}

void TestITcpServer::pathWithSeparator()
{
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    QVERIFY(QDir(fake.folder()).mkpath("a;b"));
    const QString file = fake.folder() + "/a;b/s;1.mp4";
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    QSignalSpy keptSpy(server.get(), &ITcpServer::recordKept);
    fake.setScenario({"connect", "send 0", "send 2", "send 1;{file}", "exit"});
    server->startRecordVideo(file, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning() && codesOf(messages).contains(RecorderDisconnected), kWaitMs);
    QCOMPARE(codesOf(messages), (QList<int>{0, 2, 1, 4}));
    QCOMPARE(messages.at(2).at(1).toString(), file);

    messages.clear();
    fake.setScenario({"connect", "send 0", "send 2", "send 6;1500;writing failed: File too large;{file}", "exit"});
    server->startRecordVideo(file, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(!server->isRecorderRunning() && codesOf(messages).contains(RecorderDisconnected), kWaitMs);
    QCOMPARE(codesOf(messages), (QList<int>{0, 2, 4}));
    QCOMPARE(keptSpy.size(), 1);
    QCOMPARE(keptSpy.at(0).at(0).toString(), file);
    QCOMPARE(keptSpy.at(0).at(1).toLongLong(), qint64(1500));
    QCOMPARE(keptSpy.at(0).at(2).toString(), QString("writing failed: File too large"));
}

void TestITcpServer::endsOnlyOwnRecorder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("graceMs");
    QTest::addColumn<QString>("lastEvent");
    QTest::newRow("leaves on stop") << QStringList{"connect", "send 0", "await 12", "send 1;{file}", "exit"} << 20000
                                    << "exit";
    QTest::newRow("hangs: terminated") << QStringList{"connect", "send 0", "hang"} << 0 << "terminated";
    QTest::newRow("ignores terminate: killed") << QStringList{"connect", "send 0", "stubborn"} << 0
                                               << "ignored terminate";
}

void TestITcpServer::endsOnlyOwnRecorder()
{
    QFETCH(QStringList, steps);
    QFETCH(int, graceMs);
    QFETCH(QString, lastEvent);
    // A recorder of the same name that this server did not start stays.
    FakeRecorder stranger;
    QVERIFY(stranger.isValid());
    stranger.setScenario({"hang"});
    QProcess other;
    other.start(stranger.program(), {"other"});
    QVERIFY(other.waitForStarted(kWaitMs));

    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario(steps);
    auto server = makeServer(fake);
    QSignalSpy messages(server.get(), &ITcpServer::recordMessage);
    const QString file = fake.folder() + "/e.mp4";
    server->startRecordVideo(file, QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(server->isConnected(), kWaitMs);
    server->stopRecordVideo();
    server->endRecordProcess(graceMs);
    QVERIFY(!server->isRecorderRunning());
    QTRY_VERIFY_WITH_TIMEOUT(fake.events().contains(lastEvent), kWaitMs);
    if (lastEvent == "exit") {
        // The grace time lasted until the recorder had reported its file and left.
        QCOMPARE(codesOf(messages).mid(0, 2), QList<int>({0, 1}));
        QCOMPARE(messages.at(1).at(1).toString(), file);
    }
    QCOMPARE(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished(kWaitMs);
}

QTEST_GUILESS_MAIN(TestITcpServer)
#include "tst_itcpserver.moc"

// The recorder starts two nice steps below the program, so its encoding waits for a free core
// rather than the camera's reads for one.
void TestITcpServer::recorderRunsBelowTheProgram()
{
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    const QString program = fake.folder() + "/NiceRecorder";
    const QString noted = fake.folder() + "/nice.txt";
    {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Field 19 of the process's stat line is its nice value.
        file.write(QStringLiteral("#!/bin/sh\ncut -d' ' -f19 /proc/$$/stat > '%1.part' && mv '%1.part' '%1'\n")
                       .arg(noted)
                       .toUtf8());
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    auto server = makeServer(fake);
    server->setProgramPath(program);
    server->startRecordVideo(fake.folder() + "/video.mp4", QRect(0, 0, 8, 8));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(noted), kWaitMs);
    QFile file(noted);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const int own = getpriority(PRIO_PROCESS, 0);
    QCOMPARE(file.readAll().trimmed().toInt(), std::min(19, own + 2));
}
