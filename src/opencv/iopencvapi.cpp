#include "opencv/iopencvapi.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QThread>
#include <QVector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <utility>
#include <vector>

namespace {

const QVector<QRgb>& greyTable()
{
    static const QVector<QRgb> table = [] {
        QVector<QRgb> colors(256);
        for (int i = 0; i < 256; ++i)
            colors[i] = qRgb(i, i, i);
        return colors;
    }();
    return table;
}

// Grey in the source's own channel order (channel 0 weighs 0.299), into target (made when it
// is not of the source's size and one channel already).
void greyInto(const cv::Mat& source, cv::Mat& target)
{
    switch (source.channels()) {
    case 1:
        source.copyTo(target);
        break;
    case 4:
        cv::cvtColor(source, target, cv::COLOR_RGBA2GRAY);
        break;
    default:
        cv::cvtColor(source, target, cv::COLOR_RGB2GRAY);
        break;
    }
}

// Grey relief: pixel down-right minus pixel left, plus 128, computed on three channels in `work`.
void embossInto(const cv::Mat& source, cv::Mat& target, cv::Mat& work)
{
    // Three channels whatever the source has, so every pixel is read as 3 bytes.
    cv::Mat bgr;
    switch (source.channels()) {
    case 1:
        cv::cvtColor(source, bgr, cv::COLOR_GRAY2BGR);
        break;
    case 4:
        cv::cvtColor(source, bgr, cv::COLOR_BGRA2BGR);
        break;
    default:
        bgr = source;
        break;
    }

    work.create(bgr.rows, bgr.cols, CV_8UC3);
    work.setTo(cv::Scalar::all(128));
    for (int i = 1; i < bgr.rows - 1; ++i) {
        const uchar* here = bgr.ptr<uchar>(i);
        const uchar* below = bgr.ptr<uchar>(i + 1);
        uchar* out = work.ptr<uchar>(i);
        for (int c = 1; c < bgr.cols - 1; ++c) {
            for (int k = 0; k < 3; ++k) {
                const int value = int(below[(c + 1) * 3 + k]) - int(here[(c - 1) * 3 + k]) + 128;
                out[c * 3 + k] = cv::saturate_cast<uchar>(value);
            }
        }
    }
    cv::cvtColor(work, target, cv::COLOR_RGB2GRAY);
}

// The grey picture of an effect into target (one channel, the source's size; written in place
// when it is that already), with `work` for the steps between; nothing for a type without one.
void effectInto(const cv::Mat& source, ImageType type, cv::Mat& target, cv::Mat& work)
{
    switch (type) {
    case ImageGray:
        greyInto(source, target);
        break;
    case ImageBlackWhite:
        // 255 where the grey value is above 100, else 0.
        greyInto(source, target);
        cv::threshold(target, target, 100, 255, cv::THRESH_BINARY);
        break;
    case ImageSharpen: {
        // Grey sharpened with the 3 x 3 kernel (0 -1 0 / -1 5 -1 / 0 -1 0).
        greyInto(source, work);
        const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 0, -1, 0, -1, 5, -1, 0, -1, 0);
        cv::filter2D(work, target, work.depth(), kernel, cv::Point(-1, -1), 0, cv::BORDER_DEFAULT);
        break;
    }
    case ImageSketch:
        // Grey, median 7, Laplacian 5, inverted threshold at 127; each step out of place.
        greyInto(source, work);
        cv::medianBlur(work, target, 7);
        cv::Laplacian(target, work, CV_8U, 5, 1, 0, cv::BORDER_DEFAULT);
        cv::threshold(work, target, 127, 255, cv::THRESH_BINARY_INV);
        break;
    case ImageEmboss:
        embossInto(source, target, work);
        break;
    default:
        break;
    }
}

cv::Mat effectMat(const cv::Mat& source, ImageType type)
{
    cv::Mat result;
    cv::Mat work;
    effectInto(source, type, result, work);
    return result;
}

// A free picture of the pool for an 8-bit matrix of this size and channel count, with the matrix
// over its pixels in `view`; null for other types or when it cannot be made.
QImage* pooledPicture(PicturePool& pool, int rows, int cols, int type, cv::Mat* view)
{
    QImage::Format format;
    switch (type) {
    case CV_8UC1:
        format = QImage::Format_Indexed8;
        break;
    case CV_8UC3:
        format = QImage::Format_RGB888;
        break;
    case CV_8UC4:
        format = QImage::Format_RGB32;
        break;
    default:
        return nullptr;
    }
    QImage* picture = pool.freePicture(QSize(cols, rows), format);
    if (!picture)
        return nullptr;
    if (format == QImage::Format_Indexed8)
        picture->setColorTable(greyTable());
    *view = cv::Mat(rows, cols, type, picture->bits(), size_t(picture->bytesPerLine()));
    return picture;
}

