// Disks that refuse to take more, for tests of writers that must fail whole and say why, as root
// or as a normal user (a read-only folder stops no root): a file-size limit on this process and
// the processes it starts meanwhile (any user), a small tmpfs mounted over a folder (root only),
// and a folder that is one or the other.
#ifndef DISKLIMITS_H
#define DISKLIMITS_H

#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <memory>

#include <sys/mount.h>
#include <sys/resource.h>

// While it lives, no file of this process, or of a process it starts meanwhile, may grow beyond
// bytes: a write past it fails with EFBIG (the signal that would end the writer is ignored
// meanwhile, and so in the processes started). 0 leaves the limit alone.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        if (bytes <= 0)
            return;
        m_set = true;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        if (!m_set)
            return;
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    bool m_set = false;
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

// A tmpfs of the given size over an existing folder, unmounted again at the end. Mounting needs
// root: mounted() says whether it took.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, qint64 bytes)
        : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// A folder on a full disk: made, with a small tmpfs mounted on it when this process may mount
// one, else to be written under a file-size limit (fileLimit) by the writer the test starts.
// Either way a writer runs out of room after about the given number of bytes.
class SmallFolder
{
public:
    SmallFolder(const QString& path, qint64 bytes)
        : m_path(path)
        , m_bytes(bytes)
    {
        QDir().mkpath(path);
        m_disk = std::make_unique<SmallDisk>(path, bytes);
    }

    QString path() const { return m_path; }
    bool isMounted() const { return m_disk->mounted(); }
    // The file-size limit a writer into the folder must run under; 0 on the small file system.
    qint64 fileLimit() const { return isMounted() ? 0 : m_bytes; }
    // Why a write fails there, in strerror's words.
    QString fullReason() const { return isMounted() ? "No space left on device" : "File too large"; }

private:
    QString m_path;
    qint64 m_bytes;
    std::unique_ptr<SmallDisk> m_disk;
};

#endif // DISKLIMITS_H
