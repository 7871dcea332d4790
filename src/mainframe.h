#ifndef MAINFRAME_H
#define MAINFRAME_H

#include <QImage>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "icamerainfo.h"

class IApplication;
class IBoard;
class IImageTansformThread;
class IImgListWidget;

// The application's one top-level window: the board with the live camera picture, the bars,
// the gallery and the pop-ups. Hidden until the camera first reports that it is ready.
class MainFrame : public QWidget
{
    Q_OBJECT
public:
    MainFrame(IApplication* app, QWidget* parent = nullptr);

    // Lays out the board and opens the current camera.
    virtual void InitBoardGeometry();
    virtual void SetFrameEnabled(const bool& enabled);
    // Switches the main camera; the window waits, disabled, for the new camera's report.
    virtual void ChangeCamera(ICameraInfo info);
    // Takes one still of the given ImageType and queues it with the drawing over it.
    virtual void TakePicture(int imageType);

    bool m_firstCameraReport = true;
    IBoard* m_pBoard = nullptr;
    QObject* m_pApp = nullptr;
    bool m_autoEdge = false;
    bool m_timelapseShot = false;
    int m_lastWindowState = 0;
    IImageTansformThread* m_pImageTansformThread = nullptr;
    // The gallery panel at the left of the board.
    IImgListWidget* m_pImgListWidget = nullptr;

public slots:
    // Hides every open pop-up but the one of the given bar and button.
    virtual void slHideSecondWidget(int barType = 0, QVariant flag = QVariant(0));
    // A click on the camera tool bar (id 10: Snap).
    virtual void slCameratoolbarClick(bool checked, QVariant id);
    // Reports of the camera manager: 0 ready, 1 open failed, 2 resolution refused, 3 read failed.
    virtual void slCameraError(int code);
    // A captured picture is written: the thumbnail and the file, or a whole time-lapse frame.
    virtual void slCaputerImage(QImage image, QString path);

protected:
    virtual void InitBoard();
    virtual void CreateUI();
    virtual void InitData();
    // Builds the capture job of a still and hands it to the capture-job thread.
    virtual void HandleCapturedImage(const QImage& still);
    virtual void PlayShutterSound();

    // Space acts as Snap.
    void keyPressEvent(QKeyEvent* event) override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Shows the window for the first time, maximised.
    void showFirstTime();

    // The board asks for full screen (on) or for the window state it had before (off).
    void setBoardFullScreen(bool on);

    // Set once the window was shown for the first time.
    bool m_everShown = false;
    // The pop-ups of the bars, added as CreateUI makes them; at most one of them shows at a time.
    QList<QPointer<QWidget>> m_popups;
};

#endif // MAINFRAME_H
