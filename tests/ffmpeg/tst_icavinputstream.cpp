// The screen capture input on a real X display (the test's own Xvfb, 1920x1080, one window of
// one colour over the whole screen, no sound server): region rules, frame sizes and colours in
// both capture modes, frame rate and timestamps, pause, sound without a server, misuse.
#include "ffmpeg/icavinputstream.h"

#include "../wifirtsp/logcapture.h"
#include "eventwait.h"
#include "framereceiver.h"

#include <QCursor>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <utility>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace {

const QColor kWindowColour(200, 40, 90);

// The input with its crop-filter mode switched on (the program never does this).
class CroppingInput : public ICAVInputStream
{
public:
    CroppingInput() { m_bCropFilter = true; }
};

int clampByte(double v)
{
    return qBound(0, qRound(v), 255);
}

// The colour at the centre of a captured frame (packed BGR0 from the screen, or planar YUV 4:2:0).
QColor centreColour(const AVFrame* frame)
{
    const int x = frame->width / 2;
    const int y = frame->height / 2;
    if (frame->format == AV_PIX_FMT_YUV420P) {
        const double Y = frame->data[0][y * frame->linesize[0] + x] - 16.0;
        const double U = frame->data[1][(y / 2) * frame->linesize[1] + x / 2] - 128.0;
        const double V = frame->data[2][(y / 2) * frame->linesize[2] + x / 2] - 128.0;
        return QColor(clampByte(1.164 * Y + 1.596 * V), clampByte(1.164 * Y - 0.813 * V - 0.391 * U),
                      clampByte(1.164 * Y + 2.018 * U));
    }
    const uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 4;
    return QColor(p[2], p[1], p[0]);
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

void connectReceiver(ICAVInputStream& input, FrameReceiver& receiver)
{
    QObject::connect(&input, &ICAVInputStream::sgWriteVideoFrame, &receiver, &FrameReceiver::onVideo,
                     Qt::DirectConnection);
    QObject::connect(&input, &ICAVInputStream::sgWriteAudioFrame, &receiver, &FrameReceiver::onAudio,
                     Qt::DirectConnection);
    QObject::connect(&input, &ICAVInputStream::sgAVError, &receiver, &FrameReceiver::onError,
                     Qt::DirectConnection);
}

} // namespace

class TestICAVInputStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void regions_data();
    void regions();
    void rateAndStamps();
    void pauseLeavesOutTheSpan();
    void soundWithoutServer();
    void misuse();

private:
    QWidget m_window;
};

void TestICAVInputStream::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    m_window.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    m_window.setAutoFillBackground(true);
    QPalette palette = m_window.palette();
    palette.setColor(QPalette::Window, kWindowColour);
    m_window.setPalette(palette);
    m_window.setGeometry(0, 0, 1920, 1080);
    m_window.show();
    // The pointer (drawn into the frames) starts at the screen's centre: move it to the corner.
    QCursor::setPos(1919, 1079);
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void TestICAVInputStream::regions_data()
{
    QTest::addColumn<bool>("crop");
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QRect>("captured");

    QTest::newRow("odd sizes grow by one") << false << QRect(0, 0, 101, 75) << QRect(0, 0, 102, 76);
    QTest::newRow("past the right edge moves back") << false << QRect(1700, 100, 400, 300)
                                                    << QRect(1520, 100, 400, 300);
    QTest::newRow("past the bottom edge moves up") << false << QRect(300, 1000, 201, 200)
                                                   << QRect(300, 880, 202, 200);
    QTest::newRow("left of and above the screen") << false << QRect(-50, -20, 200, 100) << QRect(0, 0, 200, 100);
    QTest::newRow("larger than the screen") << false << QRect(-10, -10, 2500, 1301) << QRect(0, 0, 1920, 1080);
    QTest::newRow("crop mode, odd sizes") << true << QRect(10, 20, 101, 75) << QRect(10, 20, 102, 76);
    QTest::newRow("crop mode, past the right edge") << true << QRect(1700, 100, 400, 300)
                                                    << QRect(1520, 100, 400, 300);
}

