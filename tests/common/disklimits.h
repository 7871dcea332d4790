// Disks that refuse to take more, for tests of writers that must fail whole and say why, as root
// or as a normal user (a read-only folder stops no root): a file-size limit on this process and
// the processes it starts meanwhile (any user), a small tmpfs mounted over a folder (root only),
// a folder that is one or the other, a folder on a disk already full (root only), and a folder
// whose files cannot be removed.
#ifndef DISKLIMITS_H
#define DISKLIMITS_H

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <memory>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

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

// A folder on a disk with no free block: a small tmpfs mounted over it (root only) and filled
// by one file, unmounted at the end. A file-size limit is no full disk: the disk's free room
// shows nothing of it.
class FullFolder
{
public:
    explicit FullFolder(const QString& path)
    {
        QDir().mkpath(path);
        m_disk = std::make_unique<SmallDisk>(path, 64 * 1024);
        if (!m_disk->mounted())
            return;
        QFile filler(path + "/" + fillerName());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        m_full = true;
    }

    // Whether the disk could be made and filled.
    bool isFull() const { return m_full; }
    // The file that fills it.
    static QString fillerName() { return QStringLiteral("filler"); }

private:
    std::unique_ptr<SmallDisk> m_disk;
    bool m_full = false;
};

// A folder whose files can be neither removed nor replaced once locked: made read-only for a
// normal user; for root (whom no folder mode stops) a tmpfs over it, remounted read-only. Fill it,
// then lock(); errnum() is what a removal then fails with (EACCES or EROFS). Unlocked and
// unmounted at the end.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_path(path)
    {
        QDir().mkpath(path);
        if (::geteuid() == 0)
            m_disk = std::make_unique<SmallDisk>(path, 16 * 1024 * 1024);
    }
    ~ReadOnlyFolder()
    {
        if (m_disk && m_disk->mounted())
            ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV,
                    nullptr);
        else
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    QString path() const { return m_path; }
    // Whether the folder could be made read-only.
    bool lock()
    {
        if (m_disk) {
            m_locked = m_disk->mounted()
                       && ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr,
                                  MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                              == 0;
            return m_locked;
        }
        m_locked = QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        return m_locked;
    }
    int errnum() const { return m_disk ? EROFS : EACCES; }

private:
    QString m_path;
    std::unique_ptr<SmallDisk> m_disk;
    bool m_locked = false;
};

#endif // DISKLIMITS_H
