// Picture files that do not read whole, for the tests of every reader: zero bytes, a JPEG and a
// PNG cut in the middle, random bytes, a text named ".png", and a PNG whose header claims
// 30000 x 30000 pixels.
#ifndef BADPICTURES_H
#define BADPICTURES_H

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

namespace badpictures {

// A picture with detail, so that its encoded data is long enough to cut.
inline QByteArray encoded(const char* format)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

inline quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32Of(type + data), crc.data());
    return chunk + crc;
}

// A PNG header claiming width x height grey pixels, with one tiny compressed row and no end.
inline QByteArray hugePng(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;  // bit depth; colour type 0 (grey)
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", QByteArray::fromHex("789c030000000001"));
}

inline QByteArray bytesOf(const QString& kind)
{
    if (kind == "empty")
        return QByteArray();
    if (kind == "cut jpeg") {
        const QByteArray jpeg = encoded("JPG");
        return jpeg.left(jpeg.size() / 2);
    }
    if (kind == "cut png") {
        const QByteArray png = encoded("PNG");
        return png.left(png.size() / 2);
    }
    if (kind == "random bytes") {
        QByteArray bytes(4096, '\0');
        QRandomGenerator random(11);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    }
    if (kind == "text named png")
        return "This is a text file, not a picture.\n";
    return hugePng(30000, 30000);
}

// One row per kind: the file's name and its bytes.
inline void addRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QList<QPair<QString, QString>> kinds{{"empty", "empty.png"},
                                               {"cut jpeg", "cut.jpg"},
                                               {"cut png", "cut.png"},
                                               {"random bytes", "random.jpg"},
                                               {"text named png", "text.png"},
                                               {"30000 x 30000 header", "huge.png"}};
    for (const auto& kind : kinds)
        QTest::newRow(qPrintable(kind.first)) << kind.second << bytesOf(kind.first);
}

inline QString write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace badpictures

#endif // BADPICTURES_H
