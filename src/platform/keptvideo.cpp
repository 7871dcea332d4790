// Finding the whole part of an unfinished MP4, FLV or AVI file and closing it there.
#include "platform/keptvideo.h"

#include <QByteArray>
#include <QFileInfo>
#include <QVector>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeptVideo {

namespace {

// Bytes of an AVI chunk looked at to tell a key picture.
constexpr int kKeyProbeBytes = 4096;
// AVIIF_KEYFRAME of an index entry.
constexpr quint32 kAviKeyFrame = 0x10;
constexpr quint32 kAviUnknownSize = 0xFFFFFFFFu;

quint32 be32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

quint32 be24(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) << 16 | quint32(u[1]) << 8 | quint32(u[2]);
}

quint64 be64(const char* p)
{
    return quint64(be32(p)) << 32 | be32(p + 4);
}

quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

QByteArray le32Bytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray be64Bytes(quint64 value)
{
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((value >> (56 - 8 * i)) & 0xFF);
    return bytes;
}

// A file read and changed in place through its descriptor, keeping the system's error number.
class File
{
public:
    File(const QByteArray& path, bool write)
    {
        m_fd = ::open(path.constData(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        if (m_fd < 0) {
            m_errno = errno;
            return;
        }
        struct stat info {};
        if (::fstat(m_fd, &info) != 0)
            m_errno = errno;
        else
            m_size = qint64(info.st_size);
    }
    ~File()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool isOpen() const { return m_fd >= 0 && m_errno == 0; }
    qint64 size() const { return m_size; }
    int failure() const { return m_errno; }

    // Exactly n bytes at pos, else false.
    bool read(qint64 pos, char* data, qint64 n) const
    {
        if (pos < 0 || n < 0 || pos + n > m_size)
            return false;
        qint64 done = 0;
        while (done < n) {
            const ssize_t got = ::pread(m_fd, data + done, size_t(n - done), off_t(pos + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    }
    QByteArray read(qint64 pos, qint64 n) const
    {
        QByteArray bytes(int(n), '\0');
        return read(pos, bytes.data(), n) ? bytes : QByteArray();
    }
    bool write(qint64 pos, const QByteArray& bytes)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(pos + done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                m_errno = put < 0 ? errno : ENOSPC;
                return false;
            }
            done += put;
        }
        m_size = qMax(m_size, pos + bytes.size());
        return true;
    }
    bool truncate(qint64 size)
    {
        if (::ftruncate(m_fd, off_t(size)) != 0) {
            m_errno = errno;
            return false;
        }
        m_size = size;
        return true;
    }
    bool sync()
    {
        if (::fsync(m_fd) != 0) {
            m_errno = errno;
            return false;
        }
        return true;
    }
    // A write that failed is forgotten once the file is cut back behind it.
    void clearFailure() { m_errno = 0; }

private:
    int m_fd = -1;
    int m_errno = 0;
    qint64 m_size = 0;
};

// ---- MP4: top-level boxes; a fragment is whole with the data box that follows its description.

qint64 mp4End(const File& file)
{
    qint64 pos = 0;
    qint64 end = 0;
    bool description = false;
    char head[16];
    while (file.read(pos, head, 8)) {
        qint64 size = be32(head);
        const QByteArray type(head + 4, 4);
        qint64 headSize = 8;
        if (size == 1) {
            if (!file.read(pos + 8, head + 8, 8))
                break;
            size = qint64(be64(head + 8));
            headSize = 16;
        }
        // Size 0 runs to the end of the file: a box whose writer never came back to it.
        if (size < headSize || pos + size > file.size())
            break;
        if (type == "moov")
            description = true;
        // A fragment's description counts once its data has followed.
        if (type != "moof")
            end = pos + size;
        pos += size;
    }
    return description ? end : 0;
}

// ---- FLV: the header, then tags, each followed by its own size.

struct FlvWalk
{
    qint64 end = 0;
    qint64 metadataData = -1;  // where the first script tag's data starts
    qint64 metadataSize = 0;
    qint64 lastVideoMs = -1;   // the last video tag's time
};

FlvWalk flvWalk(const File& file)
{
    FlvWalk walk;
    char head[11];
    if (!file.read(0, head, 9) || QByteArray(head, 3) != "FLV")
        return walk;
    qint64 pos = be32(head + 5);
    if (pos < 9 || !file.read(pos, head, 4))
        return walk;
    pos += 4;
    walk.end = pos;
    while (file.read(pos, head, 11)) {
        const int type = head[0] & 0x1F;
        const qint64 dataSize = be24(head + 1);
        const qint64 ms = qint64(be24(head + 4)) | qint64(quint8(head[7])) << 24;
        const qint64 tagEnd = pos + 11 + dataSize + 4;
        char back[4];
        if (tagEnd > file.size() || !file.read(pos + 11 + dataSize, back, 4) || be32(back) != quint32(11 + dataSize))
            break;
        if (type == 18 && walk.metadataData < 0) {
            walk.metadataData = pos + 11;
            walk.metadataSize = dataSize;
        } else if (type == 9) {
            walk.lastVideoMs = ms;
        }
        walk.end = tagEnd;
        pos = tagEnd;
    }
    return walk;
}

// Where the number of the AMF key in the script data is (its 8 bytes), -1 when it has none.
qint64 amfNumberAt(const QByteArray& data, const char* key)
{
    const QByteArray name(key);
    QByteArray pattern(2, '\0');
    pattern[0] = char(name.size() >> 8);
    pattern[1] = char(name.size() & 0xFF);
    pattern += name;
    pattern += '\0';  // number
    const int at = data.indexOf(pattern);
    if (at < 0 || at + pattern.size() + 8 > data.size())
        return -1;
    return at + pattern.size();
}

double amfNumber(const QByteArray& data, qint64 at)
{
    const quint64 bits = be64(data.constData() + at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool closeFlv(File& file, const FlvWalk& walk)
{
    if (walk.metadataData < 0)
        return true;
    const QByteArray data = file.read(walk.metadataData, walk.metadataSize);
    if (data.isEmpty())
        return true;
    const qint64 rateAt = amfNumberAt(data, "framerate");
    const double rate = rateAt >= 0 ? amfNumber(data, rateAt) : 0.0;
    const double seconds = walk.lastVideoMs < 0 ? 0.0 : (walk.lastVideoMs + (rate > 0 ? 1000.0 / rate : 0.0)) / 1000.0;
    const auto number = [](double value) {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return be64Bytes(bits);
    };
    for (const auto& field : {std::make_pair("duration", seconds), std::make_pair("filesize", double(walk.end))}) {
        const qint64 at = amfNumberAt(data, field.first);
        if (at >= 0 && !file.write(walk.metadataData + at, number(field.second)))
            return false;
    }
    return true;
}

// ---- AVI: RIFF segments ("AVI ", then "AVIX" past a gigabyte), each with a "movi" list of
// chunks.

struct AviChunk
{
    qint64 pos;
    QByteArray id;
    quint32 size;
};

struct AviWalk
{
    qint64 end = 0;
    // Each segment's RIFF and movi list heads, and where the movi list's type lies.
    QVector<qint64> riffs;
    QVector<qint64> moviLists;
    // The first segment's chunks (its index covers only those), and how many pictures all hold.
    QVector<AviChunk> firstChunks;
    qint64 pictures = 0;
    bool indexed = false;  // the first segment has its index already: the file is whole
    qint64 moviEnd = 0;    // where the last whole chunk of the last movi list ends
    qint64 avih = -1;      // data of the main header
    qint64 videoHeader = -1;  // data of the video stream's header
    qint64 dmlh = -1;      // data of the extended header
    QByteArray videoCodec;
};

bool isPicture(const QByteArray& id)
{
    return id.size() == 4 && (id.endsWith("dc") || id.endsWith("db"));
}

// Notes the headers inside the hdrl list.
void aviHeaders(const File& file, qint64 from, qint64 to, AviWalk* walk)
{
    char head[12];
    qint64 pos = from;
    while (pos + 8 <= to && file.read(pos, head, 8)) {
        const QByteArray id(head, 4);
        const qint64 size = le32(head + 4);
        if (pos + 8 + size > to)
            return;
        if (id == "LIST" && file.read(pos + 8, head + 8, 4))
            aviHeaders(file, pos + 12, pos + 8 + size, walk);
        else if (id == "avih")
            walk->avih = pos + 8;
        else if (id == "dmlh")
            walk->dmlh = pos + 8;
        else if (id == "strh" && walk->videoHeader < 0 && size >= 40) {
            const QByteArray kind = file.read(pos + 8, 8);
            if (kind.startsWith("vids")) {
                walk->videoHeader = pos + 8;
                walk->videoCodec = kind.mid(4).toLower();
            }
        }
        pos += 8 + size + (size & 1);
    }
}

AviWalk aviWalk(const File& file)
{
    AviWalk walk;
    char head[12];
    qint64 segment = 0;
    while (file.read(segment, head, 12) && QByteArray(head, 4) == "RIFF") {
        const QByteArray form(head + 8, 4);
        if (form != (segment == 0 ? QByteArray("AVI ") : QByteArray("AVIX")))
            break;
        const quint32 declared = le32(head + 4);
        const qint64 segmentEnd = declared == kAviUnknownSize || segment + 8 + declared > file.size()
                                      ? file.size()
                                      : segment + 8 + declared;
        walk.riffs << segment;
        qint64 pos = segment + 12;
        while (pos + 8 <= segmentEnd && file.read(pos, head, 8)) {
            const QByteArray id(head, 4);
            const quint32 size = le32(head + 4);
            if (id == "LIST" && file.read(pos + 8, head + 8, 4) && QByteArray(head + 8, 4) == "movi") {
                const qint64 listEnd = size == kAviUnknownSize || pos + 8 + size > segmentEnd ? segmentEnd
                                                                                              : pos + 8 + qint64(size);
                walk.moviLists << pos;
                qint64 chunk = pos + 12;
                walk.end = chunk;
                while (chunk + 8 <= listEnd && file.read(chunk, head, 8)) {
                    const QByteArray chunkId(head, 4);
                    const quint32 chunkSize = le32(head + 4);
                    const qint64 chunkEnd = chunk + 8 + qint64(chunkSize) + (chunkSize & 1);
                    if (chunkEnd > listEnd)
                        break;
                    if (isPicture(chunkId)) {
                        ++walk.pictures;
                        if (segment == 0)
                            walk.firstChunks.append({chunk, chunkId, chunkSize});
                    }
                    walk.end = chunkEnd;
                    chunk = chunkEnd;
                }
                walk.moviEnd = walk.end;
                if (chunk < listEnd)
                    return walk;  // cut inside the list
                pos = listEnd;
                continue;
            }
            const qint64 chunkEnd = pos + 8 + qint64(size) + (size & 1);
            if (chunkEnd > segmentEnd)
                return walk;
            if (segment == 0 && id == "LIST" && QByteArray(head + 8, 4) == "hdrl")
                aviHeaders(file, pos + 12, pos + 8 + size, &walk);
            if (segment == 0 && id == "idx1")
                walk.indexed = true;
            walk.end = chunkEnd;
            pos = chunkEnd;
        }
        if (pos < segmentEnd)
            return walk;
        segment = segmentEnd;
    }
    // Not even the header and the start of the pictures' list are whole.
    if (walk.moviLists.isEmpty())
        walk.end = 0;
    return walk;
}

// An H.264 picture in Annex B form starts a key picture when it holds an IDR slice (5) or the
// sequence header (7) that the encoder puts before each.
bool isKeyPicture(const File& file, const AviChunk& chunk)
{
    const QByteArray data = file.read(chunk.pos + 8, qMin<qint64>(chunk.size, kKeyProbeBytes));
    for (int i = 0; i + 3 < data.size(); ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            const int type = data[i + 3] & 0x1F;
            if (type == 5 || type == 7)
                return true;
        }
    }
    return false;
}

bool closeAvi(File& file, const AviWalk& walk)
{
    if (walk.riffs.isEmpty() || walk.moviLists.isEmpty() || walk.indexed)
        return true;
    const qint64 end = file.size();
    // Counts and sizes in place: they need no more room.
    const QByteArray pictures = le32Bytes(quint32(walk.pictures));
    if ((walk.avih >= 0 && walk.riffs.size() == 1 && !file.write(walk.avih + 16, pictures))
        || (walk.videoHeader >= 0 && !file.write(walk.videoHeader + 32, pictures))
        || (walk.dmlh >= 0 && !file.write(walk.dmlh, pictures)))
        return false;
    const qint64 movi = walk.moviLists.last();
    const qint64 riff = walk.riffs.last();
    if (!file.write(movi + 4, le32Bytes(quint32(walk.moviEnd - movi - 8)))
        || !file.write(riff + 4, le32Bytes(quint32(end - riff - 8))))
        return false;
    // The index that lets a player seek: only a file of one segment takes one, and only where
    // the disk has room for it.
    if (walk.riffs.size() > 1 || walk.firstChunks.isEmpty())
        return true;
    const bool h264 = walk.videoCodec == "h264" || walk.videoCodec == "avc1" || walk.videoCodec == "x264";
    const qint64 moviType = movi + 8;
    QByteArray index;
    index.reserve(8 + 16 * walk.firstChunks.size());
    index += "idx1";
    index += le32Bytes(quint32(16 * walk.firstChunks.size()));
    for (const AviChunk& chunk : walk.firstChunks) {
        index += chunk.id;
        index += le32Bytes(!h264 || isKeyPicture(file, chunk) ? kAviKeyFrame : 0);
        index += le32Bytes(quint32(chunk.pos - moviType));
        index += le32Bytes(chunk.size);
    }
    if (!file.write(end, index)) {
        // No room: the file plays without it.
        file.truncate(end);
        file.clearFailure();
        return true;
    }
    return file.write(riff + 4, le32Bytes(quint32(end + index.size() - riff - 8)));
}

bool failed(const File& file, int* errnum, QString* error)
{
    const int err = file.failure() ? file.failure() : EIO;
    if (errnum)
        *errnum = err;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(err));
    return false;
}

} // namespace

Container containerOfName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("mp4") || suffix == QLatin1String("mov"))
        return Container::Mp4;
    if (suffix == QLatin1String("flv"))
        return Container::Flv;
    if (suffix == QLatin1String("avi"))
        return Container::Avi;
    return Container::Unknown;
}

qint64 wholeEnd(const QByteArray& path, Container container)
{
    const File file(path, false);
    if (!file.isOpen())
        return 0;
    switch (container) {
    case Container::Mp4:
        return mp4End(file);
    case Container::Flv:
        return flvWalk(file).end;
    case Container::Avi:
        return aviWalk(file).end;
    case Container::Unknown:
        break;
    }
    return 0;
}

bool cutBack(const QByteArray& path, Container container, qint64 end, int* errnum, QString* error)
{
    File file(path, true);
    if (!file.isOpen())
        return failed(file, errnum, error);
    if (end < file.size() && !file.truncate(end))
        return failed(file, errnum, error);
    bool closed = true;
    if (container == Container::Flv)
        closed = closeFlv(file, flvWalk(file));
    else if (container == Container::Avi)
        closed = closeAvi(file, aviWalk(file));
    // On the disk before the file is named.
    return closed && file.sync() ? true : failed(file, errnum, error);
}

} // namespace KeptVideo
