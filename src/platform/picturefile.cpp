// Reading a picture file whole: its bytes once, the header's size against the limit, the decoder's
// result, and for JPEG the end-of-image marker that a cut file lacks (Qt's decoder only warns).
#include "platform/picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

PictureFile failure(const QString& reason, const QString& path, bool tooLarge = false)
{
    PictureFile result;
    result.error = QStringLiteral("%1: %2").arg(reason, path);
    result.tooLarge = tooLarge;
    return result;
}

// A JPEG ends with its EOI marker after its last scan; inside a scan 0xFF is always stuffed, so a
// cut file has none there (an embedded thumbnail's EOI lies before the main scans).
bool jpegIsWhole(const QByteArray& bytes)
{
    const int lastScan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArray("\xFF\xD9", 2), lastScan) > lastScan;
}

bool tooMany(const QSize& size, qint64 maxPixels)
{
    return qint64(size.width()) * size.height() > maxPixels;
}

PictureFile tooLarge(const QSize& size, const QString& path)
{
    return failure(QStringLiteral("the picture is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()),
                   path, true);
}

} // namespace

PictureFile readPictureFile(const QString& path, qint64 maxPixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString(), path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString(), path);
    file.close();
    if (bytes.isEmpty())
        return failure(QStringLiteral("the file is empty"), path);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return failure(QStringLiteral("not a picture file"), path);
    const QSize size = reader.size();
    if (size.isValid() && tooMany(size, maxPixels))
        return tooLarge(size, path);
    const bool jpeg = reader.format() == "jpeg";

    PictureFile result;
    if (!reader.read(&result.image)) {
        const QString reason = reader.errorString();
        result = failure(QStringLiteral("the picture cannot be read whole (%1)").arg(reason), path);
    } else if (jpeg && !jpegIsWhole(bytes)) {
        result = failure(QStringLiteral("the picture file is cut short"), path);
    } else if (tooMany(result.image.size(), maxPixels)) {
        result = tooLarge(result.image.size(), path);  // a format whose header tells no size
    }
    return result;
}
