#ifndef RECORDERRUN_H
#define RECORDERRUN_H

// Test fixture around one run of the real Kinoscribe: a control server of the test's own on a
// free loopback port, the recorder process started with KINOSCRIBE_PORT pointing at it, the
// payloads it sent, and readers of the file it wrote (ffprobe for the stream, ffmpeg for the
// pixels). Also a window of one colour to put under the recorded region.

#include "ffmpeg/wifirtsp/kinoscribeframing.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWidget>

#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <memory>

inline QString kinoscribeProgram()
{
    return qEnvironmentVariable("LUMADESK_BIN_DIR") + "/Kinoscribe/Kinoscribe";
}

// One frame as the program's control server sends it, spelt out byte by byte.
inline QByteArray commandBytes(char command)
{
    return QByteArray("KVPL8\0\0\0", 8) + command + "END";
}

class RecorderRun
{
public:
    RecorderRun() { m_server.listen(QHostAddress::LocalHost, 0); }
    ~RecorderRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    quint16 port() const { return m_server.serverPort(); }
    QProcess& process() { return m_process; }

    // Starts the recorder with these arguments; environment changes: a value of an empty
    // QString removes the variable.
    void start(const QStringList& arguments, const QList<QPair<QString, QString>>& environment = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KINOSCRIBE_PORT", QString::number(port()));
        env.remove("KINOSCRIBE_LOG");
        for (const auto& entry : environment) {
            if (entry.second.isNull())
                env.remove(entry.first);
            else
                env.insert(entry.first, entry.second);
        }
        m_process.setProcessEnvironment(env);
        m_process.setProgram(kinoscribeProgram());
        m_process.setArguments(arguments);
        m_process.start();
    }

    // Waits until count payloads have come in all (the client is accepted on the way).
    bool waitForPayloads(int count, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_payloads.size() < count && timer.elapsed() < timeoutMs) {
            pump(50);
        }
        return m_payloads.size() >= count;
    }
    // Waits until the recorder has closed the link.
    bool waitForDisconnect(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_disconnected && timer.elapsed() < timeoutMs)
            pump(50);
        return m_disconnected;
    }
    bool waitForExit(int timeoutMs)
    {
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    }

    QList<QByteArray> payloads() const { return m_payloads; }
    void sendRaw(const QByteArray& bytes)
    {
        m_client->write(bytes);
        m_client->flush();
    }
    bool hasClient() const { return m_client != nullptr; }
    // The control server goes away: the link is closed under the recorder.
    void dropServer()
    {
        if (m_client)
            m_client->abort();
        m_server.close();
    }

private:
    void pump(int ms)
    {
        if (!m_client && m_server.waitForNewConnection(ms)) {
            m_client.reset(m_server.nextPendingConnection());
            m_client->setParent(nullptr);
        }
        if (!m_client)
            return;
        if (m_client->bytesAvailable() == 0 && m_client->state() == QAbstractSocket::ConnectedState)
            m_client->waitForReadyRead(ms);
        m_payloads.append(m_reader.feed(m_client->readAll()));
        if (m_client->state() != QAbstractSocket::ConnectedState)
            m_disconnected = true;
    }

    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_client;
    KinoscribeFraming::FrameReader m_reader;
    QList<QByteArray> m_payloads;
    bool m_disconnected = false;
    QProcess m_process;
};

// What ffprobe says about a recording.
struct VideoFacts
{
    bool readable = false;
    QString formatName;
    QString codec;
    QString pixelFormat;
    QString frameRate;
    int width = 0;
    int height = 0;
    double duration = 0;
};

inline VideoFacts probeVideo(const QString& path)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,width,height,pix_fmt,r_frame_rate:format=duration,format_name",
                            "-of", "json", path});
    VideoFacts facts;
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return facts;
    const QJsonObject root = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    const QJsonArray streams = root.value("streams").toArray();
    if (streams.isEmpty())
        return facts;
    const QJsonObject stream = streams.first().toObject();
    facts.readable = true;
    facts.codec = stream.value("codec_name").toString();
    facts.pixelFormat = stream.value("pix_fmt").toString();
    facts.frameRate = stream.value("r_frame_rate").toString();
    facts.width = stream.value("width").toInt();
    facts.height = stream.value("height").toInt();
    facts.formatName = root.value("format").toObject().value("format_name").toString();
    facts.duration = root.value("format").toObject().value("duration").toString().toDouble();
    return facts;
}

// Every decoded frame of a recording as RGB pictures of the given size.
inline QList<QImage> decodeFrames(const QString& path, int width, int height)
{
    QProcess decoder;
    decoder.start("ffmpeg", {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    QByteArray bytes;
    while (decoder.state() != QProcess::NotRunning || decoder.bytesAvailable() > 0) {
        decoder.waitForReadyRead(1000);
        bytes += decoder.readAllStandardOutput();
        if (decoder.state() == QProcess::NotRunning && decoder.bytesAvailable() == 0)
            break;
    }
    decoder.waitForFinished(60000);
    bytes += decoder.readAllStandardOutput();
    QList<QImage> frames;
    const int frameSize = width * height * 3;
    if (frameSize <= 0)
        return frames;
    for (int offset = 0; offset + frameSize <= bytes.size(); offset += frameSize) {
        frames << QImage(reinterpret_cast<const uchar*>(bytes.constData() + offset), width, height, width * 3,
                         QImage::Format_RGB888)
                      .copy();
    }
    return frames;
}

// Largest difference of one channel between any pixel of the picture and the colour.
inline int worstDifference(const QImage& picture, const QColor& colour)
{
    int worst = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            worst = qMax(worst, qAbs(pixel.red() - colour.red()));
            worst = qMax(worst, qAbs(pixel.green() - colour.green()));
            worst = qMax(worst, qAbs(pixel.blue() - colour.blue()));
        }
    }
    return worst;
}

// A borderless window of one colour, placed by the test (no window manager runs under Xvfb).
class ColourWindow : public QWidget
{
public:
    ColourWindow(const QRect& geometry, const QColor& colour)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setAutoFillBackground(true);
        setGeometry(geometry);
    }

    // Shows the window and waits until the screen shows its colour there.
    bool showOnScreen(const QColor& colour)
    {
        show();
        if (!QTest::qWaitForWindowExposed(this, 20000))
            return false;
        return QTest::qWaitFor([&] {
            const QImage shot = QGuiApplication::primaryScreen()
                                    ->grabWindow(0, geometry().x(), geometry().y(), width(), height())
                                    .toImage();
            return !shot.isNull() && worstDifference(shot, colour) == 0;
        }, 20000);
    }
};

// A borderless window of new random grey pixels every 50 ms: a picture no encoder can shrink.
class NoiseWindow : public QWidget
{
public:
    explicit NoiseWindow(const QRect& geometry)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
        , m_picture(geometry.size(), QImage::Format_Grayscale8)
    {
        setGeometry(geometry);
        connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        m_timer.start(50);
    }

    bool showOnScreen()
    {
        show();
        return QTest::qWaitForWindowExposed(this, 20000);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QRandomGenerator* random = QRandomGenerator::global();
        for (int y = 0; y < m_picture.height(); ++y)
            random->fillRange(reinterpret_cast<quint32*>(m_picture.scanLine(y)), m_picture.width() / 4);
        QPainter(this).drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
    QTimer m_timer;
};

#endif // RECORDERRUN_H
