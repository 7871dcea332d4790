#ifndef SMALLFOLDER_H
#define SMALLFOLDER_H

// A folder on a full disk, for tests that run as root or as a normal user (a read-only folder
// stops no root): a small tmpfs mounted on it when this process may mount one, else a file-size
// limit (RLIMIT_FSIZE) on the processes that the test starts to write there. Either way a writer
// runs out of room after about the given number of bytes.

#include <QDir>
#include <QProcess>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

class SmallFolder
{
public:
    SmallFolder(const QString& path, qint64 bytes)
        : m_path(path)
        , m_bytes(bytes)
    {
        QDir().mkpath(path);
        if (::geteuid() == 0) {
            QProcess mount;
            mount.setProcessChannelMode(QProcess::MergedChannels);
            mount.start("mount", {"-t", "tmpfs", "-o", QString("size=%1,mode=0777").arg(bytes), "tmpfs", path});
            m_mounted = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit
                        && mount.exitCode() == 0;
        }
    }
    ~SmallFolder()
    {
        if (m_mounted)
            QProcess::execute("umount", {"-l", m_path});
    }
    SmallFolder(const SmallFolder&) = delete;
    SmallFolder& operator=(const SmallFolder&) = delete;

    QString path() const { return m_path; }
    bool isMounted() const { return m_mounted; }
    // The file-size limit a writer into the folder must run under; 0 on the small file system.
    qint64 fileLimit() const { return m_mounted ? 0 : m_bytes; }
    // Why a write fails there, in strerror's words.
    QString fullReason() const { return m_mounted ? "No space left on device" : "File too large"; }

private:
    QString m_path;
    qint64 m_bytes;
    bool m_mounted = false;
};

// Lowers this process's soft RLIMIT_FSIZE while it lives, so that the processes started meanwhile
// inherit it; 0 leaves the limit alone. Start the writer inside the scope, write nothing else.
class ChildFileLimit
{
public:
    explicit ChildFileLimit(qint64 bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        if (bytes <= 0)
            return;
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(bytes);
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~ChildFileLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
    }
    ChildFileLimit(const ChildFileLimit&) = delete;
    ChildFileLimit& operator=(const ChildFileLimit&) = delete;

private:
    rlimit m_saved {};
    bool m_set = false;
};

#endif // SMALLFOLDER_H
