#ifndef KEPTVIDEO_H
#define KEPTVIDEO_H

// The part of an unfinished video file that plays: where its last whole unit ends (an MP4
// fragment, an FLV tag, an AVI chunk), and the file cut back there and closed with what its
// muxer would have written at the end, as far as the bytes it holds allow (AVI: the sizes, the
// frame counts and, where the disk takes it, the index that seeking needs; FLV: the duration
// and size). Plain file work through the system's calls, with Qt Core and no FFmpeg: the
// recorder program links this file as it is. Any thread; one file at a time.

#include <QByteArray>
#include <QString>

namespace KeptVideo {

enum class Container { Unknown, Mp4, Flv, Avi };

// The container a file name's suffix stands for (mp4 and mov are both MP4), case-insensitive.
Container containerOfName(const QString& fileName);

// Where the last whole unit of the file (its path in the file system's bytes) ends: an MP4's
// last fragment with its data (after its description), an FLV's last tag, an AVI's last chunk.
// 0 when the file's header is not whole or the container is unknown.
qint64 wholeEnd(const QByteArray& path, Container container);

// Cuts the file back to end (where a whole unit ends), closes what is left as its muxer would
// have and syncs it to the disk. False, with the system's error number and words, when the file could not be cut or
// its closing words written; an index that does not fit is left out, and the file still plays.
bool cutBack(const QByteArray& path, Container container, qint64 end, int* errnum = nullptr,
             QString* error = nullptr);

} // namespace KeptVideo

#endif // KEPTVIDEO_H
