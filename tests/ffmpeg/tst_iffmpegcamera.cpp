// The FFmpeg capture thread: every picture of files made by the ffmpeg tool against the tool's
// own decode, the failures and their codes, the simulated camera over RTSP, the X server's
// desktop, stopping and starting again, the NV12 packing of the hardware path, and one decoded
// picture drawn by the YUV renderer.

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <QWidget>

#include <memory>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include "../common/gldriverkept.h"
#include "customui/iyuvrender.h"
#include "ffmpeg/iffmpegcamera.h"
#include "logcapture.h"
#include "wifirtsptestsupport.h"

namespace {

// One picture as the thread handed it out: packed Y, U and V.
struct Picture
{
    // The size is that of the luma plane; u and v have chromaWidth by chromaHeight bytes. Rows
    // follow each other without padding, so luma (x, y) is at y * width + x.
    int width = 0;
    int height = 0;
    QByteArray y;
    QByteArray u;
    QByteArray v;
};

// Chroma sizes are rounded up: 321 by 241 has chroma planes of 161 by 121. Plain halving would
// lose the chroma of the last column and row.
int chromaWidth(int width) { return (width + 1) / 2; }
int chromaHeight(int height) { return (height + 1) / 2; }

// Records what one IFFmpegCamera emits, copying the planes in the capture thread.
class Recorder
{
public:
    // The connections hold this object but have the camera as their context, so they last as long
    // as the camera. The capture must have finished before a Recorder is destroyed; the tests wait
    // for that at their end.
    explicit Recorder(IFFmpegCamera* camera)
    {
        // The direct connection runs the slot in the capture thread during the emission, the only
        // time the planes are valid. A queued one would get pointers to memory that may already be
        // used again.
        QObject::connect(camera, &IFFmpegCamera::yuvData, camera,
                         [this](uchar* y, uchar* u, uchar* v, int width, int height) {
                             Picture p;
                             p.width = width;
                             p.height = height;
                             const int chroma = chromaWidth(width) * chromaHeight(height);
                             p.y = QByteArray(reinterpret_cast<const char*>(y), width * height);
                             p.u = QByteArray(reinterpret_cast<const char*>(u), chroma);
                             p.v = QByteArray(reinterpret_cast<const char*>(v), chroma);
                             // Taken only after the copying, so that readers in the test thread
                             // are held up just for the append.
                             QMutexLocker locker(&m_mutex);
                             m_pictures.append(p);
                         }, Qt::DirectConnection);
        // NV12 pictures are only counted: the tests that look at this number expect the software
        // path and therefore 0.
        QObject::connect(camera, &IFFmpegCamera::nv12Data, camera, [this](uchar*, uchar*, int, int) {
            QMutexLocker locker(&m_mutex);
            ++m_nv12;
        }, Qt::DirectConnection);
        QObject::connect(camera, &IFFmpegCamera::error, camera, [this](int code) {
            QMutexLocker locker(&m_mutex);
            m_errors.append(code);
        }, Qt::DirectConnection);
    }
    // Returns a copy made under the lock. QList shares its data until one side changes, so this is
    // cheap, and later pictures do not alter the caller's list.
    QList<Picture> pictures()
    {
        QMutexLocker locker(&m_mutex);
        return m_pictures;
    }
    // For the polling waits, which need only the number and not the list.
    int count()
    {
        QMutexLocker locker(&m_mutex);
        return m_pictures.size();
    }
    QList<int> errors()
    {
        QMutexLocker locker(&m_mutex);
        return m_errors;
    }
    int nv12()
    {
        QMutexLocker locker(&m_mutex);
        return m_nv12;
    }
    // Empties pictures and errors between two runs of one camera; the NV12 count goes on over the
    // whole life. Call it once the earlier run has finished, or a late picture would be counted in
    // the next.
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_pictures.clear();
        m_errors.clear();
    }

private:
    // Guards the three members below: the capture thread writes them while the test thread reads
    // them.
    QMutex m_mutex;
    QList<Picture> m_pictures;
    QList<int> m_errors;
    int m_nv12 = 0;
};

