// Whole-file writing on Linux: a hidden temporary file in the target folder, fsync, then
// renameat2(RENAME_NOREPLACE) (or link + unlink where the file system lacks the flag).
#include "platform/wholefile.h"

#include "platform/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest part of the final name kept in the temporary name (a name has at most 255 bytes).
constexpr int kMaxTempStem = 200;
constexpr int kTempAttempts = 100;

// Opens a new hidden file ".<name>.XXXXXX" beside the final name, with the mode any file the
// program makes gets (0666 less the umask). Returns the descriptor, or -1 with *err set.
int openTemporary(const QString& prefix, const QString& name, QByteArray* path, int* err)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray head = QFile::encodeName(prefix) + '.' + QFile::encodeName(name).left(kMaxTempStem) + '.';
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        QByteArray candidate = head;
        for (int i = 0; i < 6; ++i)
            candidate += kChars[QRandomGenerator::global()->bounded(int(sizeof(kChars) - 1))];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *path = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            *err = errno;
            return -1;
        }
    }
    *err = EEXIST;
    return -1;
}

// Gives the file the name `to` unless that name exists. Returns 0 or the errno.
int moveNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system without the flag: a second link fails as well when the name is taken.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

// The temporary file as the fill sees it: unbuffered writes that keep the system's reason for a
// failure (QFile forgets it after a short write and says "Unknown error"), and seeks for the
// writers that go back to fill in a header (TIFF).
class DescriptorWriter : public QIODevice
{
public:
    explicit DescriptorWriter(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int failure() const { return m_errno; }
    bool seek(qint64 pos) override { return ::lseek(m_fd, pos, SEEK_SET) == pos && QIODevice::seek(pos); }
    qint64 size() const override
    {
        struct stat info {};
        return ::fstat(m_fd, &info) == 0 ? qint64(info.st_size) : 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_errno = n < 0 ? errno : ENOSPC;
                setErrorString(qt_error_string(m_errno));
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    const int m_fd;
    int m_errno = 0;
};

QString candidateName(const QString& stem, const QString& suffix, int n)
{
    return n == 0 ? stem + suffix : stem + QLatin1Char('_') + QString::number(n) + suffix;
}

WholeFileResult failed(WholeFileResult::Status status, const QString& path, const QString& error, int errorCode = 0)
{
    WholeFileResult result;
    result.status = status;
    result.path = path;
    result.error = error;
    result.errorCode = errorCode;
    return result;
}

} // namespace

WholeFileResult writeWholeFile(const QString& folder, const QString& stem, const QString& suffix,
                               const WholeFileFill& fill)
{
    const QString prefix = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QString firstPath = prefix + candidateName(stem, suffix, 0);

    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (const int err = makeFolders(dir))
        return failed(WholeFileResult::FolderError, firstPath,
                      QStringLiteral("folder cannot be made: %1: %2").arg(dir, qt_error_string(err)), err);

    QByteArray tempPath;
    int err = 0;
    const int fd = openTemporary(prefix, stem + suffix, &tempPath, &err);
    if (fd < 0)
        return failed(WholeFileResult::WriteError, firstPath, qt_error_string(err), err);

    QString error;
    {
        DescriptorWriter file(fd);
        bool ok = fill(&file, &error);
        // A failed write fails the file, even when the fill overlooked it, and the system's reason
        // beats the fill's own (a picture writer's "Unknown error").
        int failure = file.failure();
        if (failure != 0) {
            error = qt_error_string(failure);
            ok = false;
        }
        int err = 0;
        if (ok && ::fsync(fd) != 0)
            err = errno;
        if (::close(fd) != 0 && err == 0)
            err = errno;
        if (ok && err != 0) {
            error = qt_error_string(err);
            failure = err;
            ok = false;
        }
        if (!ok) {
            ::unlink(tempPath.constData());
            return failed(WholeFileResult::WriteError, firstPath,
                          error.isEmpty() ? QStringLiteral("write failed") : error, failure);
        }
    }

    return publishWholeFile(QFile::decodeName(tempPath), folder, stem, suffix);
}

WholeFileResult publishWholeFile(const QString& tempFile, const QString& folder, const QString& stem,
                                 const QString& suffix, bool keepOnFailure)
{
    const QString prefix = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QByteArray tempPath = QFile::encodeName(tempFile);
    for (int n = 0; n < kWholeFileMaxNames; ++n) {
        const QString path = prefix + candidateName(stem, suffix, n);
        const int err = moveNoReplace(tempPath, QFile::encodeName(path));
        if (err == EEXIST)
            continue;  // taken, e.g. by a file written within the same second
        if (err != 0) {
            if (!keepOnFailure)
                ::unlink(tempPath.constData());
            return failed(WholeFileResult::WriteError, path, qt_error_string(err), err);
        }
        WholeFileResult result;
        result.status = WholeFileResult::Written;
        result.path = path;
        return result;
    }
    if (!keepOnFailure)
        ::unlink(tempPath.constData());
    return failed(WholeFileResult::NoFreeName, prefix + candidateName(stem, suffix, 0), QStringLiteral("no free file name"));
}

QString WholeFileResult::reason() const
{
    if (errorCode != 0)
        return fileErrorText(errorCode);
    if (status == NoFreeName)
        return QCoreApplication::translate("FileError", "Every free file name is taken.");
    return error;
}

WholeFileResult writeWholeFile(const QString& folder, const QString& stem, const QString& suffix,
                               const QByteArray& bytes)
{
    return writeWholeFile(folder, stem, suffix, [&bytes](QIODevice* device, QString* error) {
        if (device->write(bytes) == bytes.size())
            return true;
        *error = device->errorString();
        return false;
    });
}
