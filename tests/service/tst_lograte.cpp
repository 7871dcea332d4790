// The rate limit of peer-caused log lines: the budget per kind and window, the count line, the
// excerpt of long messages, the lines of a peer's values logged when they change.
#include "service/lograte.h"

#include "eventwait.h"

#include <QProcess>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

QStringList g_lines;
struct Place
{
    QString file;
    int line = 0;
    QString function;
};
QList<Place> g_places;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    g_lines << message;
    g_places << Place{QString::fromUtf8(context.file ? context.file : ""), context.line,
                      QString::fromUtf8(context.function ? context.function : "")};
}

void discard(QtMsgType, const QMessageLogContext&, const QString&) {}

// The child run of exitWhileLogging: a thread logs without a pause while exit() runs the static
// destructors.
int exitWhileLogging()
{
    qInstallMessageHandler(discard);
    static std::atomic<int> lines{0};
    // Runs after the static destructors of what the thread set up: the thread goes on logging
    // meanwhile, as a socket thread does while exit() ends a program.
    std::atexit([] {
        const int at = lines.load();
        while (lines.load() < at + 1000)
            std::this_thread::yield();
    });
    // Left running on purpose, as a socket thread is when exit() ends a program.
    static std::thread* logger = new std::thread([] {
        for (;;) {
            LogRate::log("flood", QStringLiteral("line"));
            lines.fetch_add(1);
        }
    });
    Q_UNUSED(logger);
    while (lines.load() < 1000)
        std::this_thread::yield();
    std::exit(0);
}

} // namespace

class TestLogRate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInstallMessageHandler(capture); }
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }
    void init()
    {
        g_lines.clear();
        g_places.clear();
        LogRate::reset();
    }

    void budgetPerKind();
    void countLineAfterTheWindow();
    void countLineWhenTheFloodStops_data();
    void countLineWhenTheFloodStops();
    void callerPlace();
    void exitWhileLogging();
    void excerpt_data();
    void excerpt();
    void changesOnly();
};

// Each kind has its own budget; the lines beyond it are left out.
void TestLogRate::budgetPerKind()
{
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(LogRate::log("a", QStringLiteral("a %1").arg(i)), i < LogRate::kLinesPerWindow);
        LogRate::log("b", QStringLiteral("b %1").arg(i));
    }
    QCOMPARE(g_lines.filter(QRegularExpression("^a \\d+$")).size(), LogRate::kLinesPerWindow);
    QCOMPARE(g_lines.filter(QRegularExpression("^b \\d+$")).size(), LogRate::kLinesPerWindow);
    QCOMPARE(g_lines.size(), 2 * LogRate::kLinesPerWindow);
}

// The first line of a later window comes after one line with the count of those left out.
void TestLogRate::countLineAfterTheWindow()
{
    LogRate::reset(200);
    for (int i = 0; i < 30; ++i)
        LogRate::log("peer", QStringLiteral("line %1").arg(i));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() > 250; }, 5000));
    QVERIFY(LogRate::log("peer", QStringLiteral("later")));
    QCOMPARE(g_lines.mid(LogRate::kLinesPerWindow),
             (QStringList{QStringLiteral("peer: %1 similar lines left out").arg(30 - LogRate::kLinesPerWindow),
                          QStringLiteral("later")}));
    // Nothing left out in that window: no count line in the next.
    QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() > 500; }, 5000));
    QVERIFY(LogRate::log("peer", QStringLiteral("again")));
    QCOMPARE(g_lines.last(), QStringLiteral("again"));
    QCOMPARE(g_lines.size(), LogRate::kLinesPerWindow + 3);
}

// A flood that stops leaves its count line once its window is over: written by the check at
// the window's end, or first by a later line of any kind.
void TestLogRate::countLineWhenTheFloodStops_data()
{
    QTest::addColumn<bool>("laterLine");
    QTest::newRow("no later line") << false;
    QTest::newRow("a later line of another kind") << true;
}