void TestICAVInputStream::regions()
{
    QFETCH(bool, crop);
    QFETCH(QRect, asked);
    QFETCH(QRect, captured);

    std::unique_ptr<ICAVInputStream> input(crop ? new CroppingInput : new ICAVInputStream);
    FrameReceiver receiver;
    connectReceiver(*input, receiver);
    input->setVideoDeviceName(QStringLiteral("desktop"));
    QVERIFY(input->OpenInputStream(asked));
    QCOMPARE(input->captureRegion(), captured);

    int width = 0, height = 0, rate = 0, format = -1;
    QVERIFY(input->getVideoInfo(width, height, rate, format));
    QCOMPARE(QSize(width, height), captured.size());
    QCOMPARE(rate, 20);
    QCOMPARE(format, crop ? int(AV_PIX_FMT_YUV420P) : int(AV_PIX_FMT_BGR0));

    QVERIFY(input->StartCapture());
    QTRY_VERIFY_WITH_TIMEOUT(receiver.count() >= 3, 30000);
    AVFrame* frame = receiver.latest();
    QVERIFY(frame);
    const QSize size(frame->width, frame->height);
    const int frameFormat = frame->format;
    const QColor centre = centreColour(frame);
    av_frame_free(&frame);
    input->CloseInputStream();

    QCOMPARE(size, captured.size());
    QCOMPARE(frameFormat, format);
    QVERIFY2(near(centre, kWindowColour, crop ? 12 : 0), qPrintable(centre.name()));
    QCOMPARE(receiver.errors.load(), 0);
}

void TestICAVInputStream::rateAndStamps()
{
    ICAVInputStream input;
    FrameReceiver receiver;
    connectReceiver(input, receiver);
    input.setVideoDeviceName(QStringLiteral("desktop"));
    QVERIFY(input.OpenInputStream(QRect(100, 100, 320, 240)));
    QVERIFY(input.StartCapture());
    // Four seconds of frames, measured on the frames' own stamps.
    QTRY_VERIFY_WITH_TIMEOUT(receiver.count() >= 2 && receiver.arrivals().last().stamp
                                 - receiver.arrivals().first().stamp >= 4000000,
                             60000);
    input.CloseInputStream();

    const QVector<FrameReceiver::Arrival> arrivals = receiver.arrivals();
    for (int i = 1; i < arrivals.size(); ++i)
        QVERIFY2(arrivals[i].stamp > arrivals[i - 1].stamp, qPrintable(QString::number(i)));
    QVERIFY(arrivals.first().stamp >= 0);
    QVERIFY2(arrivals.first().stamp < 5000000, qPrintable(QString::number(arrivals.first().stamp)));
    const double seconds = (arrivals.last().stamp - arrivals.first().stamp) / 1e6;
    const double perSecond = (arrivals.size() - 1) / seconds;
    // Twenty a second, with room for a busy machine: below, and a little above, as the grabber
    // catches up on frames it was late for. The grabber's own default is thirty.
    QVERIFY2(perSecond > 12.0 && perSecond < 26.0, qPrintable(QString::number(perSecond)));
}

