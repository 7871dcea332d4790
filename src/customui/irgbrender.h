#ifndef IRGBRENDER_H
#define IRGBRENDER_H

// OpenGL widget that draws packed 24-bit RGB frames.

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include <vector>

// Not used by the program; a view of the raw-frame pipeline. Exercised by tst_framerenderers.
// Draws packed RGB frames (3 bytes per pixel, rows of 3 x width bytes) as one texture on a
// quad that fills the widget. setRgbFrame copies the frame, so the caller may reuse its
// buffer at once. GUI thread only, like any widget.
class IRgbRender : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit IRgbRender(QWidget* parent = nullptr);
    ~IRgbRender() override;

    void setRgbFrame(uchar* data, int width, int height);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    QOpenGLShaderProgram m_program;
    GLint m_textureUniform = -1;
    GLuint m_idTexture = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<uchar> m_frame; // the frame's own copy
    uchar* m_pData = nullptr;
};

#endif // IRGBRENDER_H
