// Encoding of captured pictures: JPEG through libjpeg-turbo, the rest through Qt's writers.
#include "camera/captureencoder.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageWriter>
#include <QSysInfo>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Quality of a JPEG written without a format named, Qt's default.
constexpr int kDefaultJpegQuality = 75;
constexpr int kOutputChunk = 1 << 20;
// Piece written at a time when encoding into a device.
constexpr int kDeviceChunk = 256 * 1024;

// libjpeg's destination: a QByteArray that grows while the encoder writes.
struct ByteArrayDestination
{
    jpeg_destination_mgr manager;
    QByteArray* bytes;
};

void initDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<ByteArrayDestination*>(info->dest);
    dest->bytes->resize(kOutputChunk);
    dest->manager.next_output_byte = reinterpret_cast<JOCTET*>(dest->bytes->data());
    dest->manager.free_in_buffer = size_t(dest->bytes->size());
}

boolean emptyOutputBuffer(j_compress_ptr info)
{
    // Called when the whole buffer is full: it doubles.
    auto* dest = reinterpret_cast<ByteArrayDestination*>(info->dest);
    const int used = dest->bytes->size();
    dest->bytes->resize(used * 2);
    dest->manager.next_output_byte = reinterpret_cast<JOCTET*>(dest->bytes->data()) + used;
    dest->manager.free_in_buffer = size_t(dest->bytes->size() - used);
    return TRUE;
}

void termDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<ByteArrayDestination*>(info->dest);
    dest->bytes->resize(dest->bytes->size() - int(dest->manager.free_in_buffer));
}

void useByteArray(jpeg_destination_mgr* manager)
{
    manager->init_destination = initDestination;
    manager->empty_output_buffer = emptyOutputBuffer;
    manager->term_destination = termDestination;
}

// libjpeg's destination: a device written in pieces of a fixed buffer, so no copy of the whole
// file is ever held. A failed write stops the encoder through its error exit.
struct DeviceDestination
{
    jpeg_destination_mgr manager;
    QIODevice* device;
    QByteArray buffer;
};

void writeOut(j_compress_ptr info, qint64 size)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(info->dest);
    if (size > 0 && dest->device->write(dest->buffer.constData(), size) != size)
        ERREXIT(info, JERR_FILE_WRITE);
}

void initDeviceDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(info->dest);
    dest->buffer.resize(kDeviceChunk);
    dest->manager.next_output_byte = reinterpret_cast<JOCTET*>(dest->buffer.data());
    dest->manager.free_in_buffer = size_t(dest->buffer.size());
}

boolean emptyDeviceBuffer(j_compress_ptr info)
{
    // Called when the whole buffer is full.
    auto* dest = reinterpret_cast<DeviceDestination*>(info->dest);
    writeOut(info, dest->buffer.size());
    dest->manager.next_output_byte = reinterpret_cast<JOCTET*>(dest->buffer.data());
    dest->manager.free_in_buffer = size_t(dest->buffer.size());
    return TRUE;
}

void termDeviceDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(info->dest);
    writeOut(info, dest->buffer.size() - qint64(dest->manager.free_in_buffer));
}

void useDevice(jpeg_destination_mgr* manager)
{
    manager->init_destination = initDeviceDestination;
    manager->empty_output_buffer = emptyDeviceBuffer;
    manager->term_destination = termDeviceDestination;
}

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct JumpingErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void errorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JumpingErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

// The libjpeg colour space that reads the picture's rows as they are, or JCS_UNKNOWN.
J_COLOR_SPACE rowSpace(QImage::Format format, int* components)
{
    const bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    switch (format) {
    case QImage::Format_RGB888:
        *components = 3;
        return JCS_EXT_RGB;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        *components = 4;
        return little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    case QImage::Format_Grayscale8:
        *components = 1;
        return JCS_GRAYSCALE;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        *components = 4;
        return JCS_EXT_RGBX;
    default:
        return JCS_UNKNOWN;
    }
}

// Encodes the rows into the destination, whose manager comes first in it and whose callbacks
// are set.
bool encodeRows(const QImage& picture, J_COLOR_SPACE space, int components, int quality,
                jpeg_destination_mgr* dest, QString* error)
{
    jpeg_compress_struct info;
    JumpingErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = errorExit;
    errors.manager.emit_message = ignoreMessage;
    errors.message[0] = '\0';

    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        if (error)
            *error = QString::fromLocal8Bit(errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    info.dest = dest;

    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    // The picture's resolution in dots per inch, as Qt writes it.
    info.density_unit = 1;
    info.X_density = UINT16(qBound(1, int(picture.dotsPerMeterX() * 0.0254 + 0.5), 65535));
    info.Y_density = UINT16(qBound(1, int(picture.dotsPerMeterY() * 0.0254 + 0.5), 65535));
    jpeg_set_quality(&info, qBound(0, quality, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// The picture's rows in a form libjpeg reads as they are, with their colour space.
bool jpegRows(const QImage& picture, QImage* rows, J_COLOR_SPACE* space, int* components, QString* error)
{
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("no picture");
        return false;
    }
    *space = rowSpace(picture.format(), components);
    *rows = picture;
    if (*space == JCS_UNKNOWN && picture.allGray() && !picture.hasAlphaChannel()) {
        // A grey palette picture makes a grey file, as with Qt's writer.
        *rows = picture.convertToFormat(QImage::Format_Grayscale8);
        *space = rowSpace(rows->format(), components);
    }
    if (*space == JCS_UNKNOWN) {
        *rows = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
        *space = rowSpace(rows->format(), components);
    }
    return true;
}

} // namespace

QByteArray encodeJpeg(const QImage& picture, int quality, QString* error)
{
    QImage rows;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    int components = 0;
    if (!jpegRows(picture, &rows, &space, &components, error))
        return QByteArray();
    QByteArray bytes;
    ByteArrayDestination dest;
    dest.bytes = &bytes;
    useByteArray(&dest.manager);
    if (!encodeRows(rows, space, components, quality, &dest.manager, error))
        return QByteArray();
    return bytes;
}

bool writeJpeg(const QImage& picture, int quality, QIODevice* device, QString* error)
{
    QImage rows;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    int components = 0;
    if (!jpegRows(picture, &rows, &space, &components, error))
        return false;
    DeviceDestination dest;
    dest.device = device;
    useDevice(&dest.manager);
    return encodeRows(rows, space, components, quality, &dest.manager, error);
}

QByteArray encodePicture(const QImage& picture, const QString& format, QString* error)
{
    if (format.isEmpty())
        return encodeJpeg(picture, kDefaultJpegQuality, error);
    if (format == QLatin1String("jpeg"))
        return encodeJpeg(picture, 100, error);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.toLatin1());
    if (!writer.write(picture)) {
        if (error)
            *error = writer.errorString();
        return QByteArray();
    }
    return bytes;
}

bool writePicture(const QImage& picture, const QString& format, QIODevice* device, QString* error)
{
    if (format.isEmpty())
        return writeJpeg(picture, kDefaultJpegQuality, device, error);
    if (format == QLatin1String("jpeg"))
        return writeJpeg(picture, 100, device, error);
    const QByteArray bytes = encodePicture(picture, format, error);
    if (bytes.isEmpty())
        return false;
    if (device->write(bytes) == bytes.size())
        return true;
    if (error)
        *error = device->errorString();
    return false;
}
