// Device listing, properties and frame sizes of the USB cameras, on the synthetic cameras
// (and on V4L2 where the machine has a camera), plus the V4L2 layer's file-system rules.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/videoio.hpp>

#include "platform/activecameraprovider.h"
#include "directshow/idirectshowapi.h"
#include "platform/syntheticcameras.h"
#include "platform/v4l2devices.h"

// The tests check camera listing, properties and frame sizes through IDirectShowApi on cameras
// described in a text file, and the V4L2 helpers on temporary directories that stand for the
// device and sysfs trees. The listing tests call useCameras, which stores the text and puts its
// path in an environment variable; the API then answers by device position. A position counts an
// unreadable or nameless device but no metadata node, so a place in a returned list and a device
// index can differ. cleanup() unsets the variable after every test row, and realDevices() depends
// on that to reach the machine's own cameras.
Q_DECLARE_METATYPE(QList<QSizeF>)

namespace {

// The listing fixture: X, Y and X again, with a metadata node, an unreadable device and a
// nameless device in between.
const char* const kListing = R"(
# listing rules
[camera]
name = Desk Cam
path = /dev/v4l/by-id/usb-vid_abcd&pid_1a2b-video-index0
brightness = -64 64 0
contrast = 0 95 32
saturation = 0 100 64
focus = 0 1023 68 4
exposure = 3 2047 250

[camera]
name = Desk Cam Metadata
capture = no

[camera]
name = Visualizer
vid = 0C45
pid = 6366
sizes = 640x480 1280x720 640x480
contrast = 0 10 5                  # picture group only

[camera]
name = Broken
unreadable = yes

[camera]
name = Desk Cam
path = /dev/video7
sizes = 1920x1080 1920x1200 1280x720 1920x1080
focus = 10 250 30                   # camera group only
exposure = 1 5000 156

[camera]
sizes = 800x600
)";

} // namespace

// The fixture of listing.txt gives these positions: 0 Desk Cam, 1 Visualizer, 2 Broken, 3 the
// second Desk Cam, 4 the nameless device. The index columns of the data functions refer to them,
// so a section added to or moved in kListing shifts the expected values in several tests at once.
class tst_IDirectShowApi : public QObject
{
    Q_OBJECT

private:
    // One directory serves the whole run and goes away with the test object. The variable holds
    // just a path, so the file behind it has to exist for as long as the API may read it.
    QTemporaryDir m_dir;

    // Writes a cameras file and makes it the device source.
    void useCameras(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // Truncate lets rows and tests share one file name: listing.txt is written anew for each
        // row, and no tail of a longer earlier text can remain.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        // Closing flushes the buffered text. It comes before the path is published, so a reader of
        // the variable finds the complete file.
        f.close();
        // qputenv takes bytes, and encodeName gives the path in the encoding the file system uses.
        qputenv(kTestCamerasVariable, QFile::encodeName(path));
    }

private slots:
    // A failure here makes QtTest run none of the test functions, so the others can rely on the
    // directory.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // This also runs after a failed row, so a cameras file cannot leak into a test that sets none.
    void cleanup() { qunsetenv(kTestCamerasVariable); }

