// Percent of a camera property's range and its value in the camera's units, both ways.
#include <QtTest>

#include "customui/camerapercent.h"

class TestCameraPercent : public QObject
{
    Q_OBJECT

private slots:
    void valueOfPercent_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("value");
        QTest::newRow("0-255 at 50: 127.5 truncated") << 0 << 255 << 50 << 127;
        // 128 * 30 / 100 is 38.4, and -64 + 38.4 is -25.6. The sum is truncated, not the offset:
        // cutting 38.4 to 38 first would give -26.
        QTest::newRow("-64..64 at 30: -25.6 toward zero") << -64 << 64 << 30 << -25;
        QTest::newRow("-64..64 at 0") << -64 << 64 << 0 << -64;
        QTest::newRow("-64..64 at 100") << -64 << 64 << 100 << 64;
        QTest::newRow("0-1023 at 50: 511.5") << 0 << 1023 << 50 << 511;
        QTest::newRow("empty range gives the minimum") << 7 << 7 << 40 << 7;
        QTest::newRow("3-2047 at 12") << 3 << 2047 << 12 << 248;
        // The width, 4000000000, does not fit a 32-bit int, so the sum needs a wider type: 75
        // percent is 3000000000, less 2000000000.
        QTest::newRow("wide range without overflow") << -2000000000 << 2000000000 << 75 << 1000000000;
    }

    void valueOfPercent()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, percent);
        QFETCH(int, value);
        QCOMPARE(cameraValueOfPercent(minimum, maximum, percent), value);
    }

    void percentOfValue_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::newRow("0-255 at 128: 50.19") << 0 << 255 << 128 << 50;
        // Truncated, not rounded to the nearest, which would give 50.
        QTest::newRow("0-255 at 127: 49.8") << 0 << 255 << 127 << 49;
        QTest::newRow("-64..64 at 0") << -64 << 64 << 0 << 50;
        // -25 lies 39 above the minimum, and 39 * 100 / 128 is 30.47. This undoes the 30 percent
        // row of valueOfPercent_data.
        QTest::newRow("-64..64 at -25") << -64 << 64 << -25 << 30;
        // The width is the divisor here, so a zero width needs its own answer.
        QTest::newRow("empty range shows 0") << 5 << 5 << 5 << 0;
        // A caller that needs 0 to 100 has to limit the result itself.
        QTest::newRow("below the range: not clamped here") << 0 << 100 << -10 << -10;
        QTest::newRow("above the range") << 0 << 100 << 150 << 150;
    }

    void percentOfValue()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, percent);
        QCOMPARE(percentOfCameraValue(minimum, maximum, value), percent);
    }

    // The start road places a slider at the percent of the camera's value without sending, as
    // a percent sent back may lose a unit: 128 on 0-255 shows 50, which maps to 127.
    void roundTripLosesUnits()
    {
        QCOMPARE(cameraValueOfPercent(0, 255, percentOfCameraValue(0, 255, 128)), 127);
        // 127 shows 49, and 49 percent of 255 is 124.95, so three units go in one round trip.
        QCOMPARE(cameraValueOfPercent(0, 255, percentOfCameraValue(0, 255, 127)), 124);
    }
};

// Runs without a GUI application, which is enough because no widget is made here.
QTEST_GUILESS_MAIN(TestCameraPercent)
#include "tst_camerapercent.moc"
