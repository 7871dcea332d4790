#ifndef WIFICONTROLCLIENT_H
#define WIFICONTROLCLIENT_H

// The network camera's TCP control channel, the one implementation of its client side: owns the
// control socket thread (ITcpSocket), binds to the camera, reads its encoding and quality blocks
// into the parameter block, sends the user's quality and size changes, the autofocus and the lamp
// steps, fetches full-size stills, and follows size changes that the camera reports. Both network
// camera back-ends use it: the stream thread with WifiControlOptions::live(), the control-only
// thread with WifiControlOptions::controlOnly(); the options hold every difference between them.
//
// Nothing but the hello goes out before a valid bind; a connection that ends (or, where the
// options give a time limit, brings no valid bind in time) is dropped and a new one is due after
// a back-off (WifiReconnectBackoff). Once kLoudConnectionsPerMinute bound connections have ended within
// a minute, the next ones leave out their routine lines (connect, bind, requests, disconnect), so
// that a camera that keeps closing its connections cannot grow the log without end. Replies whose
// blocks fail their checks change nothing. A
// camera may send replies without end: the states and blocks it reports are logged when they
// change (LogRate::ChangeLog), and a picture nobody asked for is dropped, not handed on.
//
// Threads: the object lives in its owner's (GUI) thread, which alone makes, replaces and drops
// the socket, runs the timers and calls the getters and setters. The socket's thread runs
// receive() through a direct connection. Everything both touch is under m_mutex; m_pSocket is
// written only on the GUI thread, so that thread reads it without the lock. No signal is emitted
// and nothing is sent under the lock.

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>

#include <opencv2/core.hpp>

#include "devices/icamerainfo.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "ffmpeg/wifirtsp/wifireconnectbackoff.h"
#include "service/lograte.h"

class ITcpSocket;
class QTimer;

// How a client of the control channel behaves where the two back-ends differ.
struct WifiControlOptions
{
    // Still requests: one at a time with a time limit, asked for again when the picture fails
    // (Single); or counted, each sent once the picture before it came, every reply to a request
    // handed on, a failed picture as a null one (Queued).
    enum class Stills { Single, Queued };
    // When a run of reconnections counts as over: a bound connection stayed up a while
    // (StableConnection), or it answered a request (Answer).
    enum class Settled { StableConnection, Answer };

    WifiProtocol::ResTable table = WifiProtocol::ResTable::Camera;
    // BitRate of the encoding template.
    QByteArray bitRate = QByteArray::fromHex("ffffffff");
    // Replies are matched on bytes 2-3 and the broadcast is followed; otherwise byte 2 alone and
    // the broadcast is a message for another client.
    bool twoByteIndex = true;
    // The camera's size (encoding reply, broadcast) is compared with g_cameraResolution.
    bool syncResolution = true;
    // Exposure and focus are kept from the quality replies beside the three colour values.
    bool exposureAndFocus = true;
    // A first message that is no bind reply ends the wait: the connection has no id. Otherwise
    // the wait goes on until the bind time limit.
    bool bindEndsOnFirstMessage = false;
    // Time a connection has to bind (0: no limit).
    int bindTimeLimitMs = 5000;
    // Sizes are kept as the caller gave them, not turned into QSizeF.
    bool sizeAsGiven = false;
    Stills stills = Stills::Single;
    Settled settled = Settled::StableConnection;
    int maxReconnectDelayMs = WifiReconnectBackoff::kMaxDelayMs;
    // The effect of a still; empty: IOpencvApi::stillImage with a null picture for no effect.
    std::function<QImage(ImageType, cv::Mat)> filter;

    // The stream thread's control side.
    static WifiControlOptions live() { return WifiControlOptions(); }
    // The control-only thread.
    static WifiControlOptions controlOnly();
};

