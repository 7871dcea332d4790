#ifndef IIMAGETANSFORMTHREAD_H
#define IIMAGETANSFORMTHREAD_H

#include <QBrush>
#include <QDeadlineTimer>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <memory>

#include "camera/captureframesink.h"

class IElement;
class QGraphicsItem;

// What a still is taken for. It goes with the job to the capture-job thread and comes back
// with the thread's answer.
enum class CapturePurpose {
    Gallery,         // a picture into the photo folder and the gallery
    TimedPicture,    // the same, counted by the timed capture's bar once written
    TimelapseFrame,  // the whole picture, for the time-lapse video
};

// One capture job: the still, the board's annotations at the still's size and what is to be
// done with the result.
struct CaptureTask
{
    QImage image;                   // the still at camera resolution, effect applied
    QImage overlay;                 // annotations at the size of image, transparent elsewhere
    double scaleX = 1.0;            // picture pixels per board pixel, horizontally
    double scaleY = 1.0;            // the same, vertically
    int rotation = 0;               // board rotation in degrees, applied last
    QString savePath;               // picture folder ending with a separator; empty for a time-lapse frame
    QList<IElement*> items;         // board elements, read by processTaskWithItems only (tests)
    QRect cropRect;                 // partial-capture rectangle in picture pixels; null: whole picture
    double edgeAngle = -1;          // document outline angle, -1: no outline cut
    QVector<QPointF> edgeCorners;   // outline corners p0, p1, p3, p2
    QString photoFormat;            // picture format, taken from the settings when queued
    CapturePurpose purpose = CapturePurpose::Gallery;
    std::shared_ptr<ICaptureFrameSink> frameSink;  // a time-lapse frame's video; null: none
    int timelapseSeries = 0;        // a time-lapse frame's series, sent back with its notice
};

Q_DECLARE_METATYPE(CapturePurpose)

// The capture-job thread: composes, cuts, crops and turns captured stills, one job every 20 ms,
// oldest first. A picture job is written as "yyyyMMddhhmmss.<format>" into the job's folder; the
// file appears under its name only whole, and is announced by sgCaptureImage after that, or the
// job ends in sgCaptureNotSaved with the reason, which its receiver tells the user and the log
// (the thread logs neither outcome). A time-lapse job's picture goes straight to its
// frame sink, and sgTimelapseFrame tells the GUI thread the outcome.
class IImageTansformThread : public QThread
{
    Q_OBJECT
public:
    IImageTansformThread(QObject* owner, QObject* parent = nullptr);
    // Finishes the queued jobs (for at most the stop time-out), then stops the thread.
    ~IImageTansformThread() override;

    // Queues a copy of the job. Call it in the GUI thread: it takes the picture format from
    // the settings there.
    virtual void addTask(const CaptureTask& task);
    // Handles the oldest job, if any.
    virtual void processTask();
    // Not used by the program (its jobs carry the overlay); like processTask, but paints the
    // job's board elements itself instead of the overlay. Exercised by the capture tests.
    virtual void processTaskWithItems();

    // Not used by the program; jobs waiting or being worked on. Read by the capture tests.
    int pendingTasks() const;
    // Not used by the program (the destructor's own limit holds); how long the destructor lets
    // queued jobs finish before it drops the rest. Set by the capture tests.
    void setStopTimeout(int milliseconds);

signals:
    // A picture job's thumbnail and its written file.
    void sgCaptureImage(QImage image, QString path, CapturePurpose purpose);
    // A picture job ended without a file: target names the file or folder it was meant for,
    // reason says why in the user's words. Every picture job ends in exactly one of the two.
    void sgCaptureNotSaved(CapturePurpose purpose, QString target, QString reason);
    // A time-lapse job of the series numbered series: its picture went to the video (taken), or
    // no picture came of it. Nothing is sent for a picture that its ended series no longer takes.
    void sgTimelapseFrame(bool taken, int series);

protected:
    void run() override;
    // The Qt item side of a board element; null when it has none.
    virtual QGraphicsItem* elementItem(IElement* element) const;

private:
    bool firstTask(CaptureTask* task);
    // A job whose still is null: its "no picture" answer.
    void endWithoutPicture(const CaptureTask& task);
    void removeFirstTask();
    void finishQueued();
    QSize thumbSize();

    std::atomic<bool> m_bStop{false};
    mutable QMutex m_mutex;
    QList<CaptureTask> m_tasks;
    QObject* m_pOwner = nullptr;
    QSize m_thumbSize{-1, -1};
    int m_stopTimeout = 5000;
    QDeadlineTimer m_stopDeadline;
};

#endif // IIMAGETANSFORMTHREAD_H
