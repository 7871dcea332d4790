// The screen pictures of a camera, made at their shown size on a worker thread.
#include "camera/livepicturemaker.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "camera/latestframe.h"
#include "opencv/iopencvapi.h"
#include "platform/threadpriority.h"

namespace {

// The worker's nice value above the camera thread's.
constexpr int kWorkerNiceSteps = 6;

// Pictures kept for reuse: one shown, one on its way, one being filled.
constexpr int kPoolSize = 3;

// The largest whole factor that divides both sides of the frame and keeps it at least as large
// as the picture: a reduction by it is the cheap exact case (each pixel the mean of a block).
int wholeReduction(const QSize& frame, const QSize& picture)
{
    int factor = std::min(frame.width() / picture.width(), frame.height() / picture.height());
    while (factor > 1 && (frame.width() % factor != 0 || frame.height() % factor != 0))
        --factor;
    return std::max(1, factor);
}

} // namespace

LivePictureMaker::LivePictureMaker(LatestFrame* out) : m_out(out), m_pool(kPoolSize) {}

LivePictureMaker::~LivePictureMaker()
{
    stop();
}

void LivePictureMaker::start()
{
    if (m_worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = false;
        m_waiting = false;
        m_busy = false;
    }
    m_worker = std::thread([this] { run(); });
}

void LivePictureMaker::stop()
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_waiting = false;
    }
    m_wake.notify_all();
    m_worker.join();
    m_working.release();
    m_reduced.release();
    m_scaled.release();
    m_pool.clear();
}

void LivePictureMaker::put(cv::Mat& frame)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_busy || m_waiting || m_stop) {
            ++m_skipped;
            return;
        }
        // The worker's last buffer, done with, comes back for the next read.
        cv::swap(frame, m_working);
        m_waiting = true;
    }
    m_wake.notify_one();
}

void LivePictureMaker::setShownSize(const QSize& size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown = size;
}

quint64 LivePictureMaker::skipped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_skipped;
}

namespace {

// The ratios that round each side of the picture back to the frame's: the middle of their
// overlap, or 0 when none does.
double commonRatio(const QSize& frame, const QSize& picture)
{
    const double low = std::max(picture.width() / (frame.width() + 0.5), picture.height() / (frame.height() + 0.5));
    const double high = std::min(picture.width() / (frame.width() - 0.5), picture.height() / (frame.height() - 0.5));
    return low < high ? (low + high) / 2 : 0.0;
}

} // namespace

QSize LivePictureMaker::pictureSize(const QSize& frame, const QSize& shown)
{
    if (frame.isEmpty() || shown.isEmpty() || shown.width() >= frame.width() || shown.height() >= frame.height())
        return frame;
    // The shown size is the frame fitted into the view, but may be a pixel off its shape (a view
    // between two layouts) or that of an earlier frame of another shape: then the frame fitted
    // into it, when that one stands for the whole frame and the shown size does not.
    const QSize fitted = frame.scaled(shown, Qt::KeepAspectRatio);
    if (commonRatio(frame, shown) == 0 && !fitted.isEmpty() && commonRatio(frame, fitted) > 0)
        return fitted;
    const double width = double(frame.width()) * shown.height() / frame.height();
    if (std::abs(width - shown.width()) <= 2.0)
        return shown;
    return fitted.isEmpty() ? frame : fitted;
}

qreal LivePictureMaker::pixelRatio(const QSize& frame, const QSize& picture)
{
    if (frame.isEmpty() || picture.isEmpty() || frame == picture)
        return 1.0;
    if (const double ratio = commonRatio(frame, picture))
        return ratio;
    // None does: the one of the sides' own ratios and their mean that misses by the least.
    const double byWidth = double(picture.width()) / frame.width();
    const double byHeight = double(picture.height()) / frame.height();
    const auto miss = [&](double ratio) {
        const QSize back = (QSizeF(picture) / ratio).toSize();
        return std::abs(back.width() - frame.width()) + std::abs(back.height() - frame.height());
    };
    double best = byWidth;
    for (double ratio : {byHeight, (byWidth + byHeight) / 2}) {
        if (miss(ratio) < miss(best))
            best = ratio;
    }
    return best;
}

void LivePictureMaker::run()
{
    lowerCurrentThreadPriority(kWorkerNiceSteps);
    for (;;) {
        QSize shown;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_waiting; });
            if (m_stop)
                return;
            m_waiting = false;
            m_busy = true;
            shown = m_shown;
        }
        const QImage picture = makePicture(m_working, shown);
        if (!picture.isNull())
            m_out->put(picture);
    }
}

void LivePictureMaker::releaseFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busy = false;
}

QImage LivePictureMaker::makePicture(const cv::Mat& frame, const QSize& shown)
{
    if (frame.empty()) {
        releaseFrame();
        return QImage();
    }
    if (frame.type() != CV_8UC3) {
        cv::Mat copy = frame.clone();
        releaseFrame();
        return IOpencvApi::cvMat2Image(copy).convertToFormat(QImage::Format_RGB32);
    }
    const QSize frameSize(frame.cols, frame.rows);
    const QSize size = pictureSize(frameSize, shown);
    const cv::Mat* source = &frame;
    const int factor = wholeReduction(frameSize, size);
    if (factor > 1) {
        cv::resize(frame, m_reduced, cv::Size(frame.cols / factor, frame.rows / factor), 0, 0, cv::INTER_AREA);
        source = &m_reduced;
    }
    if (source->cols != size.width() || source->rows != size.height()) {
        // The rest of the way bilinear, as a painter scales it.
        cv::resize(*source, m_scaled, cv::Size(size.width(), size.height()), 0, 0, cv::INTER_LINEAR);
        source = &m_scaled;
    }
    // Done with the frame once it is shrunk: the next one may come in while this is converted.
    const bool frameNeeded = source == &frame;
    if (!frameNeeded)
        releaseFrame();
    QImage* image = m_pool.freePicture(size, QImage::Format_RGB32);
    if (image) {
        // RGB32 is B, G, R, 0xff in memory on the little-endian machines this runs on.
        cv::Mat target(image->height(), image->width(), CV_8UC4, image->bits(), size_t(image->bytesPerLine()));
        cv::cvtColor(*source, target, cv::COLOR_BGR2BGRA);
        image->setDevicePixelRatio(pixelRatio(frameSize, size));
    }
    if (frameNeeded)
        releaseFrame();
    return image ? *image : QImage();
}
