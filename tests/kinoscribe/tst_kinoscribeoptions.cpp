// The recorder's command line, environment and region fitting, and its time stamps with pauses.
#include "kinoscribeoptions.h"
#include "recordclock.h"

#include <QTest>

#include <algorithm>

using namespace Kinoscribe;

// Checks three pieces of a recorder separately: turning arguments and environment values into
// Options, fitting a capture region to a 1920 x 1080 screen, and giving capture times numbered
// frame slots through RecordClock. The first two, and the clock's basic slot rule, run from tables
// of rows, each row a fresh call or a fresh clock. The pause tests instead drive one clock through
// a fixed sequence, since each result depends on the calls before it. Times are plain numbers
// handed to the clock, so no test waits or reads a real timer.
Q_DECLARE_METATYPE(Kinoscribe::Region)

namespace {

Region region(int x, int y, int width, int height)
{
    Region r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    return r;
}

// Converts each item to UTF-8 and keeps the order, which matters because the parser tells
// arguments apart by position.
std::vector<std::string> strings(const QStringList& list)
{
    std::vector<std::string> result;
    for (const QString& item : list)
        result.push_back(item.toStdString());
    return result;
}

// Integer division, so this is the exact period only when kFrameRate divides a million. The tables
// count on that: at 30 fps it would give 33333, while slot 1 is due at 33334.
constexpr int64_t kPeriodUs = 1000000 / kFrameRate;

} // namespace

// Qt Test pairs a slot with its table by name: parse() runs once for each row of parse_data(). A
// renamed slot needs its _data partner renamed too. The last two slots have no table and run once.
class TestKinoscribeOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void port_data();
    void port();
    void fitRegion_data();
    void fitRegion();
    void clockSlots_data();
    void clockSlots();
    void clockLeavesOutPauses();
    void clockPauseBeforeFirstFrame();
};

void TestKinoscribeOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("container");
    // Region can be a column type, and be fetched again in parse(), because it is declared as a
    // metatype at the top.
    QTest::addColumn<Region>("expected");
    // A negative x or y is valid, as the region may start off the screen. The odd size has to come
    // through parsing unchanged; rounding to even numbers belongs to fitRegion.
    const Region r = region(10, -20, 301, 199);
    QTest::newRow("mp4") << QStringList {"/v/a.mp4", "10", "-20", "301", "199", "1"} << ":1" << true << "mp4" << r;
    QTest::newRow("mov") << QStringList {"/v/a.mov", "10", "-20", "301", "199", "0"} << ":1" << true << "mov" << r;
    QTest::newRow("flv") << QStringList {"/v/a.flv", "10", "-20", "301", "199", "0"} << ":1" << true << "flv" << r;
    // The suffix is matched without regard to case, and the container comes out in lower case.
    QTest::newRow("AVI") << QStringList {"/v/a.AVI", "10", "-20", "301", "199", "0"} << ":1" << true << "avi" << r;
    QTest::newRow("mkv") << QStringList {"/v/a.mkv", "10", "-20", "301", "199", "0"} << ":1" << false << "" << r;
    // The only dot is in the folder name, so the file has no suffix and no container may be taken
    // from "/v.mp4/a".
    QTest::newRow("dot in folder only") << QStringList {"/v.mp4/a", "10", "-20", "301", "199", "0"} << ":1" << false
                                        << "" << r;
    QTest::newRow("no display") << QStringList {"/v/a.mp4", "10", "-20", "301", "199", "1"} << "" << false << "mp4"
                                << r;
    QTest::newRow("zero width") << QStringList {"/v/a.mp4", "10", "-20", "0", "199", "1"} << ":1" << false << "mp4"
                                << region(10, -20, 0, 199);
    QTest::newRow("negative height") << QStringList {"/v/a.mp4", "10", "-20", "301", "-4", "1"} << ":1" << false
                                     << "mp4" << region(10, -20, 301, 0);
    QTest::newRow("trailing text") << QStringList {"/v/a.mp4", "10px", "-20", "301", "199", "1"} << ":1" << false
                                   << "mp4" << Region();
    // With a wrong number of arguments the container stays empty even though the path ends in
    // .mp4. The rows above with a bad number or no display still expect "mp4", so the container
    // must be set on those failures too.
    QTest::newRow("five arguments") << QStringList {"/v/a.mp4", "10", "-20", "301", "199"} << ":1" << false << ""
                                    << Region();
    QTest::newRow("seven arguments") << QStringList {"/v/a.mp4", "10", "-20", "301", "199", "1", "x"} << ":1"
                                     << false << "" << Region();
}

void TestKinoscribeOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(bool, valid);
    QFETCH(QString, container);
    QFETCH(Region, expected);
    // Kept in a named string because parseOptions gets a pointer into it, which has to stay valid
    // during the call.
    const std::string displayText = display.toStdString();
    // An empty display column is passed as a null pointer, as for a variable that is not set. The
    // null port text makes the default port the expected result in every row, rejected ones
    // included.
    const Options options = parseOptions(strings(arguments), display.isEmpty() ? nullptr : displayText.c_str(), nullptr);
    QCOMPARE(options.error.empty(), valid);
    QCOMPARE(QString::fromStdString(options.container), container);
    QCOMPARE(options.port, kDefaultPort);
    // After an error only the container and port are specified, so the expected region of a
    // rejected row is never compared.
    if (valid) {
        QCOMPARE(options.region, expected);
        QCOMPARE(QString::fromStdString(options.outputPath), arguments.first());
        QCOMPARE(QString::fromStdString(options.display), display);
    }
}

void TestKinoscribeOptions::port_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<int>("port");
    // A null QString stands for an unset variable and "" for one set to nothing; port() tells them
    // apart with isNull(). Both must give the default, written out as 308 here so that a change of
    // kDefaultPort shows up.
    QTest::newRow("unset") << QString() << 308;
    QTest::newRow("empty") << "" << 308;
    QTest::newRow("given") << "40123" << 40123;
    QTest::newRow("zero") << "0" << 0;
    // 65535 is the highest port number. Values that are not a usable port give 0 instead of
    // falling back to the default.
    QTest::newRow("too large") << "65536" << 0;
    QTest::newRow("not a number") << "port" << 0;
}

void TestKinoscribeOptions::port()
{
    QFETCH(QString, variable);
    QFETCH(int, port);
    const std::string text = variable.toStdString();
    // The other arguments are all valid, so an error could only come from the port text.
    const Options options = parseOptions(strings({"/v/a.mp4", "0", "0", "2", "2", "1"}), ":0",
                                         variable.isNull() ? nullptr : text.c_str());
    QCOMPARE(options.port, port);
    // A bad port must not stop the recording from being set up: the parse still succeeds, with
    // port 0.
    QVERIFY(options.error.empty());
}

void TestKinoscribeOptions::fitRegion_data()
{
    QTest::addColumn<Region>("asked");
    QTest::addColumn<Region>("fitted");
    QTest::newRow("inside, even") << region(100, 50, 320, 240) << region(100, 50, 320, 240);
    QTest::newRow("odd size rounded down") << region(100, 50, 321, 241) << region(100, 50, 320, 240);
    // Rounding 1 down to an even number would give 0, so 2 is the smallest size for a region that
    // is not empty.
    QTest::newRow("one pixel becomes two") << region(100, 50, 1, 1) << region(100, 50, 2, 2);
    // The size is made even first, then the region is moved back inside: 41 x 31 becomes 40 x 30,
    // and x = 1920 - 40 = 1880, y = 1080 - 30 = 1050.
    QTest::newRow("over right and bottom") << region(1900, 1070, 41, 31) << region(1880, 1050, 40, 30);
    // Moved, not cropped: cutting off the 7 columns left of the screen would leave 26 of 33, but
    // the width stays 32.
    QTest::newRow("before left and top") << region(-7, -5, 33, 25) << region(0, 0, 32, 24);
    QTest::newRow("larger than the screen") << region(-10, -10, 4000, 3000) << region(0, 0, 1920, 1080);
    QTest::newRow("whole screen") << region(0, 0, 1920, 1080) << region(0, 0, 1920, 1080);
    // One empty side empties both, so the height of 20 becomes 0 as well, while the position is
    // kept.
    QTest::newRow("no width") << region(10, 10, 0, 20) << region(10, 10, 0, 0);
}

void TestKinoscribeOptions::fitRegion()
{
    QFETCH(Region, asked);
    QFETCH(Region, fitted);
    // The qualifier is needed: inside the class the plain name finds this test slot, which hides
    // the function under test.
    QCOMPARE(Kinoscribe::fitRegion(asked, 1920, 1080), fitted);
}

