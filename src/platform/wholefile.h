#ifndef WHOLEFILE_H
#define WHOLEFILE_H

// Writes a user file (picture, document, recording) so that it shows up under its name only
// whole: the bytes go to a hidden temporary file in the same folder, are flushed to the disk,
// and the file is then moved to the first free name "<stem><suffix>", "<stem>_1<suffix>", ...
// without ever replacing a file that exists. On any failure nothing is left under a name and
// the temporary file is removed. Safe to call from any thread.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

struct WholeFileResult
{
    enum Status {
        Written,      // path names the written file
        FolderError,  // the folder is missing and cannot be made
        WriteError,   // the temporary file could not be made, filled, synced or moved
        NoFreeName,   // every name up to the attempt limit is taken
    };
    Status status = WriteError;
    QString path;   // Written: the file; otherwise the first name it was meant for
    QString error;  // what went wrong, in the system's words (for the log); empty when written
    int errorCode = 0;  // the system's error number behind error, 0 when there is none

    bool ok() const { return status == Written; }
    // What went wrong in the user's words and language: the reason for errorCode, else error.
    QString reason() const;
};

// Fills the open temporary file; returns false (and may set *error) when it could not.
using WholeFileFill = std::function<bool(QIODevice* device, QString* error)>;

// Names tried per stem before giving up: "<stem>", "<stem>_1", ... "<stem>_9999".
constexpr int kWholeFileMaxNames = 10000;

// Writes folder + stem [+ "_N"] + suffix. The folder is made when missing; an empty folder is
// the working folder. The suffix is appended as given (with its dot, or empty).
WholeFileResult writeWholeFile(const QString& folder, const QString& stem, const QString& suffix,
                               const WholeFileFill& fill);
WholeFileResult writeWholeFile(const QString& folder, const QString& stem, const QString& suffix,
                               const QByteArray& bytes);

// Gives a finished file, written under a temporary name in the same folder by its own writer,
// the first free name folder + stem [+ "_N"] + suffix; on failure the file is removed, or with
// keepOnFailure left where it is.
WholeFileResult publishWholeFile(const QString& tempFile, const QString& folder, const QString& stem,
                                 const QString& suffix, bool keepOnFailure = false);

#endif // WHOLEFILE_H