// The same rectangle as an OpenCV with box angles in [-90, 0) reports it: the angle turned
// by quarter turns into that range, width and height exchanged at every quarter turn.
cv::RotatedRect boxInNegativeRange(const cv::RotatedRect& box)
{
    float angle = box.angle;
    cv::Size2f size = box.size;
    while (angle >= 0.f) {
        angle -= 90.f;
        std::swap(size.width, size.height);
    }
    while (angle < -90.f) {
        angle += 90.f;
        std::swap(size.width, size.height);
    }
    return cv::RotatedRect(box.center, size, angle);
}

cv::Point rounded(const cv::Point2f& p)
{
    return cv::Point(cvRound(p.x), cvRound(p.y));
}

} // namespace

QImage IOpencvApi::cvMat2Image(cv::Mat& matrix)
{
    PicturePool pool(1);
    return cvMat2Image(matrix, pool);
}

QImage IOpencvApi::cvMat2Image(const cv::Mat& matrix, PicturePool& pool)
{
    cv::Mat view;
    QImage* picture = matrix.empty() ? nullptr : pooledPicture(pool, matrix.rows, matrix.cols, matrix.type(), &view);
    if (!picture) {
        qDebug().noquote() << "ERROR: Mat could not be converted to QImage.";
        return QImage();
    }
    // Written straight into the picture's buffer; for 3 channels one pass swaps red and blue.
    if (matrix.type() == CV_8UC3)
        cv::cvtColor(matrix, view, cv::COLOR_BGR2RGB);
    else
        matrix.copyTo(view);
    return *picture;
}

cv::Mat IOpencvApi::image2CvMat(const QImage& picture)
{
    if (picture.isNull())
        return cv::Mat();
    // The sharing headers point into the picture's buffer; the caller keeps the picture alive.
    uchar* pixels = const_cast<uchar*>(picture.constBits());
    const size_t stride = size_t(picture.bytesPerLine());
    switch (picture.format()) {
    case QImage::Format_Indexed8:
        return cv::Mat(picture.height(), picture.width(), CV_8UC1, pixels, stride);
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return cv::Mat(picture.height(), picture.width(), CV_8UC4, pixels, stride);
    case QImage::Format_RGB888: {
        const cv::Mat view(picture.height(), picture.width(), CV_8UC3, pixels, stride);
        cv::Mat bgr;
        cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
        return bgr;
    }
    default:
        return cv::Mat();
    }
}

cv::Mat IOpencvApi::grayMat(cv::Mat& source)
{
    return effectMat(source, ImageGray);
}

cv::Mat IOpencvApi::blackWhiteMat(cv::Mat& source)
{
    return effectMat(source, ImageBlackWhite);
}

cv::Mat IOpencvApi::sharpenMat(cv::Mat& source)
{
    return effectMat(source, ImageSharpen);
}

cv::Mat IOpencvApi::sketchMat(cv::Mat& source)
{
    return effectMat(source, ImageSketch);
}

cv::Mat IOpencvApi::embossMat(cv::Mat& source)
{
    return effectMat(source, ImageEmboss);
}

QImage IOpencvApi::stillImage(cv::Mat& frame, ImageType type, StillFallback fallback)
{
    StillBuffers buffers;
    return stillImage(frame, type, fallback, buffers);
}

QImage IOpencvApi::stillImage(const cv::Mat& frame, ImageType type, StillFallback fallback, StillBuffers& buffers)
{
    if (frame.empty())
        return QImage();
    switch (type) {
    case ImageNormal:
        return cvMat2Image(frame, buffers.pictures);
    case ImageGray:
    case ImageBlackWhite:
    case ImageSharpen:
    case ImageSketch:
    case ImageEmboss: {
        // The effect's last step writes into the picture; the frame, which its thread may still
        // hand on, stays as it is.
        cv::Mat view;
        QImage* picture = pooledPicture(buffers.pictures, frame.rows, frame.cols, CV_8UC1, &view);
        if (!picture) {
            qDebug().noquote() << "ERROR: Mat could not be converted to QImage.";
            return QImage();
        }
        effectInto(frame, type, view, buffers.work);
        return *picture;
    }
    default:
        if (fallback == StillFallback::NullPicture)
            return QImage();
        return cvMat2Image(frame, buffers.pictures);
    }
}

