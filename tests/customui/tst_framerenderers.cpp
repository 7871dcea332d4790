// The OpenGL frame renderers drawn by real GL and read back: colours of YUV, NV12 and RGB
// frames at even and odd widths, the YUV renderer's start and stop, NV12 as one buffer and as
// two planes, and frames whose buffers the caller frees at once.

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

#include "../common/gldriverkept.h"
#include "customui/inv12render.h"
#include "customui/irgbrender.h"
#include "customui/iyuvrender.h"

namespace {

// One pixel as raw bytes, 0 to 255; for u and v a value near 127.5 means no colour, as the
// conversion below takes 0.5 off them.
struct Yuv
{
    int y, u, v;
};

// Colours the shaders make of the values (the NV12 shader takes 0.0625 off the luma).
QColor shaderColour(const Yuv& c, double lumaOffset)
{
    // Worked for kLeft with no offset: luma 180, U -67.5 and V +72.5 in byte units give red 262.6,
    // green 164.5 and blue 42.8, so the colour is (255, 165, 43). With the NV12 offset each
    // channel drops by about 16 before the clamp, which gives (247, 149, 27).
    const double Y = c.y / 255.0 - lumaOffset;
    const double U = c.u / 255.0 - 0.5;
    const double V = c.v / 255.0 - 0.5;
    // The clamp matters: the red of kLeft comes out above 255, and QColor takes no channel outside
    // 0 to 255.
    auto level = [](double x) { return qBound(0, qRound(x * 255), 255); };
    return QColor(level(Y + 1.13983 * V), level(Y - 0.39465 * U - 0.58060 * V), level(Y + 2.03211 * U));
}

// Compares channel by channel. The small default absorbs rounding in the GL pipeline; the tests
// that want a colour to be absent pass 20, so that a near miss still counts as that colour.
bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

const Yuv kLeft{180, 60, 200};
const Yuv kRight{80, 190, 90};

// A planar YUV 4:2:0 frame: the left half one colour, the right half another.
struct YuvFrame
{
    // Chroma has half the luma size, rounded up, so an odd last column or row still has a sample:
    // 321 x 241 gives 161 x 121. The seam falls at luma column 160 and chroma column 80, which is
    // the same place, so no pixel mixes the luma of one half with the chroma of the other.
    YuvFrame(int w, int h, const Yuv& left, const Yuv& right)
        : width(w), height(h), cw((w + 1) / 2), ch((h + 1) / 2)
    {
        y.resize(size_t(w * h));
        u.resize(size_t(cw * ch));
        v.resize(size_t(cw * ch));
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                y[size_t(row * w + x)] = uchar(x < w / 2 ? left.y : right.y);
        for (int row = 0; row < ch; ++row) {
            for (int x = 0; x < cw; ++x) {
                u[size_t(row * cw + x)] = uchar(x < cw / 2 ? left.u : right.u);
                v[size_t(row * cw + x)] = uchar(x < cw / 2 ? left.v : right.v);
            }
        }
    }
    // The same picture as NV12 in one buffer.
    std::vector<uchar> nv12() const
    {
        // The luma plane comes first without row padding, then one U, V pair for each chroma
        // sample. At 321 x 241 that is 77361 + 2 * 19481 = 116323 bytes.
        std::vector<uchar> out(y);
        for (int i = 0; i < cw * ch; ++i) {
            out.push_back(u[size_t(i)]);
            out.push_back(v[size_t(i)]);
        }
        return out;
    }
    int width, height, cw, ch;
    std::vector<uchar> y, u, v;
};

// The four points, a quarter in from each side near the top and the bottom, and the colour
// each should show.
QString checkHalves(const QImage& image, const QColor& left, const QColor& right)
{
    if (image.isNull())
        return QStringLiteral("no picture");
    const int w = image.width(), h = image.height();
    // At 321 x 241 the columns are 80 and 240, well clear of the seam, and the rows 3 and 237.
    // Both rows are needed: a row length misread by one pixel hardly moves row 3 but shifts row
    // 237 by 237 columns, across the seam. The first two points belong to the left half, which the
    // loop relies on.
    const QList<QPoint> points{{w / 4, 3}, {w / 4, h - 4}, {3 * w / 4, 3}, {3 * w / 4, h - 4}};
    for (int i = 0; i < points.size(); ++i) {
        const QColor want = i < 2 ? left : right;
        const QColor got = image.pixelColor(points[i]);
        if (!near(got, want))
            return QString("at %1,%2: %3, expected %4").arg(points[i].x()).arg(points[i].y()).arg(got.name(), want.name());
    }
    // An empty string means that all four points matched; callers test for it and otherwise print
    // the text.
    return QString();
}

template <typename Widget>
bool showAt(Widget& widget, int width, int height)
{
    // The callers pass the frame's own size, so picture and widget match in pixels. Waiting for
    // the exposure gives the GL widget its context before a test grabs from it; false means the
    // window did not appear in time.
    widget.resize(width, height);
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

void saveShot(const QImage& image, const QString& name)
{
    // Pictures are written only when the variable names a folder, and a failed save does not fail
    // the test.
    const QString shots = qEnvironmentVariable("LUMADESK_SHOT_DIR");
    if (!shots.isEmpty())
        image.save(QDir(shots).filePath(name));
}

} // namespace

// Each test function builds its own renderer, so no frame or started state passes from one row to
// the next.
class TestFrameRenderers : public QObject
{
    Q_OBJECT
private slots:
    void yuvDrawsBothHalves_data();
    void yuvDrawsBothHalves();
    void yuvDrawsOnlyWhileStarted();
    void nv12BufferAndPlanesDrawTheSame_data();
    void nv12BufferAndPlanesDrawTheSame();
    void rgbDrawsBothHalves_data();
    void rgbDrawsBothHalves();
    void callerFreesItsBuffer_data();
    void callerFreesItsBuffer();
};

void TestFrameRenderers::yuvDrawsBothHalves_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("320x240") << 320 << 240;
    // The odd size makes the chroma planes round up, and its rows of 321, 161 or 963 bytes are not
    // multiples of four, the row alignment OpenGL assumes for uploads unless told otherwise.
    QTest::newRow("321x241") << 321 << 241;
}

