// The user's words for file errors, and with the reason kept: making a folder path, removing a
// file, and whether a new file can go to a path.
#include "platform/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <clocale>
#include <locale.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The error numbers that have the program's own words.
struct WordedError {
    int errnum;
    const char* text;
};
constexpr WordedError kWorded[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("FileError", "The disk is full.")},
    {EDQUOT, QT_TRANSLATE_NOOP("FileError", "The disk quota is used up.")},
    {EFBIG, QT_TRANSLATE_NOOP("FileError", "The file is larger than the disk or the system allows.")},
    {EACCES, QT_TRANSLATE_NOOP("FileError", "Permission denied.")},
    {EPERM, QT_TRANSLATE_NOOP("FileError", "Permission denied.")},
    {EROFS, QT_TRANSLATE_NOOP("FileError", "The disk is read-only.")},
    {ENOENT, QT_TRANSLATE_NOOP("FileError", "The folder does not exist.")},
    {ENOTDIR, QT_TRANSLATE_NOOP("FileError", "A part of the path is a file, not a folder.")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileError", "The name is too long.")},
    {EIO, QT_TRANSLATE_NOOP("FileError", "The disk could not be read or written (input/output error).")},
    {ENOEXEC, QT_TRANSLATE_NOOP("FileError", "The file is not a program this system can run.")},
    {EISDIR, QT_TRANSLATE_NOOP("FileError", "A folder stands where the file should be.")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("FileError", "The folder is not empty.")},
    {EBUSY, QT_TRANSLATE_NOOP("FileError", "The file or folder is in use.")},
    {EMFILE, QT_TRANSLATE_NOOP("FileError", "Too many files are open.")},
    {ENFILE, QT_TRANSLATE_NOOP("FileError", "Too many files are open.")},
};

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
    if (errnum == 0)
        return QString();
    for (const WordedError& worded : kWorded) {
        if (worded.errnum == errnum)
            return QCoreApplication::translate("FileError", worded.text);
    }
    return qt_error_string(errnum);
}

int reportedErrorNumber(const QString& report)
{
    const QString text = report.trimmed();
    for (const WordedError& worded : kWorded) {
        const QString message = englishMessage(worded.errnum);
        if (text == message || text.endsWith(QStringLiteral(": ") + message))
            return worded.errnum;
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

int removeFile(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return 0;
    return errno;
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

int newFileError(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (const int err = makeFolders(folder))
        return err;
    const QByteArray path = QFile::encodeName(folder);
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return errno;
    // A disk with no free block takes the name but not a byte of the file. Root may write into
    // the blocks kept back for it; a file system that tells no size is left to the writes.
    struct statvfs disk {};
    if (::statvfs(path.constData(), &disk) == 0 && disk.f_blocks > 0
        && (::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) == 0)
        return ENOSPC;
    return 0;
}
