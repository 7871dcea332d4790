// A time-lapse series from its start to the outcome told to the user.
#ifndef TIMELAPSESERIES_H
#define TIMELAPSESERIES_H

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class IFFmpegApi;
class IPictureVynthesisVideo;

// Runs one series after another through the recording facade's writer, always in one state:
// Idle (no series yet), Running (frames go to the video), Finishing (stopped; the writer still
// encodes and names the file) and Told (the outcome is out, or nothing was to be told). Only the
// writer's end (QThread::finished) takes a finishing series to Told, unless the outcome is known
// at the stop. Each series has a number that its capture jobs carry back with their notice: a
// frame, a failed frame or a write failure of another series, or one that comes in another state
// than Running, changes nothing. A second stop changes nothing either, but for the close, which
// waits for a finishing writer too.
// The window drives it (start, stop, the notices), follows it (sgEnded, sgFrameTaken,
// sgFrameSkipped) and shows what it tells (sgTell); the series owns no widget and takes no
// picture. It holds the writer only by a guarded pointer: the facade owns it. GUI thread only.
class TimelapseSeries : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Running, Finishing, Told };
    // Why a series ends: what the user hears, and whether the end waits for the file.
    enum class End {
        ByUser,        // stop on the bar: the outcome, written or not
        ModeChange,    // another capture mode: the outcome when pictures were taken
        CameraLost,    // the outcome, after the camera's own message
        FramesFailed,  // frames kept failing: the outcome
        WriteFailed,   // the video cannot be written: the reason
        CameraChange,  // only a failure
        Close,         // nothing; waits until the file is written, also after an earlier end
    };

    explicit TimelapseSeries(IFFmpegApi* api, QObject* parent = nullptr);

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    // The running series' number, for the capture jobs of its frames; 0 when none runs.
    int number() const { return m_state == State::Running ? m_number : 0; }
    // Frames of the running or last series that reached the video.
    int shots() const { return m_shots; }

    // Opens a video of videoSize in folder (intervalSeconds only for the log). An empty size is a
    // camera without a picture: nothing starts and the user is told. A series still finishing is
    // waited for and its outcome told first. False when nothing started (also while one runs).
    bool start(const QString& folder, const QSize& videoSize, int intervalSeconds);
    // Ends the running series; in any other state nothing happens.
    void stop(End end);

    // The notice of a frame of series `series`: its picture went to the video (taken), or no
    // picture came of it.
    void frameArrived(bool taken, int series);
    // A frame of the running series brought no picture before it reached the capture-job thread:
    // the next countdown begins, unless frames keep failing, which ends the series.
    void shotFailed();

signals:
    // The running series has ended (any end): the window stops the bar and frees its buttons.
    void sgEnded();
    // A frame reached the video; shots counts the series' frames.
    void sgFrameTaken(int shots);
    // A frame brought no picture: the next countdown begins, uncounted.
    void sgFrameSkipped();
    // What the user is to hear: a box when failed, else a toast.
    void sgTell(const QString& text, bool failed);

private:
    // The facade's writer cannot write the video of file.
    void writeFailed(const QString& file, const QString& reason);
    void writerFinished(int series);
    // The close: waits until the writer has finished the file. State Told, nothing told.
    void finishAtClose();
    // The finished writer's outcome: logged, and told as the end asks. State Told.
    void conclude();
    // Logs the text, then tells it after delayMs.
    void tell(const QString& text, int delayMs, bool failed);
    QString failureText(const QString& file, const QString& reason) const;

    IFFmpegApi* m_api = nullptr;
    State m_state = State::Idle;
    int m_number = 0;
    QPointer<IPictureVynthesisVideo> m_writer;
    // Frames of the series handed to the writer, and failed frames in a row.
    int m_shots = 0;
    int m_failures = 0;
    // Set at the stop: whether an outcome without failure is told, and after how long.
    bool m_tellOutcome = false;
    int m_tellDelayMs = 0;
};

#endif // TIMELAPSESERIES_H
