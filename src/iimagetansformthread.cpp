#include "iimagetansformthread.h"

#include <cmath>

#include <QDateTime>
#include <QDebug>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "camera/captureencoder.h"
#include "customui/uiscale.h"
#include "platform/takenpicture.h"
#include "platform/wholefile.h"
#include "service/iconfigureservice.h"

#include "board/item/ielement.h"
#include "board/path/icapturepathsource.h"

namespace {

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

// A taken picture into the job's folder, JPEG encoded straight into its file.
WholeFileResult savePicture(const QImage& picture, const CaptureTask& task)
{
    return writeTakenPicture(task.savePath, task.photoFormat, [&picture, &task](QIODevice* device, QString* error) {
        return writePicture(picture, task.photoFormat, device, error);
    });
}

// ---------------------------------------------------------------------------------------------
// Quarter turns: the still is turned once by OpenCV and the drawing is blended in only where
// something is drawn, straight into the turned picture.

int quarterTurn(int degrees)
{
    const int normal = ((degrees % 360) + 360) % 360;
    return normal % 90 == 0 ? normal : -1;
}

// Bounds of the pixels of the layer that are not fully transparent.
QRect drawnBounds(const QImage& layer)
{
    if (layer.isNull() || !layer.hasAlphaChannel())
        return layer.rect();
    if (layer.format() != QImage::Format_ARGB32 && layer.format() != QImage::Format_ARGB32_Premultiplied)
        return layer.rect();
    const int w = layer.width();
    const int h = layer.height();
    auto rowDrawn = [&](int y, int* first, int* last) {
        const auto* px = reinterpret_cast<const quint32*>(layer.constScanLine(y));
        // Most rows are empty: one pass that the compiler vectorises tells.
        quint32 any = 0;
        for (int i = 0; i < w; ++i)
            any |= px[i];
        if ((any >> 24) == 0)
            return false;
        int x = 0;
        while ((px[x] >> 24) == 0)
            ++x;
        int end = w - 1;
        while ((px[end] >> 24) == 0)
            --end;
        *first = x;
        *last = end;
        return true;
    };
    int left = w;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < h; ++y) {
        int first;
        int last;
        if (!rowDrawn(y, &first, &last))
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        left = qMin(left, first);
        right = qMax(right, last);
    }
    if (top < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The rectangle r of a w x h picture after the picture's quarter turn clockwise.
QRect turnedRect(const QRect& r, int w, int h, int turn)
{
    switch (turn) {
    case 90:
        return QRect(h - (r.y() + r.height()), r.x(), r.height(), r.width());
    case 180:
        return QRect(w - (r.x() + r.width()), h - (r.y() + r.height()), r.width(), r.height());
    case 270:
        return QRect(r.y(), w - (r.x() + r.width()), r.height(), r.width());
    default:
        return r;
    }
}

cv::Mat matOf(QImage& image)
{
    const int type = image.depth() == 24 ? CV_8UC3 : CV_8UC4;
    return cv::Mat(image.height(), image.width(), type, image.bits(), size_t(image.bytesPerLine()));
}

cv::Mat constMatOf(const QImage& image)
{
    const int type = image.depth() == 24 ? CV_8UC3 : CV_8UC4;
    return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                   size_t(image.bytesPerLine()));
}

void turnInto(const cv::Mat& source, cv::Mat& target, int turn)
{
    switch (turn) {
    case 90:
        cv::rotate(source, target, cv::ROTATE_90_CLOCKWISE);
        break;
    case 180:
        cv::rotate(source, target, cv::ROTATE_180);
        break;
    case 270:
        cv::rotate(source, target, cv::ROTATE_90_COUNTERCLOCKWISE);
        break;
    default:
        source.copyTo(target);
        break;
    }
}

// Source-over of a premultiplied layer onto an opaque picture (24-bit RGB or 32-bit) at at.
void blendOnto(QImage& picture, const QImage& layer, const QPoint& at)
{
    const bool rgb24 = picture.format() == QImage::Format_RGB888;
    const int width = layer.width();
    const int height = layer.height();
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const quint32*>(layer.constScanLine(y));
        uchar* dst = picture.scanLine(at.y() + y) + at.x() * (rgb24 ? 3 : 4);
        for (int x = 0; x < width; ++x, dst += rgb24 ? 3 : 4) {
            const quint32 s = src[x];
            const quint32 a = s >> 24;
            if (a == 0)
                continue;
            const quint32 inv = 255 - a;
            const quint32 r = (s >> 16) & 0xff;
            const quint32 g = (s >> 8) & 0xff;
            const quint32 b = s & 0xff;
            auto over = [inv](quint32 c, uchar d) { return uchar(c + (d * inv + 127) / 255); };
            if (rgb24) {
                dst[0] = over(r, dst[0]);
                dst[1] = over(g, dst[1]);
                dst[2] = over(b, dst[2]);
            } else {
                // 32-bit pixels are B, G, R, X in memory on little-endian machines.
                quint32& p = *reinterpret_cast<quint32*>(dst);
                const quint32 pr = (p >> 16) & 0xff;
                const quint32 pg = (p >> 8) & 0xff;
                const quint32 pb = p & 0xff;
                p = 0xff000000u | (quint32(over(r, uchar(pr))) << 16) | (quint32(over(g, uchar(pg))) << 8)
                    | over(b, uchar(pb));
            }
        }
    }
}

// Whether the job can take the quarter-turn way: an opaque still, a quarter turn, no outline,
// a crop inside the picture and an overlay of the still's size (or none).
bool takesQuarterTurn(const CaptureTask& task)
{
    if (hasOutline(task) || quarterTurn(task.rotation) < 0 || task.image.hasAlphaChannel())
        return false;
    if (!task.cropRect.isNull() && !task.image.rect().contains(task.cropRect))
        return false;
    return task.overlay.isNull() || task.overlay.size() == task.image.size();
}

