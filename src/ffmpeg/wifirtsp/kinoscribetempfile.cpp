// The recorder's temporary file names: made from the final path, and recognised in a folder.
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"

#include <QFile>
#include <QRegularExpression>

namespace KinoscribeTempFile {

// Puts the recorder's unfinished file beside the final one under a dotted name carrying the
// process id, and reads that id back: /v/a.mp4 with 42 gives /v/.a.mp4.42.part.
QByteArray tempPath(const QByteArray& finalPath, qint64 pid)
{
    const int slash = finalPath.lastIndexOf('/');
    const QByteArray folder = finalPath.left(slash + 1);
    const QByteArray name = finalPath.mid(slash + 1);
    return folder + '.' + name + '.' + QByteArray::number(pid) + ".part";
}

QString tempPath(const QString& finalPath, qint64 pid)
{
    return QFile::decodeName(tempPath(QFile::encodeName(finalPath), pid));
}

qint64 pidOfTempName(const QString& fileName)
{
    // Ten digits at most fit a qint64, and barring a leading zero leaves 0 free to mean no match.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.([1-9][0-9]{0,9})\\.part$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

} // namespace KinoscribeTempFile