DocumentOutline IOpencvApi::findDocumentOutline(cv::Mat& frame)
{
    DocumentOutline outline;

    cv::Mat grey;
    if (frame.channels() == 1)
        grey = frame.clone();
    else
        cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
    cv::adaptiveThreshold(grey, grey, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, 27, 0);
    cv::medianBlur(grey, grey, 3);
    // Replicated borders, as the classic in-place erode and dilate use.
    cv::erode(grey, grey, cv::Mat(), cv::Point(-1, -1), 2, cv::BORDER_REPLICATE);
    cv::dilate(grey, grey, cv::Mat(), cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    // The classic contour finder treats the outermost pixel ring as background.
    grey.row(0).setTo(0);
    grey.row(grey.rows - 1).setTo(0);
    grey.col(0).setTo(0);
    grey.col(grey.cols - 1).setTo(0);

    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(grey, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);

    if (contours.empty()) {
        const double w = frame.cols;
        const double h = frame.rows;
        outline.angle = 0;
        outline.corners = {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)};
        return outline;
    }

    size_t chosen = 0;
    double largest = -1;
    for (size_t i = 0; i < contours.size(); ++i) {
        const cv::Rect bounds = cv::boundingRect(contours[i]);
        const double area = double(bounds.width) * double(bounds.height);
        if (area > largest) {
            largest = area;
            chosen = i;
        }
    }

    const cv::RotatedRect box = boxInNegativeRange(cv::minAreaRect(contours[chosen]));
    cv::Point2f p[4];
    box.points(p);
    if (p[1].y > p[3].y)
        p[1].y += 1;
    else
        p[3].y += 1;

    const cv::Scalar red(0, 0, 255, 255);
    for (int i = 0; i < 4; ++i)
        cv::line(frame, rounded(p[i]), rounded(p[(i + 1) % 4]), red, 4, cv::LINE_8, 0);

    outline.angle = -double(box.angle);
    outline.corners = {QPointF(p[0].x, p[0].y), QPointF(p[1].x, p[1].y),
                       QPointF(p[3].x, p[3].y), QPointF(p[2].x, p[2].y)};
    return outline;
}

cv::Mat IOpencvApi::rotateMat(cv::Mat& source, const int& degrees)
{
    cv::Mat turned;
    switch (degrees) {
    case 90:
        cv::transpose(source, turned);
        cv::flip(turned, turned, 1);
        break;
    case 270:
        cv::transpose(source, turned);
        cv::flip(turned, turned, 0);
        break;
    case 180:
        cv::flip(source, turned, 0);
        cv::flip(turned, turned, 1);
        break;
    default:
        return source;
    }
    source.release();
    return turned;
}

bool IOpencvApi::showImage(const QString& path)
{
    // A debug viewer; it needs the GUI thread of a widgets application.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return false;
    cv::Mat picture = cv::imread(path.toUtf8().toStdString(), cv::IMREAD_COLOR);
    if (picture.empty())
        return false;
    auto* window = new QLabel;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("image"));
    window->setPixmap(QPixmap::fromImage(cvMat2Image(picture)));
    window->show();
    return true;
}

cv::Mat IOpencvApi::i420ToMat(const uchar* y, const uchar* u, const uchar* v, int width, int height)
{
    if (!y || !u || !v || width <= 0 || height <= 0 || width % 2 || height % 2)
        return cv::Mat();
    const size_t lumaSize = size_t(width) * size_t(height);
    const size_t chromaSize = lumaSize / 4;
    cv::Mat yuv(height * 3 / 2, width, CV_8UC1);
    std::memcpy(yuv.data, y, lumaSize);
    std::memcpy(yuv.data + lumaSize, u, chromaSize);
    std::memcpy(yuv.data + lumaSize + chromaSize, v, chromaSize);
    cv::Mat bgr;
    cv::cvtColor(yuv, bgr, cv::COLOR_YUV2BGR_I420);
    return bgr;
}

bool IOpencvApi::yv12ToMat(const uchar* yv12, uchar* bgr, int width, int height)
{
    if (width <= 0 || height <= 0 || !yv12 || !bgr || width % 2 || height % 2)
        return false;
    const cv::Mat source(height + height / 2, width, CV_8UC1, const_cast<uchar*>(yv12));
    cv::Mat target(height, width, CV_8UC3, bgr);
    cv::cvtColor(source, target, cv::COLOR_YUV2BGR_YV12);
    return true;
}