// Runs the ffmpeg tool to its end and returns whether it succeeded; a tool that cannot be started
// or needs more than three minutes counts as failed. If output is given, it receives the standard
// output, which is how decoded pictures come back without a file.
bool runFfmpeg(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    // The exit status is asked before the exit code, because the code means nothing after a crash.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << "ffmpeg failed:" << arguments << process.readAllStandardError();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// The tool's own decode of every picture, as packed YUV 4:2:0 (its converter would cut an odd
// size to an even one unless told the size).
QList<Picture> referenceDecode(const QString& file, int width, int height)
{
    QByteArray raw;
    QList<Picture> pictures;
    // The passthrough mode keeps the tool from repeating or dropping pictures to hold a steady
    // rate, so the number of pictures equals what the decoder gave. The last argument sends them
    // to standard output.
    if (!runFfmpeg({"-i", file, "-fps_mode", "passthrough", "-vf", QString("scale=%1:%2").arg(width).arg(height),
                     "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"}, &raw))
        return pictures;
    const int luma = width * height;
    const int chroma = chromaWidth(width) * chromaHeight(height);
    // One picture of 321 by 241 takes 77361 + 2 * 19481 = 116323 bytes.
    const int size = luma + 2 * chroma;
    // Cuts the stream into pictures of equal size. An incomplete rest at the end is left out, and
    // no output gives an empty list.
    for (int at = 0; at + size <= raw.size(); at += size) {
        Picture p;
        p.width = width;
        p.height = height;
        p.y = raw.mid(at, luma);
        p.u = raw.mid(at + luma, chroma);
        p.v = raw.mid(at + luma + chroma, chroma);
        pictures.append(p);
    }
    return pictures;
}

// The largest difference of two bytes at the same position. Planes of unequal size give 256, more
// than two bytes can differ, so no tolerance lets them pass.
int maxDifference(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return 256;
    int most = 0;
    // The bytes go through uchar because char may be signed: 200 would otherwise be read as -56.
    for (int i = 0; i < a.size(); ++i)
        most = qMax(most, qAbs(int(uchar(a[i])) - int(uchar(b[i]))));
    return most;
}

// Waits with the event loop running, so queued calls and new connections are still handled
// meanwhile.
bool waitFinished(IFFmpegCamera& camera, int ms)
{
    return QTest::qWaitFor([&] { return camera.isFinished(); }, ms);
}

// A loopback server that accepts connections and never answers.
class SilentServer
{
public:
    SilentServer()
    {
        // Port 0 lets the system choose a free port; port() tells which one.
        m_server.listen(QHostAddress::LocalHost, 0);
        // Connections are taken in only while the event loop runs, so connections() grows during
        // the tests' waits and not by itself.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so all are taken. They are
            // kept in the list because a closed socket would tell the client that the stream has
            // ended, where these tests need silence.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                m_sockets.emplace_back(socket);
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return int(m_sockets.size()); }

private:
    // The order of these two matters: the sockets are children of the server and also owned by the
    // list. Members are destroyed in reverse order, so the list deletes the sockets first and the
    // server finds none left to delete again.
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_sockets;
};

} // namespace

// The media files are made once in initTestCase and read by name through media(). The capture runs
// in its own thread, so the tests start it, wait for pictures or an error code with the event loop
// running, and wait for its end before the objects go. A Recorder or a LogCapture is set up before
// startCapture, as it would otherwise miss the first events.
class TestFFmpegCamera : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void decodesEveryPicture_data();
    void decodesEveryPicture();
    void failures_data();
    void failures();
    void stopEndsABlockingRead();
    void startsAgainAfterStop();
    void rtspTimesOutOnASilentServer();
    void rtspFromTheSimulatedCamera();
    void rtspWrongPasswordIsNotLogged();
    void desktopShowsTheScreen();
    void nv12IsPacked_data();
    void nv12IsPacked();
    void decodedPictureDrawnByGl();

