// The planar YUV 4:2:0 frame renderer: textures per plane, converted to colour in a shader.

#include "customui/iyuvrender.h"

#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QSurfaceFormat>

#include <cstring>

namespace {

// Draws the latest YUV frame as a textured quad and leaves the colour conversion to the fragment
// shader. setYuvFrame copies the planes into one buffer and schedules a repaint; paintGL then
// uploads each plane to its own one-channel texture and draws. initializeGL creates the program,
// the vertex buffer and the textures that paintGL relies on, and Qt calls it before the first
// paint. m_drawing gates the painting, not the storing: a frame set while rendering is stopped is
// kept for a later paint.
const GLfloat kVertices[] = {
    -1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f, // positions
    0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f,     // texture coordinates
};

const char kVertexShader[] =
    "attribute vec4 vertexIn;             attribute vec2 textureIn;     varying vec2 textureOut;      void main(void)               {                                 gl_Position = vertexIn;         textureOut = textureIn;     }";

// GLSL fills a matrix column by column, so this reads R = Y + 1.13983 V, G = Y - 0.39465 U -
// 0.58060 V, B = Y + 2.03211 U. Chroma is centred on zero first: samples of 0.5 in all three
// planes give the grey 0.5, 0.5, 0.5. Luma is used as it comes, with 0 as black and 1 as white.
const char kFragmentShader[] =
    "varying vec2 textureOut;             uniform sampler2D tex_y;     uniform sampler2D tex_u;     uniform sampler2D tex_v;     void main(void)     {         vec3 yuv;         vec3 rgb;         yuv.x = texture2D(tex_y, textureOut).r;         yuv.y = texture2D(tex_u, textureOut).r - 0.5;         yuv.z = texture2D(tex_v, textureOut).r - 0.5;         rgb = mat3( 1,       1,         1,                     0,       -0.39465,  2.03211,                     1.13983, -0.58060,  0) * yuv;         gl_FragColor = vec4(rgb, 1);     }";

constexpr int kVertexIn = 0;
constexpr int kTextureIn = 1;

} // namespace

IYuvRender::IYuvRender(QWidget* parent)
    : QOpenGLWidget(parent)
    , m_vbo(QOpenGLBuffer::VertexBuffer)
{
    // The format has to be set before the widget creates its context; later changes would not
    // reach it.
    QSurfaceFormat surface = format();
    surface.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(surface);
}

IYuvRender::~IYuvRender()
{
    // Textures and the buffer can only be freed with their context current. The texture pointers
    // are still null if initializeGL never ran, and deleting null does nothing.
    makeCurrent();
    m_vbo.destroy();
    delete m_textureY;
    delete m_textureU;
    delete m_textureV;
    doneCurrent();
}

void IYuvRender::setYuvFrame(uchar* y, uchar* u, uchar* v, int width, int height)
{
    // A frame with a missing plane or an empty size is dropped and the previous one stays.
    if (!y || !u || !v || width <= 0 || height <= 0)
        return;
    const size_t luma = size_t(width) * size_t(height);
    // Odd sizes round up, so the last column and row keep their chroma. A 5 x 3 frame has 15 luma
    // bytes and 3 x 2 = 6 per chroma plane: U starts at 15, V at 21, 27 in all.
    const size_t chroma = size_t((width + 1) / 2) * size_t((height + 1) / 2);
    m_planes.resize(luma + 2 * chroma);
    std::memcpy(m_planes.data(), y, luma);
    std::memcpy(m_planes.data() + luma, u, chroma);
    std::memcpy(m_planes.data() + luma + chroma, v, chroma);
    // Set again for every frame, because the resize may have moved the storage.
    m_pY = m_planes.data();
    m_pU = m_pY + luma;
    m_pV = m_pU + chroma;
    m_width = width;
    m_height = height;
    // Only schedules a paint; if several frames arrive before it, the last one is drawn.
    update();
}

void IYuvRender::startRender()
{
    // Requests no repaint itself: drawing begins with the next paint, usually that of the next
    // frame.
    m_drawing = true;
}

