#ifndef INV12RENDER_H
#define INV12RENDER_H

// OpenGL widget that draws NV12 frames.

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include <vector>

// Not used by the program; a view of the raw-frame pipeline. Exercised by tst_framerenderers.
// Draws NV12 frames (a luma plane and an interleaved chroma plane of (width + 1) / 2 pairs
// by (height + 1) / 2 rows) through a shader on a quad that fills the widget, given as one
// buffer (setNv12Frame) or as two planes (setNv12Planes). The setters copy the frame, so the
// caller may reuse its buffers at once. Needs a compatibility-profile context (it draws
// GL_QUADS), which the widget asks for. GUI thread only, like any widget.
class INv12Render : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit INv12Render(QWidget* parent = nullptr);
    ~INv12Render() override;

    void setNv12Frame(uchar* data, int width, int height);
    void setNv12Planes(uchar* y, uchar* uv, int width, int height);

    void renderNv12(uchar* data, int width, int height);
    void renderNv12Planes(uchar* y, uchar* uv, int width, int height);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    static size_t lumaSize(int width, int height);
    static size_t chromaSize(int width, int height);

    QOpenGLShaderProgram m_program;
    QOpenGLBuffer m_vbo;
    GLuint m_idY = 0;
    GLuint m_idUV = 0;
    std::vector<uchar> m_frame; // the frame's own copy: luma rows, then chroma rows
    uchar* m_pBuffer = nullptr;
    uchar* m_pY = nullptr;
    uchar* m_pUV = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_mode = 0; // 0 nothing to draw, 1 one buffer, 2 two planes
};

#endif // INV12RENDER_H
