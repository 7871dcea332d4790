#ifndef SYNTHETICSCENE_H
#define SYNTHETICSCENE_H

// The picture a synthetic camera draws, and the marks that identify each frame.
//
// Drawn pictures move: the page sways and drifts, a dot circles, and the device name and
// frame number are written on the page ("plain": a flat field with the two texts). Each frame
// also carries a machine-readable code in its top-left corner: 32 squares of 8 x 8 pixels from
// (4, 4) rightwards, white for 1 and black for 0; the first 24 are the frame number (most
// significant first), the last 8 the device's index in the listing. syntheticFrameCode() reads
// it back.

#include <QColor>
#include <QImage>
#include <QString>

#include <opencv2/core.hpp>

#include <chrono>
#include <optional>
#include <string>

// The moving picture of one device. Keeps the desk background of the size last drawn; used by
// one thread at a time (the capture that owns it).
class SyntheticScene
{
public:
    // page: a page on a desk, else a flat field; an invalid colour takes the default of the
    // device's position in the listing, which also sets the phase of the motion.
    SyntheticScene(bool page, const QColor& colour, const QString& name, int position);

    // Draws the picture of this frame number at this size, without the frame code; the
    // frame's buffer is reused when it has the right size.
    void draw(cv::Mat& frame, const cv::Size& size, int frameNumber);
    // Frees the kept background.
    void release();

private:
    bool m_page;
    QColor m_colour;
    std::string m_name;
    int m_position;
    cv::Mat m_desk;
};

// Writes the frame code into a frame (nothing when the frame is too small for it).
void drawSyntheticFrameCode(cv::Mat& frame, int frameNumber, int devicePosition);

// Frame number and device position drawn into a synthetic frame; false when the picture
// carries no readable code (too small or not a synthetic frame).
// A picture shrunk for the screen is read with the factor it was shrunk by (frame width / picture
// width; the code's squares stay readable down to a third of their size).
bool syntheticFrameCode(const QImage& image, int* frameNumber, int* devicePosition = nullptr, double reduction = 1);

// Notes the time now as the one at which this frame of this device was drawn.
void recordSyntheticFrameTime(int frameNumber, int devicePosition);

// Steady-clock time at which the device drew the frame with this number (the latest one of
// that number, among the last 1024 frames of all devices); nullopt when it is not known.
// For measuring how long a frame takes from the camera to the screen.
std::optional<std::chrono::steady_clock::time_point> syntheticFrameTime(int frameNumber, int devicePosition = 0);

#endif // SYNTHETICSCENE_H
