/*
 * Checks the image functions of IOpencvApi on small made-up matrices whose results can be worked
 * out by hand: conversion between cv::Mat and QImage, the picture effects, stills, the outline of
 * a page, quarter turns and YUV conversion. Test functions with a _data twin run once per row that
 * the twin adds, and no state is kept between tests. The effect functions are first checked on
 * their own and then serve as the reference for the stills. Much of the checking is about pixel
 * ownership, so inputs are cloned before a call and compared, overwritten or released after it.
 */
#include <QtTest>

#include <opencv2/imgproc.hpp>

#include <cmath>

#include "opencv/iopencvapi.h"

// Lets matrices travel as test data columns. Copying a cv::Mat copies only its header, so the
// matrix a test fetches shares its pixels with the data row.
Q_DECLARE_METATYPE(cv::Mat)

namespace {

// Deterministic noise, so a misplaced byte or row shows.
cv::Mat noise(int rows, int cols, int type, int seed)
{
    cv::Mat m(rows, cols, type);
    cv::RNG rng{uint64(seed)};
    // The upper bound is exclusive, so the bytes cover 0 to 255.
    rng.fill(m, cv::RNG::UNIFORM, 0, 256);
    return m;
}

// A view into a bigger matrix: rows that do not follow each other in memory.
cv::Mat roiOf(const cv::Mat& big)
{
    // A 13 x 11 matrix gives a 7 x 7 view whose rows are still 13 pixels apart. The view holds a
    // reference to the big matrix's pixels, so it may be taken from a temporary.
    return big(cv::Rect(3, 2, big.cols - 6, big.rows - 4));
}

cv::Mat uniform(int channels, uchar value)
{
    // 48 rows by 64 columns, with the value in all channels, the fourth included.
    return cv::Mat(48, 64, CV_MAKETYPE(CV_8U, channels), cv::Scalar::all(value));
}

// Shoelace area of the corners joined in the order 0, 1, 3, 2.
double outlineArea(const QVector<QPointF>& c)
{
    // Swapping the last two corners turns the row-by-row order (top left, top right, bottom left,
    // bottom right) into a walk round the edge. The caller has to make sure there are four corners
    // first.
    const QPointF p[4] = {c[0], c[1], c[3], c[2]};
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += p[i].x() * p[(i + 1) % 4].y() - p[(i + 1) % 4].x() * p[i].y();
    // The sign of the sum only tells the direction of the walk, so it is dropped.
    return std::abs(sum) / 2;
}

} // namespace

class tst_IOpencvApi : public QObject
{
    Q_OBJECT

private slots:
    void matToImage_data();
    void matToImage();
    void unsupportedMatGivesNullImage_data();
    void unsupportedMatGivesNullImage();
    void imageToMat_data();
    void imageToMat();
    void roundTripKeepsPixels();

    void grayWeights_data();
    void grayWeights();
    void blackWhiteThreshold_data();
    void blackWhiteThreshold();
    void sharpenKernel_data();
    void sharpenKernel();
    void sketchThreshold_data();
    void sketchThreshold();
    void embossNeighbours_data();
    void embossNeighbours();
    void embossNarrowPictureComputesNothing();
    void stillImage_data();
    void stillImage();
    void stillOfEmptyFrameIsNull();
    void stillsIntoKeptBuffers_data();
    void stillsIntoKeptBuffers();

    void outlineOfPage_data();
    void outlineOfPage();
    void uniformFrameHasWholeFrameOutline_data();
    void uniformFrameHasWholeFrameOutline();

    void rotateMatQuarterTurns_data();
    void rotateMatQuarterTurns();
    void yuvConversions();
};

void tst_IOpencvApi::matToImage_data()
{
    QTest::addColumn<cv::Mat>("matrix");
    QTest::addColumn<int>("format");

    // At 7 pixels wide a grey row has 7 bytes and a BGR row 21, while QImage pads rows to 8 and
    // 24. Copying the matrix as one block would shift the rows after the first. The views further
    // down add gaps on the matrix's side.
    QTest::newRow("grey") << noise(5, 7, CV_8UC1, 1) << int(QImage::Format_Indexed8);
    QTest::newRow("bgr") << noise(5, 7, CV_8UC3, 2) << int(QImage::Format_RGB888);
    QTest::newRow("bgra") << noise(5, 7, CV_8UC4, 3) << int(QImage::Format_RGB32);
    QTest::newRow("grey view") << roiOf(noise(11, 13, CV_8UC1, 4)) << int(QImage::Format_Indexed8);
    QTest::newRow("bgr view") << roiOf(noise(11, 13, CV_8UC3, 5)) << int(QImage::Format_RGB888);
    QTest::newRow("bgra view") << roiOf(noise(11, 13, CV_8UC4, 6)) << int(QImage::Format_RGB32);
}