private:
    QString media(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void TestFFmpegCamera::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // H.264 with B-frames (pictures stay in the decoder until the end), MJPEG of odd size (testsrc:
    // testsrc2 evens the size), audio only.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-frames:v", "30", "-c:v", "libx264",
                       "-pix_fmt", "yuv420p", "-bf", "2", media("h264.mp4")}));
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=321x241:rate=25", "-frames:v", "12", "-c:v", "mjpeg",
                       "-q:v", "3", media("mjpeg.avi")}));
    // A file that opens well but holds no picture, for the -3 row of the failures.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", media("audio.wav")}));
    // Five pictures of one colour for decodedPictureDrawnByGl, which waits for exactly five.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "color=c=0x3070c0:size=320x240:rate=25", "-frames:v", "5", "-c:v",
                       "libx264", "-pix_fmt", "yuv420p", media("colour.mp4")}));
}

void TestFFmpegCamera::decodesEveryPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("H.264 MP4 320x240") << "h264.mp4" << 320 << 240;
    QTest::newRow("MJPEG AVI 321x241") << "mjpeg.avi" << 321 << 241;
}

void TestFFmpegCamera::decodesEveryPicture()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    // Decoded by the tool beforehand, at the size the camera is expected to deliver.
    const QList<Picture> reference = referenceDecode(media(file), width, height);
    QVERIFY(!reference.isEmpty());

    LogCapture log;
    IFFmpegCamera camera;
    Recorder recorder(&camera);
    camera.startCapture(media(file), IFFmpegCamera::InputUrl);
    // A short file may already be done at the first look, so finished counts as started.
    QVERIFY(QTest::qWaitFor([&] { return camera.isRunning() || camera.isFinished(); }, 10000));
    QVERIFY(waitFinished(camera, 120000));

    QVERIFY(recorder.errors().isEmpty());
    // The hardware path must have been given up: all pictures come as three planes and none as
    // NV12.
    QVERIFY(!camera.isHwDecode());
    QCOMPARE(recorder.nv12(), 0);
    // The CUDA try is logged before the software path takes over.
    bool triedCuda = false;
    // Either wording shows the try: the device could not be created, or the decoder does not offer
    // it.
    for (const QString& line : log.lines())
        triedCuda = triedCuda || line.contains("Failed to create specified HW device.")
                    || line.contains("does not support device type");
    QVERIFY(triedCuda);

    const QList<Picture> pictures = recorder.pictures();
    // The sizes are compared first, as the loop indexes both lists. Equal numbers also show that
    // the pictures held back in the decoder by B-frames were fetched at the end of the file.
    QCOMPARE(pictures.size(), reference.size());
    for (int i = 0; i < pictures.size(); ++i) {
        QCOMPARE(pictures[i].width, width);
        QCOMPARE(pictures[i].height, height);
        // Names the picture in the failure text. The planes may differ by 2 levels, which leaves
        // room for the rounding of two separate conversions.
        const QString at = QString("picture %1").arg(i);
        QVERIFY2(maxDifference(pictures[i].y, reference[i].y) <= 2, qPrintable(at + " Y"));
        QVERIFY2(maxDifference(pictures[i].u, reference[i].u) <= 2, qPrintable(at + " U"));
        QVERIFY2(maxDifference(pictures[i].v, reference[i].v) <= 2, qPrintable(at + " V"));
    }
}

void TestFFmpegCamera::failures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    // The only row with -3: the input opens but has no video. In the others the opening itself
    // fails, which gives -1.
    QTest::newRow("audio only") << "audio.wav" << int(IFFmpegCamera::InputUrl) << -3;
    QTest::newRow("missing file") << "missing.mp4" << int(IFFmpegCamera::InputUrl) << -1;
    // A mode the camera does not know. The folder is added only for InputUrl, so this name is
    // passed on as it stands.
    QTest::newRow("unknown mode") << "h264.mp4" << 7 << -1;
    QTest::newRow("camera not listed") << "No Such Camera" << int(IFFmpegCamera::InputDshowCamera) << -1;
    // Addresses outside file, rtsp, rtp, tcp and udp are never reached.
    QTest::newRow("http address") << "http://127.0.0.1:%1/clip.mp4" << int(IFFmpegCamera::InputUrl) << -1;
    // The port of the silent server replaces the marker, so an attempt to connect would be noticed
    // there.
    QTest::newRow("ftp address") << "ftp://127.0.0.1:%1/clip.mp4" << int(IFFmpegCamera::InputUrl) << -1;
}

