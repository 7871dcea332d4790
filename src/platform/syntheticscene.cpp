// The drawn picture of a synthetic camera, and the frame code and drawing time that identify
// each frame.
#include "platform/syntheticscene.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <string>

namespace {

// Draws numbered test pictures and lets a reader find out later which frame it sees and when it
// was drawn. A scene copies its cached background into the frame and paints the moving parts from
// the frame number alone, so a given number gives the same picture at a given size. The code
// squares are written over the finished picture and decoded again from a possibly shrunk image.
// The decoded number and position then look up the drawing time in a mutex-guarded table shared by
// all devices.
const char* const kDefaultColours[] = {"#6b4a2f", "#34495e", "#3d5a3a", "#5a3d5a", "#7a6a3a"};

cv::Scalar bgr(const QColor& c, double factor = 1.0)
{
    // OpenCV stores blue first, so #6b4a2f becomes (47, 74, 107). The cap keeps a factor above 1
    // within the 8-bit range.
    return cv::Scalar(std::min(255.0, c.blue() * factor), std::min(255.0, c.green() * factor),
                      std::min(255.0, c.red() * factor));
}

// Desk background with a faint grain, drawn once per size.
void drawDesk(cv::Mat& desk, const cv::Size& size, const QColor& colour, bool grain)
{
    desk.create(size, CV_8UC3);
    if (!grain) {
        desk.setTo(bgr(colour));
        return;
    }
    // Rows are converted to the scale of a 1080-line picture, so the bands look alike at every
    // size. The factor f stays between 0.82 and 1.0, which only darkens the colour.
    const double scale = 1080.0 / size.height;
    for (int y = 0; y < size.height; ++y) {
        const double yy = y * scale;
        const double f = 0.82 + 0.18 * (0.5 + 0.5 * std::sin(yy * 0.021 + 2.5 * std::sin(yy * 0.0037)));
        desk.row(y).setTo(bgr(colour, f));
    }
}

// Turns a point given relative to the page centre into frame pixels. As y grows downwards, a
// positive angle turns clockwise: at 90 degrees, (10, 0) lands 10 pixels below the centre.
cv::Point toFrame(const cv::Point2d& centre, double angleRad, double x, double y)
{
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    return cv::Point(cvRound(centre.x + x * c - y * s), cvRound(centre.y + x * s + y * c));
}

void fillPageRect(cv::Mat& frame, const cv::Point2d& centre, double angleRad, double x0, double y0, double x1,
                  double y1, const cv::Scalar& colour)
{
    // The corners run around the rectangle in order, as the convex fill needs; swapping two would
    // cross the edges.
    const cv::Point pts[4] = {toFrame(centre, angleRad, x0, y0), toFrame(centre, angleRad, x1, y0),
                              toFrame(centre, angleRad, x1, y1), toFrame(centre, angleRad, x0, y1)};
    cv::fillConvexPoly(frame, pts, 4, colour);
}

// When each of the last frames was drawn, by frame number and device.
struct FrameTimes
{
    struct Entry
    {
        // Marks an unused entry; lookups refuse negative numbers, so it cannot match one.
        int number = -1;
        int device = -1;
        std::chrono::steady_clock::time_point time;
    };
    static constexpr int kSize = 1024;
    std::mutex mutex;
    Entry entries[kSize];
};

FrameTimes& frameTimes()
{
    static FrameTimes times;
    return times;
}

} // namespace

SyntheticScene::SyntheticScene(bool page, const QColor& colour, const QString& name, int position)
    : m_page(page),
      m_colour(colour.isValid() ? colour
                                : QColor(QLatin1String(kDefaultColours[position % int(std::size(kDefaultColours))]))),
      m_name(name.toStdString()),
      m_position(position)
{
}

