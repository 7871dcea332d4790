/*
 * Keeps one camera provider for the whole process and builds another only when the variable, or
 * the path, modification time or size of the file it names, differs from the last call.
 */
#include "platform/activecameraprovider.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include "platform/syntheticcameras.h"
#include "platform/v4l2devices.h"

const char* const kTestCamerasVariable = "LUMADESK_TEST_CAMERAS";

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
        // Taken before the file is loaded, so a rewrite during loading changes the next call's key
        // and forces another read.
        key = info.absoluteFilePath() + QLatin1Char('|')
              + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|')
              + QString::number(info.size());
    }

    QMutexLocker lock(&mutex);
    // Both keys are empty on a first call without the variable; the null test makes that call
    // build a provider.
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