void TestFFmpegCamera::failures()
{
    QFETCH(QString, address);
    QFETCH(int, mode);
    QFETCH(int, code);
    // Runs in every row, but only the http and ftp rows name its port.
    SilentServer server;
    // The marker is tested first because arg() warns about a text without one.
    QString name = address.contains("%1") ? address.arg(server.port()) : address;
    if (!name.contains("://") && mode == IFFmpegCamera::InputUrl)
        name = media(name);

    IFFmpegCamera camera;
    Recorder recorder(&camera);
    camera.startCapture(name, mode);
    QVERIFY(QTest::qWaitFor([&] { return !recorder.errors().isEmpty(); }, 60000));
    QVERIFY(waitFinished(camera, 30000));
    // Once, and nothing else from that run.
    QCOMPARE(recorder.errors(), QList<int>{code});
    QCOMPARE(recorder.count(), 0);
    QCOMPARE(recorder.nv12(), 0);
    // A connection waiting at the server is taken in by the event loop; without this step the 0
    // below could hide one.
    QCoreApplication::processEvents();
    QCOMPARE(server.connections(), 0);
}

void TestFFmpegCamera::stopEndsABlockingRead()
{
    // A TCP peer that never sends: the opening blocks in a read with no time limit of its own.
    SilentServer server;
    IFFmpegCamera camera;
    Recorder recorder(&camera);
    camera.startCapture(QString("tcp://127.0.0.1:%1").arg(server.port()), IFFmpegCamera::InputUrl);
    // Taken in: the worker's connection is made and its opening goes on to read, which only the
    // stop ends (it must do so whenever it comes).
    QVERIFY(QTest::qWaitFor([&] { return server.connections() == 1; }, 30000));
    QVERIFY(camera.isRunning());
    QElapsedTimer clock;
    clock.start();
    // Called while the worker waits in a read, so the stop has to break that read and not merely
    // set a mark for the next picture.
    camera.stopCapture();
    QVERIFY(waitFinished(camera, 15000));
    QVERIFY(clock.elapsed() < 15000);
    // Only pictures are ruled out: whether a stopped opening also reports an error is not checked
    // here.
    QCOMPARE(recorder.count(), 0);
}

void TestFFmpegCamera::startsAgainAfterStop()
{
    // The file was made with 30 pictures; the number is taken from the tool's decode so that it
    // follows the file.
    const int expected = referenceDecode(media("h264.mp4"), 320, 240).size();
    QVERIFY(expected > 0);
    IFFmpegCamera camera;
    Recorder recorder(&camera);
    camera.startCapture(media("h264.mp4"), IFFmpegCamera::InputUrl);
    // Two pictures show that decoding is under way, so the stop falls in the middle of the file.
    QVERIFY(QTest::qWaitFor([&] { return recorder.count() >= 2; }, 60000));
    camera.stopCapture();
    QVERIFY(waitFinished(camera, 30000));
    // Fewer than the whole file, or the stop would have had nothing to end.
    QVERIFY(recorder.count() < expected);

    recorder.clear();
    camera.startCapture(media("h264.mp4"), IFFmpegCamera::InputUrl);
    // Both conditions together: the second run must give the whole file from its first picture,
    // not go on where the first one stopped.
    QVERIFY(QTest::qWaitFor([&] { return camera.isFinished() && recorder.count() == expected; }, 120000));
    QVERIFY(recorder.errors().isEmpty());
}

void TestFFmpegCamera::rtspTimesOutOnASilentServer()
{
    SilentServer server;
    IFFmpegCamera camera;
    Recorder recorder(&camera);
    camera.startCapture(QString("rtsp://127.0.0.1:%1/stream/main").arg(server.port()), IFFmpegCamera::InputRtsp);
    // The connection stands, so what runs out afterwards is the wait for an answer and not the
    // connecting.
    QVERIFY(QTest::qWaitFor([&] { return server.connections() == 1; }, 30000));
    // The socket time-out (2 s) ends the opening without a stop.
    QVERIFY(QTest::qWaitFor([&] { return !recorder.errors().isEmpty(); }, 60000));
    QCOMPARE(recorder.errors(), QList<int>{-1});
    QVERIFY(waitFinished(camera, 10000));
}