void TestLogRate::countLineWhenTheFloodStops()
{
    QFETCH(bool, laterLine);
    LogRate::reset(300);
    QElapsedTimer clock; // from before the window's start
    clock.start();
    for (int i = 0; i < 40; ++i)
        LogRate::log("flood", QStringLiteral("line %1").arg(i));
    QElapsedTimer sinceFlood; // from after it
    sinceFlood.start();
    const QString count = QStringLiteral("flood: %1 similar lines left out").arg(40 - LogRate::kLinesPerWindow);
    if (laterLine) {
        // No events run meanwhile: once the window is over, the later line itself writes the
        // count first. Only the clock tells the window's end here.
        while (sinceFlood.elapsed() < 300 + 50)
            QThread::msleep(10);
        QVERIFY(LogRate::log("other", QStringLiteral("other line")));
        QCOMPARE(g_lines.mid(LogRate::kLinesPerWindow), (QStringList{count, QStringLiteral("other line")}));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(g_lines.contains(count), 10000);
        QVERIFY(clock.elapsed() >= 300);
    }
    // Written once, whatever comes later: over the next two windows, and with a later line.
    QVERIFY(EventWait::nothingWithin(
        2 * 300, [&] { return g_lines.filter(QStringLiteral("similar lines left out")).size() != 1; }));
    LogRate::log("other", QStringLiteral("other line"));
    QCOMPARE(g_lines.count(count), 1);
    QCOMPARE(g_lines.filter(QStringLiteral("similar lines left out")).size(), 1);
}

// The log line names the place of the call, not the rate limit's own, the count line too.
void TestLogRate::callerPlace()
{
    LogRate::reset(200);
    for (int i = 0; i <= LogRate::kLinesPerWindow; ++i)
        LOG_RATE("place", QStringLiteral("placed"));
    const int line = __LINE__ - 1;
    QCOMPARE(g_lines.first(), QStringLiteral("placed"));
    QVERIFY2(g_places.first().file.endsWith(QStringLiteral("tst_lograte.cpp")), qPrintable(g_places.first().file));
    QCOMPARE(g_places.first().line, line);
    QVERIFY2(g_places.first().function.contains(QStringLiteral("callerPlace")), qPrintable(g_places.first().function));

    QTRY_VERIFY_WITH_TIMEOUT(g_lines.last() == QStringLiteral("place: 1 similar lines left out"), 10000);
    QCOMPARE(g_places.last().line, line);
}

// A thread that still logs while exit() runs (a peer's flood keeps a socket thread logging)
// finds the rate limit's state in place: the program ends with its own exit code.
void TestLogRate::exitWhileLogging()
{
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--exit-while-logging")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
}

void TestLogRate::excerpt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("short") << QByteArray::fromHex("12340b00") << QStringLiteral("12340b00");
    QTest::newRow("64 bytes whole") << QByteArray(64, '\x01') << QString(128, '0').replace(QStringLiteral("00"), QStringLiteral("01"));
    QTest::newRow("65 bytes cut") << QByteArray(65, '\x01')
                                  << QString(128, '0').replace(QStringLiteral("00"), QStringLiteral("01")) + "... (65 bytes)";
    QTest::newRow("64 KB cut") << QByteArray(65536, '\xff') << QString(128, 'f') + "... (65536 bytes)";
}

void TestLogRate::excerpt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(LogRate::excerpt(bytes), expected);
}

// A peer's values: a repeated line is not written again; the first line of each key is written
// whatever the budget; the changes of all keys share one budget, so alternating values stop at
// it; a change left out is no line written (the value before it stays the one to differ from).
void TestLogRate::changesOnly()
{
    LogRate::ChangeLog changes("peer values");
    QVERIFY(LOG_CHANGE(changes, "lamp", QStringLiteral("lamp: 01")));
    QVERIFY(!LOG_CHANGE(changes, "lamp", QStringLiteral("lamp: 01")));
    for (int i = 0; i < 100; ++i) {
        LOG_CHANGE(changes, "lamp", QStringLiteral("lamp: 0%1").arg(i % 2 ? 2 : 1));
        LOG_CHANGE(changes, "focus", QStringLiteral("focus: %1").arg(i % 2));
    }
    // The first focus line, then the budget's changes of both keys.
    QCOMPARE(g_lines.size(), 2 + LogRate::kLinesPerWindow);
    QCOMPARE(g_lines.at(1), QStringLiteral("focus: 0"));
    QVERIFY(LOG_CHANGE(changes, "picture", QStringLiteral("picture: 00")));
    const QString lastLamp = g_lines.filter(QStringLiteral("lamp: ")).last();
    QVERIFY(!LOG_CHANGE(changes, "lamp", lastLamp));
    // The same text under another key is a line of its own.
    QVERIFY(LOG_CHANGE(changes, "other lamp", lastLamp));
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--exit-while-logging") == 0)
        return exitWhileLogging();
    QCoreApplication app(argc, argv);
    TestLogRate test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lograte.moc"