void tst_IOpencvApi::matToImage()
{
    QFETCH(cv::Mat, matrix);
    QFETCH(int, format);

    // The matrix is overwritten and released below, so the expected colours have to come from a
    // deep copy.
    const cv::Mat original = matrix.clone();
    const QImage picture = IOpencvApi::cvMat2Image(matrix);

    QCOMPARE(int(picture.format()), format);
    QCOMPARE(picture.size(), QSize(matrix.cols, matrix.rows));
    // An indexed picture shows grey only through its colour table, so entry i must be grey level i
    // for pixel() to give back the matrix's value.
    if (format == QImage::Format_Indexed8) {
        QCOMPARE(picture.colorCount(), 256);
        for (int i = 0; i < 256; ++i)
            QCOMPARE(picture.color(i), qRgb(i, i, i));
    }

    // The picture owns its pixels: scribbling over the matrix and dropping it changes nothing.
    matrix.setTo(cv::Scalar::all(0));
    matrix.release();

    for (int y = 0; y < original.rows; ++y) {
        for (int x = 0; x < original.cols; ++x) {
            const uchar* m = original.ptr<uchar>(y) + x * original.channels();
            // The matrix holds blue, green, red, hence the reversed indices. The fourth channel is
            // left out on purpose: a Format_RGB32 pixel reads as opaque whatever its last byte
            // holds.
            const QRgb expected = original.channels() == 1 ? qRgb(m[0], m[0], m[0]) : qRgb(m[2], m[1], m[0]);
            QCOMPARE(picture.pixel(x, y), expected);
        }
    }
}

void tst_IOpencvApi::unsupportedMatGivesNullImage_data()
{
    QTest::addColumn<cv::Mat>("matrix");
    QTest::newRow("16-bit grey") << cv::Mat(4, 4, CV_16UC1, cv::Scalar(1000));
    QTest::newRow("two channels") << cv::Mat(4, 4, CV_8UC2, cv::Scalar(1, 2));
    QTest::newRow("float bgr") << cv::Mat(4, 4, CV_32FC3, cv::Scalar(0.5, 0.5, 0.5));
}

void tst_IOpencvApi::unsupportedMatGivesNullImage()
{
    QFETCH(cv::Mat, matrix);
    // The message must be announced before the call that logs it. The test also fails if the
    // message does not come, so its text is part of what is checked.
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Mat could not be converted to QImage.");
    QVERIFY(IOpencvApi::cvMat2Image(matrix).isNull());
}

void tst_IOpencvApi::imageToMat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("type");   // -1: empty matrix
    // True where the matrix only points at the picture's own pixels; such a matrix must not be
    // used after the picture is gone.
    QTest::addColumn<bool>("shared");

    QTest::newRow("indexed") << int(QImage::Format_Indexed8) << CV_8UC1 << true;
    QTest::newRow("rgb32") << int(QImage::Format_RGB32) << CV_8UC4 << true;
    QTest::newRow("argb32") << int(QImage::Format_ARGB32) << CV_8UC4 << true;
    QTest::newRow("argb32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << CV_8UC4 << true;
    // RGB888 stores red first and the matrix blue first, so the bytes have to be reordered in a
    // copy instead of shared.
    QTest::newRow("rgb888") << int(QImage::Format_RGB888) << CV_8UC3 << false;
    QTest::newRow("grayscale8") << int(QImage::Format_Grayscale8) << -1 << false;
    QTest::newRow("rgb16") << int(QImage::Format_RGB16) << -1 << false;
    QTest::newRow("rgba8888") << int(QImage::Format_RGBA8888) << -1 << false;
}

