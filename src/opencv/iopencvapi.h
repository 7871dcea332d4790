#ifndef IOPENCVAPI_H
#define IOPENCVAPI_H

#include <QImage>
#include <QString>

#include <opencv2/core.hpp>

#include "camera/picturepool.h"
#include "devices/icamerainfo.h"

// The buffers a camera keeps for its stills, so that a still costs no fresh memory while nobody
// holds the one before: the pictures handed out (each filled again only once every holder has
// let go of it) and the effects' work matrix. One thread at a time.
struct StillBuffers
{
    // Two: one a capture job may still be writing, one for the next still.
    PicturePool pictures{2};
    cv::Mat work;
    void clear()
    {
        pictures.clear();
        work.release();
    }
};

// Stateless picture operations of the camera threads and the capture jobs: conversions
// between cv::Mat and QImage, the still effects and the document-outline finder.
// Every function works only on its arguments, so any thread may call any of them.
class IOpencvApi
{
public:
    // 8-bit 1-, 3- or 4-channel matrix to a picture that owns its pixels (Indexed8 with a
    // grey table, RGB888 with red and blue exchanged, RGB32). Other types: a null picture
    // and the log line "ERROR: Mat could not be converted to QImage.".
    static QImage cvMat2Image(cv::Mat& matrix);
    // The same picture, written into one of the pool's free pictures.
    static QImage cvMat2Image(const cv::Mat& matrix, PicturePool& pool);

    // Indexed8 and the 32-bit formats give a matrix that shares the picture's pixels (keep
    // the picture alive while the matrix is used); RGB888 gives a new blue-green-red matrix;
    // any other format an empty matrix.
    static cv::Mat image2CvMat(const QImage& picture);

    // Grey with the weights 0.299, 0.587, 0.114 on channels 0, 1, 2 in that order.
    static cv::Mat grayMat(cv::Mat& source);
    // 255 where the grey value is above 100, else 0.
    static cv::Mat blackWhiteMat(cv::Mat& source);
    // Grey sharpened with the 3 x 3 kernel (0 -1 0 / -1 5 -1 / 0 -1 0).
    static cv::Mat sharpenMat(cv::Mat& source);
    // Grey, median 7, Laplacian 5, inverted threshold at 127.
    static cv::Mat sketchMat(cv::Mat& source);
    // Grey relief: pixel down-right minus pixel left, plus 128. The one-pixel border is 128.
    static cv::Mat embossMat(cv::Mat& source);

    // What stillImage gives for ImageNone and for a value outside ImageType: the network camera
    // gives no picture, the USB camera the frame as it is.
    enum class StillFallback { NullPicture, PlainFrame };
    // The still of a frame with the effect of the type (the five matrices above; ImageNormal the
    // frame as it is), as a picture that owns its pixels; the frame stays unchanged. An empty
    // frame gives a null picture. Both camera threads take their stills through this.
    static QImage stillImage(cv::Mat& frame, ImageType type, StillFallback fallback);
    // The same still, written into the buffers' free pictures (the effects into the picture
    // itself, through the buffers' work matrix): nothing new is allocated while one is free.
    static QImage stillImage(const cv::Mat& frame, ImageType type, StillFallback fallback, StillBuffers& buffers);

    // Finds the largest outline in the frame, draws its minimum-area box in red (4 px) into
    // the frame and returns it: corners p0, p1, p3, p2 of the box, angle in (0, 90].
    // A frame without any outline gives angle 0 and the frame's own corners, undrawn.
    static DocumentOutline findDocumentOutline(cv::Mat& frame);

    // Quarter turns (90, 180, 270) of the source, which is left empty; other angles return
    // the source unchanged.
    static cv::Mat rotateMat(cv::Mat& source, const int& degrees);
    // Shows the picture file in a window titled "image"; false when it cannot be read.
    static bool showImage(const QString& path);
    // Planar I420 to a blue-green-red matrix.
    static cv::Mat i420ToMat(const uchar* y, const uchar* u, const uchar* v, int width, int height);
    // YV12 buffer to the caller's blue-green-red buffer (height rows of width * 3 bytes).
    static bool yv12ToMat(const uchar* yv12, uchar* bgr, int width, int height);
};

#endif // IOPENCVAPI_H
