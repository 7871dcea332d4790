// Reading a picture file whole, the one way every part of the program reads one: a header that
// claims more pixels than a limit is refused before decoding, and a picture that does not decode
// to its end is an error, never the part that did.
#ifndef PICTUREFILE_H
#define PICTUREFILE_H

#include <QImage>
#include <QString>

// Pixels a picture file may claim: a few hundred megapixels (about 1.2 GB decoded at 32 bits).
constexpr qint64 kMaxPicturePixels = 300LL * 1000 * 1000;

struct PictureFile
{
    QImage image;          // the whole picture; null on any failure
    QString error;         // "<reason>: <path>" in English, for the log; empty when read
    QString reason;        // the reason alone in the user's language, for the screen
    bool tooLarge = false; // refused for its claimed size, before decoding

    bool ok() const { return !image.isNull(); }
};

// Reads the file at path, whatever its name's suffix says, refusing more than maxPixels.
PictureFile readPictureFile(const QString& path, qint64 maxPixels = kMaxPicturePixels);

#endif // PICTUREFILE_H
