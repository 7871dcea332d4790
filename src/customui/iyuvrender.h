#ifndef IYUVRENDER_H
#define IYUVRENDER_H

// OpenGL widget that draws planar YUV 4:2:0 frames.

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <vector>

class QOpenGLShaderProgram;
class QOpenGLTexture;

// Not used by the program; a view of the raw-frame pipeline. Tested by tst_framerenderers, tst_iffmpegcamera.
// Draws planar YUV 4:2:0 frames (three planes, chroma (width + 1) / 2 x (height + 1) / 2)
// through a shader on a quad that fills the widget. setYuvFrame copies the planes, so the
// caller may reuse its buffers at once; nothing is drawn unless rendering is started.
// GUI thread only, like any widget.
class IYuvRender : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit IYuvRender(QWidget* parent = nullptr);
    ~IYuvRender() override;

    void setYuvFrame(uchar* y, uchar* u, uchar* v, int width, int height);
    void startRender();
    void stopRender();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void upload(QOpenGLTexture* texture, int unit, const uchar* data, int width, int height);

    QOpenGLShaderProgram* m_program = nullptr; // child of the widget
    QOpenGLBuffer m_vbo;
    GLint m_textureUniformY = -1;
    GLint m_textureUniformU = -1;
    GLint m_textureUniformV = -1;
    QOpenGLTexture* m_textureY = nullptr;
    QOpenGLTexture* m_textureU = nullptr;
    QOpenGLTexture* m_textureV = nullptr;
    GLuint m_idY = 0;
    GLuint m_idU = 0;
    GLuint m_idV = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<uchar> m_planes; // the frame's own copy: Y, then U, then V
    uchar* m_pY = nullptr;
    uchar* m_pU = nullptr;
    uchar* m_pV = nullptr;
    bool m_drawing = false;
};

#endif // IYUVRENDER_H
