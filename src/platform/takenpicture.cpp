// A taken picture's file: named after the time, written whole.
#include "platform/takenpicture.h"

#include <QDateTime>

#include "service/settingsvalues.h"

WholeFileResult writeTakenPicture(const QString& folder, const QString& format, const WholeFileFill& encode)
{
    const QString stem = fileInFolder(folder, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString suffix = format.isEmpty() ? QString() : QStringLiteral(".") + format;

    // The folder part is kept as given (with its separator), so the returned path is too.
    const int cut = stem.lastIndexOf(QLatin1Char('/')) + 1;
    WholeFileResult result = writeWholeFile(stem.left(cut), stem.mid(cut), suffix, encode);
    // The folder is what the user has to look at.
    if (result.status == WholeFileResult::FolderError)
        result.path = stem.left(cut);
    return result;
}
