#ifndef APPENDONLYFILE_H
#define APPENDONLYFILE_H

// A file held open for appending: every append is one write to the system, so what was
// appended survives a crash of the program. Knows when its file has been removed or
// renamed away under it (the open file then no longer has a name), so the owner can open the
// path anew. Not thread-safe: the owner locks.

#include <QByteArray>
#include <QString>

#include <cstddef>

class AppendOnlyFile
{
public:
    AppendOnlyFile() = default;
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    // Opens (creating) the file for appending; closes whatever was open before.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // False when the open file no longer has a name in any folder (removed, or its folder
    // removed), or nothing is open. The file's link count is read again only after the system
    // reported a change of it (inotify); without such reports, on every call.
    bool isLinked();

    // Appends all the bytes with one write (continued only if the system takes fewer).
    bool append(const QByteArray& bytes) { return append(bytes.constData(), size_t(bytes.size())); }
    bool append(const char* bytes, size_t size);

private:
    bool readLinked() const;
    // Whether the watch reported anything since the last call; drops a watch that has ended.
    bool watchReported();
    void dropWatch();

    int m_fd = -1;
    QString m_path;
    int m_notify = -1;     // inotify instance watching the open file, or -1
    bool m_linked = false; // the link state as last read
};

#endif // APPENDONLYFILE_H
