#ifndef PARTFILERECOVERY_H
#define PARTFILERECOVERY_H

// What becomes of the unfinished file a recorder or a time-lapse writer left when it ended
// without finishing it (".<name>.<pid>.part" beside the final name, see KinoscribeTempFile): cut
// back to its last whole fragment, tag or chunk (KeptVideo) and, when FFmpeg reads and decodes at
// least one picture from it, moved to the first free name "<name>", "<name>_1", ... (never over
// a file that exists); else removed. Blocking file work in the caller's thread; any thread.

#include <QList>
#include <QString>

struct RecoveredVideo
{
    enum Outcome {
        Recovered,  // path names the playable file, lengthMs its length
        Removed,    // nothing playable: the part file is gone
        Kept,       // playable, left under its part name (asked for, or it could not be named)
        Failed      // could not be cut back or removed; error says why
    };
    Outcome outcome = Failed;
    QString partFile;
    QString path;
    qint64 lengthMs = 0;
    QString error;
};

namespace PartFileRecovery {

// The final path a part file stands for: the folder and "<name>" of ".<name>.<pid>.part";
// empty for any other name.
QString finalPathOf(const QString& partFile);

// Whether FFmpeg reads a video stream from the file and decodes at least one picture of it; its
// length (the end of its last picture) goes to lengthMs.
bool holdsPicture(const QString& path, qint64* lengthMs = nullptr);

// Cuts the part file back to its whole part and gives it its final name when it holds a
// picture, else removes it. With publish false a playable file stays under its part name (Kept).
RecoveredVideo recover(const QString& partFile, bool publish = true);

// recover for every part file in the folder whose process has ended (its pid no longer runs).
QList<RecoveredVideo> recoverDeadPartFiles(const QString& folder);

} // namespace PartFileRecovery

#endif // PARTFILERECOVERY_H
