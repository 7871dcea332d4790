#ifndef MAINFRAME_H
#define MAINFRAME_H

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "customui/icapturemodeframe.h"
#include "devices/icamerainfo.h"
#include "iimagetansformthread.h"

class IApplication;
class IBoard;
class IBoardToolBar;
class ICameraFrame;
class ICaptureFrame;
class ICaptureModeFrame;
class ICameraToolBar;
class IColorFrame;
class IEraseFrame;
class IFigureFrame;
class IFocusFrame;
class IImageTansformThread;
class ImageView;
class IImgListWidget;
class IMagnifierFrame;
class IParameterFrame;
class IPixRateFrame;
class IMainTitleWidget;
class IRightToolBar;
class ISettingFrame;
class ISmallCameraFrame;
class IThicknessFrame;
class ITimelapseFrame;
class TimelapseSeries;
class ITimerCaptureFrame;
class ITransparentFrame;
class IVideoRecordFrame;

// The application's one top-level window: the board with the live camera picture, the bars,
// the gallery and the pop-ups. Hidden until the camera first reports that it is ready.
class MainFrame : public QWidget
{
    Q_OBJECT
public:
    // The bars whose buttons open pop-ups, for the switching rule and the pop-up table.
    enum BarType : int { NoBar = 0, RightBar = 1, BoardBar = 2, CameraBar = 3 };

    MainFrame(IApplication* app, QWidget* parent = nullptr);

    // Lays out the board and opens the current camera.
    virtual void InitBoardGeometry();
    // The bars that show now: the title bar, the gallery, the side bar in use, the camera bar.
    QList<QWidget*> shownBars() const;
    // The part of the window that those bars leave to the picture, in global coordinates.
    QRect barFreeArea() const;
    // That part less the split-screen view when it shows: the wider side beside it.
    QRect liveFreeArea() const;
    virtual void SetFrameEnabled(const bool& enabled);
    // Switches the main camera; the window waits, disabled, for the new camera's report.
    virtual void ChangeCamera(ICameraInfo info);
    // The same change for the main camera's own device at a new index (after a re-plug): the
    // stored resolution stays.
    virtual void RestartCamera(ICameraInfo info);
    // Takes one still of the given ImageType for the purpose and queues it with the drawing
    // over it.
    virtual void TakePicture(int imageType, CapturePurpose purpose = CapturePurpose::Gallery);
    // Snap (the camera bar's button or Space), acting by the capture mode.
    virtual void Snap();
    // One frame of a time-lapse series.
    virtual void TakeTimelapseShot();
    // A series ends: a network still of the series that is still on its way is dropped when
    // it comes.
    virtual void EndTimelapseShots();
    // One picture of a timed capture: a plain picture whose saving the dialog's bar counts.
    virtual void TakeTimedShot();
    // A timed capture's picture is on its way to its file.
    bool TimedShotsPending() const;

