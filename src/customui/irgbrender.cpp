// The packed RGB frame renderer: one texture drawn by a pass-through shader.

#include "customui/irgbrender.h"

#include <QDebug>
#include <QSurfaceFormat>

namespace {

// Draws a packed RGB frame as one texture over the whole widget. setRgbFrame copies the pixels and
// schedules a paint without touching GL; paintGL uploads the copy and draws it. initializeGL
// prepares the program and the texture before the first paint, and the attribute numbers fixed
// there are the ones paintGL uses to feed the vertices.
const GLfloat kPositions[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
// Paired by index with the positions: the bottom corners get 1 and the top corners 0 vertically,
// so the first row of the frame appears at the top.
const GLfloat kTextureCoordinates[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};

const char kVertexShader[] =
    "attribute vec4 vertexPosition;            attribute vec2 textureCoordinate;    varying vec2 texture_Out;    void main(void)    {        gl_Position = vertexPosition;        texture_Out = textureCoordinate;    }";

const char kFragmentShader[] =
    "varying vec2 texture_Out;            uniform sampler2D tex;    void main(void)    {        gl_FragColor = texture2D(tex, texture_Out);     }";

constexpr int kVertexPosition = 0;
constexpr int kTextureCoordinate = 1;

const char* truth(bool value)
{
    return value ? "true" : "false";
}

} // namespace

IRgbRender::IRgbRender(QWidget* parent)
    : QOpenGLWidget(parent)
{
    QSurfaceFormat surface = format();
    surface.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(surface);
}

IRgbRender::~IRgbRender()
{
    // The texture can be deleted only with its context current; its id is still 0 if initializeGL
    // never ran.
    makeCurrent();
    if (m_idTexture)
        glDeleteTextures(1, &m_idTexture);
    m_program.removeAllShaders();
    doneCurrent();
}

void IRgbRender::setRgbFrame(uchar* data, int width, int height)
{
    if (!data || width <= 0 || height <= 0)
        return;
    // The buffer must hold width * height * 3 bytes, 45 for 5 x 3; its length is not checked. The
    // copy may move the storage, so m_pData is taken again afterwards.
    m_frame.assign(data, data + size_t(width) * size_t(height) * 3);
    m_pData = m_frame.data();
    m_width = width;
    m_height = height;
    update();
}

void IRgbRender::initializeGL()
{
    initializeOpenGLFunctions();
    // The calls inside these log statements do the real work: removing a line removes its compile,
    // link or bind step.
    qDebug() << truth(m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader));
    qDebug() << truth(m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader));
    // A location bound by name takes effect at the next link, so both must be set before it.
    m_program.bindAttributeLocation("vertexPosition", kVertexPosition);
    m_program.bindAttributeLocation("textureCoordinate", kTextureCoordinate);
    qDebug() << "m_program.link() = " << truth(m_program.link());
    qDebug() << "m_program.bind() = " << truth(m_program.bind());

    glVertexAttribPointer(kVertexPosition, 2, GL_FLOAT, GL_FALSE, 0, kPositions);
    glEnableVertexAttribArray(kVertexPosition);
    glVertexAttribPointer(kTextureCoordinate, 2, GL_FLOAT, GL_FALSE, 0, kTextureCoordinates);
    glEnableVertexAttribArray(kTextureCoordinate);
    // Uniform locations are known only after linking.
    m_textureUniform = m_program.uniformLocation("tex");

    glGenTextures(1, &m_idTexture);
    glBindTexture(GL_TEXTURE_2D, m_idTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter needs mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void IRgbRender::paintGL()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Until a frame has been accepted the widget shows the black just cleared.
    if (!m_pData)
        return;
    m_program.bind();
    // Client-memory arrays: no vertex buffer may be bound while they are read.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With no buffer bound, the last argument is a memory address read at the draw call; the
    // constant arrays outlive it.
    glVertexAttribPointer(kVertexPosition, 2, GL_FLOAT, GL_FALSE, 0, kPositions);
    glEnableVertexAttribArray(kVertexPosition);
    glVertexAttribPointer(kTextureCoordinate, 2, GL_FLOAT, GL_FALSE, 0, kTextureCoordinates);
    glEnableVertexAttribArray(kTextureCoordinate);
    // RGB rows are 3 x width bytes: tightly packed, not padded to 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_idTexture);
    // Specifying the whole texture for each paint lets the frame size change.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, m_width, m_height, 0, GL_RGB, GL_UNSIGNED_BYTE, m_pData);
    glUniform1i(m_textureUniform, 0);
    // The strip forms two triangles, from vertices 0, 1, 2 and 1, 2, 3, which together cover the
    // widget.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
