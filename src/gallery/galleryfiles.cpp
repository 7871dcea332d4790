// Writing the gallery's pictures to new files, never replacing one; each shows up only whole.
#include "gallery/galleryfiles.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/fileerror.h"
#include "platform/picturefile.h"
#include "platform/takenpicture.h"
#include "platform/wholefile.h"

namespace GalleryFiles {

namespace {

// Free names tried before giving up.
constexpr int kMaxNameAttempts = 10000;

// "<stem>_N<suffix>", the suffix being the file name's text from its last ".".
QString suffixedPath(const QString& path, int attempt)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int cut = dot > slash ? dot : path.size();
    return QStringLiteral("%1_%2%3").arg(path.left(cut)).arg(attempt).arg(path.mid(cut));
}

// Writes a new file through the whole-file writer: shown under its name only whole, never
// replacing one.
WholeFileResult writeWholeResult(const QString& path, const WholeFileFill& fill)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int cut = dot > slash ? dot : path.size();
    // A chosen folder is where the user looked: a missing one is an error, not made here.
    const QString folder = path.left(slash + 1);
    if (const int err = folder.isEmpty() ? 0 : folderError(folder)) {
        WholeFileResult missing;
        missing.status = WholeFileResult::FolderError;
        missing.path = path;
        missing.error = qt_error_string(err);
        missing.errorCode = err;
        return missing;
    }
    return writeWholeFile(folder, path.mid(slash + 1, cut - slash - 1), path.mid(cut), fill);
}

// The same, as the written path, or an empty text and in error the file, then the reason in the
// user's words.
QString writeWhole(const QString& path, QString* error, const WholeFileFill& fill)
{
    const WholeFileResult result = writeWholeResult(path, fill);
    if (!result.ok()) {
        *error = QStringLiteral("%1: %2").arg(result.path, result.reason());
        return QString();
    }
    return result.path;
}

WholeFileFill pictureFill(const QImage& picture, const QByteArray& format, int quality)
{
    return [&picture, format, quality](QIODevice* device, QString* reason) {
        QImageWriter writer(device, format);
        writer.setQuality(quality);
        if (writer.write(picture))
            return true;
        *reason = writer.errorString();
        return false;
    };
}

} // namespace

QString openNewFile(QFile* file, const QString& path, QString* error)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const QString candidate = attempt == 0 ? path : suffixedPath(path, attempt);
        file->setFileName(candidate);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
        if (!file->exists())
            break;  // not taken, so the folder refuses it
    }
    *error = QStringLiteral("%1: %2").arg(file->errorString(), path);
    return QString();
}

QString writeNewPicture(const QImage& picture, const QString& path, const QByteArray& format, int quality,
                        QString* error)
{
    if (picture.isNull()) {
        *error = QStringLiteral("%1: no picture").arg(path);
        return QString();
    }
    return writeWhole(path, error, pictureFill(picture, format, quality));
}

WholeFileResult savePicture(const QImage& picture, const QString& folder, const QString& format)
{
    if (picture.isNull()) {
        WholeFileResult none;
        none.path = folder;
        none.error = QStringLiteral("no picture");
        return none;
    }
    return writeTakenPicture(folder, format, pictureFill(picture, format.toLatin1(), -1));
}

int pdfResolution(const QSize& cameraSize)
{
    const float byWidth = float(cameraSize.width()) / 8.27f;
    const float byHeight = float(cameraSize.height()) / 11.69f;
    return int(qMax(byWidth, byHeight)) + 60;
}

QString writeNewPdf(const QStringList& pictures, const QString& path, int resolution, QString* error)
{
    // Every picture is read before the file is made, so a bad one leaves nothing behind.
    QList<QImage> images;
    for (const QString& picture : pictures) {
        const PictureFile read = readPictureFile(picture);
        if (!read.ok()) {
            *error = QStringLiteral("%1: %2").arg(picture, read.reason);
            return QString();
        }
        images.append(read.image);
    }

    return writeWhole(path, error, [&](QIODevice* device, QString* reason) {
        QPdfWriter pdf(device);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(resolution);
        pdf.setPageMargins(QMarginsF(60, 60, 60, 60), QPageLayout::Point);
        QPainter painter;
        bool ok = painter.begin(&pdf);
        if (ok) {
            const QSize area = pdf.pageLayout().paintRectPixels(pdf.resolution()).size();
            for (int i = 0; i < images.size() && ok; ++i) {
                if (i > 0)
                    ok = pdf.newPage();
                const QImage& image = images.at(i);
                QSize size = image.size();
                if (size.width() > area.width() || size.height() > area.height())
                    size.scale(area, Qt::KeepAspectRatio);
                painter.drawImage(QRect(QPoint(0, 0), size), image);
            }
            ok = painter.end() && ok;
        }
        if (!ok)
            *reason = QStringLiteral("the PDF could not be written");
        return ok;
    });
}

QString numberedPath(const QString& path, int number)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.indexOf(QLatin1Char('.'), slash + 1);
    const int cut = dot >= 0 ? dot : path.size();
    return path.left(cut) + QString::number(number) + path.mid(cut);
}

} // namespace GalleryFiles
