// Why a file could not be written, in words for the user: the system's reasons a user meets
// most, in the program's language; any other in the system's own words.
#ifndef FILEERROR_H
#define FILEERROR_H

#include <QString>

// The reason for the system error number errnum (errno), translated where the program has words
// for it (a full disk, a read-only folder, no permission, ...); empty for 0.
QString fileErrorText(int errnum);

// Makes the folder and every missing folder above it. Returns 0, or the errno of the first part
// that could not be made (ENOTDIR where a part of the path is a file).
int makeFolders(const QString& folder);

#endif // FILEERROR_H