void tst_IOpencvApi::imageToMat()
{
    QFETCH(int, format);
    QFETCH(int, type);
    QFETCH(bool, shared);

    // 7 pixels wide: the 1- and 3-byte formats get padded rows.
    QImage source(7, 5, QImage::Format_ARGB32);
    // The colours stay in range (red up to 180, green up to 200, blue from 80 to 200), and alpha
    // is 255 so that the premultiplied format leaves them unchanged.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            source.setPixel(x, y, qRgba(x * 30, y * 50, 200 - x * y * 5, 255));
    const QImage picture = source.convertToFormat(QImage::Format(format));
    // copy() is deep, so the last check can show writes through a matrix that shares the picture's
    // pixels.
    const QImage before = picture.copy();

    const cv::Mat m = IOpencvApi::image2CvMat(picture);
    if (type < 0) {
        QVERIFY(m.empty());
        return;
    }
    QCOMPARE(m.type(), type);
    QCOMPARE(m.cols, 7);
    QCOMPARE(m.rows, 5);
    // constBits does not detach the picture, so the address can be compared; bits() could move the
    // pixels to a new buffer.
    QCOMPARE(m.data == picture.constBits(), shared);

    for (int y = 0; y < 5; ++y) {
        const uchar* line = picture.constScanLine(y);
        for (int x = 0; x < 7; ++x) {
            if (shared) {
                // Shared rows are compared byte for byte, so for the indexed format the matrix
                // holds colour table indices rather than grey levels.
                for (int k = 0; k < m.channels(); ++k)
                    QCOMPARE(m.ptr<uchar>(y)[x * m.channels() + k], line[x * m.channels() + k]);
            } else {
                const QRgb p = picture.pixel(x, y);
                QCOMPARE(m.at<cv::Vec3b>(y, x), cv::Vec3b(uchar(qBlue(p)), uchar(qGreen(p)), uchar(qRed(p))));
            }
        }
    }
    QCOMPARE(picture, before);
}

void tst_IOpencvApi::roundTripKeepsPixels()
{
    cv::Mat bgr = roiOf(noise(20, 23, CV_8UC3, 9));
    const QImage picture = IOpencvApi::cvMat2Image(bgr);
    const cv::Mat back = IOpencvApi::image2CvMat(picture);
    // The infinity norm is the largest difference of any byte, so 0 means that the two red and
    // blue swaps cancel out exactly, with row padding on the picture's side and gaps on the
    // view's.
    QCOMPARE(cv::norm(bgr, back, cv::NORM_INF), 0.0);
}

void tst_IOpencvApi::grayWeights_data()
{
    QTest::addColumn<cv::Mat>("source");
    QTest::addColumn<int>("grey");

    // Channel 0 takes the 0.299 weight whatever the frame's channel order.
    QTest::newRow("channel 0") << cv::Mat(2, 2, CV_8UC3, cv::Scalar(100, 0, 0)) << 30;
    // The products are rounded, not cut off: 0.299, 0.587 and 0.114 times 100 are 29.9, 58.7 and
    // 11.4, giving 30, 59 and 11.
    QTest::newRow("channel 1") << cv::Mat(2, 2, CV_8UC3, cv::Scalar(0, 100, 0)) << 59;
    QTest::newRow("channel 2") << cv::Mat(2, 2, CV_8UC3, cv::Scalar(0, 0, 100)) << 11;
    QTest::newRow("4 channels, alpha dropped") << cv::Mat(2, 2, CV_8UC4, cv::Scalar(100, 0, 0, 250)) << 30;
}

void tst_IOpencvApi::grayWeights()
{
    QFETCH(cv::Mat, source);
    QFETCH(int, grey);
    const cv::Mat result = IOpencvApi::grayMat(source);
    QCOMPARE(result.type(), CV_8UC1);
    QCOMPARE(int(result.at<uchar>(1, 1)), grey);
}

void tst_IOpencvApi::blackWhiteThreshold_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("result");

    for (int channels : {3, 4}) {
        // The limit itself still counts as black: 100 gives 0 and 101 gives 255. With equal
        // channels the weights add up to 1, so the frame's grey is the value set.
        QTest::addRow("%d channels, 99", channels) << channels << 99 << 0;
        QTest::addRow("%d channels, 100", channels) << channels << 100 << 0;
        QTest::addRow("%d channels, 101", channels) << channels << 101 << 255;
    }
}

void tst_IOpencvApi::blackWhiteThreshold()
{
    QFETCH(int, channels);
    QFETCH(int, grey);
    QFETCH(int, result);
    cv::Mat source = uniform(channels, uchar(grey));
    const cv::Mat bw = IOpencvApi::blackWhiteMat(source);
    QCOMPARE(bw.type(), CV_8UC1);
    // The comparison gives a mask that is 255 where a pixel differs, so a count of 0 means that
    // the whole picture has the expected value.
    QCOMPARE(cv::countNonZero(bw != result), 0);
}

