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

// Grey in the source's own channel order (channel 0 weighs 0.299).
cv::Mat toGrey(const cv::Mat& source)
{
    cv::Mat grey;
    switch (source.channels()) {
    case 1:
        grey = source.clone();
        break;
    case 4:
        cv::cvtColor(source, grey, cv::COLOR_RGBA2GRAY);
        break;
    default:
        cv::cvtColor(source, grey, cv::COLOR_RGB2GRAY);
        break;
    }
    return grey;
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
    if (!matrix.empty()) {
        switch (matrix.type()) {
        case CV_8UC1: {
            QImage image(matrix.cols, matrix.rows, QImage::Format_Indexed8);
            if (image.isNull())
                break;
            image.setColorTable(greyTable());
            for (int row = 0; row < matrix.rows; ++row)
                std::memcpy(image.scanLine(row), matrix.ptr(row), size_t(matrix.cols));
            return image;
        }
        case CV_8UC3: {
            // Written straight into the picture's buffer: one pass swaps red and blue.
            QImage image(matrix.cols, matrix.rows, QImage::Format_RGB888);
            if (image.isNull())
                break;
            cv::Mat target(matrix.rows, matrix.cols, CV_8UC3, image.bits(), size_t(image.bytesPerLine()));
            cv::cvtColor(matrix, target, cv::COLOR_BGR2RGB);
            return image;
        }
        case CV_8UC4: {
            QImage image(matrix.cols, matrix.rows, QImage::Format_RGB32);
            if (image.isNull())
                break;
            cv::Mat target(matrix.rows, matrix.cols, CV_8UC4, image.bits(), size_t(image.bytesPerLine()));
            matrix.copyTo(target);
            return image;
        }
        default:
            break;
        }
    }
    qDebug().noquote() << "ERROR: Mat could not be converted to QImage.";
    return QImage();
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
    return toGrey(source);
}

cv::Mat IOpencvApi::blackWhiteMat(cv::Mat& source)
{
    const cv::Mat grey = grayMat(source);
    cv::Mat result;
    cv::threshold(grey, result, 100, 255, cv::THRESH_BINARY);
    return result;
}

cv::Mat IOpencvApi::sharpenMat(cv::Mat& source)
{
    const cv::Mat grey = grayMat(source);
    const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 0, -1, 0, -1, 5, -1, 0, -1, 0);
    cv::Mat result;
    cv::filter2D(grey, result, grey.depth(), kernel, cv::Point(-1, -1), 0, cv::BORDER_DEFAULT);
    return result;
}

cv::Mat IOpencvApi::sketchMat(cv::Mat& source)
{
    cv::Mat result = toGrey(source);
    cv::medianBlur(result, result, 7);
    cv::Laplacian(result, result, CV_8U, 5, 1, 0, cv::BORDER_DEFAULT);
    cv::threshold(result, result, 127, 255, cv::THRESH_BINARY_INV);
    return result;
}

cv::Mat IOpencvApi::embossMat(cv::Mat& source)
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

    cv::Mat result(bgr.rows, bgr.cols, CV_8UC3, cv::Scalar::all(128));
    for (int i = 1; i < bgr.rows - 1; ++i) {
        const uchar* here = bgr.ptr<uchar>(i);
        const uchar* below = bgr.ptr<uchar>(i + 1);
        uchar* out = result.ptr<uchar>(i);
        for (int c = 1; c < bgr.cols - 1; ++c) {
            for (int k = 0; k < 3; ++k) {
                const int value = int(below[(c + 1) * 3 + k]) - int(here[(c - 1) * 3 + k]) + 128;
                out[c * 3 + k] = cv::saturate_cast<uchar>(value);
            }
        }
    }
    cv::cvtColor(result, result, cv::COLOR_RGB2GRAY);
    return result;
}

QImage IOpencvApi::stillImage(cv::Mat& frame, ImageType type, StillFallback fallback)
{
    if (frame.empty())
        return QImage();
    // The effects make new matrices; the frame, which its thread may still hand on, stays as it is.
    cv::Mat result;
    switch (type) {
    case ImageNormal:
        return cvMat2Image(frame);
    case ImageGray:
        result = grayMat(frame);
        break;
    case ImageBlackWhite:
        result = blackWhiteMat(frame);
        break;
    case ImageSharpen:
        result = sharpenMat(frame);
        break;
    case ImageSketch:
        result = sketchMat(frame);
        break;
    case ImageEmboss:
        result = embossMat(frame);
        break;
    default:
        if (fallback == StillFallback::NullPicture)
            return QImage();
        return cvMat2Image(frame);
    }
    return cvMat2Image(result);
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
