// The line under a "saved" message that says where the files went.
#include "gallery/savedfilestext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString savedFilesText(const QStringList& written)
{
    if (written.isEmpty())
        return QString();
    if (written.size() == 1)
        return QDir::toNativeSeparators(written.first());
    const QFileInfo first(written.first());
    const QFileInfo last(written.last());
    // Two or more: every language here says them with its plural.
    return QCoreApplication::translate("SavedFiles", "%1 pictures in %2, from %3 to %4")
        .arg(QString::number(written.size()), QDir::toNativeSeparators(first.absolutePath()), first.fileName(),
             last.fileName());
}
