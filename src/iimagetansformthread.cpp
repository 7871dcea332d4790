#include "iimagetansformthread.h"

#include <cmath>

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QImageWriter>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include "customui/uiscale.h"
#include "platform/wholefile.h"
#include "service/iconfigureservice.h"

#include "board/item/ielement.h"
#include "board/path/icapturepathsource.h"

namespace {

// Item type codes of the board elements that the element painter knows.
constexpr int kPathElementType = 65551;
constexpr int kTextElementType = 65547;

// Canvases are premultiplied, the format Qt paints fastest. Stills are opaque, so every
// pixel on them is either opaque or fully transparent: the same pixels as straight alpha.
constexpr QImage::Format kCanvasFormat = QImage::Format_ARGB32_Premultiplied;

bool hasOutline(const CaptureTask& task)
{
    return task.edgeAngle != -1.0 && task.edgeCorners.size() == 4;
}

QImage turned(const QImage& picture, double degrees)
{
    return picture.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
}

// Still and overlay on a canvas of the still's size. The converted still is what drawing it
// onto a transparent canvas gives, in one pass.
QImage composed(const CaptureTask& task)
{
    QImage canvas = task.image.convertToFormat(kCanvasFormat);
    if (!task.overlay.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(0, 0, task.overlay);
    }
    return canvas;
}

// The part of the picture inside the outline polygon (corners joined 0, 1, 3, 2), cropped to
// the polygon's bounds and turned by the outline angle; transparent outside the polygon.
// The outline's angle names one of the box's edge directions, in (0, 90]: an upright page
// reads 90. Straightening takes the smaller of the two turns, so the page keeps its
// orientation (a landscape page stays landscape).
double straighteningTurn(double angle)
{
    double turn = std::fmod(angle, 90.0);
    if (turn > 45.0)
        turn -= 90.0;
    else if (turn <= -45.0)
        turn += 90.0;
    return turn;
}

QImage cutAlongOutline(const QImage& picture, const QVector<QPointF>& corners, double angle)
{
    QPolygonF polygon;
    polygon << corners[0] << corners[1] << corners[3] << corners[2];
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();

    QImage canvas(picture.size(), kCanvasFormat);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setClipping(true);
        painter.setClipPath(path, Qt::ReplaceClip);
        painter.drawImage(0, 0, picture);
        painter.setClipping(false);
    }
    const QRectF bounds = polygon.boundingRect();
    const QRect area(qRound(bounds.x()), qRound(bounds.y()), qRound(bounds.width()), qRound(bounds.height()));
    return turned(canvas.copy(area), straighteningTurn(angle));
}

// A picture that a QPainter can draw on: palette and grey formats are converted.
QImage paintableCopy(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Alpha8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return image.convertToFormat(kCanvasFormat);
    default:
        return image.copy();
    }
}

// The picture encoded as a file of the given format (JPEG when empty), or an empty array with
// *error set.
QByteArray encodedPicture(const QImage& picture, const QString& format, QString* error)
{
    // An empty format names no writer; such a file is written as JPEG.
    const QByteArray writerFormat = format.isEmpty() ? QByteArrayLiteral("jpeg") : format.toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, writerFormat);
    if (format == QLatin1String("jpeg"))
        writer.setQuality(100);
    if (!writer.write(picture)) {
        *error = writer.errorString();
        return QByteArray();
    }
    return bytes;
}

// Writes the picture as folder + "yyyyMMddhhmmss" [+ "_N"] [+ "." + format] without ever
// replacing a file; the folder is made when missing. The file appears under its name only
// whole. Returns the written path, or an empty text (and a log line) when nothing could be
// written.
QString writePicture(const QImage& picture, const QString& folder, const QString& format)
{
    const QString stem = folder + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString suffix = format.isEmpty() ? QString() : QStringLiteral(".") + format;

    QString error;
    const QByteArray bytes = encodedPicture(picture, format, &error);
    if (bytes.isEmpty()) {
        qCritical().noquote() << QStringLiteral("Capture not saved, %1: %2").arg(error, stem + suffix);
        return QString();
    }

    // The folder part is kept as given (with its separator), so the returned path is too.
    const int cut = stem.lastIndexOf(QLatin1Char('/')) + 1;
    const WholeFileResult result = writeWholeFile(stem.left(cut), stem.mid(cut), suffix, bytes);
    switch (result.status) {
    case WholeFileResult::Written:
        return result.path;
    case WholeFileResult::FolderError:
        qCritical().noquote() << QStringLiteral("Capture not saved, %1").arg(result.error);
        break;
    case WholeFileResult::NoFreeName:
        qCritical().noquote() << QStringLiteral("Capture not saved, no free file name: %1").arg(result.path);
        break;
    case WholeFileResult::WriteError:
        qCritical().noquote() << QStringLiteral("Capture not saved, %1: %2").arg(result.error, result.path);
        break;
    }
    return QString();
}

} // namespace

IImageTansformThread::IImageTansformThread(QObject* owner, QObject* parent)
    : QThread(parent)
    , m_pOwner(owner)
{
}

