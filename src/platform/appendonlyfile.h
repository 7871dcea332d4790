#ifndef APPENDONLYFILE_H
#define APPENDONLYFILE_H

// A file held open for appending: every append is one write to the system, so what was
// appended survives a crash of the program. Knows when its path no longer names it (the file
// removed, renamed away or replaced, or its folder removed), so the owner can open the path
// anew. Not thread-safe: the owner locks.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>

class AppendOnlyFile
{
public:
    // How often isAtPath() looks at the file system at most.
    static constexpr int kPathCheckMs = 200;

    AppendOnlyFile() = default;
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    // Opens (creating) the file for appending; closes whatever was open before. False, at once,
    // when the path holds no regular file (a FIFO, socket, device or folder).
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // False when nothing is open or the open file is no longer the one its path names. Looks
    // (two system calls) at most every kPathCheckMs, timed by the coarse monotonic clock, which
    // is read without a system call; between looks it answers what the last look found. So a
    // file removed or moved under it is noticed within kPathCheckMs, and appending many lines
    // costs no more than their writes.
    bool isAtPath();

    // Appends all the bytes with one write (continued only if the system takes fewer).
    bool append(const QByteArray& bytes) { return append(bytes.constData(), size_t(bytes.size())); }
    bool append(const char* bytes, size_t size);

private:
    bool readAtPath() const;

    int m_fd = -1;
    QString m_path;
    QByteArray m_encodedPath;
    bool m_atPath = false;       // what the last look found
    qint64 m_nextLookMs = 0;     // coarse monotonic time of the next look
};

#endif // APPENDONLYFILE_H