class WifiControlClient : public QObject
{
    Q_OBJECT
public:
    // Time a full-size still may take before the null still is delivered.
    static constexpr int kCaptureTimeLimitMs = 10000;
    // Time a new connection has to bring a valid bind reply (live channel).
    static constexpr int kBindTimeLimitMs = 5000;
    // Time a bound connection stays up before the reconnection delays start over.
    static constexpr int kStableConnectionMs = 5000;
    // Connections that may end within a minute before the next ones are quiet in the log.
    static constexpr int kLoudConnectionsPerMinute = 3;
    // A still whose picture fails is asked for again this many times, after a pause each.
    static constexpr int kStillRetries = 2;
    static constexpr int kStillRetryPauseMs = 500;
    // Queued stills: time a picture request may stay unanswered before the next one goes out.
    static constexpr int kPictureWaitMs = 10000;

    explicit WifiControlClient(QObject* parent = nullptr);
    explicit WifiControlClient(const WifiControlOptions& options, QObject* parent = nullptr);
    // Drops the connection (waiting for the socket's thread) and the still timer.
    ~WifiControlClient() override;

    // Drops the present connection, if any, and connects to the camera's control port on the
    // host; the bind is the first message awaited.
    void openChannel(const QString& host);
    // Drops the connection, waiting for the socket's thread; no reconnection becomes due.
    void closeChannel();
    // The camera closed the present connection: it is dropped and a new one is due after the
    // back-off.
    void connectionClosed();

    // Handles one message of the camera: the bind reply, a reply or the broadcast. Messages of
    // a connection that has been dropped meanwhile are ignored.
    void receive(const QByteArray& bytes);
    // A request with the present client id in front.
    QByteArray buildPacket(int command, const QVariant& payload);
    void reportSocketError(const QString& text);

    QVariant contrast();
    QVariant saturation();
    QVariant brightness();
    QVariant resolution();
    CameraParameterData cameraParameter();
    QList<QSizeF> supportedResolutions() const { return m_supportResolutions; }
    QByteArray resolutionToIndex(const QVariant& size) const;
    QSizeF indexToResolution(const QByteArray& index) const;

    // The setters return whether the value was taken: sent, or kept to go out with the camera's
    // block once it has come. False without a bound connection.
    bool setContrast(const QVariant& value);
    bool setSaturation(const QVariant& value);
    bool setBrightness(const QVariant& value);
    // kCameraAutoValue (-999) starts the camera's one-shot autofocus.
    bool setFocus(const QVariant& value);
    // kCameraAutoValue (-999) is ignored (false): the camera has no automatic exposure.
    bool setExposure(const QVariant& value);
    // The one-shot autofocus; false without a bound connection.
    bool autoFocus();
    // The first size is stored even without a connection (the template takes it later).
    bool setResolution(const QVariant& size);
    // Sends the next step of the lamp cycle; the step after it, or -1 without a bound connection.
    int switchLamp();
    // Asks for a full-size still with the effect. Single stills: false while one is pending or
    // the channel is not bound. Queued stills: always true; the request waits for the bind and
    // for the picture before it. The still (null when it failed) comes through sgCaptureImage.
    bool requestStill(ImageType type);

    // The still time-limit timer, made once on the calling (GUI) thread.
    void createCaptureTimer();
    int captureTimeLimit() const { return m_nCaptureTimeLimitMs; }
    // For tests; takes effect at the next still request.
    void setCaptureTimeLimit(int ms) { m_nCaptureTimeLimitMs = ms; }

signals:
    void sgCaptureImage(QImage image);
    void sgChangeResolutionFromOtherApp(QSize size);
    // The connection has gone and the back-off delay has passed: the owner opens a new one.
    void sgReconnectDue();
    // A connection attempt ended without a connection; once until a connection is answered.
    void sgNoConnection();

private slots:
    void slCaptureTimeOut();

private:
    // Which of the five properties a value belongs to (bits of m_nQualityTouched).
    enum QualityItem { QualityBrightness = 1, QualitySaturation = 2, QualityContrast = 4, QualityExposure = 8,
                       QualityFocus = 16 };
    enum class ResolutionSource { StartUp, OtherClient };