// The job's picture by the quarter-turn way, 24-bit RGB or 32-bit.
QImage composedQuarterTurn(const CaptureTask& task)
{
    QImage still = task.image;
    if (still.format() != QImage::Format_RGB888 && still.format() != QImage::Format_RGB32)
        still = still.convertToFormat(QImage::Format_RGB888);
    const QRect area = task.cropRect.isNull() ? still.rect() : task.cropRect;
    const int turn = quarterTurn(task.rotation);

    // Only a turn, a crop or a drawing needs pixels of its own.
    const QRect drawn = task.overlay.isNull() ? QRect() : drawnBounds(task.overlay).intersected(area);
    QImage picture;
    if (turn == 0 && area == still.rect() && drawn.isEmpty()) {
        picture = still;
    } else {
        const QSize size = turn % 180 == 0 ? area.size() : area.size().transposed();
        picture = QImage(size, still.format());
        if (picture.isNull())
            return picture;
        const cv::Mat source = constMatOf(still)(cv::Rect(area.x(), area.y(), area.width(), area.height()));
        cv::Mat target = matOf(picture);
        turnInto(source, target, turn);
    }
    if (!drawn.isEmpty()) {
        QImage layer = task.overlay.copy(drawn).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (turn != 0) {
            QImage turned(turn % 180 == 0 ? layer.size() : layer.size().transposed(), layer.format());
            cv::Mat target = matOf(turned);
            turnInto(constMatOf(layer), target, turn);
            layer = turned;
        }
        const QRect at = turnedRect(drawn.translated(-area.topLeft()), area.width(), area.height(), turn);
        blendOnto(picture, layer, at.topLeft());
    }
    picture.setDotsPerMeterX(task.image.dotsPerMeterX());
    picture.setDotsPerMeterY(task.image.dotsPerMeterY());
    return picture;
}

// A small picture of the whole one: a cheap pick of 4 x 4 samples per pixel, then averaged.
QImage thumbnailOf(const QImage& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty())
        return QImage();
    if (picture.depth() != 24 && picture.depth() != 32)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage thumb(size, picture.format());
    if (thumb.isNull())
        return thumb;
    const cv::Mat source = constMatOf(picture);
    cv::Mat target = matOf(thumb);
    const cv::Size sampled(qMin(picture.width(), size.width() * 4), qMin(picture.height(), size.height() * 4));
    cv::Mat picked;
    cv::resize(source, picked, sampled, 0, 0, cv::INTER_NEAREST);
    cv::resize(picked, target, target.size(), 0, 0, cv::INTER_AREA);
    return thumb;
}

} // namespace

IImageTansformThread::IImageTansformThread(QObject* owner, QObject* parent)
    : QThread(parent)
    , m_pOwner(owner)
{
    qRegisterMetaType<CapturePurpose>("CapturePurpose");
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
        endWithoutPicture(task);
        removeFirstTask();
        return;
    }

    QImage picture;
    if (takesQuarterTurn(task)) {
        picture = composedQuarterTurn(task);
    } else {
        picture = composed(task);
        if (hasOutline(task))
            picture = cutAlongOutline(picture, task.edgeCorners, task.edgeAngle);
        if (!task.cropRect.isNull())
            picture = picture.copy(task.cropRect);
        picture = turned(picture, task.rotation);
    }

    if (task.purpose == CapturePurpose::TimelapseFrame) {
        if (picture.isNull())
            emit sgTimelapseFrame(false, task.timelapseSeries);
        else if (task.frameSink && task.frameSink->takeFrame(picture))
            emit sgTimelapseFrame(true, task.timelapseSeries);
        else
            qDebug().noquote() << "time-lapse frame after the series dropped";
    } else if (picture.isNull()) {
        emit sgCaptureNotSaved(task.purpose, task.savePath, tr("The picture could not be made (out of memory)."));
    } else {
        const WholeFileResult saved = savePicture(picture, task);
        if (saved.ok())
            emit sgCaptureImage(thumbnailOf(picture, thumbSize()), saved.path, task.purpose);
        else
            emit sgCaptureNotSaved(task.purpose, saved.path, saved.reason());
    }

    removeFirstTask();
}

void IImageTansformThread::endWithoutPicture(const CaptureTask& task)
{
    if (task.purpose == CapturePurpose::TimelapseFrame)
        emit sgTimelapseFrame(false, task.timelapseSeries);
    else
        emit sgCaptureNotSaved(task.purpose, task.savePath, tr("The camera gave no picture."));
}

void IImageTansformThread::processTaskWithItems()
{
    CaptureTask task;
    if (!firstTask(&task))
        return;

    if (task.image.isNull()) {
        qCritical().noquote() << "Capture job without a picture skipped.";
        endWithoutPicture(task);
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
            if (item->type() == ElementItemType::Path) {
                const auto* source = dynamic_cast<const ICapturePathSource*>(item);
                const auto* pathItem = dynamic_cast<const QGraphicsPathItem*>(item);
                if (!source || !pathItem)
                    continue;
                painter.setPen(source->paintPen());
                painter.setBrush(source->paintBrush());
                painter.setClipRegion(source->areaRegion().subtracted(source->eraseRegion()), Qt::ReplaceClip);
                painter.drawPath(pathItem->path());
            } else if (item->type() == ElementItemType::Text) {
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
    const WholeFileResult saved = savePicture(picture, task);
    if (saved.ok())
        emit sgCaptureImage(picture, saved.path, task.purpose);
    else
        emit sgCaptureNotSaved(task.purpose, saved.path, saved.reason());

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
