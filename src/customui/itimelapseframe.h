// The time-lapse bar: the floating control above Snap with the interval, start/stop and
// pause/resume buttons, the interval chooser and the countdown.
#ifndef ITIMELAPSEFRAME_H
#define ITIMELAPSEFRAME_H

#include <QPoint>
#include <QVariant>
#include <QWidget>

#include <functional>

class ICustomWidget;
class ITimelapseButton;
class ITimelapseTimes;

// What the bar asks of the main window; also the states of its start and pause buttons.
enum OperateType {
    OperateShot = 0,    // the countdown ran out: take one picture
    OperateStart = 1,
    OperateStop = 2,
    OperatePause = 3,
    OperateResume = 4,
};

// The bar takes no pictures and changes no state on a press of start or pause: it reports the
// pressed button's state by sgCaptureImage, and the main window answers with startTimelapse,
// stopTimelapse, pauseTimelapse or resumeTimelapse, takes the pictures and calls nextShot (or
// skipShot) when one has come (or failed). The chooser and the countdown are windows of their
// own, children of the bar's parent; the buttons are children of the bar. GUI thread only.
class ITimelapseFrame : public QWidget
{
    Q_OBJECT
public:
    ITimelapseFrame(QObject* application, QWidget* parent = nullptr);

    // The global top-left corner of the Snap button, which the bar stands above.
    void setAnchor(std::function<QPoint()> anchor) { m_anchor = std::move(anchor); }

    // true: placed above Snap and shown; false: the chooser and the bar hidden (a running
    // series goes on).
    virtual void showFrame(const bool& show);
    // true: the bar, its chooser and its countdown hide while another overlay needs their room
    // (a running series goes on); showFrame then only says whether the bar comes back. false:
    // those to come back show again where they were.
    virtual void stepAside(const bool& aside);
    bool isSteppedAside() const { return m_aside; }
    // Shown, or to show again once it no longer steps aside.
    bool isShown() const;
    // The picture of the last countdown has come.
    virtual void nextShot();
    // The picture of the last countdown did not come: the next countdown starts, uncounted.
    virtual void skipShot();
    virtual void startTimelapse();
    virtual void pauseTimelapse();
    virtual void resumeTimelapse();
    virtual void stopTimelapse();
    virtual bool isTimelapseRunning();

    // The interval in seconds that the next series starts with.
    int intervalSeconds() const;

    ITimelapseButton* startButton() const { return m_pStartButton; }
    ITimelapseButton* pauseButton() const { return m_pPauseButton; }
    ITimelapseButton* intervalButton() const { return m_pIntervalButton; }
    ICustomWidget* intervalChooser() const { return m_pChooser; }
    ITimelapseTimes* countdown() const { return m_pTimes; }
    // The chooser's entry with the given text, or null.
    ITimelapseButton* chooserEntry(const QString& text) const;

signals:
    void sgCaptureImage(OperateType type);

public slots:
    virtual void slButtonClick(bool checked, QVariant id);

protected:
    virtual void CreateUI();
    // kind: an ITimelapseButton::Kind.
    virtual ITimelapseButton* CreateButton(const QVariant& id, const QString& iconOrText, int kind, int width,
                                           int height);
    // The ids of the bar's buttons; the chooser's entries follow from FirstIntervalEntryId.
    enum ButtonId { StartButtonId = 0, IntervalButtonId = 1, PauseButtonId = 2, FirstIntervalEntryId = 3 };
    // By button id: the start button swaps the running look (running: the interval dimmed, pause
    // enabled; idle: the other way round), the interval button shows or hides the chooser, the
    // pause button swaps pause/resume.
    virtual void updateButtonState(int what);
    // A dark rounded panel behind the buttons.
    void paintEvent(QPaintEvent* event) override;

    QObject* m_pApp = nullptr;
    ICustomWidget* m_pChooser = nullptr;
    ITimelapseTimes* m_pTimes = nullptr;
    ITimelapseButton* m_pIntervalButton = nullptr;
    ITimelapseButton* m_pStartButton = nullptr;
    ITimelapseButton* m_pPauseButton = nullptr;
    QList<ITimelapseButton*> m_chooserEntries;
    std::function<QPoint()> m_anchor;
    // Stepping aside, and which of the three windows come back then.
    bool m_aside = false;
    bool m_barBack = false;
    bool m_chooserBack = false;
    bool m_countdownBack = false;
};

Q_DECLARE_METATYPE(OperateType)

#endif // ITIMELAPSEFRAME_H
