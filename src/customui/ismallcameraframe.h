#ifndef ISMALLCAMERAFRAME_H
#define ISMALLCAMERAFRAME_H

// The picture-in-picture window: a second USB camera's live picture beside the main camera's.

#include <QCamera>
#include <QList>
#include <QSize>
#include <QSizeF>

#include "customui/icustomwidget.h"
#include "devices/icamerainfo.h"

class IIToolButton;
class IOpencvThread;
class QComboBox;
class QLabel;

// A small movable window near the main window's top right that shows another USB camera than
// the main one, read by a capture thread of its own (IOpencvThread, MJPG at a modest size so
// that two USB streams share the bus). A camera button in its title band opens the list of the
// other cameras; choosing one switches the window to it. Every opening starts again with the
// first camera that is not the main one.
//
// Cameras are known by their device path (it survives re-plugging; the index, the position in
// the listing, may change). The window and the main window's camera change keep one device
// from being opened twice: when this window is to open the index the main camera was opened
// with, the main camera is restarted on its own device's new index first (MainFrame::
// RestartCamera); when the main camera is to open this window's index, the main window closes
// this camera (closeCamera) and reopens it on its device when the main camera is ready.
//
// Owns its capture thread: made by CreateCamera, deleted by stopCamera (which waits for the
// thread to release the device). The thread's frames and reports arrive queued in the GUI
// thread, where everything else here runs.
class ISmallCameraFrame : public ICustomWidget
{
    Q_OBJECT
public:
    ISmallCameraFrame(QObject* app, QWidget* parent);
    ~ISmallCameraFrame() override;

    // true opens the first other camera and shows the window (a box when there is none);
    // false stops the camera and hides the window.
    virtual void showFrame(const bool& show);
    virtual void hideCameraList();
    virtual QString cameraName() const;
    virtual QString cameraPid() const;
    virtual QString cameraVid() const;
    virtual int cameraIndex() const;
    virtual QString cameraDevicePath() const;
    // Stops the capture thread but keeps the camera's description, for reopenCamera.
    virtual void closeCamera();
    // Opens the kept camera again, found by its device path at its current index; nothing
    // when it is no longer listed.
    virtual void reopenCamera();

    // Closed by closeCamera and not reopened yet.
    bool isCameraSuspended() const;

    // The frame size asked of a camera that offers these sizes: 640 x 480 when offered, else
    // the smallest at least 640 wide, else the largest; empty (the device's own) without sizes.
    static QSize modestSize(const QList<QSizeF>& offered);

    // For the main window and the tests.
    QComboBox* cameraBox() const { return m_pCameraBox; }
    IIToolButton* cameraButton() const { return m_pCameraButton; }
    QLabel* picture() const { return m_pPicture; }
    IOpencvThread* captureThread() const { return m_pThread; }

public slots:
    void changeCameraIndex(int row);
    void cameraError(QCamera::Error error);

protected:
    virtual void CreateUI();
    // Makes the first camera that is not the main one this window's; false when none.
    virtual bool selectCamera();
    // Deletes the capture thread and forgets the camera.
    virtual void stopCamera();
    virtual IOpencvThread* CreateCamera(ICameraInfo camera);

    // Opens the list of the other cameras, or closes it.
    void toggleCameraList();
    // Moves the window near the main window's top right.
    void place();
    // When the main camera was opened with the index this window's camera now has (the
    // devices were renumbered by a re-plug), restarts it on its own device's index.
    void freeMainCameraIndex(const QList<ICameraInfo>& cameras);

    QObject* m_pApp = nullptr;
    IIToolButton* m_pCameraButton = nullptr;
    QComboBox* m_pCameraBox = nullptr;
    ICameraInfo m_camera;
    IOpencvThread* m_pThread = nullptr;
    QLabel* m_pPicture = nullptr;
};

#endif // ISMALLCAMERAFRAME_H