void TestFrameRenderers::yuvDrawsBothHalves()
{
    QFETCH(int, width);
    QFETCH(int, height);
    IYuvRender render;
    QVERIFY(showAt(render, width, height));
    // Without this call the frames set below would not be drawn, as yuvDrawsOnlyWhileStarted
    // checks.
    render.startRender();

    // A first frame of one colour, then the two halves: each new frame replaces the last.
    YuvFrame solid(width, height, kRight, kRight);
    render.setYuvFrame(solid.y.data(), solid.u.data(), solid.v.data(), width, height);
    QImage image = render.grabFramebuffer();
    QVERIFY2(checkHalves(image, shaderColour(kRight, 0), shaderColour(kRight, 0)).isEmpty(),
             qPrintable(checkHalves(image, shaderColour(kRight, 0), shaderColour(kRight, 0))));

    YuvFrame frame(width, height, kLeft, kRight);
    render.setYuvFrame(frame.y.data(), frame.u.data(), frame.v.data(), width, height);
    image = render.grabFramebuffer();
    const QString fault = checkHalves(image, shaderColour(kLeft, 0), shaderColour(kRight, 0));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    saveShot(image, QString("yuv_render_%1.png").arg(width));
}

void TestFrameRenderers::yuvDrawsOnlyWhileStarted()
{
    IYuvRender render;
    QVERIFY(showAt(render, 320, 240));
    YuvFrame first(320, 240, kLeft, kLeft);
    // The frame is set before the start on purpose: nothing of it may show yet, but it must not be
    // lost either.
    render.setYuvFrame(first.y.data(), first.u.data(), first.v.data(), 320, 240);
    const QColor firstColour = shaderColour(kLeft, 0);
    QImage image = render.grabFramebuffer();
    QVERIFY(!near(image.pixelColor(160, 120), firstColour, 20));

    render.startRender();
    // No new frame is set here, so the colour expected next can come only from the frame given
    // before the start.
    render.update();
    image = render.grabFramebuffer();
    QVERIFY(near(image.pixelColor(160, 120), firstColour));

    render.stopRender();
    YuvFrame second(320, 240, kRight, kRight);
    render.setYuvFrame(second.y.data(), second.u.data(), second.v.data(), 320, 240);
    image = render.grabFramebuffer();
    // Only the second colour is ruled out; whether the stopped renderer shows the first frame or a
    // blank is left open.
    QVERIFY(!near(image.pixelColor(160, 120), shaderColour(kRight, 0), 20));
}

void TestFrameRenderers::nv12BufferAndPlanesDrawTheSame_data()
{
    yuvDrawsBothHalves_data();
}

void TestFrameRenderers::nv12BufferAndPlanesDrawTheSame()
{
    QFETCH(int, width);
    QFETCH(int, height);
    INv12Render render;
    QVERIFY(showAt(render, width, height));
    // No frame yet: nothing but black.
    QImage empty = render.grabFramebuffer();
    QCOMPARE(empty.pixelColor(width / 2, height / 2), QColor(Qt::black));

    const YuvFrame frame(width, height, kLeft, kRight);
    std::vector<uchar> buffer = frame.nv12();
    render.setNv12Frame(buffer.data(), width, height);
    const QImage one = render.grabFramebuffer();
    const QString fault = checkHalves(one, shaderColour(kLeft, 0.0625), shaderColour(kRight, 0.0625));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // The same bytes cut where the luma ends, at width * height, so that both setters get
    // identical input.
    std::vector<uchar> y(buffer.begin(), buffer.begin() + width * height);
    std::vector<uchar> uv(buffer.begin() + width * height, buffer.end());
    render.setNv12Planes(y.data(), uv.data(), width, height);
    const QImage two = render.grabFramebuffer();
    // Exact equality, with no tolerance: the two ways of passing a frame must agree in every
    // pixel.
    QCOMPARE(two, one);
    saveShot(one, QString("nv12_render_%1.png").arg(width));
}

