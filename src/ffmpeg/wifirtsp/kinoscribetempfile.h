#ifndef KINOSCRIBETEMPFILE_H
#define KINOSCRIBETEMPFILE_H

// The hidden name under which the screen recorder writes a recording until it is complete,
// shared by the recorder and the program: ".<file name>.<recorder pid>.part" in the folder of
// the final file. Qt Core only, so the recorder program links this file as it is.

#include <QByteArray>
#include <QString>

namespace KinoscribeTempFile {

// The temporary path of the final path (in the bytes of a file name) for the recorder's pid.
QByteArray tempPath(const QByteArray& finalPath, qint64 pid);
QString tempPath(const QString& finalPath, qint64 pid);

// The pid in a file name of that form (no folder); 0 for any other name.
qint64 pidOfTempName(const QString& fileName);

} // namespace KinoscribeTempFile

#endif // KINOSCRIBETEMPFILE_H
