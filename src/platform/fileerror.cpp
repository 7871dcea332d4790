// The user's words for file errors, and making a folder path with the reason kept.
#include "platform/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <clocale>
#include <locale.h>
#include <sys/stat.h>

namespace {

// The error numbers fileErrorText has words for.
constexpr int kWorded[] = {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, ENOENT, ENOTDIR, ENAMETOOLONG, EIO};

// strerror's words for errnum in the C locale, whatever the program's locale.
QString englishMessage(int errnum)
{
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return QString::fromLocal8Bit(cLocale ? ::strerror_l(errnum, cLocale) : ::strerror(errnum));
}

bool isFolder(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

QString fileErrorText(int errnum)
{
    const char* text = nullptr;
    switch (errnum) {
    case 0:
        return QString();
    case ENOSPC:
        text = QT_TRANSLATE_NOOP("FileError", "The disk is full.");
        break;
    case EDQUOT:
        text = QT_TRANSLATE_NOOP("FileError", "The disk quota is used up.");
        break;
    case EFBIG:
        text = QT_TRANSLATE_NOOP("FileError", "The file is larger than the disk or the system allows.");
        break;
    case EACCES:
    case EPERM:
        text = QT_TRANSLATE_NOOP("FileError", "Permission denied.");
        break;
    case EROFS:
        text = QT_TRANSLATE_NOOP("FileError", "The disk is read-only.");
        break;
    case ENOENT:
        text = QT_TRANSLATE_NOOP("FileError", "The folder does not exist.");
        break;
    case ENOTDIR:
        text = QT_TRANSLATE_NOOP("FileError", "A part of the path is a file, not a folder.");
        break;
    case ENAMETOOLONG:
        text = QT_TRANSLATE_NOOP("FileError", "The name is too long.");
        break;
    case EIO:
        text = QT_TRANSLATE_NOOP("FileError", "The disk could not be read or written (input/output error).");
        break;
    default:
        return qt_error_string(errnum);
    }
    return QCoreApplication::translate("FileError", text);
}

int reportedErrorNumber(const QString& report)
{
    const QString text = report.trimmed();
    for (const int errnum : kWorded) {
        const QString message = englishMessage(errnum);
        if (text == message || text.endsWith(QStringLiteral(": ") + message))
            return errnum;
    }
    return 0;
}

QString reportedFileError(const QString& report)
{
    const int errnum = reportedErrorNumber(report);
    return errnum != 0 ? fileErrorText(errnum) : report;
}

int folderError(const QString& folder)
{
    struct stat info {};
    // With a trailing "/", a part of the path that is a file fails with ENOTDIR.
    QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!path.endsWith('/'))
        path += '/';
    if (::stat(path.constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int makeFolders(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    if (isFolder(path))
        return 0;
    for (int end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path.at(end) != '/')
            continue;
        const QByteArray part = path.left(end);
        if (::mkdir(part.constData(), 0777) == 0 || isFolder(part))
            continue;
        const int err = errno;
        // A name that exists and is no folder.
        if (err == EEXIST)
            return ENOTDIR;
        return err;
    }
    return 0;
}