void tst_IOpencvApi::sharpenKernel_data()
{
    QTest::addColumn<QPoint>("spot");
    QTest::addColumn<int>("centre");

    // A spot of 60 on 50: 5 * 60 - 4 * 50 = 100 in the middle; at the top edge the row
    // above is the reflection of the row below (not a copy of the spot's own row).
    QTest::newRow("inside") << QPoint(4, 3) << 100;
    // If the edge row were repeated instead of reflected, the pixel above the spot would be the
    // spot itself and the result 5 * 60 - 60 - 3 * 50 = 90.
    QTest::newRow("top edge") << QPoint(4, 0) << 100;
}

void tst_IOpencvApi::sharpenKernel()
{
    QFETCH(QPoint, spot);
    QFETCH(int, centre);

    cv::Mat source = uniform(3, 50);
    source.at<cv::Vec3b>(spot.y(), spot.x()) = cv::Vec3b(60, 60, 60);
    const cv::Mat result = IOpencvApi::sharpenMat(source);

    QCOMPARE(result.type(), CV_8UC1);
    QCOMPARE(int(result.at<uchar>(spot.y(), spot.x())), centre);
    QCOMPARE(int(result.at<uchar>(spot.y(), spot.x() + 1)), 5 * 50 - 60 - 3 * 50);  // side: 40
    // The kernel has no diagonal terms, so this pixel sees only 50s: 5 * 50 - 4 * 50 = 50.
    QCOMPARE(int(result.at<uchar>(spot.y() + 1, spot.x() + 1)), 50);                // diagonal
    QCOMPARE(int(result.at<uchar>(20, 30)), 50);                                    // flat
}

void tst_IOpencvApi::sketchThreshold_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("result");

    // Columns 0..29 hold 10, columns 30.. hold 10 + step. A 7-wide median keeps such a step,
    // and the 5-aperture Laplacian at column 28 is 16 * step (it only ever yields multiples of
    // 16 here, so 112 and 128 are the closest values around the threshold of 127).
    QTest::newRow("laplacian 112") << 7 << 255;
    QTest::newRow("laplacian 128") << 8 << 0;
    // 16 * 20 = 320 does not fit a byte. Held at 255 it is above the threshold and gives black;
    // wrapped round it would be 64 and give white.
    QTest::newRow("laplacian 320, saturated") << 20 << 0;
}

void tst_IOpencvApi::sketchThreshold()
{
    QFETCH(int, step);
    QFETCH(int, result);

    cv::Mat source = uniform(3, 10);
    // colRange is a view, so this writes into the source's own columns.
    source.colRange(30, source.cols).setTo(cv::Scalar::all(10 + step));
    const cv::Mat sketch = IOpencvApi::sketchMat(source);

    QCOMPARE(sketch.type(), CV_8UC1);
    // The result is inverted, dark lines on white: an edge of 112 stays under 127 and gives 255,
    // one of 128 gives 0. Row 24 is half way down, away from the borders above and below.
    QCOMPARE(int(sketch.at<uchar>(24, 28)), result);
    QCOMPARE(int(sketch.at<uchar>(24, 10)), 255);  // flat ground is white
}

void tst_IOpencvApi::embossNeighbours_data()
{
    QTest::addColumn<int>("channels");
    QTest::newRow("grey") << 1;
    QTest::newRow("bgr") << 3;
    QTest::newRow("bgra") << 4;
}

// Each relief pixel is its lower-right neighbour minus its left neighbour plus 128, so flat ground
// is 128. One bright pixel therefore shows at two places, and the pixel's own position stays at
// 128.
void tst_IOpencvApi::embossNeighbours()
{
    QFETCH(int, channels);

    // One bright pixel at row 2, column 3 on black; the fourth channel is noise that must
    // not leak into the relief.
    cv::Mat source = cv::Mat::zeros(6, 8, CV_MAKETYPE(CV_8U, channels));
    if (channels == 4) {
        std::vector<cv::Mat> planes;
        cv::split(source, planes);
        // The colour planes are black apart from the bright pixel, so if this plane took part in
        // the grey, the relief would differ from 128 in many places.
        planes[3] = noise(6, 8, CV_8UC1, 11);
        cv::merge(planes, source);
    }
    uchar* bright = source.ptr<uchar>(2) + 3 * channels;
    // Stops at three channels so that the noise in the fourth is not overwritten.
    for (int k = 0; k < std::min(channels, 3); ++k)
        bright[k] = 200;

    const cv::Mat relief = IOpencvApi::embossMat(source);
    QCOMPARE(relief.type(), CV_8UC1);
    QCOMPARE(relief.size(), source.size());

    for (int y = 0; y < relief.rows; ++y) {
        for (int x = 0; x < relief.cols; ++x) {
            int expected = 128;
            if (y == 1 && x == 2)
                expected = 255;  // its lower-right neighbour is bright: 200 + 128, clamped
            else if (y == 2 && x == 4)
                expected = 0;    // its left neighbour is bright: -200 + 128, clamped
            QVERIFY2(int(relief.at<uchar>(y, x)) == expected,
                     qPrintable(QString("(%1, %2) is %3").arg(x).arg(y).arg(relief.at<uchar>(y, x))));
        }
    }
}

