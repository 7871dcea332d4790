#ifndef WIFIRTSPTESTSUPPORT_H
#define WIFIRTSPTESTSUPPORT_H

// Helpers of the network camera tests: the simulated camera as a process on free loopback
// ports, a record of the log, and a record of the frames a stream thread hands on.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>
#include <QHostAddress>
#include <QTest>
#include <QVector>

#include <csignal>
#include <functional>

#include "eventwait.h"
#include "framestamp.h"
#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "service/logwriter.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "service/lograte.h"

// Every log message of the process, kept in memory; optionally also written to the log file.
class TestLog
{
public:
    static void install(bool toFile)
    {
        writeFile() = toFile;
        qInstallMessageHandler(&TestLog::handler);
    }
    static QStringList lines()
    {
        QMutexLocker locker(&mutex());
        return store();
    }
    static int count(const QString& part)
    {
        int n = 0;
        for (const QString& line : lines())
            n += line.contains(part) ? 1 : 0;
        return n;
    }
    static bool contains(const QString& part) { return count(part) > 0; }
    // Position of the first line holding the text at or after `from`, or -1.
    static int indexOf(const QString& part, int from = 0)
    {
        const QStringList all = lines();
        for (int i = from; i < all.size(); ++i) {
            if (all[i].contains(part))
                return i;
        }
        return -1;
    }
    static void clear()
    {
        QMutexLocker locker(&mutex());
        store().clear();
        LogRate::reset();
    }
    // Called with every later message, in the thread that logs it, right when it is logged: a
    // test acts at the very moment a worker reaches a line. An empty function ends it.
    static void setWatcher(std::function<void(const QString&)> watcher)
    {
        QMutexLocker locker(&mutex());
        watcherFunction() = std::move(watcher);
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        std::function<void(const QString&)> watcher;
        {
            QMutexLocker locker(&mutex());
            store().append(message);
            watcher = watcherFunction();
        }
        if (watcher)
            watcher(message);
        if (writeFile())
            logMessageHandler(type, context, message);
    }
    static std::function<void(const QString&)>& watcherFunction()
    {
        static std::function<void(const QString&)> w;
        return w;
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& store()
    {
        static QStringList s;
        return s;
    }
    static bool& writeFile()
    {
        static bool w = false;
        return w;
    }
};

// The simulated camera (lumadesk-camerasim) as a child process on loopback.
class CameraSim
{
public:
    QString user = QStringLiteral("cam");
    QString password = QStringLiteral("pw-7c1e");

    ~CameraSim() { stop(); }

    static QString program()
    {
        return QDir(qEnvironmentVariable("LUMADESK_BIN_DIR")).filePath(QStringLiteral("lumadesk-camerasim"));
    }

