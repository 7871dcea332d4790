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

class IElement;
class QGraphicsItem;

// One capture job: the still, the board's annotations at the still's size and what is to be
// done with the result.
struct CaptureTask
{
    QImage image;                   // the still at camera resolution, effect applied
    QImage overlay;                 // annotations at the size of image, transparent elsewhere
    double scaleX = 1.0;            // picture pixels per board pixel, horizontally
    double scaleY = 1.0;            // the same, vertically
    int rotation = 0;               // board rotation in degrees, applied last
    QString savePath;               // picture folder ending with a separator; empty: time-lapse frame
    QList<IElement*> items;         // the page's elements at capture time
    QRect cropRect;                 // partial-capture rectangle in picture pixels; null: whole picture
    double edgeAngle = -1;          // document outline angle, -1: no outline cut
    QVector<QPointF> edgeCorners;   // outline corners p0, p1, p3, p2
    QString photoFormat;            // picture format, taken from the settings when queued
};

// The capture-job thread: composes, cuts, crops and turns captured stills and writes them
// as "yyyyMMddhhmmss.<format>" into the job's folder, one job every 20 ms, oldest first. A
// file appears under its name only whole, and is announced by sgCaptureImage after that.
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
    // Like processTask, but paints the job's board elements itself instead of the overlay.
    virtual void processTaskWithItems();

    // Jobs waiting or being worked on.
    int pendingTasks() const;
    // How long the destructor lets queued jobs finish before it drops the rest.
    void setStopTimeout(int milliseconds);

signals:
    // A gallery job: its thumbnail and the written file. A time-lapse job: the whole picture
    // and an empty path.
    void sgCaptureImage(QImage image, QString path);
    // A gallery job ended without a written file (so every gallery job ends in exactly one of
    // the two signals, in queue order).
    void sgCaptureNotSaved();

protected:
    void run() override;
    // The Qt item side of a board element; null when it has none.
    virtual QGraphicsItem* elementItem(IElement* element) const;

private:
    bool firstTask(CaptureTask* task);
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