void SyntheticScene::draw(cv::Mat& frame, const cv::Size& size, int frameNumber)
{
    if (m_desk.empty() || m_desk.size() != size)
        drawDesk(m_desk, size, m_colour, m_page);
    // Drawing goes onto a copy, so the cached background stays free of the page, texts and dot of
    // earlier frames.
    m_desk.copyTo(frame);

    const double w = size.width;
    const double h = size.height;
    const double s = h / 1080.0;
    // Motion time comes from the frame number at a nominal 30 per second, whatever the device's
    // real rate, so lost time does not make the picture jump.
    const double t = frameNumber / 30.0;
    const double phase = m_position * 1.7;
    const int thick = std::max(1, cvRound(2 * s));
    const std::string counter = "frame " + std::to_string(frameNumber);

    if (m_page) {
        // Even positions sway around 4 degrees (1.5 to 6.5), odd ones around -5 (-7.5 to -2.5), so
        // neighbouring devices look different.
        const double angle = ((m_position % 2 ? -5.0 : 4.0) + 2.5 * std::sin(t * 0.9 + phase)) * CV_PI / 180.0;
        const cv::Point2d centre(w * 0.5 + w * 0.04 * std::sin(t * 0.35 + phase),
                                 h * 0.5 + h * 0.03 * std::sin(t * 0.5 + phase));
        const double ph = h * 0.80;
        const double pw = ph / 1.414;
        fillPageRect(frame, centre, angle, -pw / 2, -ph / 2, pw / 2, ph / 2, cv::Scalar(236, 240, 242));
        fillPageRect(frame, centre, angle, -pw * 0.40, -ph * 0.33, pw * 0.10, -ph * 0.30, cv::Scalar(40, 40, 40));
        for (int i = 0; i < 13; ++i) {
            const double y = -ph * 0.22 + i * ph * 0.045;
            const double end = (i * 7) % 5 == 0 ? 0.15 : 0.40;
            fillPageRect(frame, centre, angle, -pw * 0.40, y, pw * end, y + ph * 0.012, cv::Scalar(95, 95, 95));
        }
        cv::putText(frame, m_name, toFrame(centre, angle, -pw * 0.40, -ph * 0.38), cv::FONT_HERSHEY_SIMPLEX, 1.1 * s,
                    cv::Scalar(120, 60, 20), thick, cv::LINE_AA);
        cv::putText(frame, counter, toFrame(centre, angle, -pw * 0.40, ph * 0.44), cv::FONT_HERSHEY_SIMPLEX, 1.4 * s,
                    cv::Scalar(30, 30, 30), thick, cv::LINE_AA);
        const cv::Point dot = toFrame(centre, angle, pw * 0.22 * std::cos(t * 2.0), ph * 0.30 * std::sin(t * 2.0));
        cv::circle(frame, dot, std::max(2, cvRound(20 * s)), cv::Scalar(40, 40, 220), cv::FILLED, cv::LINE_AA);
    } else {
        cv::putText(frame, m_name, cv::Point(cvRound(w * 0.1), cvRound(h * 0.4)), cv::FONT_HERSHEY_SIMPLEX, 1.1 * s,
                    cv::Scalar(230, 230, 230), thick, cv::LINE_AA);
        cv::putText(frame, counter, cv::Point(cvRound(w * 0.1), cvRound(h * 0.6)), cv::FONT_HERSHEY_SIMPLEX, 1.4 * s,
                    cv::Scalar(230, 230, 230), thick, cv::LINE_AA);
    }
}

void SyntheticScene::release()
{
    m_desk.release();
}

void drawSyntheticFrameCode(cv::Mat& frame, int frameNumber, int devicePosition)
{
    if (frame.cols < 4 + 32 * 8 || frame.rows < 12)
        return;
    for (int i = 0; i < 32; ++i) {
        // The highest bit comes first in both parts. Frame 5 of device 1 gives white squares at i
        // = 21 and 23 for the number and at i = 31 for the device. Frame numbers wrap after 24
        // bits.
        const int bit = i < 24 ? (frameNumber >> (23 - i)) & 1 : (devicePosition >> (31 - i)) & 1;
        cv::rectangle(frame, cv::Rect(4 + i * 8, 4, 8, 8), bit ? cv::Scalar(255, 255, 255) : cv::Scalar(0, 0, 0),
                      cv::FILLED);
    }
}

bool syntheticFrameCode(const QImage& image, int* frameNumber, int* devicePosition, double reduction)
{
    const double k = qMax(1.0, reduction);
    // The same minimum as for drawing, 260 x 12, divided by the reduction: at 2, the image must be
    // at least 130 x 6.
    if (image.isNull() || image.width() < int((4 + 32 * 8) / k) || image.height() < int(12 / k))
        return false;
    quint32 bits = 0;
    // The middle of each square.
    for (int i = 0; i < 32; ++i)
        bits = (bits << 1) | (qGray(image.pixel(int((8 + i * 8) / k), int(8 / k))) > 127 ? 1u : 0u);
    if (frameNumber)
        *frameNumber = int(bits >> 8);
    if (devicePosition)
        *devicePosition = int(bits & 0xff);
    return true;
}

void recordSyntheticFrameTime(int frameNumber, int devicePosition)
{
    FrameTimes& times = frameTimes();
    // Taken before the lock, so waiting for another thread does not shift the recorded time.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(times.mutex);
    // Frame 100 of device 2 goes to slot 3102 % 1024 = 30. Since 31 and 1024 share no factor, 1024
    // consecutive frames of one device fill different slots, and frame 1124 replaces frame 100.
    FrameTimes::Entry& e = times.entries[(frameNumber * 31 + devicePosition) % FrameTimes::kSize];
    e.number = frameNumber;
    e.device = devicePosition;
    e.time = now;
}

std::optional<std::chrono::steady_clock::time_point> syntheticFrameTime(int frameNumber, int devicePosition)
{
    if (frameNumber < 0 || devicePosition < 0)
        return std::nullopt;
    FrameTimes& times = frameTimes();
    std::lock_guard<std::mutex> lock(times.mutex);
    const FrameTimes::Entry& e = times.entries[(frameNumber * 31 + devicePosition) % FrameTimes::kSize];
    // Different frames can share a slot, so the entry counts only if both number and device match;
    // an overwritten frame is reported as unknown.
    if (e.number != frameNumber || e.device != devicePosition)
        return std::nullopt;
    return e.time;
}
