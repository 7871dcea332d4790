// The restart exit code a caller names in the environment: only a plain number from 1 to 125
// counts; anything else leaves the program to start itself again.
#include <QtTest>

#include "platform/restartrequest.h"

class TestRestartRequest : public QObject
{
    Q_OBJECT

private slots:
    void exitCode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("code");
        QTest::newRow("unset") << QString() << 0;
        QTest::newRow("75") << "75" << 75;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("125") << "125" << 125;
        QTest::newRow("leading zero") << "075" << 75;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("126, the shell's own") << "126" << 0;
        QTest::newRow("255") << "255" << 0;
        QTest::newRow("negative") << "-75" << 0;
        QTest::newRow("plus sign") << "+75" << 0;
        QTest::newRow("spaces") << " 75" << 0;
        QTest::newRow("hex") << "0x4b" << 0;
        QTest::newRow("fraction") << "7.5" << 0;
        QTest::newRow("text") << "restart" << 0;
        QTest::newRow("long") << "0000000075" << 0;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0667\u0665") << 0;
    }

    void exitCode()
    {
        QFETCH(QString, value);
        QFETCH(int, code);
        QCOMPARE(platform::restartExitCodeFrom(value), code);
    }

    // The variable of the environment, read when asked.
    void fromEnvironment()
    {
        qputenv(platform::kRestartExitCodeVariable, "75");
        QCOMPARE(platform::restartExitCode(), 75);
        qputenv(platform::kRestartExitCodeVariable, "x");
        QCOMPARE(platform::restartExitCode(), 0);
        qunsetenv(platform::kRestartExitCodeVariable);
        QCOMPARE(platform::restartExitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRestartRequest)
#include "tst_restartrequest.moc"
