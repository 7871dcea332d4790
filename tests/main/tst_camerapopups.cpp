// The camera bar's pop-ups in the real window on synthetic cameras: resolution list, marks,
// clicks and refusals; colour adjustment and focus and exposure as the camera receives them,
// across starts and camera changes; the camera chooser; placement above the bar buttons.
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "customui/camerapercent.h"
#include "customui/icameraframe.h"
#include "customui/icameratoolbar.h"
#include "customui/icustomslider.h"
#include "customui/ifocusframe.h"
#include "customui/iitoolbutton.h"
#include "customui/iparameterframe.h"
#include "customui/ipixrateframe.h"
#include "customui/itimemsgbox.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "icamera.h"
#include "mainframe.h"
#include "paintedscreen.h"
#include "platform/activecameraprovider.h"
#include "service/iboardservice.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

// Camera 0: colour ranges 0-255 at 128 (the truncations lose a unit at 50 percent), focus whose
// default stands at 50 percent, a size offered but refused. Camera 1: other ranges and sizes.
const char* const kCameras = R"(
[camera]
name = Desk A
sizes = 1920x1080 1280x720 3840x2160 640x480
size = 1280x720
refuse = 3840x2160
fps = 30
brightness = 0 255 128
contrast = 0 255 128
saturation = 0 255 128
focus = 0 200 100
exposure = 3 2047 250

[camera]
name = Desk B
sizes = 1280x720 640x480
size = 1280x720
fps = 30
brightness = -64 64 0
contrast = 0 95 32
saturation = 0 100 64
focus = 0 1023 68
exposure = 1 5000 156
)";

class PopupApplication : public IApplication
{
public:
    using IApplication::IApplication;
    MainFrame* frame = nullptr;
    MainFrame* mainFrame() override { return frame; }
};

// The value the device holds, or -100000 when it holds none.
int deviceValue(int index, CameraControl control)
{
    std::unique_ptr<ICameraDevice> device = cameraProvider()->bindDevice(index);
    int value = -100000;
    if (!device || !device->controlValue(control, value))
        return -100000;
    return value;
}

CameraControl colourControl(int which)
{
    return which == IParameterFrame::Contrast     ? CameraControl::Contrast
           : which == IParameterFrame::Brightness ? CameraControl::Brightness
                                                  : CameraControl::Saturation;
}

// A drag of the slider's handle to the position, as the mouse makes it (tracking on).
void dragSlider(ICustomSlider* slider, int position)
{
    auto* handle = slider->findChild<QSlider*>();
    QVERIFY(handle);
    QVERIFY(handle->isEnabled());
    handle->setSliderDown(true);
    handle->setSliderPosition(position);
    handle->setSliderDown(false);
}

QSize storedResolution()
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    return QSize(settings.value("cameraresolution/width").toInt(), settings.value("cameraresolution/height").toInt());
}

// The screen with the pop-up open, for a look by eye (LUMADESK_SHOT_DIR, else the test's home).
void saveShot(const QString& name)
{
    QString dir = qEnvironmentVariable("LUMADESK_SHOT_DIR");
    if (dir.isEmpty())
        dir = qEnvironmentVariable("LUMADESK_TEST_HOME");
    QDir().mkpath(dir);
    const QPixmap shot = paintedScreen();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(dir).filePath(QString("camerapopup-%1.png").arg(name))));
}

QStringList buttonTexts(IPixRateFrame* popup)
{
    QStringList texts;
    for (QAbstractButton* button : popup->resolutionButtons())
        texts << button->text();
    return texts;
}

QStringList checkedTexts(IPixRateFrame* popup)
{
    QStringList texts;
    for (QAbstractButton* button : popup->resolutionButtons())
        if (button->isChecked())
            texts << button->text();
    return texts;
}

