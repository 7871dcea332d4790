// How the network camera stream worker recovers: pictures held back after lost packets until
// the next key frame, real packet loss on the wire, and the stream lost and reopened.

#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <memory>

#include "service/iconfigureservice.h"
#include "platform/rtsplossflags.h"
#include "service/lograte.h"
#include "wifirtsptestsupport.h"

namespace {

const QString kHoldLine = QStringLiteral("ffmpeg源码 <====> 丢包或者编码失败 不显示图片");
const QString kResumeLine = QStringLiteral("ffmpeg源码 <====> 丢包或者编码失败 到达下一个I帧 开始显示图片");

using FlagSetter = void (*)(int);

} // namespace

Q_DECLARE_METATYPE(FlagSetter)

class TestIWifiRtspThreadRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void raisedFlagHoldsPicturesUntilKeyFrame_data();
    void raisedFlagHoldsPicturesUntilKeyFrame();
    void packetLossOnTheWire();
    void flushRequestServedAtKeyFrame();
    void cameraGoneEndsWithError();
    void cameraBackResumesPictures();
};

void TestIWifiRtspThreadRecovery::initTestCase()
{
    TestLog::install(true);
    QVERIFY2(QFileInfo::exists(CameraSim::program()), qPrintable(CameraSim::program()));
}

void TestIWifiRtspThreadRecovery::init()
{
    TestLog::clear();
    // The hold and resume lines are rate-limited: a short window lets every one of these few
    // through, so that they can be counted.
    LogRate::reset(100);
    av_set_rtsp_udp_packetloss_state(0);
    av_set_rtsp_udp_decode_state(0);
}

void TestIWifiRtspThreadRecovery::cleanup()
{
    LogRate::reset();
    g_rtspUrl.clear();
}

void TestIWifiRtspThreadRecovery::raisedFlagHoldsPicturesUntilKeyFrame_data()
{
    QTest::addColumn<FlagSetter>("raise");
    QTest::newRow("loss flag") << FlagSetter(&av_set_rtsp_udp_packetloss_state);
    QTest::newRow("decode flag") << FlagSetter(&av_set_rtsp_udp_decode_state);
}

void TestIWifiRtspThreadRecovery::raisedFlagHoldsPicturesUntilKeyFrame()
{
    QFETCH(FlagSetter, raise);
    // A key frame every 2 s at 25 frames a second.
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-key-interval", "50", "--stream-fps", "25"}), qPrintable(sim.output()));
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    // The stream's start is slow on a busy machine (a new simulator, the decoder's first key frame).
    QVERIFY2(recorder.waitForFrames(5, 60000), qPrintable(recorder.report()));

    // The first raise ends at a key frame; raising again right then, as the worker tells of
    // that key frame, holds for a whole interval.
    struct Again
    {
        std::atomic<bool> armed{true};
        std::atomic<quint32> raisedAt{0};
    };
    const auto again = std::make_shared<Again>();
    TestLog::setWatcher([again, raise](const QString& line) {
        if (line.contains(kResumeLine) && again->armed.exchange(false)) {
            raise(1);
            again->raisedAt = FrameStamp::nowMs();
        }
    });
    const auto unwatch = qScopeGuard([] { TestLog::setWatcher({}); });
    raise(1);
    // A key frame comes every 2 s; a busy machine may be behind the camera.
    QTRY_VERIFY_WITH_TIMEOUT(TestLog::count(kResumeLine) >= 2, 30000);
    const int firstResume = TestLog::indexOf(kResumeLine);
    const int secondResume = TestLog::indexOf(kResumeLine, firstResume + 1);
    const quint32 raisedAt = again->raisedAt;
    const int shownBefore = recorder.frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.size() >= shownBefore + 10, 30000);

    // Nothing drawn in the held interval was shown (a frame or two may have been on its way).
    int heldShown = 0;
    for (const ReceivedFrame& frame : qAsConst(recorder.frames)) {
        const qint64 since = FrameStamp::ageMs(raisedAt, frame.stamp);
        if (since > 120 && since < 1500)
            ++heldShown;
        QVERIFY(frame.stampValid);
    }
    QCOMPARE(heldShown, 0);
    int holds = 0;
    const QStringList lines = TestLog::lines();
    for (int i = firstResume + 1; i < secondResume; ++i)
        holds += lines[i] == kHoldLine ? 1 : 0;
    QVERIFY2(holds >= 10, qPrintable(QString("%1 packets held").arg(holds)));
    QVERIFY(lines[secondResume + 1].startsWith(QStringLiteral("I frame avformat_flush cache.")));
    QCOMPARE(av_get_rtsp_udp_packetloss_state(), 0);
    QCOMPARE(av_get_rtsp_udp_decode_state(), 0);
    QCOMPARE(recorder.errors, QVector<int>{0});
}