// With two columns no pixel has both a left and a right neighbour, so the relief stays at 128
// throughout, though the noise would show in anything computed.
void tst_IOpencvApi::embossNarrowPictureComputesNothing()
{
    cv::Mat source = noise(6, 2, CV_8UC3, 12);
    const cv::Mat relief = IOpencvApi::embossMat(source);
    QCOMPARE(relief.size(), source.size());
    QCOMPARE(cv::countNonZero(relief != 128), 0);
}

void tst_IOpencvApi::stillImage_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("expected");

    // These types have an effect or the plain frame of their own, so their result is the same
    // under both fallbacks.
    const struct {
        const char* name;
        int type;
        const char* result;
    } effects[] = {{"normal", ImageNormal, "frame"},      {"gray", ImageGray, "gray"},
                   {"black and white", ImageBlackWhite, "black and white"},
                   {"sharpen", ImageSharpen, "sharpen"}, {"sketch", ImageSketch, "sketch"},
                   {"emboss", ImageEmboss, "emboss"}};
    // The network camera's stills (4 channels) give no picture for a type without an effect,
    // the USB camera's (3 channels) the frame as it is; both ways are checked on both inputs.
    const struct {
        const char* name;
        IOpencvApi::StillFallback fallback;
        const char* result;
    } fallbacks[] = {{"null fallback", IOpencvApi::StillFallback::NullPicture, "null"},
                     {"frame fallback", IOpencvApi::StillFallback::PlainFrame, "frame"}};

    for (int channels : {3, 4}) {
        for (const auto& f : fallbacks) {
            for (const auto& e : effects) {
                QTest::addRow("%s, %d channels, %s", e.name, channels, f.name)
                    << channels << e.type << int(f.fallback) << QString::fromLatin1(e.result);
            }
            // Only ImageNone and the values 7 and 42, which have no effect, bring the fallback
            // into play.
            QTest::addRow("none, %d channels, %s", channels, f.name)
                << channels << int(ImageNone) << int(f.fallback) << QString::fromLatin1(f.result);
            QTest::addRow("unknown 7, %d channels, %s", channels, f.name)
                << channels << 7 << int(f.fallback) << QString::fromLatin1(f.result);
            QTest::addRow("unknown 42, %d channels, %s", channels, f.name)
                << channels << 42 << int(f.fallback) << QString::fromLatin1(f.result);
        }
    }
}

// Each type gives its own effect's picture (which differs from every other on the noise),
// leaves the frame as it was and owns its pixels.
void tst_IOpencvApi::stillImage()
{
    QFETCH(int, channels);
    QFETCH(int, type);
    QFETCH(int, fallback);
    QFETCH(QString, expected);

    cv::Mat frame = noise(12, 16, CV_MAKETYPE(CV_8U, channels), 21);
    const cv::Mat original = frame.clone();

    QMap<QString, QImage> results;
    // Builds the reference pictures from the effects themselves. Each effect takes its matrix by
    // non-const reference, so it gets a fresh clone and cannot alter the input of the next one.
    auto add = [&results, &original](const char* name, cv::Mat (*effect)(cv::Mat&)) {
        cv::Mat source = original.clone();
        cv::Mat result = effect ? effect(source) : source;
        results.insert(QString::fromLatin1(name), IOpencvApi::cvMat2Image(result));
    };
    add("frame", nullptr);
    add("gray", &IOpencvApi::grayMat);
    add("black and white", &IOpencvApi::blackWhiteMat);
    add("sharpen", &IOpencvApi::sharpenMat);
    add("sketch", &IOpencvApi::sketchMat);
    add("emboss", &IOpencvApi::embossMat);
    results.insert(QStringLiteral("null"), QImage());
    // value() returns a null picture for a key that is not there, so a misspelt name in the data
    // would pass as an expected null still without this check.
    QVERIFY(results.contains(expected));
    QCOMPARE(results.value(QStringLiteral("frame")).format(),
             channels == 4 ? QImage::Format_RGB32 : QImage::Format_RGB888);

    const QImage still = IOpencvApi::stillImage(frame, ImageType(type), IOpencvApi::StillFallback(fallback));
    QCOMPARE(still, results.value(expected));
    // If two effects gave the same picture, a still made with the wrong one would pass, so the
    // still must also differ from the other references.
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        if (it.key() != expected)
            QVERIFY2(still != it.value(), qPrintable("the still equals the " + it.key() + " picture too"));
    }
    QCOMPARE(cv::norm(frame, original, cv::NORM_INF), 0.0);

    // Overwriting comes before releasing because released memory may keep its old contents for a
    // while and hide a still that only points into the frame.
    frame.setTo(cv::Scalar::all(0));
    frame.release();
    QCOMPARE(still, results.value(expected));
}