QAbstractButton* buttonOf(IPixRateFrame* popup, const QString& text)
{
    for (QAbstractButton* button : popup->resolutionButtons())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

class TestCameraPopups : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<MainFrame> m_frame;

    PopupApplication* app() const { return static_cast<PopupApplication*>(qApp); }

    // Waits until the current camera has reported ready and the window takes input.
    bool waitReady()
    {
        return QTest::qWaitFor([this] { return !m_frame->m_firstCameraReport && m_frame->isVisible() && m_frame->isEnabled(); },
                               60000);
    }

    // Makes the camera of that index current, as the title bar's camera list does.
    bool switchTo(int index)
    {
        const QList<ICameraInfo> cameras = ICamera::instance()->cameraList();
        if (index >= cameras.size())
            return false;
        m_frame->ChangeCamera(cameras.at(index));
        return waitReady();
    }

    // The size of the frames the camera delivers now.
    static QSize frameSize()
    {
        return ICamera::instance()->captureImage(ImageNormal).size();
    }

    void clickBar(int id)
    {
        IIToolButton* button = m_frame->m_pCameraToolBar->button(id);
        if (button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile cameras(m_dir.filePath("cameras.txt"));
        QVERIFY(cameras.open(QIODevice::WriteOnly));
        cameras.write(kCameras);
        cameras.close();
        qputenv("LUMADESK_TEST_CAMERAS", cameras.fileName().toUtf8());
        IConfigureService::instance()->setCameraResolution(QSize(1280, 720));
        QDir(m_dir.path()).mkpath("photo");
        IConfigureService::instance()->setPhotoPath(m_dir.filePath("photo") + "/");

        m_frame.reset(new MainFrame(app()));
        app()->frame = m_frame.get();
        IBoardService::instance()->IService::init(app());
        m_frame->InitBoardGeometry();
        QVERIFY(waitReady());
        QTRY_COMPARE_WITH_TIMEOUT(frameSize(), QSize(1280, 720), 30000);
    }

    void init()
    {
        QVERIFY(m_frame->isEnabled());
        m_frame->slHideSecondWidget(0, QVariant(0));
    }

    void cleanupTestCase()
    {
        m_frame->close();
        app()->frame = nullptr;
        IBoardService::instance()->IService::init(app());
        m_frame.reset();
        qunsetenv("LUMADESK_TEST_CAMERAS");
    }

    // The camera's sizes by ascending width, the stored one marked; the pop-up stands above
    // its bar button and a second click closes it.
    void resolutionListAndPlacement()
    {
        IPixRateFrame* popup = m_frame->m_pPixRateFrame;
        QCOMPARE(buttonTexts(popup), QStringList({"640 x 480", "1280 x 720", "1920 x 1080", "3840 x 2160"}));
        QCOMPARE(checkedTexts(popup), QStringList({"1280 x 720"}));

        clickBar(2);
        QVERIFY(popup->isVisible());
        const QPoint button = m_frame->m_pCameraToolBar->buttonPos(2);
        QCOMPARE(popup->y(), int(button.y() - popup->height() - 10 * g_scale));
        QCOMPARE(popup->x(), int(button.x() + 42 * g_scale - popup->width() / 2));

        // Another camera pop-up's button closes this one first.
        clickBar(7);
        QVERIFY(!popup->isVisible());
        QVERIFY(m_frame->m_pParameterFrame->isVisible());
        clickBar(7);
        QVERIFY(!m_frame->m_pParameterFrame->isVisible());

        // The focus pop-up keeps its left edge on the screen.
        clickBar(0);
        IFocusFrame* focus = m_frame->m_pFocusFrame;
        QVERIFY(focus->isVisible());
        const QRect screen = QGuiApplication::screenAt(QCursor::pos())->availableGeometry();
        QVERIFY(focus->x() >= screen.left());
        QCOMPARE(focus->y(), int(m_frame->m_pCameraToolBar->buttonPos(0).y() - focus->height() - 10 * g_scale));
        clickBar(0);
        QVERIFY(!focus->isVisible());
    }

    void popupsOnScreen_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("focus and exposure") << 0 << "focus";
        QTest::newRow("resolution") << 2 << "resolution";
        QTest::newRow("colour adjustment") << 7 << "colour";
        QTest::newRow("camera chooser") << 15 << "chooser";
    }

    // Each pop-up opens on the screen, above the camera bar, with all its contents inside it.
    void popupsOnScreen()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        clickBar(id);
        QWidget* popup = id == 0 ? static_cast<QWidget*>(m_frame->m_pFocusFrame)
                         : id == 2 ? static_cast<QWidget*>(m_frame->m_pPixRateFrame)
                         : id == 7 ? static_cast<QWidget*>(m_frame->m_pParameterFrame)
                                   : static_cast<QWidget*>(m_frame->m_pCameraFrame);
        QVERIFY(popup->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(screen.contains(popup->frameGeometry()));
        if (id != 15) // the chooser's button is hidden
            QVERIFY(popup->frameGeometry().bottom() < m_frame->m_pCameraToolBar->buttonPos(id).y());
        for (QWidget* child : popup->findChildren<QWidget*>()) {
            if (child->isVisibleTo(popup) && child->isWindow() == false)
                QVERIFY2(popup->rect().contains(QRect(child->mapTo(popup, QPoint(0, 0)), child->size())),
                         qPrintable(child->metaObject()->className()));
        }
        saveShot(name);
        clickBar(id);
        QVERIFY(!popup->isVisible());
    }

    // A click stores the size in the settings file at once, changes the camera's frames and
    // closes the pop-up.
    void resolutionClickApplies()
    {
        IPixRateFrame* popup = m_frame->m_pPixRateFrame;
        clickBar(2);
        QAbstractButton* size = buttonOf(popup, "1920 x 1080");
        QVERIFY(size);
        QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier, QPoint(10, size->height() / 2));
        QVERIFY(!popup->isVisible());
        QCOMPARE(storedResolution(), QSize(1920, 1080));
        QCOMPARE(g_cameraResolution, QSize(1920, 1080));
        QTRY_COMPARE_WITH_TIMEOUT(frameSize(), QSize(1920, 1080), 30000);
        QCOMPARE(checkedTexts(popup), QStringList({"1920 x 1080"}));

        clickBar(2);
        QTest::mouseClick(buttonOf(popup, "1280 x 720"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, buttonOf(popup, "1280 x 720")->height() / 2));
        QCOMPARE(storedResolution(), QSize(1280, 720));
        QTRY_COMPARE_WITH_TIMEOUT(frameSize(), QSize(1280, 720), 30000);
    }

    // A refused size: the toast, the previous size marked and stored, the frames unchanged.
    void refusedResolution()
    {
        IPixRateFrame* popup = m_frame->m_pPixRateFrame;
        QCOMPARE(checkedTexts(popup), QStringList({"1280 x 720"}));
        clickBar(2);
        QAbstractButton* size = buttonOf(popup, "3840 x 2160");
        QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier, QPoint(10, size->height() / 2));
        ITimeMsgBox* toast = ITimeMsgBox::instance();
        QTRY_VERIFY_WITH_TIMEOUT(toast->isVisible() && toast->text() == "Resolution settings failed, please re-select.",
                                 30000);
        QTRY_COMPARE_WITH_TIMEOUT(checkedTexts(popup), QStringList({"1280 x 720"}), 30000);
        QCOMPARE(g_cameraResolution, QSize(1280, 720));
        QCOMPARE(storedResolution(), QSize(1280, 720));
        QCOMPARE(frameSize(), QSize(1280, 720));
        QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 30000);
    }

    // A stored size the camera does not offer marks nothing; a size set by another client of
    // the network camera only moves the mark.
    void marksWithoutApplying()
    {
        IPixRateFrame* popup = m_frame->m_pPixRateFrame;
        QSignalSpy reports(ICamera::instance(), &ICamera::sgError);
        IConfigureService::instance()->setCameraResolution(QSize(800, 600));
        popup->refreshResolutions();
        QCOMPARE(checkedTexts(popup), QStringList());

        emit ICamera::instance()->sgChangeResolutionFromOtherApp(QSize(1920, 1080));
        QCOMPARE(checkedTexts(popup), QStringList({"1920 x 1080"}));
        emit ICamera::instance()->sgChangeResolutionFromOtherApp(QSize(1024, 768));
        QCOMPARE(checkedTexts(popup), QStringList());
        QVERIFY(!popup->setCurrentResolution(QSizeF(1024, 768), true));
        QCOMPARE(checkedTexts(popup), QStringList());
        QVERIFY(popup->setCurrentResolution(QSizeF(640, 480), true));
        QCOMPARE(checkedTexts(popup), QStringList({"640 x 480"}));
        // Nothing reached the camera or the settings.
        QCOMPARE(g_cameraResolution, QSize(800, 600));
        QCOMPARE(frameSize(), QSize(1280, 720));
        QVERIFY(reports.isEmpty());

        IConfigureService::instance()->setCameraResolution(QSize(1280, 720));
        popup->refreshResolutions();
        QCOMPARE(checkedTexts(popup), QStringList({"1280 x 720"}));
    }

    // Starting the camera again and again leaves its colour values as they were.
    void colourStartsLeaveValues()
    {
        QVERIFY(switchTo(0));
        const QList<int> before = {deviceValue(0, CameraControl::Brightness), deviceValue(0, CameraControl::Contrast),
                                   deviceValue(0, CameraControl::Saturation)};
        QCOMPARE(before, QList<int>({128, 128, 128}));
        for (int start = 0; start < 10; ++start) {
            QVERIFY(switchTo(0));
            const QList<int> now = {deviceValue(0, CameraControl::Brightness), deviceValue(0, CameraControl::Contrast),
                                    deviceValue(0, CameraControl::Saturation)};
            QCOMPARE(now, before);
        }
        for (int which : {0, 1, 2})
            QCOMPARE(m_frame->m_pParameterFrame->slider(which)->value(), 50);
    }

    void colourDragReachesCamera_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("expected");
        QTest::newRow("0-255 brightness 50%") << 0 << 1 << 50 << 127;
        QTest::newRow("0-255 contrast 73%") << 0 << 0 << 73 << 186;
        QTest::newRow("0-255 saturation 100%") << 0 << 2 << 100 << 255;
        QTest::newRow("-64..64 brightness 30%") << 1 << 1 << 30 << -25;
        QTest::newRow("-64..64 brightness 0%") << 1 << 1 << 0 << -64;
        QTest::newRow("0-95 contrast 33%") << 1 << 0 << 33 << 31;
        QTest::newRow("0-100 saturation 7%") << 1 << 2 << 7 << 7;
    }

    // A drag of a slider: the camera holds the value its percent maps to.
    void colourDragReachesCamera()
    {
        QFETCH(int, camera);
        QFETCH(int, which);
        QFETCH(int, percent);
        QFETCH(int, expected);
        if (g_currentCamera.index != camera)
            QVERIFY(switchTo(camera));
        clickBar(7);
        ICustomSlider* slider = m_frame->m_pParameterFrame->slider(which);
        // From elsewhere first, so that the drag is a change.
        dragSlider(slider, percent == 60 ? 61 : 60);
        dragSlider(slider, percent);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(camera, colourControl(which)), expected, 30000);
    }

    // "Default" gives the camera its own default values, not their truncated percents.
    void colourDefault()
    {
        QVERIFY(switchTo(0));
        clickBar(7);
        IParameterFrame* popup = m_frame->m_pParameterFrame;
        dragSlider(popup->slider(1), 90);
        dragSlider(popup->slider(0), 10);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, CameraControl::Brightness), 229, 30000);
        QTest::mouseClick(popup->defaultButton(), Qt::LeftButton);
        for (int which : {0, 1, 2}) {
            QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, colourControl(which)), 128, 30000);
            QCOMPARE(popup->slider(which)->value(), 50);
        }
        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
        QVERIFY(!popup->isVisible());
    }

    // Each camera's own ranges and values after a change.
    void twoCamerasOwnValues()
    {
        IParameterFrame* popup = m_frame->m_pParameterFrame;
        for (int camera : {1, 0, 1}) {
            QVERIFY(switchTo(camera));
            const CameraParameterData data = ICamera::instance()->getCameraParameter();
            const QList<std::pair<int, CameraParameterItem>> items = {
                {IParameterFrame::Contrast, data.contrast},
                {IParameterFrame::Brightness, data.brightness},
                {IParameterFrame::Saturation, data.saturation}};
            for (const auto& item : items) {
                const int value = deviceValue(camera, colourControl(item.first));
                QCOMPARE(item.second.currentValue.toInt(), value);
                QCOMPARE(popup->slider(item.first)->value(),
                         percentOfCameraValue(item.second.minimum.toInt(), item.second.maximum.toInt(), value));
            }
        }
        // Camera 1's ranges are its own: contrast 0-95.
        QCOMPARE(ICamera::instance()->getCameraParameter().contrast.maximum.toInt(), 95);
    }

    void focusUncheckThenDrag_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("focus") << int(IFocusFrame::Focus);
        QTest::newRow("exposure") << int(IFocusFrame::Exposure);
    }

    // Automatic at start; unchecking sends the slider's percent and a single drag then reaches
    // the camera, also when the slider already stood at the start position.
    void focusUncheckThenDrag()
    {
        QFETCH(int, which);
        const bool focus = which == IFocusFrame::Focus;
        g_cameraFocus = -1;
        g_cameraExposure = -1;
        QVERIFY(switchTo(0));
        IFocusFrame* popup = m_frame->m_pFocusFrame;
        ICustomSlider* slider = focus ? popup->focusSlider() : popup->exposureSlider();
        auto* box = slider->findChild<QCheckBox*>();
        QVERIFY(box);
        QVERIFY(box->isChecked());
        const CameraControl control = focus ? CameraControl::Focus : CameraControl::Exposure;
        const int minimum = focus ? 0 : 3;
        const int maximum = focus ? 200 : 2047;
        const int defaultValue = focus ? 100 : 250;
        QCOMPARE(slider->value(), percentOfCameraValue(minimum, maximum, defaultValue));
        if (focus)
            QCOMPARE(slider->value(), 50); // where the slider already stood

        clickBar(0);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
        QVERIFY(!box->isChecked());
        const int start = slider->value();
        QCOMPARE(focus ? g_cameraFocus : g_cameraExposure, start);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, control), cameraValueOfPercent(minimum, maximum, start), 30000);

        dragSlider(slider, 70);
        QCOMPARE(focus ? g_cameraFocus : g_cameraExposure, 70);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, control), cameraValueOfPercent(minimum, maximum, 70), 30000);

        // Automatic again: stored -1; the manual value is no longer what the camera uses.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
        QCOMPARE(focus ? g_cameraFocus : g_cameraExposure, -1);
        QCOMPARE(slider->value(), 70);
    }

    // The stored choice reaches every camera that starts, also when the pop-up already shows it.
    void storedChoiceGivenToEachCamera()
    {
        g_cameraFocus = 37;
        g_cameraExposure = 20;
        QVERIFY(switchTo(1));
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(1, CameraControl::Focus), cameraValueOfPercent(0, 1023, 37), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(1, CameraControl::Exposure), cameraValueOfPercent(1, 5000, 20), 30000);
        IFocusFrame* popup = m_frame->m_pFocusFrame;
        QCOMPARE(popup->focusSlider()->value(), 37);
        QVERIFY(!popup->focusSlider()->findChild<QCheckBox*>()->isChecked());

        // Camera 0 holds other values; the pop-up already stands at 37 and 20, unchecked.
        QVERIFY(deviceValue(0, CameraControl::Focus) != cameraValueOfPercent(0, 200, 37));
        QVERIFY(switchTo(0));
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, CameraControl::Focus), cameraValueOfPercent(0, 200, 37), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, CameraControl::Exposure), cameraValueOfPercent(3, 2047, 20), 30000);
        QCOMPARE(g_cameraFocus, 37);
        QCOMPARE(g_cameraExposure, 20);

        // An edited settings value beyond 100 is clamped, and the clamped percent is kept.
        g_cameraFocus = 150;
        QVERIFY(switchTo(0));
        QCOMPARE(popup->focusSlider()->value(), 100);
        QCOMPARE(g_cameraFocus, 100);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, CameraControl::Focus), 200, 30000);
        g_cameraFocus = -1;
        g_cameraExposure = -1;
    }

    // The chooser lists the cameras, marks the current one, and a choice refreshes the three
    // pop-ups from the current camera.
    void chooserRefreshesPopups()
    {
        QVERIFY(switchTo(0));
        ICameraFrame* chooser = m_frame->m_pCameraFrame;
        const QList<QRadioButton*> buttons = chooser->findChildren<QRadioButton*>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->property("flag").toInt(), 0);
        QCOMPARE(buttons.at(1)->property("flag").toInt(), 1);
        QVERIFY(buttons.at(0)->text().contains("Desk A"));

        clickBar(15);
        QVERIFY(chooser->isVisible());
        // The pop-ups now show something else than the camera.
        m_frame->m_pParameterFrame->slider(IParameterFrame::Brightness)->setSliderValue(5, true, false);
        IConfigureService::instance()->setCameraResolution(QSize(640, 480));
        g_cameraFocus = 12;
        QTest::mouseClick(buttons.at(0), Qt::LeftButton, Qt::NoModifier, QPoint(10, buttons.at(0)->height() / 2));
        QVERIFY(!chooser->isVisible());
        QCOMPARE(m_frame->m_pParameterFrame->slider(IParameterFrame::Brightness)->value(), 50);
        QCOMPARE(checkedTexts(m_frame->m_pPixRateFrame), QStringList({"640 x 480"}));
        QCOMPARE(m_frame->m_pFocusFrame->focusSlider()->value(), 12);
        QTRY_COMPARE_WITH_TIMEOUT(deviceValue(0, CameraControl::Focus), cameraValueOfPercent(0, 200, 12), 30000);
        g_cameraFocus = -1;
        IConfigureService::instance()->setCameraResolution(QSize(1280, 720));
        m_frame->m_pPixRateFrame->refreshResolutions();
    }

    // On a V4L2 camera, where the machine has one: a drag of the brightness slider leaves the
    // device holding the value the percent maps to.
    void v4l2DragReachesDevice()
    {
        qunsetenv("LUMADESK_TEST_CAMERAS");
        QList<CameraDeviceInfo> devices;
        CameraControlRange range;
        std::unique_ptr<ICameraDevice> device;
        if (cameraProvider()->listDevices(devices))
            device = cameraProvider()->bindDevice(0);
        if (!device || !device->controlRange(CameraControl::Brightness, range) || range.maximum == range.minimum) {
            qputenv("LUMADESK_TEST_CAMERAS", m_dir.filePath("cameras.txt").toUtf8());
            QSKIP("no V4L2 camera with a brightness control on this machine");
        }
        const bool ready = switchTo(0);
        int held = -100000;
        if (ready) {
            clickBar(7);
            ICustomSlider* slider = m_frame->m_pParameterFrame->slider(IParameterFrame::Brightness);
            dragSlider(slider, 20);
            dragSlider(slider, 35);
            const int mapped = cameraValueOfPercent(range.minimum, range.maximum, 35);
            const int step = qMax(range.step, 1);
            const bool reached = QTest::qWaitFor(
                [&] { return qAbs(deviceValue(0, CameraControl::Brightness) - mapped) < step; }, 10000);
            Q_UNUSED(reached) // checked below, once the synthetic cameras are back
            held = deviceValue(0, CameraControl::Brightness);
            m_frame->m_pParameterFrame->showFrame(false);
        }
        qputenv("LUMADESK_TEST_CAMERAS", m_dir.filePath("cameras.txt").toUtf8());
        QVERIFY(switchTo(0));
        QVERIFY(ready);
        // A device's step may round the value; it lies within one step of the mapped value.
        QVERIFY2(qAbs(held - cameraValueOfPercent(range.minimum, range.maximum, 35)) < qMax(range.step, 1),
                 qPrintable(QString("device holds %1").arg(held)));
    }
};

int main(int argc, char** argv)
{
    PopupApplication app("Lumadesk", argc, argv);
    TestCameraPopups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_camerapopups.moc"