void TestFFmpegCamera::rtspFromTheSimulatedCamera()
{
    CameraSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.output()));
    IFFmpegCamera camera;
    Recorder recorder(&camera);
    // A simulator starved of CPU may miss its first answer: open again, as a user would.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Drops the error of a failed try, so the check for errors after the loop covers only the
        // run that delivered.
        recorder.clear();
        camera.startCapture(sim.url(), IFFmpegCamera::InputRtsp);
        // The wait also ends when the camera gives up, so the number of pictures is asked again to
        // tell the two apart.
        if (QTest::qWaitFor([&] { return recorder.count() >= 5 || camera.isFinished(); }, 60000)
            && recorder.count() >= 5)
            break;
        // The failed run must have ended before the same camera is started again.
        QVERIFY(waitFinished(camera, 30000));
    }
    QVERIFY(recorder.count() >= 5);
    camera.stopCapture();
    QVERIFY(waitFinished(camera, 15000));
    QVERIFY(recorder.errors().isEmpty());
    for (const Picture& p : recorder.pictures()) {
        QCOMPARE(p.width, 640);
        QCOMPARE(p.height, 360);
    }
}

void TestFFmpegCamera::rtspWrongPasswordIsNotLogged()
{
    CameraSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.output()));
    LogCapture log;
    IFFmpegCamera camera;
    Recorder recorder(&camera);
    // An unusual text, so that finding it in a log line cannot be chance.
    const QString wrong = QStringLiteral("wrong-9d41");
    camera.startCapture(sim.url(sim.user, wrong), IFFmpegCamera::InputRtsp);
    QVERIFY(QTest::qWaitFor([&] { return !recorder.errors().isEmpty(); }, 60000));
    QCOMPARE(recorder.errors(), QList<int>{-1});
    // Wait for the end of the thread before reading the log, so that its last lines are in.
    QVERIFY(waitFinished(camera, 10000));
    QCOMPARE(recorder.count(), 0);
    bool logged = false;
    for (const QString& line : log.lines()) {
        QVERIFY2(!line.contains(wrong) && !line.contains(sim.password), qPrintable(line));
        logged = logged || line.startsWith("vformat_open_input cannot open input error code: ");
    }
    // Proves that the failed opening was logged at all; an empty log would pass the password check
    // without showing anything.
    QVERIFY(logged);
}

void TestFFmpegCamera::desktopShowsTheScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QWidget window;
    // Without a frame the coloured area starts at the very corner of the screen and fills it.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // Three clearly different channels, so that swapped colours show. By the formulas below it
    // becomes Y 136, U 103 and V 66.
    const QColor colour(40, 200, 90);
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setGeometry(0, 0, screen.width(), screen.height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // BT.601 limited range, as the converter writes it.
    const int expectY = qRound(16 + (65.481 * colour.red() + 128.553 * colour.green() + 24.966 * colour.blue()) / 255);
    const int expectU = qRound(128 + (-37.797 * colour.red() - 74.203 * colour.green() + 112.0 * colour.blue()) / 255);
    const int expectV = qRound(128 + (112.0 * colour.red() - 93.786 * colour.green() - 18.214 * colour.blue()) / 255);

    IFFmpegCamera camera;
    Recorder recorder(&camera);
    camera.startCapture(QString(), IFFmpegCamera::InputDesktop);
    // Pictures of the screen's size, showing the window once it is drawn.
    auto showsWindow = [&] {
        // The newest picture is looked at, because the first ones may have been taken before the
        // window was drawn.
        const QList<Picture> pictures = recorder.pictures();
        if (pictures.isEmpty())
            return false;
        const Picture& p = pictures.last();
        // A quarter in from the corner: the pointer is drawn at the centre.
        const int cx = p.width / 4, cy = p.height / 4;
        // One chroma sample covers two by two pixels. On a screen of 1920 by 1080 the point is
        // (480, 270) and its chroma index is 135 * 960 + 240 = 129840.
        const int c = (cy / 2) * chromaWidth(p.width) + cx / 2;
        return qAbs(int(uchar(p.y[cy * p.width + cx])) - expectY) <= 3 && qAbs(int(uchar(p.u[c])) - expectU) <= 3
               && qAbs(int(uchar(p.v[c])) - expectV) <= 3;
    };
    QVERIFY(QTest::qWaitFor(showsWindow, 60000));
    camera.stopCapture();
    QVERIFY(waitFinished(camera, 15000));
    QVERIFY(recorder.errors().isEmpty());
    for (const Picture& p : recorder.pictures())
        QCOMPARE(QSize(p.width, p.height), screen);
}

