// Reading a picture file whole: its bytes once, the header's size against the limit, the decoder's
// result, and for JPEG the end-of-image marker that a cut file lacks (Qt's decoder only warns).
#include "platform/picturefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The reason in English for the log and in the user's language for the screen; %1, %2 are
// filled from args in both.
PictureFile failure(const char* reason, const QString& path, const QStringList& args = {}, bool tooLarge = false)
{
    QString english = QString::fromLatin1(reason);
    QString shown = QCoreApplication::translate("PictureFile", reason);
    for (const QString& arg : args) {
        english = english.arg(arg);
        shown = shown.arg(arg);
    }
    PictureFile result;
    result.error = QStringLiteral("%1: %2").arg(english, path);
    result.reason = shown;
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
    return failure(QT_TRANSLATE_NOOP("PictureFile", "the picture is too large (%1 x %2 pixels)"), path,
                   {QString::number(size.width()), QString::number(size.height())}, true);
}

} // namespace

PictureFile readPictureFile(const QString& path, qint64 maxPixels)
{
    const char* const unreadable = QT_TRANSLATE_NOOP("PictureFile", "the file cannot be read (%1)");
    // A FIFO would hold the opening until something writes to it, a device might never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        return failure(QT_TRANSLATE_NOOP("PictureFile", "not a picture file"), path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(unreadable, path, {file.errorString()});
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(unreadable, path, {file.errorString()});
    file.close();
    if (bytes.isEmpty())
        return failure(QT_TRANSLATE_NOOP("PictureFile", "the file is empty"), path);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return failure(QT_TRANSLATE_NOOP("PictureFile", "not a picture file"), path);
    const QSize size = reader.size();
    if (size.isValid() && tooMany(size, maxPixels))
        return tooLarge(size, path);
    const bool jpeg = reader.format() == "jpeg";

    PictureFile result;
    if (!reader.read(&result.image)) {
        result = failure(QT_TRANSLATE_NOOP("PictureFile", "the picture cannot be read whole (%1)"), path,
                         {reader.errorString()});
    } else if (jpeg && !jpegIsWhole(bytes)) {
        result = failure(QT_TRANSLATE_NOOP("PictureFile", "the picture file is cut short"), path);
    } else if (tooMany(result.image.size(), maxPixels)) {
        result = tooLarge(result.image.size(), path);  // a format whose header tells no size
    }
    return result;
}