    bool m_firstCameraReport = true;
    IBoard* m_pBoard = nullptr;
    QObject* m_pApp = nullptr;
    bool m_autoEdge = false;
    // The board tool bar stands in the right tool bar's place.
    bool m_boardMode = false;
    int m_lastWindowState = 0;
    IBoardToolBar* m_pBoardToolBar = nullptr;
    IRightToolBar* m_pRightToolBar = nullptr;
    ICameraToolBar* m_pCameraToolBar = nullptr;
    IImageTansformThread* m_pImageTansformThread = nullptr;
    // The gallery panel at the left of the board.
    IImgListWidget* m_pImgListWidget = nullptr;
    // The board tool bar's pen pop-ups and figure chooser, children of the window.
    IThicknessFrame* m_pThicknessFrame = nullptr;
    IColorFrame* m_pColorFrame = nullptr;
    ITransparentFrame* m_pTransparentFrame = nullptr;
    IFigureFrame* m_pFigureFrame = nullptr;
    IEraseFrame* m_pEraseFrame = nullptr;
    // The camera bar's pop-ups: focus and exposure, resolution, colour adjustment, camera chooser.
    IFocusFrame* m_pFocusFrame = nullptr;
    IPixRateFrame* m_pPixRateFrame = nullptr;
    IParameterFrame* m_pParameterFrame = nullptr;
    ICameraFrame* m_pCameraFrame = nullptr;
    // The title bar at the top and the picture-in-picture window (camera bar).
    IMainTitleWidget* m_pTitleWidget = nullptr;
    ISmallCameraFrame* m_pSmallCameraFrame = nullptr;
    // The capture-mode chooser above the camera bar's Photo-mode button.
    ICaptureModeFrame* m_pCaptureModeFrame = nullptr;
    // The time-lapse bar above Snap, shown by Snap in the time-lapse mode.
    ITimelapseFrame* m_pTimelapseFrame = nullptr;
    // The time-lapse series that the bar starts and stops.
    TimelapseSeries* m_pTimelapseSeries = nullptr;
    // The screen-recording overlay (camera bar's Video-Recording), made at its first use.
    IVideoRecordFrame* m_pVideoRecordFrame = nullptr;
    // The title bar's settings dialog and the right bar's magnifier.
    ISettingFrame* m_pSettingFrame = nullptr;
    IMagnifierFrame* m_pMagnifierFrame = nullptr;
    // The split-screen view (camera bar) with the gallery's last selected picture.
    ImageView* m_pImageView = nullptr;
    // The partial-capture selector, made on its first use, and the timed-capture dialog.
    ICaptureFrame* m_pCaptureFrame = nullptr;
    ITimerCaptureFrame* m_pTimerCaptureFrame = nullptr;

public slots:
    // The switching rule: unless the pop-up of (barType, flag) is open, every pop-up that the
    // rule switches is hidden. flag is the button id.
    virtual void slHideSecondWidget(int barType = NoBar, QVariant flag = QVariant(0));
    // Clicks of the three tool bars: each closes the other pop-ups, then acts on the id.
    virtual void slRightToolBarClick(bool checked, QVariant id);
    virtual void slBoardToolBarClick(bool checked, QVariant id);
    virtual void slCameratoolbarClick(bool checked, QVariant id);
    // Reports of the camera manager: 0 ready, 1 open failed, 2 resolution refused, 3 read failed.
    virtual void slCameraError(int code);
    // A captured picture is written: its thumbnail and file, and what it was taken for.
    virtual void slCaputerImage(QImage image, QString path, CapturePurpose purpose);
    // The user chose a capture mode in the chooser.
    virtual void slCaptureModeChanged(CaptureMode mode);
    // A request of the time-lapse bar: 0 a frame, 1 start, 2 stop, 3 pause, 4 resume.
    virtual void slTimelapseOperate(int type);

protected:
    virtual void InitBoard();
    virtual void CreateUI();
    virtual void InitData();
    // Builds the capture job of a still and hands it to the capture-job thread.
    virtual void HandleCapturedImage(const QImage& still, CapturePurpose purpose);
    virtual void PlayShutterSound();
    // Makes the camera bar's pop-ups, hidden, and enters them for their buttons.
    virtual void CreateCameraPopups();
    // Makes the settings dialog, the magnifier and the split-screen view, hidden.
    virtual void CreatePanels();
    // The camera is ready after start-up or a change: the camera pop-ups read it.
    virtual void RefreshCameraPopups();
    // A still the network camera sent by itself; null when it did not come. It answers the
    // request on its way; one that comes unasked goes to the gallery.
    virtual void HandleNetworkStill(const QImage& still);
    // The crop rectangle of a partial capture in still pixels; null: the whole picture.
    virtual QRect PartialCaptureRect(double scaleX, double scaleY);
    // The windows of the partial, timed and time-lapse modes, opened by Snap in those modes.
    virtual void ShowPartialCapture();
    virtual void ShowTimedCapture();
    virtual void ShowTimelapseBar();
    // Screen capture: the window with its children into the gallery.
    virtual void SaveWindowPicture();
    // Screen capture to the clipboard: the desktop under the cursor, then a box that says so.
    virtual void CopyDesktopToClipboard();
    // Tells the user that a still did not come or could not be used.
    virtual void ShowCaptureFailed();
    // A picture could not be written: the user is told which file or folder and why (one box
    // at a time), and a timed series ends at once.
    virtual void CaptureNotSaved(CapturePurpose purpose, const QString& target, const QString& reason);
    // Video-Recording: the screen-recording overlay, made once, opened with the button disabled.
    virtual void ShowVideoRecordFrame();
    // A camera change ends a recording, or a start still waiting for the recorder.
    virtual void StopScreenRecording();
    // A recording failed: the recording facade's text in a box.
    void ShowRecordError(const QString& text);
    // The videos recovered at start from unfinished files (a recorder or a time-lapse that
    // ended with the program) named in one box, once.
    void TellRecoveredVideos();

    // The board's full screen follows the window's state; maximising lays the camera tool bar
    // out anew.
    void changeEvent(QEvent* event) override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Shows the window for the first time, maximised.
    void showFirstTime();

    // The camera lists and the switched pop-ups close, all but kept (for a dialog that opens,
    // the window whose button opened it).
    void hidePopupsExcept(const QWidget* kept);

    // The camera change of ChangeCamera and RestartCamera, with the resolution to store.
    void switchMainCamera(const ICameraInfo& info, const QSize& resolution);