void TestIWifiRtspThreadRecovery::packetLossOnTheWire()
{
    // The camera drops 3 % of its RTP packets; a key frame every 15 frames.
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-loss", "3", "--stream-key-interval", "15"}), qPrintable(sim.output()));
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();

    QTRY_VERIFY_WITH_TIMEOUT(TestLog::count(kResumeLine) >= 3 && recorder.frames.size() >= 30, 20000);
    bool missedReported = false;
    for (const QString& line : TestLog::lines())
        missedReported = missedReported || (line.startsWith("ffmpeg: ") && line.contains("RTP: missed"));
    QVERIFY(missedReported);
    QVERIFY(TestLog::contains(kHoldLine));

    // Every picture shown is whole, and they never run backwards.
    for (int i = 0; i < recorder.frames.size(); ++i) {
        QVERIFY2(recorder.frames[i].stampValid, qPrintable(QString("frame %1 is damaged").arg(i)));
        if (i > 0)
            QVERIFY(FrameStamp::ageMs(recorder.frames[i - 1].stamp, recorder.frames[i].stamp) > 0);
    }
    QCOMPARE(recorder.errors, QVector<int>{0});
}

void TestIWifiRtspThreadRecovery::flushRequestServedAtKeyFrame()
{
    const QString flushLine = QStringLiteral("I frame avformat_flush cache.");
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-key-interval", "25"}), qPrintable(sim.output()));
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));
    QCOMPARE(TestLog::count(flushLine), 0);

    // What the 240 s timer does: one flush, at the next key frame, and the stream goes on.
    thread->slTimeOut();
    QTRY_COMPARE_WITH_TIMEOUT(TestLog::count(flushLine), 1, 30000);
    // Past the next key frame (pictures shown after the flush, more than a key interval of
    // them: a slow window skips some, never adds): the request was served once.
    const int shown = recorder.frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.size() >= shown + 25 + 5, 60000);
    QCOMPARE(TestLog::count(flushLine), 1);
    for (const ReceivedFrame& frame : qAsConst(recorder.frames))
        QVERIFY(frame.stampValid);
}

void TestIWifiRtspThreadRecovery::cameraGoneEndsWithError()
{
    CameraSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.output()));
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    const auto seen = [&] {
        QStringList reports;
        for (int code : qAsConst(recorder.errors))
            reports << QString::number(code);
        return QString("frames %1, reports [%2]").arg(recorder.frames.size()).arg(reports.join(','));
    };
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));
    QTRY_VERIFY2_WITH_TIMEOUT(recorder.errors == QVector<int>{0}, qPrintable(seen()), 30000);

    QElapsedTimer clock;
    clock.start();
    sim.stop();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.errors, (QVector<int>{0, 1}), 30000);
    QVERIFY2(clock.elapsed() >= 5000, "reopened before 5 s of failed reads");

    const int firstFailure = TestLog::indexOf(QStringLiteral("av_read_frame: "));
    const int reopenFailed = TestLog::indexOf(QStringLiteral("reopen rtsp error,exit application"));
    QVERIFY(firstFailure >= 0);
    QVERIFY(reopenFailed > firstFailure);
    QVERIFY(TestLog::indexOf(QStringLiteral("can't open the rtsp url."), firstFailure) < reopenFailed);
    QVERIFY(TestLog::contains(QStringLiteral("exit rtsp stream")));
    // Failed reads are paced, not spun: a few lines a second, not thousands.
    const int failures = TestLog::count(QStringLiteral("av_read_frame: "));
    QVERIFY2(failures <= 40, qPrintable(QString("%1 failed reads logged").arg(failures)));
}

void TestIWifiRtspThreadRecovery::cameraBackResumesPictures()
{
    CameraSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.output()));
    const quint16 port = sim.rtspPort();
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));

    sim.stop();
    QTRY_VERIFY_WITH_TIMEOUT(TestLog::contains(QStringLiteral("av_read_frame: ")), 30000);
    QVERIFY2(sim.start({}, port), qPrintable(sim.output()));
    const int before = recorder.frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(TestLog::contains(QStringLiteral("reopen rtsp ")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.size() >= before + 10, 60000); // a slow restart on a busy machine
    for (int i = before; i < recorder.frames.size(); ++i)
        QVERIFY(recorder.frames[i].stampValid);
    QVERIFY(!TestLog::contains(QStringLiteral("reopen rtsp error,exit application")));
    QVERIFY(!thread->isFinished());
    QCOMPARE(recorder.errors, QVector<int>{0});
}

QTEST_MAIN(TestIWifiRtspThreadRecovery)
#include "tst_iwifirtspthread_recovery.moc"