void TestFFmpegCamera::nv12IsPacked_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The rows are aligned to 64 bytes: 321 becomes 384 and 318 becomes 320. A width such as 320
    // would have no padding and would not show whether it is removed.
    QTest::newRow("NV12 with padded rows, 321x241") << int(AV_PIX_FMT_NV12) << 321 << 241;
    QTest::newRow("NV12 with padded rows, 318x240") << int(AV_PIX_FMT_NV12) << 318 << 240;
    QTest::newRow("YUV 4:2:0 converted, 321x241") << int(AV_PIX_FMT_YUV420P) << 321 << 241;
}

void TestFFmpegCamera::nv12IsPacked()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    // A picture with a value per position: Y by column, chroma by row and column.
    AVFrame* frame = av_frame_alloc();
    // Format and size must be set before av_frame_get_buffer, which works out the planes from
    // them.
    frame->format = format;
    frame->width = width;
    frame->height = height;
    QCOMPARE(av_frame_get_buffer(frame, 64), 0);
    const int cw = chromaWidth(width), ch = chromaHeight(height);
    // The three patterns stay within a byte (at most 215, 219 and 219) and step differently: the
    // first chroma samples of a row are 30, 32 for U and 40, 41 for V. A shifted row or swapped U
    // and V therefore changes the values.
    auto yAt = [](int x, int y) { return uchar(16 + (x + 3 * y) % 200); };
    auto uAt = [](int x, int y) { return uchar(30 + (x * 2 + y) % 190); };
    auto vAt = [](int x, int y) { return uchar(40 + (x + y * 5) % 180); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame->data[0][y * frame->linesize[0] + x] = yAt(x, y);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            // NV12 keeps U and V in turn in one plane, two bytes per sample; YUV 4:2:0 has a plane
            // for each.
            if (format == AV_PIX_FMT_NV12) {
                frame->data[1][y * frame->linesize[1] + 2 * x] = uAt(x, y);
                frame->data[1][y * frame->linesize[1] + 2 * x + 1] = vAt(x, y);
            } else {
                frame->data[1][y * frame->linesize[1] + x] = uAt(x, y);
                frame->data[2][y * frame->linesize[2] + x] = vAt(x, y);
            }
        }
    }
    QVERIFY(frame->linesize[0] > width); // the rows are padded

    std::vector<uint8_t> packed;
    // Starts as null; packNv12Frame may set it when it has to convert, and the caller frees it.
    SwsContext* converter = nullptr;
    QVERIFY(packNv12Frame(frame, packed, &converter));
    // Every padding byte must be gone: 321 by 241 gives 77361 + 2 * 161 * 121 = 116323 bytes.
    QCOMPARE(packed.size(), size_t(width * height + 2 * cw * ch));
    // The chroma starts right after the luma, and its rows are 2 * cw bytes long: 322 for a width
    // of 321, one more than a luma row.
    const uint8_t* uv = packed.data() + width * height;
    // NV12 is only repacked and must be equal byte for byte; a converted picture may be off by the
    // converter's rounding.
    const int tolerance = format == AV_PIX_FMT_NV12 ? 0 : 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            QVERIFY2(qAbs(int(packed[size_t(y * width + x)]) - int(yAt(x, y))) <= tolerance,
                     qPrintable(QString("Y %1,%2").arg(x).arg(y)));
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            QVERIFY2(qAbs(int(uv[y * 2 * cw + 2 * x]) - int(uAt(x, y))) <= tolerance,
                     qPrintable(QString("U %1,%2").arg(x).arg(y)));
            QVERIFY2(qAbs(int(uv[y * 2 * cw + 2 * x + 1]) - int(vAt(x, y))) <= tolerance,
                     qPrintable(QString("V %1,%2").arg(x).arg(y)));
        }
    }
    // sws_freeContext accepts null, so this also holds for rows that needed no converter.
    sws_freeContext(converter);
    av_frame_free(&frame);
}