    // The board asks for full screen (on) or for the window state it had before (off): the
    // title bar, the gallery and the bars hide while the board fits the whole screen.
    void setBoardFullScreen(bool on);
    // The board leaves its full-screen fit, and the bars come back; the window goes back to the
    // state it had before unless keepWindowState (it has left full screen already).
    void leaveBoardFullScreen(bool keepWindowState);
    // The board's full screen follows a new state of the window, set by the program or reported
    // by the window system (fromWindowSystem): it ends when the window is neither full screen nor
    // minimised, and it comes when the window system reports the window full screen, unless the
    // program made it full screen otherwise (the title bar).
    void followWindowState(Qt::WindowStates state, Qt::WindowStates oldState, bool fromWindowSystem);

    // Makes the board tool bar's pop-ups, hidden, and enters them for their buttons.
    void CreateBoardPopups();
    // Gives the board tool bar's pop-ups the stored pen and eraser settings, which so become
    // the board's.
    void InitBoardPopups();

    // Makes the time-lapse bar, hidden, at Snap, and the series it drives.
    void CreateTimelapseBar();
    bool IsTimelapseRunning() const;
    // The bar's start: the network camera goes down to 1920 x 1080 first; a series at the
    // camera's size (turned with the board) starts unless the camera gives no picture, and
    // Resolution and Rotate are locked until it ends.
    void StartTimelapse();
    // The size of a series' video for the live picture: empty without a picture.
    QSize TimelapseVideoSize(const QImage& live) const;
    // Another capture mode ends a series and hides the bar.
    void EndTimelapseOnModeChange(CaptureMode mode);
    // A camera change ends a series, hides the bar and returns to the default mode.
    void EndTimelapseOnCameraChange();

    // The pop-up or window that a bar button opens, for the switching rule and the toggles.
    struct ButtonPopup
    {
        int barType = 0;
        int id = 0;
        QPointer<QWidget> widget;
        // The pop-up's showFrame: true places it at its button and shows it, false hides it.
        std::function<void(bool)> showFrame;
        // Hidden by the switching rule; the others only keep the rule from closing the rest
        // while they are open.
        bool switched = true;
    };

    // Enters the pop-up of a bar button; a button has one, so a later one replaces the earlier
    // in its place. The switching rule hides the switched pop-ups in the order they were entered.
    template <class Popup>
    void addButtonPopup(int barType, int id, Popup* popup, bool switched)
    {
        QPointer<Popup> guard(popup);
        const ButtonPopup entry{barType, id, popup, [guard](bool on) {
                                    if (guard)
                                        guard->showFrame(on);
                                },
                                switched};
        for (ButtonPopup& existing : m_buttonPopups) {
            if (existing.barType == barType && existing.id == id) {
                existing = entry;
                return;
            }
        }
        m_buttonPopups.append(entry);
    }
    // The entry of a bar button, or null.
    const ButtonPopup* buttonPopup(int barType, int id) const;
    // Toggles the pop-up of a bar button: showFrame with the negation of its visibility.
    // A button whose pop-up does not exist (yet) does nothing.
    void toggleButtonPopup(int barType, int id);

    // Set once the window was shown for the first time.
    bool m_everShown = false;
    // Set while the board's full screen leaves or comes back because the window's already has.
    bool m_boardFollowsWindow = false;
    // Set while the board asks the window for a state.
    bool m_boardSetsWindowState = false;
    // The program made the window full screen otherwise than by the board (the title bar's
    // button); cleared when the window is no longer full screen.
    bool m_windowFullScreenOfItsOwn = false;
    // Set once CreateUI has made the pop-ups; the switching rule does nothing before.
    bool m_popupsCreated = false;
    QList<ButtonPopup> m_buttonPopups;
    // A still asked of the network camera, which sends one at a time, and on its way.
    struct NetworkStillRequest
    {
        CapturePurpose purpose = CapturePurpose::Gallery;
        // Its series has ended: the still is dropped when it comes.
        bool dropped = false;
    };
    std::optional<NetworkStillRequest> m_networkStill;
    // Jobs of the timed capture queued and not yet answered by the capture-job thread.
    int m_timedJobsPending = 0;
    // A timed series ended by a camera that gives no picture, until the user is told where it
    // stopped: its pictures written (also those on their way at the end) of its total, and
    // whether the camera's own message has had its time.
    struct TimedSeriesLost
    {
        int saved = 0;
        int total = 0;
        bool waited = false;
    };
    std::optional<TimedSeriesLost> m_timedLost;
    // The camera is lost or gives no picture: a timed series, running or halted, ends at once.
    void EndTimedCaptureOnCameraLost();
    // Tells where such a timed series stopped, once nothing of it is on its way.
    void TellTimedCaptureLost();
    // A box about a picture not written is open: further failures are logged only.
    bool m_captureFailureShown = false;
    // Makes the timed-capture dialog, hidden.
    void CreateTimedCapture();
};

#endif // MAINFRAME_H