IImageTansformThread::~IImageTansformThread()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopDeadline = QDeadlineTimer(m_stopTimeout);
        m_bStop = true;
    }
    if (isRunning())
        wait();
    else
        finishQueued();  // never started: the jobs are finished here
    qDebug().noquote() << "ImageTansformThread eixt!";

    QMutexLocker lock(&m_mutex);
    if (!m_tasks.isEmpty()) {
        qCritical().noquote() << QStringLiteral("%1 capture jobs dropped at exit.").arg(m_tasks.size());
        m_tasks.clear();
    }
}

void IImageTansformThread::addTask(const CaptureTask& task)
{
    CaptureTask queued = task;
    queued.photoFormat = g_photoFormat;
    QMutexLocker lock(&m_mutex);
    m_tasks.append(queued);
}

int IImageTansformThread::pendingTasks() const
{
    QMutexLocker lock(&m_mutex);
    return m_tasks.size();
}

void IImageTansformThread::setStopTimeout(int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_stopTimeout = milliseconds;
}

void IImageTansformThread::run()
{
    m_thumbSize = QSize(int(g_scale * 139), int(g_scale * 94));
    while (!m_bStop) {
        processTask();
        QThread::msleep(20);
    }
    finishQueued();
}

void IImageTansformThread::processTask()
{
    CaptureTask task;
    if (!firstTask(&task))
        return;

    if (task.image.isNull()) {
        qCritical().noquote() << "Capture job without a picture skipped.";
        removeFirstTask();
        return;
    }

    QImage picture = composed(task);
    if (hasOutline(task))
        picture = cutAlongOutline(picture, task.edgeCorners, task.edgeAngle);
    if (!task.cropRect.isNull())
        picture = picture.copy(task.cropRect);
    picture = turned(picture, task.rotation);

    if (!task.savePath.isEmpty()) {
        const QString path = writePicture(picture, task.savePath, task.photoFormat);
        if (!path.isEmpty())
            emit sgCaptureImage(picture.scaled(thumbSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), path);
    } else {
        emit sgCaptureImage(picture, QString());
    }

    removeFirstTask();
}

void IImageTansformThread::processTaskWithItems()
{
    CaptureTask task;
    if (!firstTask(&task))
        return;

    if (task.image.isNull()) {
        qCritical().noquote() << "Capture job without a picture skipped.";
        removeFirstTask();
        return;
    }

    QImage picture = paintableCopy(task.image);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(task.scaleX, task.scaleY);
        for (IElement* element : qAsConst(task.items)) {
            QGraphicsItem* item = element ? elementItem(element) : nullptr;
            if (!item)
                continue;
            if (item->type() == kPathElementType) {
                const auto* source = dynamic_cast<const ICapturePathSource*>(item);
                const auto* pathItem = dynamic_cast<const QGraphicsPathItem*>(item);
                if (!source || !pathItem)
                    continue;
                painter.setPen(source->paintPen());
                painter.setBrush(source->paintBrush());
                painter.setClipRegion(source->areaRegion().subtracted(source->eraseRegion()), Qt::ReplaceClip);
                painter.drawPath(pathItem->path());
            } else if (item->type() == kTextElementType) {
                const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
                if (!text)
                    continue;
                // A text is never clipped by the region of the path drawn before it.
                painter.setClipping(false);
                const QTransform t = text->transform();
                const QRectF bounds = text->boundingRect();
                const QRectF rect(text->pos() + QPointF(t.dx(), t.dy()),
                                  QSizeF(bounds.width() * t.m11(), bounds.height() * t.m22()));
                QFont font = text->font();
                const qreal factor = (t.m11() + t.m22()) / 2;
                if (font.pointSizeF() > 0)
                    font.setPointSizeF(font.pointSizeF() * factor);
                else if (font.pixelSize() > 0)
                    font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
                painter.setFont(font);
                painter.setPen(text->defaultTextColor());
                painter.drawText(rect, Qt::AlignLeft | Qt::TextWordWrap, text->toPlainText());
            }
        }
    }

    if (hasOutline(task))
        picture = cutAlongOutline(picture, task.edgeCorners, task.edgeAngle);
    picture = turned(picture, task.rotation);

    // Written also without a folder: the name alone is then relative to the working folder.
    const QString path = writePicture(picture, task.savePath, task.photoFormat);
    if (!path.isEmpty())
        emit sgCaptureImage(picture, path);

    removeFirstTask();
}

QGraphicsItem* IImageTansformThread::elementItem(IElement* element) const
{
    return dynamic_cast<QGraphicsItem*>(element);
}

bool IImageTansformThread::firstTask(CaptureTask* task)
{
    QMutexLocker lock(&m_mutex);
    if (m_tasks.isEmpty())
        return false;
    *task = m_tasks.first();
    return true;
}

void IImageTansformThread::removeFirstTask()
{
    QMutexLocker lock(&m_mutex);
    if (!m_tasks.isEmpty())
        m_tasks.removeFirst();
}

void IImageTansformThread::finishQueued()
{
    forever {
        {
            QMutexLocker lock(&m_mutex);
            if (m_tasks.isEmpty() || m_stopDeadline.hasExpired())
                return;
        }
        processTask();
    }
}

QSize IImageTansformThread::thumbSize()
{
    if (!m_thumbSize.isValid())
        m_thumbSize = QSize(int(g_scale * 139), int(g_scale * 94));
    return m_thumbSize;
}
