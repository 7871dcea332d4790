// The countdown panel of the time-lapse bar: "Shot" with the pictures taken and "Next in" with
// the seconds left until the next picture.
#ifndef ITIMELAPSETIMES_H
#define ITIMELAPSETIMES_H

#include "customui/icustomwidget.h"

#include <QElapsedTimer>

class QLabel;
class QTimer;

// Counts an interval down once a second and reports sgTimeout when it reaches 0; the timer then
// waits, showing "00:00", until nextRound (the picture has come) starts the next interval; the
// time waited comes off that interval's first second. Pausing keeps the remaining seconds. Owns
// its timer and labels as Qt children; GUI thread only.
class ITimelapseTimes : public ICustomWidget
{
    Q_OBJECT
public:
    explicit ITimelapseTimes(QWidget* parent = nullptr);

    // A new series: count 0, the whole interval, timer running, panel shown.
    virtual void start(int seconds);
    virtual void pause();
    virtual void resume();
    // Ends the series and hides the panel.
    virtual void stop();
    // The picture of the last interval has come: counted, and the next interval begins
    // (its timer runs unless paused).
    virtual void nextRound();
    // The picture of the last interval did not come: the next interval begins, not counted.
    virtual void skipRound();

    int remainingSeconds() const { return m_remaining; }
    int pictureCount() const { return m_count; }
    bool isPaused() const { return m_paused; }
    bool isCounting() const;
    QString timeText() const;
    QString countText() const;

    // Seconds as "mm:ss".
    static QString formatSeconds(int seconds);

signals:
    void sgTimeout();

protected:
    void tick();
    void beginRound();

    QTimer* m_pTimer = nullptr;
    QLabel* m_pTimeLabel = nullptr;
    QLabel* m_pCountLabel = nullptr;
    int m_interval = 0;
    int m_remaining = 0;
    int m_count = 0;
    bool m_paused = false;
    // Runs from sgTimeout until the next round begins, unless paused meanwhile.
    QElapsedTimer m_waiting;
};

#endif // ITIMELAPSETIMES_H
