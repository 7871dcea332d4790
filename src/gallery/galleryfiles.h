// Writing the gallery's pictures to new files: one picture, and the PDF of several pictures.
// A file that exists is never replaced: the name gets "_1", "_2", ... before its suffix.
#ifndef GALLERYFILES_H
#define GALLERYFILES_H

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/wholefile.h"

class QFile;
class QImage;

namespace GalleryFiles {

// Opens a new file for writing at the path or, when that is taken, at the first free
// "<stem>_N<suffix>". Returns the path opened, or an empty text with the reason in error.
QString openNewFile(QFile* file, const QString& path, QString* error);

// Writes the picture into a new file named as openNewFile does, in the given format at the
// given quality (-1: the format's default). Returns the written path, or an empty text with
// "<file>: <reason>" in error, the reason in the user's words; nothing is left on disk then.
QString writeNewPicture(const QImage& picture, const QString& path, const QByteArray& format, int quality,
                        QString* error);
// Writes the picture as a taken one (writeTakenPicture), encoded by Qt's image writer at the
// format's default quality. The outcome: the written file, or the file or folder meant and why not.
WholeFileResult savePicture(const QImage& picture, const QString& folder, const QString& format);

// The PDF page resolution for pictures of the camera size: the greater of width / 8.27 and
// height / 11.69 (whole part) plus 60 dots per inch.
int pdfResolution(const QSize& cameraSize);

// Writes one A4 PDF page per picture file, in order, into a new file named as openNewFile does.
// Each picture sits at the top-left of the page's printable area (margins 60 points), at its own
// pixel size, scaled down to fit that area when larger, keeping its aspect. Returns the written
// path, or an empty text with "<file>: <reason>" in error (the file being an unreadable picture
// or the PDF), the reason in the user's words; nothing is left on disk then.
QString writeNewPdf(const QStringList& pictures, const QString& path, int resolution, QString* error);

// The chosen path with the number written after the base of its file name (the part before the
// name's first "."): "/a/shot.png" and 2 give "/a/shot2.png".
QString numberedPath(const QString& path, int number);

} // namespace GalleryFiles

#endif // GALLERYFILES_H
