#ifndef IMAINTITLEWIDGET_H
#define IMAINTITLEWIDGET_H

// The main window's own title bar: the logo, the camera list, settings and the window buttons.

#include <QList>
#include <QVariant>
#include <QWidget>

#include "devices/icamerainfo.h"

class IIToolButton;
class MainFrame;
class QComboBox;
class QLabel;

// The title bar's button ids.
namespace TitleButton {
enum : int { Cameras = 0, Settings = 1, Minimize = 2, Maximize = 3, Restore = 4, Close = 5 };
}

// The strip along the top of the frameless main window: the logo at the left, the buttons
// Cameras (0), Settings (1), Minimize (2), Maximize (3), Restore (4) and Close (5) at the right.
// Dragging the strip moves the main window (then sgMove); a double click gives it the work area
// of the screen under the cursor. Cameras opens a list of the USB cameras (less the one the
// picture-in-picture window shows) and the network camera when its control port answers;
// choosing one switches the main camera through MainFrame::ChangeCamera.
//
// The main window is reached through IApplication::mainFrame at each use; without it the
// buttons, the drag and the double click do nothing. The list box is a child of the main
// window, made at the first Cameras click. GUI thread only.
class IMainTitleWidget : public QWidget
{
    Q_OBJECT
public:
    IMainTitleWidget(QObject* app, QWidget* parent = nullptr);

    virtual void hideCameraList();

    // The list box (null before the first Cameras click), the cameras of its last opening
    // and the buttons by id, for the main window and the tests.
    QComboBox* cameraBox() const { return m_pCameraBox; }
    QList<ICameraInfo> listedCameras() const { return m_cameraList; }
    IIToolButton* button(int id) const;

public slots:
    // Switches the main camera to the chosen entry.
    void changeCameraIndex(int row);

signals:
    void sgMove();

protected:
    virtual void CreateUI();
    virtual QComboBox* createCameraList();
    virtual IIToolButton* CreateButton(QVariant id, const QString& text, const QString& normalIcon,
                                       const QString& clickIcon);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Maximize and Restore follow the main window's full-screen state, however it changed.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void slButtonClick(bool checked, QVariant id);
    // Opens (filled anew) or closes the camera list.
    void toggleCameraList();
    MainFrame* mainFrame() const;
    void syncFullScreenButtons(bool fullScreen);

    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dragging = false;
    QObject* m_pApp = nullptr;
    QComboBox* m_pCameraBox = nullptr;
    QList<ICameraInfo> m_cameraList;
    QLabel* m_pLogoLabel = nullptr;
    IIToolButton* m_pCameraButton = nullptr;
    IIToolButton* m_pSettingButton = nullptr;
    IIToolButton* m_pMinButton = nullptr;
    IIToolButton* m_pMaxButton = nullptr;
    IIToolButton* m_pRestoreButton = nullptr;
    IIToolButton* m_pCloseButton = nullptr;
};

#endif // IMAINTITLEWIDGET_H