void tst_IOpencvApi::stillOfEmptyFrameIsNull()
{
    // The empty frame wins over both type and fallback: even PlainFrame has no frame to give.
    for (auto fallback : {IOpencvApi::StillFallback::NullPicture, IOpencvApi::StillFallback::PlainFrame}) {
        for (int type : {int(ImageNone), int(ImageNormal), int(ImageGray), int(ImageEmboss), 7}) {
            cv::Mat empty;
            QVERIFY(IOpencvApi::stillImage(empty, ImageType(type), fallback).isNull());
        }
    }
}

void tst_IOpencvApi::stillsIntoKeptBuffers_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("type");
    const struct {
        const char* name;
        int type;
    } types[] = {{"normal", ImageNormal},     {"gray", ImageGray},     {"black and white", ImageBlackWhite},
                 {"sharpen", ImageSharpen},   {"sketch", ImageSketch}, {"emboss", ImageEmboss},
                 {"none: the frame", ImageNone}};
    for (int channels : {3, 4}) {
        for (const auto& t : types)
            QTest::addRow("%s, %d channels", t.name, channels) << channels << t.type;
    }
}

// Stills written into kept buffers are the pictures made afresh, also after a change of size
// (rows padded: 13 pixels wide); a still let go of is filled again for the next one, and a still
// still held never is: its pixels stay as they were, whatever stills follow.
void tst_IOpencvApi::stillsIntoKeptBuffers()
{
    QFETCH(int, channels);
    QFETCH(int, type);
    const auto fallback = IOpencvApi::StillFallback::PlainFrame;
    const int matType = CV_MAKETYPE(CV_8U, channels);
    cv::Mat (*effect)(cv::Mat&) = nullptr;
    switch (type) {
    case ImageGray:
        effect = &IOpencvApi::grayMat;
        break;
    case ImageBlackWhite:
        effect = &IOpencvApi::blackWhiteMat;
        break;
    case ImageSharpen:
        effect = &IOpencvApi::sharpenMat;
        break;
    case ImageSketch:
        effect = &IOpencvApi::sketchMat;
        break;
    case ImageEmboss:
        effect = &IOpencvApi::embossMat;
        break;
    default:
        break;
    }
    // One set of buffers serves all the stills below; reuse can only show across calls that share
    // it.
    StillBuffers buffers;
    // The still into the kept buffers, and the effect's matrix made afresh as a picture.
    QImage fresh;
    // Each call also replaces fresh, so a still has to be compared with it before the next call.
    // The reference is made from a clone, which leaves the frame untouched for the still.
    const auto still = [&](cv::Mat frame) {
        cv::Mat source = frame.clone();
        cv::Mat result = effect ? effect(source) : source;
        fresh = IOpencvApi::cvMat2Image(result);
        return IOpencvApi::stillImage(frame, ImageType(type), fallback, buffers);
    };

    const QImage held = still(noise(11, 13, matType, 1));
    QCOMPARE(held, fresh);
    // A deep copy is needed here: a plain QImage copy would share held's buffer and change along
    // with it, so the comparison at the end would prove nothing.
    const QImage heldPixels = held.copy();
    QImage dropped = still(noise(11, 13, matType, 2));
    QCOMPARE(dropped, fresh);
    // The upper half of the key identifies the image data; the lower half can change when the same
    // data is written to, so it is shifted out.
    const qint64 droppedData = dropped.cacheKey() >> 32;  // the picture's buffer
    // Lets go of the last reference to this picture, which makes its buffer free to be filled
    // again.
    dropped = QImage();
    const QImage next = still(noise(11, 13, matType, 3));
    QCOMPARE(next, fresh);
    // The same buffer came back: held still had its own, so the dropped one was the one to reuse.
    QCOMPARE(next.cacheKey() >> 32, droppedData);
    // A size change while both are held, then back.
    const QImage larger = still(noise(20, 31, matType, 4));
    QCOMPARE(larger, fresh);
    QCOMPARE(larger.size(), QSize(31, 20));
    const QImage again = still(noise(11, 13, matType, 5));
    QCOMPARE(again, fresh);

    QCOMPARE(held, heldPixels);
    // Equal pixels alone could be luck, so the buffers are compared too: neither later still of
    // the same size may sit in the one that held uses.
    QVERIFY(held.cacheKey() >> 32 != next.cacheKey() >> 32);
    QVERIFY(held.cacheKey() >> 32 != again.cacheKey() >> 32);
}

