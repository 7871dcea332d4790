// The line under a "saved" message that says where the files went: the one file's path, or how
// many pictures went into which folder, from the first file's name to the last's.
#ifndef SAVEDFILESTEXT_H
#define SAVEDFILESTEXT_H

#include <QString>
#include <QStringList>

// `written` holds the paths as written (with any "_N" a taken name got), in order; empty gives
// an empty text.
QString savedFilesText(const QStringList& written);

#endif // SAVEDFILESTEXT_H
