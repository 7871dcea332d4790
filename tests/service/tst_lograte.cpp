// The rate limit of peer-caused log lines: the budget per kind and window, the count line, the
// excerpt of long messages.
#include "service/lograte.h"

#include <QtTest>

namespace {

QStringList g_lines;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_lines << message;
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
        LogRate::reset();
    }

    void budgetPerKind();
    void countLineAfterTheWindow();
    void excerpt_data();
    void excerpt();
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

QTEST_GUILESS_MAIN(TestLogRate)
#include "tst_lograte.moc"
