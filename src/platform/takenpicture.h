// Writing a taken picture into the picture folder: its file name (the time it is written) and
// the whole file. Safe to call from any thread; logs nothing, the caller tells the user and the log.
#ifndef TAKENPICTURE_H
#define TAKENPICTURE_H

#include <QString>

#include "platform/wholefile.h"

// Writes the picture, encoded by `encode`, whole as folder + "yyyyMMddhhmmss" [+ "_N"]
// [+ "." + format], never replacing a file; the folder is made when missing. The outcome: the
// written file, or the file meant (the folder, when that cannot be made) and why not.
WholeFileResult writeTakenPicture(const QString& folder, const QString& format, const WholeFileFill& encode);

#endif // TAKENPICTURE_H