void TestICAVInputStream::pauseLeavesOutTheSpan()
{
    ICAVInputStream input;
    FrameReceiver receiver;
    connectReceiver(input, receiver);
    input.setVideoDeviceName(QStringLiteral("desktop"));
    QVERIFY(input.OpenInputStream(QRect(0, 0, 160, 120)));
    QVERIFY(input.StartCapture());
    QTRY_VERIFY_WITH_TIMEOUT(receiver.count() >= 5, 30000);

    input.PauseInputStream(true);
    // Paused for two seconds at least. A frame already past the pause check may still land: the
    // count settles for a second first; then none comes in the next.
    int seen = -1;
    QVERIFY(EventWait::settles(1000, 30000, [&] { return std::exchange(seen, receiver.count()) == receiver.count(); }));
    const int atPause = receiver.count();
    const qlonglong lastBefore = receiver.arrivals().last().stamp;
    QVERIFY(EventWait::nothingWithin(1000, [&] { return receiver.count() != atPause; }));

    input.PauseInputStream(false);
    QTRY_VERIFY_WITH_TIMEOUT(receiver.count() > atPause, 30000);
    const qlonglong firstAfter = receiver.arrivals().at(atPause).stamp;
    input.CloseInputStream();

    QVERIFY2(firstAfter > lastBefore, qPrintable(QString::number(firstAfter - lastBefore)));
    // The two seconds paused are left out: about one frame interval (50 ms) on an idle machine, and
    // well under a second on a loaded one, where a frame can come late.
    QVERIFY2(firstAfter - lastBefore < 1000000, qPrintable(QString::number(firstAfter - lastBefore)));
}

void TestICAVInputStream::soundWithoutServer()
{
    LogCapture log;
    ICAVInputStream input;
    FrameReceiver receiver;
    connectReceiver(input, receiver);
    input.setVideoDeviceName(QStringLiteral("desktop"));
    input.setAudioDeviceName(QStringLiteral("Microphone (USB Audio)"));
    QVERIFY(input.initAudioInput());
    QVERIFY(input.OpenInputStream(QRect(0, 0, 64, 48)));
    QVERIFY(log.contains(QStringLiteral("Not recording audio")));
    QVERIFY(input.audioDeviceName().isEmpty());
    int format = 0, rate = 0, channels = 0;
    QVERIFY(!input.getAudioInfo(format, rate, channels));

    // Video only.
    QVERIFY(input.StartCapture());
    QTRY_VERIFY_WITH_TIMEOUT(receiver.count() >= 2, 30000);
    input.CloseInputStream();
    QCOMPARE(receiver.audioFrames.load(), 0);
}

void TestICAVInputStream::misuse()
{
    LogCapture log;
    ICAVInputStream input;
    const QString notOpened = QStringLiteral("错误：你没有打开设备 \n");

    // Nothing to open.
    QVERIFY(!input.OpenInputStream(QRect(0, 0, 100, 100)));
    QVERIFY(log.contains(QStringLiteral("you have not set any capture device \n")));

    // Starting before opening, and after closing.
    QVERIFY(!input.StartCapture());
    QCOMPARE(log.count(notOpened), 1);
    input.setVideoDeviceName(QStringLiteral("desktop"));
    QVERIFY(input.OpenInputStream(QRect(0, 0, 100, 100)));
    QVERIFY(input.StartCapture());
    input.CloseInputStream();
    QVERIFY(!input.StartCapture());
    QCOMPARE(log.count(notOpened), 2);
    int w = 0, h = 0, r = 0, f = 0;
    QVERIFY(!input.getVideoInfo(w, h, r, f));

    // A second recording with the same object (the encoder ticker is reused).
    FrameReceiver receiver;
    connectReceiver(input, receiver);
    std::atomic<int> encodeTicks{0};
    connect(&input, &ICAVInputStream::sgAVEncode, this, [&encodeTicks] { ++encodeTicks; }, Qt::DirectConnection);
    QVERIFY(input.OpenInputStream(QRect(0, 0, 100, 100)));
    QVERIFY(input.StartCapture());
    QTRY_VERIFY_WITH_TIMEOUT(receiver.count() >= 2 && encodeTicks > 5, 30000);
    input.CloseInputStream();
    QVERIFY(input.OpenInputStream(QRect(0, 0, 100, 100)));
    QVERIFY(input.StartCapture());
    const int ticks = encodeTicks;
    QTRY_VERIFY_WITH_TIMEOUT(encodeTicks > ticks + 5, 30000);
    input.CloseInputStream();
}

QTEST_MAIN(TestICAVInputStream)
#include "tst_icavinputstream.moc"
