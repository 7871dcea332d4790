#include "cameraprovider.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include "syntheticcameras.h"
#include "v4l2devices.h"

const char* const kTestCamerasVariable = "LUMADESK_TEST_CAMERAS";

CameraControlGroup cameraControlGroup(CameraControl control)
{
    switch (control) {
    case CameraControl::Focus:
    case CameraControl::Exposure:
        return CameraControlGroup::Camera;
    default:
        return CameraControlGroup::Picture;
    }
}

QString idAfterMarker(const QString& path, const QString& marker)
{
    const int at = path.indexOf(marker, 0, Qt::CaseSensitive);
    if (at < 0 || at + marker.size() + 4 > path.size())
        return QString();
    return path.mid(at + marker.size(), 4);
}

std::shared_ptr<ICameraProvider> cameraProvider()
{
    static QMutex mutex;
    static QString currentKey;
    static std::shared_ptr<ICameraProvider> current;

    const QString fileName = qEnvironmentVariable(kTestCamerasVariable);
    QString key;
    if (!fileName.isEmpty()) {
        // A rewritten file is read again.
        const QFileInfo info(fileName);
        key = info.absoluteFilePath() + QLatin1Char('|')
              + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|')
              + QString::number(info.size());
    }

    QMutexLocker lock(&mutex);
    if (current && key == currentKey)
        return current;
    if (fileName.isEmpty()) {
        current = std::make_shared<V4l2CameraProvider>();
    } else {
        const SyntheticCameraFile file = loadSyntheticCameras(fileName);
        for (const QString& error : file.errors)
            qDebug().noquote() << "synthetic cameras:" << fileName << error;
        qDebug().noquote() << "synthetic cameras:" << fileName << "devices:" << file.cameras.size();
        current = std::make_shared<SyntheticCameraProvider>(file);
    }
    currentKey = key;
    return current;
}