void IYuvRender::stopRender()
{
    m_drawing = false;
}

void IYuvRender::initializeGL()
{
    // Must come before any gl call, as it resolves the functions for this context.
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);

    m_vbo.create();
    m_vbo.bind();
    m_vbo.allocate(kVertices, sizeof(kVertices));

    auto* vertex = new QOpenGLShader(QOpenGLShader::Vertex, this);
    vertex->compileSourceCode(kVertexShader);
    auto* fragment = new QOpenGLShader(QOpenGLShader::Fragment, this);
    fragment->compileSourceCode(kFragmentShader);
    m_program = new QOpenGLShaderProgram(this);
    m_program->addShader(vertex);
    m_program->addShader(fragment);
    // Locations take effect at link time, so both are bound before link().
    m_program->bindAttributeLocation("vertexIn", kVertexIn);
    m_program->bindAttributeLocation("textureIn", kTextureIn);
    m_program->link();
    m_program->bind();

    m_program->enableAttributeArray(kVertexIn);
    m_program->enableAttributeArray(kTextureIn);
    m_program->setAttributeBuffer(kVertexIn, GL_FLOAT, 0, 2, 2 * sizeof(GLfloat));
    // The texture coordinates follow the eight position floats, so they start at byte 32; each
    // vertex takes two floats. Their vertical axis runs against that of the positions, which puts
    // the first row of a plane at the top of the widget.
    m_program->setAttributeBuffer(kTextureIn, GL_FLOAT, 8 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));

    m_textureUniformY = m_program->uniformLocation("tex_y");
    m_textureUniformU = m_program->uniformLocation("tex_u");
    m_textureUniformV = m_program->uniformLocation("tex_v");

    m_textureY = new QOpenGLTexture(QOpenGLTexture::Target2D);
    m_textureU = new QOpenGLTexture(QOpenGLTexture::Target2D);
    m_textureV = new QOpenGLTexture(QOpenGLTexture::Target2D);
    m_textureY->create();
    m_textureU->create();
    m_textureV->create();
    m_idY = m_textureY->textureId();
    m_idU = m_textureU->textureId();
    m_idV = m_textureV->textureId();
}

void IYuvRender::upload(QOpenGLTexture* texture, int unit, const uchar* data, int width, int height)
{
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture->textureId());
    // The storage is specified anew with each upload, so a change of frame size needs no extra
    // step. The single channel arrives as the .r that the shader reads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter expects mipmaps; without this line the texture would be
    // incomplete and would not sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void IYuvRender::paintGL()
{
    if (!m_drawing || !m_pY)
        return;
    // Each frame is drawn at the same depth: the depth of the last one would hide it.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Rows of any width are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Has to round as setYuvFrame does, or the uploads would not match the planes' layout.
    const int chromaWidth = (m_width + 1) / 2;
    const int chromaHeight = (m_height + 1) / 2;
    m_program->bind();
    // setAttributeBuffer refers to the buffer bound at that moment, so this bind precedes it. The
    // state is set for each paint because other drawing in the context may have changed it.
    m_vbo.bind();
    m_program->enableAttributeArray(kVertexIn);
    m_program->enableAttributeArray(kTextureIn);
    m_program->setAttributeBuffer(kVertexIn, GL_FLOAT, 0, 2, 2 * sizeof(GLfloat));
    m_program->setAttributeBuffer(kTextureIn, GL_FLOAT, 8 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));
    upload(m_textureY, 0, m_pY, m_width, m_height);
    upload(m_textureU, 1, m_pU, chromaWidth, chromaHeight);
    upload(m_textureV, 2, m_pV, chromaWidth, chromaHeight);
    // Samplers take the number of the texture unit given to upload, not a texture id, and the
    // program must be bound.
    glUniform1i(m_textureUniformY, 0);
    glUniform1i(m_textureUniformU, 1);
    glUniform1i(m_textureUniformV, 2);
    // The corners run round the edge, so the fan's triangles 0-1-2 and 0-2-3 cover the whole
    // widget.
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}