    // Starts the simulator with a small picture; rtspPort 0 lets it choose a free port.
    bool start(const QStringList& extra = {}, quint16 rtspPort = 0)
    {
        stop();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // One plugin registry for every test run, so GStreamer does not scan its plugins each time.
        if (!env.contains(QStringLiteral("GST_REGISTRY")) && env.contains(QStringLiteral("LUMADESK_BUILD_DIR")))
            env.insert(QStringLiteral("GST_REGISTRY"),
                       env.value(QStringLiteral("LUMADESK_BUILD_DIR")) + QStringLiteral("/gst-registry.bin"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{QStringLiteral("--address"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("--control-port"), QStringLiteral("0"),
                         QStringLiteral("--rtsp-port"), QString::number(rtspPort),
                         QStringLiteral("--user"), user, QStringLiteral("--password"), password,
                         QStringLiteral("--lifetime"), QStringLiteral("600"), QStringLiteral("--quiet"),
                         QStringLiteral("--stream-size"), QStringLiteral("640x360")};
        args << extra;
        m_output.clear();
        m_process.start(program(), args);
        if (!m_process.waitForStarted(5000))
            return false;
        static const QRegularExpression rtspLine(QStringLiteral("rtsp listening on rtsp://[0-9.]+:(\\d+)/"));
        static const QRegularExpression controlLine(QStringLiteral("control listening on [0-9.]+:(\\d+)"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000 && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(100);
            m_output += QString::fromUtf8(m_process.readAll());
            const auto rtsp = rtspLine.match(m_output);
            const auto control = controlLine.match(m_output);
            if (rtsp.hasMatch() && control.hasMatch()) {
                m_rtspPort = quint16(rtsp.captured(1).toUInt());
                m_controlPort = quint16(control.captured(1).toUInt());
                // Stream threads started from now on reach this camera's control side.
                WifiProtocol::setControlPort(m_controlPort);
                warmUp();
                return true;
            }
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        resume();
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
        m_output += QString::fromUtf8(m_process.readAll());
    }

    // Freezes the whole camera: the connection stays open, nothing more arrives.
    void pause()
    {
        if (m_process.state() == QProcess::Running)
            ::kill(pid_t(m_process.processId()), SIGSTOP);
    }
    void resume()
    {
        if (m_process.state() == QProcess::Running)
            ::kill(pid_t(m_process.processId()), SIGCONT);
    }

    QString url(const QString& userName, const QString& pass, const QString& path = QStringLiteral("/stream/main")) const
    {
        return QStringLiteral("rtsp://%1:%2@127.0.0.1:%3%4").arg(userName, pass).arg(m_rtspPort).arg(path);
    }
    QString url() const { return url(user, password); }
    quint16 rtspPort() const { return m_rtspPort; }
    quint16 controlPort() const { return m_controlPort; }
    QString output() const { return m_output; }

private:
    // The first stream a simulator serves costs it most (GStreamer loads its elements): one
    // description asked for here, with a generous limit, so the stream under test is answered
    // at the speed of later ones.
    void warmUp()
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_rtspPort);
        if (!socket.waitForConnected(10000))
            return;
        const QByteArray credentials = (user + QLatin1Char(':') + password).toUtf8().toBase64();
        socket.write("DESCRIBE rtsp://127.0.0.1:" + QByteArray::number(m_rtspPort)
                     + "/stream/main RTSP/1.0\r\nCSeq: 1\r\nAccept: application/sdp\r\nAuthorization: Basic "
                     + credentials + "\r\n\r\n");
        QElapsedTimer clock;
        clock.start();
        QByteArray reply;
        while (!reply.contains("\r\n\r\n") && clock.elapsed() < 60000 && socket.state() == QAbstractSocket::ConnectedState) {
            socket.waitForReadyRead(200);
            reply += socket.readAll();
        }
    }

    QProcess m_process;
    QString m_output;
    quint16 m_rtspPort = 0;
    quint16 m_controlPort = 0;
};

// One frame handed on by the stream thread, as the GUI thread received it.
struct ReceivedFrame
{
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    quint32 stamp = 0;      // when the camera drew it (monotonic ms)
    bool stampValid = false;
    quint32 receivedAt = 0; // when it arrived here (same clock)
};

class FrameRecorder : public QObject
{
public:
    explicit FrameRecorder(IWifiRtspThread* thread)
        : m_thread(thread)
    {
        connect(thread, &IWifiRtspThread::sgCameraFrame, this, [this](const QImage& image) {
            ReceivedFrame frame;
            frame.receivedAt = FrameStamp::nowMs();
            frame.size = image.size();
            frame.format = image.format();
            frame.stampValid = FrameStamp::read(image, &frame.stamp);
            frames.append(frame);
            lastImage = image;
        });
        connect(thread, &IWifiRtspThread::sgError, this, [this](int code) { errors.append(code); });
    }
    // Waits until `count` frames have arrived or the thread reported a failure, whichever is first.
    // The stream's opening allows the camera 2 s to answer; a simulator starved of CPU on a loaded
    // machine can miss that, so a failed opening is tried again, as a user would, a few times.
    bool waitForFrames(int count, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (int attempt = 1;; ++attempt) {
            const int left = int(qMax<qint64>(0, timeoutMs - clock.elapsed()));
            if (QTest::qWaitFor([&] { return frames.size() >= count || failed(); }, left) && frames.size() >= count)
                return true;
            const bool openingFailed = frames.isEmpty() && errors == QVector<int>{1};
            if (!openingFailed || attempt >= 4 || clock.elapsed() >= timeoutMs)
                return false;
            if (!QTest::qWaitFor([&] { return m_thread->isFinished(); }, 5000))
                return false;
            qWarning("stream opening failed (attempt %d); opening again", attempt);
            ++openRetries;
            errors.clear();
            m_thread->startRtsp();
        }
    }
    // After the preview is switched off, pictures already on their way may still come in (a busy
    // machine delivers them late): returns the count once none came for `quietMs`.
    int waitUntilQuiet(int quietMs = 1000, int limitMs = 20000)
    {
        int last = frames.size();
        EventWait::settles(quietMs, limitMs, [&] {
            const bool same = frames.size() == last;
            last = frames.size();
            return same;
        });
        return frames.size();
    }
    bool failed() const
    {
        for (int code : errors) {
            if (code != 0)
                return true;
        }
        return false;
    }
    // What a failed wait saw: frame count, reported codes and the end of the log.
    QString report() const
    {
        QStringList codes;
        for (int code : errors)
            codes << QString::number(code);
        const QStringList log = TestLog::lines();
        return QStringLiteral("%1 frames, codes [%2]; log:\n%3")
            .arg(frames.size())
            .arg(codes.join(QLatin1Char(',')))
            .arg(log.mid(qMax(0, log.size() - 20)).join(QLatin1Char('\n')));
    }

    QVector<ReceivedFrame> frames;
    QVector<int> errors;
    QImage lastImage;
    int openRetries = 0;

private:
    IWifiRtspThread* m_thread;
};

#endif // WIFIRTSPTESTSUPPORT_H