    // One camera with many keys at once. The second argument is the folder for relative file
    // names, so "unplugged" becomes /data/unplugged and "clip.avi" becomes /data/clip.avi. The
    // name "Cam #2" and the colour "#102030" show that a hash directly followed by text belongs to
    // the value, whereas a hash followed by a space starts a comment.
    void parseKnownKeys()
    {
        const SyntheticCameraFile file = parseSyntheticCameras(QStringLiteral(R"(
[camera]
name = Cam #2
path = /dev/v4l/by-id/usb-x
sizes = 1920x1080, 1280x720 640x480
size = 1280x720
fps = 0
focus = 0 1023 68 4
refuse = 1920x1080
open = slow 150
lost_after = 12
lost_when = unplugged
stall_after = 7
colour = #102030
scene = plain
source = clip.avi
)"),
                                                               QStringLiteral("/data"));
        // The joined errors are the failure message, so a rejected key shows up by its own text
        // and not just as a count.
        QVERIFY2(file.errors.isEmpty(), qPrintable(file.errors.join('\n')));
        QCOMPARE(file.cameras.size(), 1);
        const SyntheticCameraSpec& c = file.cameras.first();
        QCOMPARE(c.name, QStringLiteral("Cam #2"));
        QVERIFY(c.hasName);
        // Commas and blanks both separate sizes, even mixed in one line, and the order of the file
        // is kept.
        QCOMPARE(c.sizes, (QList<QSize>{{1920, 1080}, {1280, 720}, {640, 480}}));
        // The size to open at has its own key. It is 1280x720 here although 1920x1080 comes first
        // in the list, so a fallback to the first size would be noticed.
        QCOMPARE(c.openSize, QSize(1280, 720));
        // Zero is an accepted rate and raises no error.
        QCOMPARE(c.fps, 0.0);
        // Four numbers are minimum, maximum, default and step: "0 1023 68 4" gives maximum 1023
        // and step 4. The step may be left out, as the fixture's three-number ranges do.
        QCOMPARE(c.controls.value(CameraControl::Focus).maximum, 1023);
        QCOMPARE(c.controls.value(CameraControl::Focus).step, 4);
        QCOMPARE(c.refused, QList<QSize>{QSize(1920, 1080)});
        QCOMPARE(c.openDelayMs, 150);
        QCOMPARE(c.lostAfter, 12);
        QCOMPARE(c.lostWhen, QStringLiteral("/data/unplugged"));
        QCOMPARE(c.stallAfter, 7);
        QCOMPARE(c.colour, QColor(0x10, 0x20, 0x30));
        QCOMPARE(c.scene, QStringLiteral("plain"));
        QCOMPARE(c.source, QStringLiteral("/data/clip.avi"));
    }