void TestKinoscribeOptions::clockSlots_data()
{
    QTest::addColumn<int>("frameRate");
    // Capture times in microseconds after the first picture's, and the slot each one gets (-1:
    // dropped); after each, when the next slot is due (after the first picture's time).
    QTest::addColumn<QList<qint64>>("captures");
    QTest::addColumn<QList<qint64>>("taken");
    QTest::addColumn<QList<qint64>>("due");
    const qint64 p = kPeriodUs;
    QTest::newRow("on time") << kFrameRate << QList<qint64> {0, p, 2 * p, 3 * p} << QList<qint64> {0, 1, 2, 3}
                             << QList<qint64> {p, 2 * p, 3 * p, 4 * p};
    // A capture held up by a busy machine keeps its slot while it is less than a period late, and
    // the next one on time keeps its own.
    QTest::newRow("late by most of a period") << kFrameRate << QList<qint64> {0, p + p * 9 / 10, 2 * p + 1000, 3 * p}
                                              << QList<qint64> {0, 1, 2, 3} << QList<qint64> {p, 2 * p, 3 * p, 4 * p};
    // More than a period late: the slot of its own period, the slot passed stays without one.
    QTest::newRow("late by more than a period") << kFrameRate << QList<qint64> {0, p, 3 * p + 2 * p / 5, 4 * p}
                                                << QList<qint64> {0, 1, 3, 4} << QList<qint64> {p, 2 * p, 4 * p, 5 * p};
    // The capture at one and a half periods falls in period 1, whose slot is already taken, so it
    // is dropped and the due time stays at two periods.
    QTest::newRow("second picture in a period") << kFrameRate << QList<qint64> {0, p + 100, p + p / 2, 2 * p}
                                                << QList<qint64> {0, 1, -1, 2} << QList<qint64> {p, 2 * p, 2 * p, 3 * p};
    // One microsecond before the due time is still too early; a capture exactly at it gets the
    // slot.
    QTest::newRow("earlier than due") << kFrameRate << QList<qint64> {0, p / 2, p - 1, p} << QList<qint64> {0, -1, -1, 1}
                                      << QList<qint64> {p, p, p, 2 * p};
    // A period of 33333 1/3 us: each slot is due at its first whole microsecond, and a capture
    // then takes it.
    QTest::newRow("30 fps") << 30 << QList<qint64> {0, 33334, 66667, 100000} << QList<qint64> {0, 1, 2, 3}
                            << QList<qint64> {33334, 66667, 100000, 133334};
}

// Slots from the capture clock: a picture takes the slot of the period it was captured in, at most
// one picture a slot.
void TestKinoscribeOptions::clockSlots()
{
    QFETCH(int, frameRate);
    QFETCH(QList<qint64>, captures);
    QFETCH(QList<qint64>, taken);
    QFETCH(QList<qint64>, due);
    RecordClock clock(frameRate);
    // Before any picture there is no time base, so the first one is wanted at once.
    QCOMPARE(clock.nextDueUs(), RecordClock::kNow);
    // A start far from zero shows that slots count from the first capture and not from the clock's
    // own zero.
    const int64_t origin = 7000000;
    for (int i = 0; i < captures.size(); ++i) {
        // slotFor changes the clock, so it is called once per capture and before the due time is
        // read. The due time is checked after dropped captures too.
        QCOMPARE(clock.slotFor(origin + captures.at(i)), int64_t(taken.at(i)));
        QCOMPARE(clock.nextDueUs(), origin + due.at(i));
    }
    // The count is the highest slot plus one, so slots passed over are included: slots 0, 1, 3, 4
    // give 5, though only four pictures were taken.
    QCOMPARE(clock.slotsWritten(), int64_t(*std::max_element(taken.begin(), taken.end()) + 1));
}

// The output goes on right after the last slot before the pause, however long the pause was.
void TestKinoscribeOptions::clockLeavesOutPauses()
{
    RecordClock clock(kFrameRate);
    int64_t t = 1000;
    for (int i = 0; i < 10; ++i, t += kPeriodUs)
        QCOMPARE(clock.slotFor(t), int64_t(i));
    clock.pause();
    QVERIFY(clock.isPaused());
    // Time runs on for 60 periods while paused; each picture is refused and must use up no slot.
    for (int i = 0; i < 60; ++i, t += kPeriodUs)
        QCOMPARE(clock.slotFor(t), int64_t(-1));
    // Pausing while paused and resuming while running must do no harm.
    clock.pause();
    clock.resume();
    clock.resume();
    QVERIFY(!clock.isPaused());
    // The first picture after the pause is taken at once.
    QCOMPARE(clock.nextDueUs(), RecordClock::kNow);
    t += 17000; // resumed in the middle of a period
    // Numbering continues with 10 straight after 9, although more than 60 periods have passed
    // since.
    for (int i = 10; i < 20; ++i, t += kPeriodUs)
        QCOMPARE(clock.slotFor(t), int64_t(i));
    QCOMPARE(clock.slotsWritten(), int64_t(20));
}

void TestKinoscribeOptions::clockPauseBeforeFirstFrame()
{
    RecordClock clock(kFrameRate);
    clock.pause();
    // The refused picture must not become the time base. If it did, the one at five periods would
    // get slot 5 instead of 0.
    QCOMPARE(clock.slotFor(0), int64_t(-1));
    QCOMPARE(clock.slotsWritten(), int64_t(0));
    clock.resume();
    QCOMPARE(clock.slotFor(5 * kPeriodUs), int64_t(0));
    QCOMPARE(clock.slotFor(6 * kPeriodUs), int64_t(1));
}

QTEST_MAIN(TestKinoscribeOptions)
#include "tst_kinoscribeoptions.moc"