void TestFFmpegCamera::decodedPictureDrawnByGl()
{
    IYuvRender render;
    render.resize(320, 240);
    render.show();
    QVERIFY(QTest::qWaitForWindowExposed(&render));
    render.startRender();

    IFFmpegCamera camera;
    Picture last;
    // Changed, like last, only in the call that runs in the GUI thread, so neither needs a lock.
    int delivered = 0;
    // The planes are valid only during the emission: copied there, drawn in the GUI thread.
    connect(&camera, &IFFmpegCamera::yuvData, &camera, [&](uchar* y, uchar* u, uchar* v, int width, int height) {
        // Shared ownership keeps the copied planes alive until the GUI thread has drawn them,
        // after this slot has returned.
        auto p = std::make_shared<Picture>();
        p->width = width;
        p->height = height;
        const int chroma = chromaWidth(width) * chromaHeight(height);
        p->y = QByteArray(reinterpret_cast<const char*>(y), width * height);
        p->u = QByteArray(reinterpret_cast<const char*>(u), chroma);
        p->v = QByteArray(reinterpret_cast<const char*>(v), chroma);
        // The renderer lives in the GUI thread, so the call is queued there: drawing needs its
        // OpenGL context, which belongs to that thread.
        QMetaObject::invokeMethod(&render, [&, p] {
            render.setYuvFrame(reinterpret_cast<uchar*>(p->y.data()), reinterpret_cast<uchar*>(p->u.data()),
                               reinterpret_cast<uchar*>(p->v.data()), p->width, p->height);
            last = *p;
            ++delivered;
        });
    }, Qt::DirectConnection);
    camera.startCapture(media("colour.mp4"), IFFmpegCamera::InputUrl);
    // The last queued calls may run after the capture thread has ended, so the number drawn is
    // waited for too.
    QVERIFY(QTest::qWaitFor([&] { return camera.isFinished() && delivered == 5; }, 120000));

    const QImage image = render.grabFramebuffer();
    QVERIFY(!image.isNull());
    const QColor drawn = image.pixelColor(image.width() / 2, image.height() / 2);
    // The shader's conversion of the decoded centre.
    const double Y = uchar(last.y[120 * 320 + 160]) / 255.0;
    // The centre (160, 120) has its chroma at (80, 60), index 60 * 160 + 80 = 9680. Subtracting
    // 0.5 puts colourless chroma at about zero, as the shader's formula needs.
    const double U = uchar(last.u[60 * 160 + 80]) / 255.0 - 0.5;
    const double V = uchar(last.v[60 * 160 + 80]) / 255.0 - 0.5;
    // Limits to a byte as the frame buffer does: 1.2 would be 306 and becomes 255.
    auto level = [](double c) { return qBound(0, qRound(c * 255), 255); };
    const QColor expected(level(Y + 1.13983 * V), level(Y - 0.39465 * U - 0.58060 * V), level(Y + 2.03211 * U));
    QVERIFY2(qAbs(drawn.red() - expected.red()) <= 3 && qAbs(drawn.green() - expected.green()) <= 3
                 && qAbs(drawn.blue() - expected.blue()) <= 3,
             qPrintable(QString("drawn %1, expected %2").arg(drawn.name(), expected.name())));
    // And it is the file's colour (0x3070c0), up to the shader's range.
    QVERIFY2(drawn.blue() > drawn.green() && drawn.green() > drawn.red(), qPrintable(drawn.name()));
    const QString shots = qEnvironmentVariable("LUMADESK_SHOT_DIR");
    // The picture is saved only when the variable names a folder; unset, it reads as an empty
    // text.
    if (!shots.isEmpty())
        image.save(QDir(shots).filePath("decoded_yuv_render.png"));
}

QTEST_MAIN(TestFFmpegCamera)
#include "tst_iffmpegcamera.moc"