void tst_IOpencvApi::outlineOfPage_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("tilt");   // of the page's long side, degrees, clockwise on screen
    // In these rows the angle is 90 - tilt for a tilt of 0 or more and -tilt below 0: 75 gives 15
    // and -60 gives 60. An upright page thus has 90, not 0.
    QTest::addColumn<double>("angle");  // expected outline angle

    for (int channels : {3, 4}) {
        QTest::addRow("%d channels, upright", channels) << channels << 0.0 << 90.0;
        QTest::addRow("%d channels, 20 clockwise", channels) << channels << 20.0 << 70.0;
        QTest::addRow("%d channels, 20 anticlockwise", channels) << channels << -20.0 << 20.0;
        QTest::addRow("%d channels, 60 anticlockwise", channels) << channels << -60.0 << 60.0;
    }
    QTest::newRow("3 channels, 75 clockwise") << 3 << 75.0 << 15.0;
}

void tst_IOpencvApi::outlineOfPage()
{
    QFETCH(int, channels);
    QFETCH(double, tilt);
    QFETCH(double, angle);

    // A light page on a dark desk.
    const cv::RotatedRect page(cv::Point2f(320, 240), cv::Size2f(300, 200), float(tilt));
    cv::Point2f pagePoints[4];
    page.points(pagePoints);
    std::vector<cv::Point> polygon;
    // The polygon takes whole pixels, so the drawn corners can be up to half a pixel off the exact
    // ones on each axis; the tolerances below have room for that.
    for (const auto& p : pagePoints)
        polygon.emplace_back(cvRound(p.x), cvRound(p.y));
    // The fourth value is 0 here and in the page's colour, so the 255 checked at the corners can
    // only come from the drawn box.
    cv::Mat frame(480, 640, CV_MAKETYPE(CV_8U, channels), cv::Scalar(40, 35, 30, 0));
    cv::fillConvexPoly(frame, polygon, cv::Scalar(225, 230, 235, 0));

    const DocumentOutline outline = IOpencvApi::findDocumentOutline(frame);

    // Checked before the corners are used, since outlineArea reads indices 0 to 3.
    QCOMPARE(outline.corners.size(), 4);
    QVERIFY2(std::abs(outline.angle - angle) < 1.5, qPrintable(QString::number(outline.angle)));

    // Corners as a set, each within a few pixels of a page corner.
    for (const auto& p : pagePoints) {
        // Which page corner comes first depends on the tilt, so each is looked for among all four;
        // the order is checked by area below.
        bool near = false;
        for (const QPointF& c : outline.corners)
            near = near || QLineF(c, QPointF(p.x, p.y)).length() < 4.0;
        QVERIFY2(near, qPrintable(QString("no corner near (%1, %2)").arg(p.x).arg(p.y)));
    }
    // Joined in the order 0, 1, 3, 2 they walk round the page (a crossed order has no area).
    QVERIFY(std::abs(outlineArea(outline.corners) - 300.0 * 200.0) < 0.05 * 300 * 200);

    // The box is drawn in red into the frame, opaque on 4-channel frames.
    for (const QPointF& c : outline.corners) {
        // A corner may be on the frame's far edge, one past the last pixel, or outside it, so it
        // is brought back to a pixel that exists before reading.
        const int x = std::clamp(qRound(c.x()), 0, frame.cols - 1);
        const int y = std::clamp(qRound(c.y()), 0, frame.rows - 1);
        const uchar* px = frame.ptr<uchar>(y) + x * channels;
        QCOMPARE(int(px[0]), 0);
        QCOMPARE(int(px[1]), 0);
        QCOMPARE(int(px[2]), 255);
        if (channels == 4)
            QCOMPARE(int(px[3]), 255);
    }
}