    // Disconnects and deletes a socket taken out of m_pSocket, waiting for its thread.
    void dropSocket(ITcpSocket* socket);
    // GUI thread: the connection of this generation ended or brought no valid bind; drops it
    // and makes the next one due after the back-off.
    void connectionLost(int generation);
    void bindTimeLimitPassed(int generation);
    void attemptEnded(int generation);
    void channelFailed(const QString& failure);
    // GUI thread: the bound connection of the socket is up; it counts as stable after a while.
    void watchBoundConnection(ITcpSocket* socket);
    void watchQuietConnection(ITcpSocket* socket);
    // GUI thread: asks again for a still whose picture failed, when it is still pending.
    void retryStill(ITcpSocket* socket);
    // GUI thread: a pending still ends as failed (the null still).
    void failStill();
    // Queued stills: sends the next waiting picture request when the connection is bound and no
    // picture is on its way.
    void sendNextPicture(ITcpSocket* socket);
    // The socket the channel uses now (read under m_mutex off the GUI thread).
    ITcpSocket* currentSocket();
    // Whether requests may go out: a socket and a client id. Call under m_mutex.
    bool boundLocked() const;
    void sendRequest(ITcpSocket* socket, int command, const QByteArray& payload = QByteArray());
    // Sets one quality byte and its current value; false when the channel is not ready for it.
    bool setQualityValue(QByteArray QualityParameter::*field, CameraParameterItem CameraParameterData::*item,
                         QualityItem bit, const QVariant& value);
    void handleBind(ITcpSocket* from, const QByteArray& message);
    void handleEncodeReply(const QByteArray& message);
    void handleQualityReply(const QByteArray& message);
    void handlePictureReply(ITcpSocket* from, const QByteArray& message);
    void handleBroadcast(const QByteArray& message);
    QImage stillOf(const QImage& picture, ImageType type) const;
    // Hands a size the camera reported to the GUI thread, which alone writes g_cameraResolution.
    void queueResolutionSync(const QSize& size, ResolutionSource source);
    void syncResolution(const QSize& size, ResolutionSource source);

    const WifiControlOptions m_options;
    QMutex m_mutex;
    ITcpSocket* m_pSocket = nullptr;
    bool m_bWaitBind = false;
    bool m_bQuietAttempt = false;      // a later attempt of a run of failures: no routine lines
    bool m_bQuietConnection = false;   // the connection follows many that ended: no routine lines
    bool m_bAnswered = false;          // the bound connection answered a request
    QByteArray m_clientId;
    QVariant m_resolution;             // a size asked for
    CameraParameterData m_cameraParameter;
    EncodeParameter m_encode;          // template of every size request
    QualityParameter m_quality;        // payload of every quality request
    QualityParameter m_pendingQuality; // values set before the block was filled, sent once it is
    bool m_bEncodePending = false;     // a size asked for before the template was filled
    bool m_bAwaitCurrentQuality = false; // the next quality reply holds the current values
    int m_nQualityTouched = 0;         // values set since the current values were asked for
    int m_nLampStep = 0;
    bool m_bCapturePending = false;
    bool m_bStillAwaited = false;      // a still asked for whose picture has not come (Single)
    int m_nStillRetries = 0;           // requests sent again for the pending still
    ImageType m_captureType = ImageNone;
    int m_nPendingPictures = 0;        // queued stills not sent yet
    bool m_bPictureInFlight = false;   // a queued still sent and not answered yet
    int m_nPicturesAsked = 0;          // queued picture requests of this connection not answered
    QElapsedTimer m_pictureClock;      // since that request went out
    // The camera's states and blocks as logged: each when it changes, changes within a budget.
    LogRate::ChangeLog m_replyLog{"control reply"};

    // GUI thread only.
    const QList<QSizeF> m_supportResolutions;
    QTimer* m_pCaptureTimer = nullptr;
    QTimer* m_pReconnectTimer = nullptr;
    WifiReconnectBackoff m_backoff;
    QElapsedTimer m_connectionClock;
    QList<qint64> m_connectionEnds;    // when bound connections ended within the last minute
    int m_nSocketGeneration = 0; // tells a dropped socket's late reports apart
    bool m_bConnected = false;   // the socket of this generation connected
    bool m_bStable = false;      // the connection of this generation bound and stayed up
    bool m_bNoConnectionReported = false;
    int m_nCaptureTimeLimitMs = kCaptureTimeLimitMs;
};

#endif // WIFICONTROLCLIENT_H