    // Each row holds one faulty line, several of them just past a limit: a default of 11 in a
    // range that ends at 10, a vid of five digits, a count of -1, a step of 0.
    void parseErrors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("no equals") << "sizes 640x480";
        QTest::newRow("bad size") << "sizes = 640*480";
        QTest::newRow("zero size") << "size = 0x480";
        QTest::newRow("range min above max") << "brightness = 10 0 5";
        QTest::newRow("default outside range") << "contrast = 0 10 11";
        QTest::newRow("range too short") << "saturation = 0 10";
        QTest::newRow("zero step") << "focus = 0 10 5 0";
        QTest::newRow("bad open") << "open = sometimes";
        QTest::newRow("negative count") << "lost_after = -1";
        QTest::newRow("no lost file") << "lost_when = ";
        QTest::newRow("bad vid") << "vid = 12345";
        QTest::newRow("bad colour") << "colour = #zzzzzz";
        QTest::newRow("unknown key") << "zoom = 3";
        QTest::newRow("unknown scene") << "scene = beach";
    }

    // A line that is not understood is reported with its number and skipped; the device and
    // its other lines still count.
    void parseErrors()
    {
        QFETCH(QString, line);
        const SyntheticCameraFile file = parseSyntheticCameras(
            QStringLiteral("[camera]\nname = A\n") + line + QStringLiteral("\nfps = 15\n"));
        QCOMPARE(file.errors.size(), 1);
        QVERIFY2(file.errors.first().startsWith(QStringLiteral("line 3: ")), qPrintable(file.errors.first()));
        QCOMPARE(file.cameras.size(), 1);
        QCOMPARE(file.cameras.first().name, QStringLiteral("A"));
        QCOMPARE(file.cameras.first().fps, 15.0);
    }

    void parseStructure()
    {
        const SyntheticCameraFile file = parseSyntheticCameras(QStringLiteral(
            "name = before\n[camera]\n  # indented comment\nname = A # trailing\n[lights]\nlux = 3\n[camera]\n"));
        // The key "lux" below the unknown section adds no third error: its section has been
        // reported once and its content is passed over.
        QCOMPARE(file.errors.size(), 2);  // key before any section, unknown section
        QCOMPARE(file.cameras.size(), 2);
        // The trailing comment and the blank in front of it are both cut, which leaves "A".
        QCOMPARE(file.cameras.at(0).name, QStringLiteral("A"));
        QVERIFY(!file.cameras.at(1).hasName);
        // Defaults of an empty camera.
        QCOMPARE(file.cameras.at(1).sizes.first(), QSize(1920, 1080));
        // Without a size key the camera opens at the first entry of its size list.
        QCOMPARE(file.cameras.at(1).openSize, QSize(1920, 1080));

        // A file that cannot be read gives an empty camera list and one error, so a caller must
        // look at the errors to tell it from a file without cameras.
        const SyntheticCameraFile missing = loadSyntheticCameras(m_dir.filePath(QStringLiteral("none.txt")));
        QVERIFY(missing.cameras.isEmpty());
        QCOMPARE(missing.errors.size(), 1);
    }

    // The file the demo run and the whole-program tests use stays valid.
    void demoFile()
    {
        // The path is built from the source folder, so the test does not depend on the directory
        // it is started in.
        const QString path = QStringLiteral(LUMADESK_SOURCE_DIR "/tests/data/cameras/demo.txt");
        const SyntheticCameraFile file = loadSyntheticCameras(path);
        QVERIFY2(file.errors.isEmpty(), qPrintable(file.errors.join('\n')));
        // The API is pointed at the same file that was just parsed, so both halves of the test
        // judge one text.
        qputenv(kTestCamerasVariable, QFile::encodeName(path));
        QList<ICameraInfo> cameras;
        QVERIFY(IDirectShowApi::dxCameraInfoList(cameras));
        QStringList names;
        for (const ICameraInfo& c : cameras)
            names.append(c.name);
        // A name gets its number even when it occurs once, as "Flaky Camera #1" does; the number
        // counts equal names, not positions.
        QCOMPARE(names, (QStringList{"Lumadesk Visualizer #1", "Lumadesk Visualizer #2", "Flaky Camera #1",
                                     "Broken Camera #1"}));
        QList<QSizeF> sizes;
        QVERIFY(IDirectShowApi::dxCameraSupportResolution(0, sizes));
        QCOMPARE(sizes, (QList<QSizeF>{{640, 480}, {1280, 720}, {1920, 1080}, {2592, 1944}, {3840, 2160}}));
    }

    // "row" is the place in the returned list and "index" the device position. The second Desk Cam
    // is row 2 but index 3, because the unreadable device holds position 2 without giving a
    // record.
    void cameraList_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("devicePath");
        // The metadata node is not a position; the unreadable device is one, without a record.
        QTest::newRow("first X") << 0 << 0 << "Desk Cam #1" << "abcd" << "1a2b"
                                 << "/dev/v4l/by-id/usb-vid_abcd&pid_1a2b-video-index0";
        // The ids come from the vid and pid keys, with 0C45 turned to lower case. A camera without
        // a path key gets one made from its position.
        QTest::newRow("Y") << 1 << 1 << "Visualizer #1" << "0c45" << "6366" << "synthetic:1";
        // The second camera of the same name gets #2. Its path has no id markers and its section
        // no id keys, so both ids stay empty.
        QTest::newRow("second X") << 2 << 3 << "Desk Cam #2" << "" << "" << "/dev/video7";
        // An empty name stays empty and gets no number.
        QTest::newRow("nameless") << 3 << 4 << "" << "" << "" << "synthetic:4";
    }

    void cameraList()
    {
        QFETCH(int, row);
        useCameras(QStringLiteral("listing.txt"), QLatin1String(kListing));
        // The list starts with two stale records. Four at the end, not six, means that the call
        // replaces the content, unlike dxCameraDevices, which appends.
        QList<ICameraInfo> cameras{ICameraInfo(), ICameraInfo()};
        QVERIFY(IDirectShowApi::dxCameraInfoList(cameras));
        QCOMPARE(cameras.size(), 4);
        const ICameraInfo& c = cameras.at(row);
        QTEST(c.index, "index");
        QTEST(c.name, "name");
        QTEST(c.vid, "vid");
        QTEST(c.pid, "pid");
        QTEST(c.devicePath, "devicePath");
        QVERIFY(c.reserved1.isEmpty() && c.reserved2.isEmpty());
    }

    // With no camera at all the three calls return false, and the record list is emptied rather
    // than left with its old entry.
    void emptyListing()
    {
        useCameras(QStringLiteral("empty.txt"), QStringLiteral("# no cameras\n"));
        QList<ICameraInfo> cameras{ICameraInfo()};
        QVERIFY(!IDirectShowApi::dxCameraInfoList(cameras));
        QVERIFY(cameras.isEmpty());
        QStringList names;
        QVERIFY(!IDirectShowApi::dxCameraDevices(names));
        QList<QSizeF> sizes;
        // The expectation has to be set before the call that logs. QtTest fails the test if the
        // message does not come.
        QTest::ignoreMessage(QtDebugMsg, "directshow BindFilter error");
        QVERIFY(!IDirectShowApi::dxCameraSupportResolution(0, sizes));
    }

    // This list takes plain names without numbers, adds them behind what the caller had, and
    // leaves out the unreadable and the nameless device: three names from five positions.
    void cameraDevices()
    {
        useCameras(QStringLiteral("listing.txt"), QLatin1String(kListing));
        QStringList names{QStringLiteral("kept")};
        QTest::ignoreMessage(QtDebugMsg, "directshow camera info:  3 Desk Cam");
        QVERIFY(IDirectShowApi::dxCameraDevices(names));
        QCOMPARE(names, (QStringList{"kept", "Desk Cam", "Visualizer", "Desk Cam"}));
    }

    // The fixture sets picture controls (contrast) and camera controls (focus, exposure)
    // separately, so a device can have one group and lack the other. The call still succeeds then.
    // It fails where the device cannot be bound: unreadable, nameless, or outside positions 0 to
    // 4.
    void cameraParameter_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariantList>("focus");     // min max default current, or the sentinel
        QTest::addColumn<QVariantList>("contrast");
        const QVariantList kept{-7.0, -7.0, -7.0, -7.0};
        // The step of 4 is not reported. The current value starts at the default, hence 68 twice
        // for focus and 32 twice for contrast.
        QTest::newRow("both groups") << 0 << true << "Focus---> Min: 0 Max: 1023 Default: 68 Cur: 68"
                                     << QVariantList{0, 1023, 68, 68} << QVariantList{0, 95, 32, 32};
        QTest::newRow("picture group only") << 1 << true << "The device does not support IAMCameraControl" << kept
                                            << QVariantList{0, 10, 5, 5};
        QTest::newRow("camera group only") << 3 << true << "Exposure---> Min: 1 Max: 5000 Default: 156 Cur: 156"
                                           << QVariantList{10, 250, 30, 30} << kept;
        QTest::newRow("unreadable") << 2 << false << "directshow BindFilter error" << kept << kept;
        QTest::newRow("nameless") << 4 << false << "directshow BindFilter error" << kept << kept;
        QTest::newRow("past the end") << 5 << false << "directshow BindFilter error" << kept << kept;
        QTest::newRow("negative") << -1 << false << "directshow BindFilter error" << kept << kept;
    }

    // Items the device lacks keep what they held; the others get ints from the device.
    void cameraParameter()
    {
        QFETCH(int, index);
        QFETCH(QVariantList, focus);
        QFETCH(QVariantList, contrast);
        QFETCH(QString, message);
        useCameras(QStringLiteral("listing.txt"), QLatin1String(kListing));
        CameraParameterData data;
        for (CameraParameterItem* item : {&data.focus, &data.contrast, &data.exposure, &data.brightness}) {
            // The sentinel is a double outside the fixture's contrast and focus ranges, so an item
            // the call did not touch can be told from one it filled.
            item->minimum = item->maximum = item->defaultValue = item->currentValue = QVariant(-7.0);
        }
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        QTEST(IDirectShowApi::dxCameraParameter(index, data), "result");
        const QVariantList gotFocus{data.focus.minimum, data.focus.maximum, data.focus.defaultValue,
                                    data.focus.currentValue};
        const QVariantList gotContrast{data.contrast.minimum, data.contrast.maximum, data.contrast.defaultValue,
                                       data.contrast.currentValue};
        QCOMPARE(gotFocus, focus);
        QCOMPARE(gotContrast, contrast);
        // QVariant compares 68 and 68.0 as equal, so the comparison above would let a double pass;
        // the stored type is therefore checked separately.
        if (focus.first() != QVariant(-7.0))
            QCOMPARE(data.focus.currentValue.userType(), int(QMetaType::Int));
    }

    // The listing reports the value a capture has set, as a camera's controls do.
    void parameterFollowsDevice()
    {
        useCameras(QStringLiteral("listing.txt"), QLatin1String(kListing));
        // The capture stays open until the test ends, so the properties below are read while the
        // device is in use.
        std::unique_ptr<IFrameCapture> capture = cameraProvider()->openCapture(0);
        QVERIFY(capture && capture->isOpened());
        QVERIFY(capture->set(cv::CAP_PROP_BRIGHTNESS, 20));
        QVERIFY(!capture->set(cv::CAP_PROP_BRIGHTNESS, 65));  // outside the range
        QVERIFY(!capture->set(cv::CAP_PROP_FOCUS, 300));      // automatic focus is on
        QVERIFY(capture->set(cv::CAP_PROP_AUTOFOCUS, 0));
        QVERIFY(capture->set(cv::CAP_PROP_FOCUS, 300));
        CameraParameterData data;
        // The refused calls must leave no trace: brightness is 20, not 65. Focus 300 lies on the
        // device's grid, 75 steps of 4 above the minimum 0.
        QVERIFY(IDirectShowApi::dxCameraParameter(0, data));
        QCOMPARE(data.brightness.currentValue, QVariant(20));
        QCOMPARE(data.focus.currentValue, QVariant(300));
    }

    void supportResolution_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<QSizeF>>("before");
        QTest::addColumn<QList<QSizeF>>("after");
        // The fixture offers 640x480, 1280x720 and 640x480 again; the repeat is dropped.
        QTest::newRow("repeated size listed once, before the wider")
            << 1 << QList<QSizeF>() << QList<QSizeF>{{640, 480}, {1280, 720}};
        // The sort looks at the width alone and is stable: 1920x1080 stays before 1920x1200
        // because the device names it first, and its second mention is dropped.
        QTest::newRow("equal widths keep their order")
            << 3 << QList<QSizeF>() << QList<QSizeF>{{1280, 720}, {1920, 1080}, {1920, 1200}};
        // The caller's entries take part in both the duplicate check and the sort: 640x480 is not
        // added again, and 3840x2160 moves from first to last.
        QTest::newRow("appends to the caller's list without repeating it")
            << 1 << QList<QSizeF>{{3840, 2160}, {640, 480}}
            << QList<QSizeF>{{640, 480}, {1280, 720}, {3840, 2160}};
        QTest::newRow("default sizes") << 4 << QList<QSizeF>() << QList<QSizeF>{{800, 600}};
    }

    void supportResolution()
    {
        QFETCH(int, index);
        QFETCH(QList<QSizeF>, before);
        useCameras(QStringLiteral("listing.txt"), QLatin1String(kListing));
        // The call changes its list in place, so it works on a copy of the row's data.
        QList<QSizeF> sizes = before;
        const bool ok = IDirectShowApi::dxCameraSupportResolution(index, sizes);
        if (index == 4) {
            QVERIFY(!ok);  // the nameless device is never bound
            return;
        }
        QVERIFY(ok);
        QTEST(sizes, "after");
    }

    // Nodes that cannot be queried keep their position; node numbers sort as numbers.
    void v4l2Nodes()
    {
        QTemporaryDir dev;
        // The names are created out of order and mixed with three that must be passed over: a node
        // counts when "video" is followed by a number.
        for (const char* name : {"video10", "video2", "video0", "videox", "video-meta", "media0"}) {
            QFile f(dev.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Sorted as text, video10 would come before video2 and the positions would change.
        QCOMPARE(v4l2VideoNodes(dev.path()),
                 (QStringList{dev.filePath("video0"), dev.filePath("video2"), dev.filePath("video10")}));

        V4l2CameraProvider provider(dev.path(), dev.filePath(QStringLiteral("sys")));
        QList<CameraDeviceInfo> devices;
        // The listing succeeds although no node can be queried. Each one is kept as unreadable, so
        // the later nodes do not move up.
        QVERIFY(provider.listDevices(devices));  // plain files answer no V4L2 query
        QCOMPARE(devices.size(), 3);
        for (const CameraDeviceInfo& d : devices)
            QVERIFY(!d.readable);
        QVERIFY(!provider.bindDevice(1));
        // Positions are 0 to 2 here, so 3 is the first one past the end, while 1 above exists but
        // cannot be bound.
        QVERIFY(!provider.bindDevice(3));
        QVERIFY(!provider.openCapture(3));
    }

    void v4l2StablePaths()
    {
        QTemporaryDir dev;
        QVERIFY(QDir(dev.path()).mkpath(QStringLiteral("v4l/by-id")));
        QVERIFY(QDir(dev.path()).mkpath(QStringLiteral("v4l/by-path")));
        for (const char* name : {"video0", "video1", "video2"}) {
            QFile f(dev.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString byId = dev.filePath(QStringLiteral("v4l/by-id/usb-Cam_Desk_123-video-index0"));
        const QString byPath = dev.filePath(QStringLiteral("v4l/by-path/pci-0000:00:14.0-usb-0:2:1.0-video-index0"));
        // A relative link is resolved from the folder it lies in; two levels up from v4l/by-id is
        // the device directory.
        QVERIFY(QFile::link(QStringLiteral("../../video0"), byId));
        // video0 has a link in both folders, so the check below shows that by-id wins over
        // by-path.
        QVERIFY(QFile::link(QStringLiteral("../../video0"), dev.filePath("v4l/by-path/a-video0")));
        QVERIFY(QFile::link(QStringLiteral("../../video1"), byPath));
        QCOMPARE(v4l2StablePath(dev.filePath("video0"), dev.path()), byId);
        QCOMPARE(v4l2StablePath(dev.filePath("video1"), dev.path()), byPath);
        // A node without any link is named by its own path, so the result is never empty here.
        QCOMPARE(v4l2StablePath(dev.filePath("video2"), dev.path()), dev.filePath("video2"));
    }

    // A small copy of the sysfs layout: the node's "device" link leads to the interface folder
    // 1-2:1.0, while the id files lie one level higher, in 1-2. The lookup has to follow the link
    // and then climb.
    void v4l2UsbIdsFromSysfs()
    {
        QTemporaryDir sys;
        QDir root(sys.path());
        QVERIFY(root.mkpath(QStringLiteral("devices/usb1/1-2/1-2:1.0/video4linux/video0")));
        QVERIFY(root.mkpath(QStringLiteral("class/video4linux/video0")));
        QVERIFY(root.mkpath(QStringLiteral("class/video4linux/video1")));
        // The vendor file has upper case and a line end; both must be gone from the result, which
        // is compared as "046d".
        for (const auto& file : {qMakePair(QStringLiteral("idVendor"), QByteArray("046D\n")),
                                 qMakePair(QStringLiteral("idProduct"), QByteArray("085c\n"))}) {
            QFile f(root.filePath(QStringLiteral("devices/usb1/1-2/") + file.first));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file.second);
        }
        QVERIFY(QFile::link(root.filePath(QStringLiteral("devices/usb1/1-2/1-2:1.0")),
                            root.filePath(QStringLiteral("class/video4linux/video0/device"))));
        QString vid, pid;
        QVERIFY(v4l2UsbIds(root.filePath(QStringLiteral("class/video4linux/video0")), &vid, &pid));
        QCOMPARE(vid, QStringLiteral("046d"));
        QCOMPARE(pid, QStringLiteral("085c"));
        // video1 has no "device" link, so there is nothing to follow and the lookup reports
        // failure.
        QVERIFY(!v4l2UsbIds(root.filePath(QStringLiteral("class/video4linux/video1")), &vid, &pid));
    }

    // An id is the four characters behind its marker. "x-vid_ab" has just two left and gives an
    // empty id instead of a short one, and the marker is matched with its case.
    void idMarkers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::newRow("both") << "usb#vid_abcd&pid_1a2b&mi_00" << "abcd" << "1a2b";
        QTest::newRow("upper case markers are not markers") << "usb#VID_ABCD&PID_1A2B" << "" << "";
        QTest::newRow("marker at the end") << "x-vid_ab" << "" << "";
        QTest::newRow("none") << "/dev/video0" << "" << "";
    }

    void idMarkers()
    {
        QFETCH(QString, path);
        QTEST(idAfterMarker(path, QStringLiteral("vid_")), "vid");
        QTEST(idAfterMarker(path, QStringLiteral("pid_")), "pid");
    }

    // The real V4L2 path, where the machine has a camera.
    void realDevices()
    {
        // A skip shows in the test output, so a run without a camera is not mistaken for one that
        // exercised the device path.
        if (v4l2VideoNodes(QStringLiteral("/dev")).isEmpty())
            QSKIP("no /dev/video* on this machine: the V4L2 device path is not exercised");
        QList<ICameraInfo> cameras;
        if (!IDirectShowApi::dxCameraInfoList(cameras) || cameras.isEmpty())
            QSKIP("/dev/video* present but no capture device can be queried (permissions?)");
        for (const ICameraInfo& c : cameras) {
            qInfo() << "V4L2 camera" << c.index << c.name << c.devicePath << c.vid << c.pid;
            QVERIFY(c.name.contains(QStringLiteral(" #")));
            CameraParameterData data;
            // The record's own index is passed, not a loop counter, since unreadable nodes hold
            // positions without a record.
            QVERIFY(IDirectShowApi::dxCameraParameter(c.index, data));
            QList<QSizeF> sizes;
            QVERIFY(IDirectShowApi::dxCameraSupportResolution(c.index, sizes));
            QVERIFY(!sizes.isEmpty());
            // Starting at 1 makes a single size pass, and the comparison allows equal widths,
            // which differ in height.
            for (int i = 1; i < sizes.size(); ++i)
                QVERIFY(sizes.at(i - 1).width() <= sizes.at(i).width());
        }
    }
};

// The main function creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_IDirectShowApi)
#include "tst_idirectshowapi.moc"