void TestFrameRenderers::rgbDrawsBothHalves_data()
{
    yuvDrawsBothHalves_data();
}

void TestFrameRenderers::rgbDrawsBothHalves()
{
    QFETCH(int, width);
    QFETCH(int, height);
    IRgbRender render;
    QVERIFY(showAt(render, width, height));
    // RGB needs no conversion, so the input colours are also the expected ones.
    const QColor left(200, 40, 60), right(30, 90, 220);
    std::vector<uchar> pixels;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const QColor& c = x < width / 2 ? left : right;
            pixels.push_back(uchar(c.red()));
            pixels.push_back(uchar(c.green()));
            pixels.push_back(uchar(c.blue()));
        }
    }
    render.setRgbFrame(pixels.data(), width, height);
    const QImage image = render.grabFramebuffer();
    const QString fault = checkHalves(image, left, right);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    saveShot(image, QString("rgb_render_%1.png").arg(width));
}

void TestFrameRenderers::callerFreesItsBuffer_data()
{
    QTest::addColumn<QString>("renderer");
    // The strings choose the branch in the test; both NV12 rows share one branch through their
    // common prefix.
    QTest::newRow("YUV") << "yuv";
    QTest::newRow("NV12 buffer") << "nv12";
    QTest::newRow("NV12 planes") << "nv12 planes";
    QTest::newRow("RGB") << "rgb";
}

void TestFrameRenderers::callerFreesItsBuffer()
{
    QFETCH(QString, renderer);
    const int w = 321, h = 241;
    const YuvFrame frame(w, h, kLeft, kLeft);
    const std::vector<uchar> nv12 = frame.nv12();
    // The caller owns the copy, made with new[]; overwriteAndFree is its counterpart and uses
    // delete[].
    auto heapCopy = [](const uchar* data, size_t size) {
        auto* copy = new uchar[size];
        std::memcpy(copy, data, size);
        return copy;
    };
    // The producer's buffer, freed right after the setter and its memory written over.
    auto overwriteAndFree = [](uchar* data, size_t size) {
        // Freed memory often keeps its bytes for a while, so a renderer that kept only the pointer
        // might still draw the right picture. Overwriting first makes that show as a wrong colour.
        std::memset(data, 0x11, size);
        delete[] data;
    };

    std::unique_ptr<QOpenGLWidget> widget;
    QColor expected;
    if (renderer == "yuv") {
        auto* r = new IYuvRender;
        // Ownership is handed over before the first QVERIFY, which returns from the function on
        // failure and would otherwise leak the widget.
        widget.reset(r);
        QVERIFY(showAt(*r, w, h));
        r->startRender();
        const size_t cs = frame.u.size();
        uchar* y = heapCopy(frame.y.data(), frame.y.size());
        uchar* u = heapCopy(frame.u.data(), cs);
        uchar* v = heapCopy(frame.v.data(), cs);
        r->setYuvFrame(y, u, v, w, h);
        // The planes go before anything is grabbed, so the renderer must have taken its own copy
        // by the time the setter returns.
        overwriteAndFree(y, frame.y.size());
        overwriteAndFree(u, cs);
        overwriteAndFree(v, cs);
        expected = shaderColour(kLeft, 0);
    } else if (renderer.startsWith("nv12")) {
        auto* r = new INv12Render;
        widget.reset(r);
        QVERIFY(showAt(*r, w, h));
        if (renderer == "nv12") {
            uchar* data = heapCopy(nv12.data(), nv12.size());
            r->setNv12Frame(data, w, h);
            overwriteAndFree(data, nv12.size());
        } else {
            const size_t luma = size_t(w * h);
            uchar* y = heapCopy(nv12.data(), luma);
            uchar* uv = heapCopy(nv12.data() + luma, nv12.size() - luma);
            r->setNv12Planes(y, uv, w, h);
            overwriteAndFree(y, luma);
            overwriteAndFree(uv, nv12.size() - luma);
        }
        expected = shaderColour(kLeft, 0.0625);
    } else {
        auto* r = new IRgbRender;
        widget.reset(r);
        QVERIFY(showAt(*r, w, h));
        expected = QColor(10, 150, 250);
        std::vector<uchar> pixels;
        for (int i = 0; i < w * h; ++i)
            pixels.insert(pixels.end(), {uchar(expected.red()), uchar(expected.green()), uchar(expected.blue())});
        uchar* data = heapCopy(pixels.data(), pixels.size());
        r->setRgbFrame(data, w, h);
        overwriteAndFree(data, pixels.size());
    }
    // The grab draws and reads back through the common base class, and it comes after every buffer
    // has been freed.
    const QImage image = widget->grabFramebuffer();
    const QString fault = checkHalves(image, expected, expected);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestFrameRenderers)
#include "tst_framerenderers.moc"
