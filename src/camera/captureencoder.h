#ifndef CAPTUREENCODER_H
#define CAPTUREENCODER_H

// Encoding of captured pictures into the bytes of a picture file, or straight into a file. JPEG goes straight through
// libjpeg-turbo from the picture's own rows (24-bit RGB and the 32-bit formats need no
// conversion); the other formats through Qt's image writers. Any thread may call these.

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// The picture as a JPEG file of the given quality (0..100), as Qt's JPEG writer would write
// it (baseline, 4:2:0, the picture's resolution in the header; alpha is left out). Empty on
// failure, with the reason in *error when given.
QByteArray encodeJpeg(const QImage& picture, int quality, QString* error = nullptr);

// The picture as a file of the format ("jpeg", "png", "bmp", "tiff"; empty: JPEG of the
// writer's default quality). JPEG is written at quality 100. Empty on failure, with the
// reason in *error when given.
QByteArray encodePicture(const QImage& picture, const QString& format, QString* error = nullptr);

// The same files written into a device: JPEG is encoded straight into it in pieces, with no
// copy of the whole file in memory; the other formats are encoded first, then written. False on
// failure (the device may then hold a part), with the reason in *error when given.
bool writeJpeg(const QImage& picture, int quality, QIODevice* device, QString* error = nullptr);
bool writePicture(const QImage& picture, const QString& format, QIODevice* device, QString* error = nullptr);

#endif // CAPTUREENCODER_H
