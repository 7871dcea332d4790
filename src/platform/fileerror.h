// Why a file could not be written, in words for the user: the system's reasons a user meets
// most, in the program's language; any other in the system's own words.
#ifndef FILEERROR_H
#define FILEERROR_H

#include <QString>

// The reason for the system error number errnum (errno), translated where the program has words
// for it (a full disk, a read-only folder, no permission, ...); empty for 0.
QString fileErrorText(int errnum);

// The error number whose system message (strerror's words in the C locale) ends another
// program's report of a failure, after ": " or as the whole report: "writing failed: No space
// left on device" gives ENOSPC. 0 when it ends in none that fileErrorText has words for.
int reportedErrorNumber(const QString& report);
// Such a report in the user's words: fileErrorText of the error number it ends in, else the
// report as it came.
QString reportedFileError(const QString& report);

// 0 when the folder exists, else why not: ENOENT, ENOTDIR where a part of the path is a file,
// EACCES, ...
int folderError(const QString& folder);

// Removes the file (not a folder). Returns 0, or the errno of the failure (EACCES where its
// folder may not be changed, EROFS, EISDIR, ...).
int removeFile(const QString& path);

// Makes the folder and every missing folder above it. Returns 0, or the errno of the first part
// that could not be made (ENOTDIR where a part of the path is a file).
int makeFolders(const QString& folder);

// 0 when a new file can be made at `file`: its folder is there (made here with the folders above
// it when missing), takes new files and its disk has a free block; else why not: ENOTDIR where a
// part of the path is a file, EACCES, EROFS, ENOSPC, ...
int newFileError(const QString& file);

#endif // FILEERROR_H