void tst_IOpencvApi::uniformFrameHasWholeFrameOutline_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("value");
    QTest::newRow("black") << 3 << 0;
    QTest::newRow("grey") << 3 << 128;
    QTest::newRow("white, 4 channels") << 4 << 255;
}

void tst_IOpencvApi::uniformFrameHasWholeFrameOutline()
{
    QFETCH(int, channels);
    QFETCH(int, value);

    cv::Mat frame = uniform(channels, uchar(value));
    const cv::Mat before = frame.clone();
    const DocumentOutline outline = IOpencvApi::findDocumentOutline(frame);

    // With nothing to find, the angle is 0 and the corners span the frame, 64 and 48 being its
    // size rather than its last pixel. They come row by row: top left, top right, bottom left,
    // bottom right.
    QCOMPARE(outline.angle, 0.0);
    const QVector<QPointF> whole{QPointF(0, 0), QPointF(64, 0), QPointF(0, 48), QPointF(64, 48)};
    QCOMPARE(outline.corners, whole);
    // No box is drawn in this case, unlike when a page is found.
    QCOMPARE(cv::norm(frame, before, cv::NORM_INF), 0.0);
}

void tst_IOpencvApi::rotateMatQuarterTurns_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QPoint>("marker");  // where the top-left pixel of a 4 x 3 matrix goes
    QTest::addColumn<QSize>("size");

    // The turn is clockwise: the top-left pixel goes to the top right of the 3 x 4 result at 90
    // degrees and to the bottom left at 270.
    QTest::newRow("90") << 90 << QPoint(2, 0) << QSize(3, 4);
    QTest::newRow("180") << 180 << QPoint(3, 2) << QSize(4, 3);
    QTest::newRow("270") << 270 << QPoint(0, 3) << QSize(3, 4);
    QTest::newRow("45: unchanged") << 45 << QPoint(0, 0) << QSize(4, 3);
}

void tst_IOpencvApi::rotateMatQuarterTurns()
{
    QFETCH(int, degrees);
    QFETCH(QPoint, marker);
    QFETCH(QSize, size);

    cv::Mat source = cv::Mat::zeros(3, 4, CV_8UC1);
    source.at<uchar>(0, 0) = 9;
    const cv::Mat turned = IOpencvApi::rotateMat(source, degrees);
    QCOMPARE(QSize(turned.cols, turned.rows), size);
    QCOMPARE(int(turned.at<uchar>(marker.y(), marker.x())), 9);
    // A quarter turn leaves the source matrix empty, so a caller must go on with the returned one;
    // at 45 degrees the source keeps its pixels.
    QCOMPARE(source.empty(), degrees % 90 == 0);
}

void tst_IOpencvApi::yuvConversions()
{
    // One colour throughout, so halving the chroma resolution loses nothing and only rounding is
    // left, which the limit of 3 allows for.
    cv::Mat bgr(8, 16, CV_8UC3, cv::Scalar(40, 120, 200));
    cv::Mat i420, yv12;
    cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
    cv::cvtColor(bgr, yv12, cv::COLOR_BGR2YUV_YV12);

    const uchar* y = i420.data;
    // For 16 x 8 the Y plane has 128 bytes and each chroma plane 8 x 4 = 32, so U starts at 128
    // and V at 160. YV12 stores the same planes with V before U.
    const cv::Mat fromI420 = IOpencvApi::i420ToMat(y, y + 128, y + 128 + 32, 16, 8);
    QCOMPARE(fromI420.type(), CV_8UC3);
    QVERIFY(cv::norm(fromI420, bgr, cv::NORM_INF) <= 3);

    // yv12ToMat writes into memory the caller provides, here 16 * 8 * 3 = 384 bytes. It starts as
    // zeros, so the colour found afterwards must come from the call.
    cv::Mat out(8, 16, CV_8UC3, cv::Scalar::all(0));
    QVERIFY(IOpencvApi::yv12ToMat(yv12.data, out.data, 16, 8));
    QVERIFY(cv::norm(out, bgr, cv::NORM_INF) <= 3);
    // A width of 0 and a null source are both refused by returning false.
    QVERIFY(!IOpencvApi::yv12ToMat(yv12.data, out.data, 0, 8));
    QVERIFY(!IOpencvApi::yv12ToMat(nullptr, out.data, 16, 8));
}

// QImage needs no GUI application, so the tests also run without a display.
QTEST_GUILESS_MAIN(tst_IOpencvApi)
#include "tst_iopencvapi.moc"
