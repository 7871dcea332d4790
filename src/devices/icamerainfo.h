#ifndef ICAMERAINFO_H
#define ICAMERAINFO_H

#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVector>

// One camera as the program knows it. index: -1 no camera, 999 the network camera,
// otherwise the position in the video-input device listing.
struct ICameraInfo
{
    int index = -1;
    QString pid;
    QString vid;
    QString devicePath;
    QString name;
    QString reserved1;  // recording: video input device name
    QString reserved2;  // recording: audio input device name
};

// Index of the network camera in ICameraInfo::index.
constexpr int kWifiCameraIndex = 999;

// One camera property: range, default and current value.
struct CameraParameterItem
{
    QVariant minimum = QVariant(0.0);
    QVariant maximum = QVariant(0.0);
    QVariant defaultValue = QVariant(0.0);
    QVariant currentValue = QVariant(0.0);
};

// The five properties the pop-ups show. Focus or exposure of -999 handed to the camera
// manager means automatic; that value is never stored here.
struct CameraParameterData
{
    CameraParameterItem contrast;
    CameraParameterItem saturation;
    CameraParameterItem brightness;
    CameraParameterItem exposure;
    CameraParameterItem focus;
};

// Value that asks the camera for automatic focus or exposure.
constexpr int kCameraAutoValue = -999;

// Where the document lies in a picture. Corners of the outline box p0..p3 are stored
// as p0, p1, p3, p2: joining them in the order 0, 1, 3, 2 walks around the box.
struct DocumentOutline
{
    double angle = 0.0;
    QVector<QPointF> corners;
};

// Effect applied to a captured still.
enum ImageType {
    ImageNone = 0,
    ImageNormal = 1,
    ImageGray = 2,
    ImageBlackWhite = 3,
    ImageSharpen = 4,
    ImageSketch = 5,
    ImageEmboss = 6
};

// Code of every camera back-end's sgError(int): the ready report and the failures.
enum CameraError {
    CameraErrorNone = 0,
    CameraErrorOpen = 1,
    CameraErrorResolution = 2,
    CameraErrorRead = 3
};

Q_DECLARE_METATYPE(DocumentOutline)

#endif // ICAMERAINFO_H
