#ifndef IPICTUREVYNTHESISVIDEO_H
#define IPICTUREVYNTHESISVIDEO_H

// Time-lapse video writer: a worker thread that encodes the pictures of one series into an
// H.264 MP4 file at a fixed frame rate. The GUI thread sets the parameters before start and ends
// the series (stop); pictures come from any thread (addImage). The thread owns the FFmpeg state,
// turns every picture into the opened size and format, drains the encoder and closes the file
// once stopped and empty. The file, a fragmented MP4, is written under a hidden name in its
// folder and takes its name (the first free one) once the writer ends; every encoded picture
// goes to it at once as a fragment of its own, so a full disk is seen at the picture that does
// not fit, and the file is cut back to the pictures before it and kept. The first failure (the
// file cannot be opened or written) is kept with its reason and announced by sgFailed; the
// writer then takes no more pictures. The mutex guards the queue, the counts, the stop flag,
// the open state and the failure.

#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include "platform/ffmpegowners.h"

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVStream;
struct SwsContext;

class IPictureVynthesisVideo : public QThread
{
    Q_OBJECT
public:
    explicit IPictureVynthesisVideo(QObject* parent = nullptr);
    // Ends the series, waits for the thread and drops what is still queued.
    ~IPictureVynthesisVideo() override;

    // Called once, before start.
    void setParameters(const QString& file, const int& width, const int& height, const int& fps);
    // Encoder threads; 0 (the default) lets the encoder choose. Before start.
    void setEncoderThreads(int threads) { m_encoderThreads = threads; }

    // Queues a picture; false (and nothing queued) once stopped or failed.
    bool addImage(const QImage& image);
    // Ends the series: seconds gets the whole seconds of video handed over, the result is the
    // file name, or empty when the file could not be opened or holds no picture. Waits only
    // until the thread has tried to open the file, not for the queue to drain.
    QString stop(int& seconds);

    // Once the thread has ended: the file as written (its name may carry a suffix when the
    // planned one was taken meanwhile), empty when nothing was written. After a failure it holds
    // the pictures written before it.
    QString writtenFile() const;
    // Once the thread has ended: pictures in the written file.
    int writtenFrames() const;
    // Pictures queued since the start (any time, any thread).
    int acceptedFrames() const;
    // Why the video could not be written, in the user's words; empty while nothing failed.
    QString failureReason() const;
    // The file the series is meant for (its final name may get a suffix).
    QString plannedFile() const { return m_fileName; }

signals:
    // The file cannot be opened or written: file names it, reason says why in the user's words.
    // Sent once, from the writer thread.
    void sgFailed(QString file, QString reason);

public:
    bool openOutputStream(QString file);
    bool closeOutputStream();

protected:
    void run() override;

private:
    enum OpenState { OpenPending, Opened, OpenFailed };

    // Writes every packet the encoder has ready.
    void writePackets();
    // Gives the file its name, cut back first to its last whole picture; removes a file without
    // pictures.
    void publish(bool cutBack);
    void waitForOpenOutcome();
    // Keeps the first failure, drops the queue and tells sgFailed. Writer thread.
    void fail(const QString& reason);

    int m_frameCount = 0;          // guarded by m_mutex
    bool m_firstFrame = true;      // guarded by m_mutex
    QString m_fileName;            // set before start
    bool m_stop = false;           // guarded by m_mutex
    int m_width = 0;               // set before start
    int m_height = 0;              // set before start
    int m_fps = 30;                // set before start
    mutable QMutex m_mutex;
    QString m_failure;             // guarded by m_mutex
    QWaitCondition m_wake;         // a picture, the stop or the open outcome
    QVector<QImage> m_images;      // guarded by m_mutex
    OpenState m_openState = OpenPending;  // guarded by m_mutex
    int m_streamIndex = 0;

    // Owned by the writer thread while it runs.
    const AVCodec* m_codec = nullptr;
    AVStream* m_stream = nullptr;
    int m_codecId = 27;
    AvOutputContextPtr m_formatContext;
    AvCodecContextPtr m_codecContext;
    SwsContextPtr m_converter;
    QSize m_converterSource;
    int m_converterLayout = -1;    // AVPixelFormat of the converter's source
    bool m_headerWritten = false;
    bool m_writeFailed = false;
    int m_packets = 0;             // pictures whole in the file
    qint64 m_keptBytes = 0;        // where the last whole picture ends in the file
    QString m_tempFile;
    int m_encoderThreads = 0;

    QString m_writtenFile;         // set by the thread before it ends
};

#endif // IPICTUREVYNTHESISVIDEO_H
