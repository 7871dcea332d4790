// The NV12 frame renderer: a luma and an interleaved chroma texture, converted in a shader.

#include "customui/inv12render.h"

#include <QDebug>
#include <QSurfaceFormat>

#include <cstring>

namespace {

// Turns an NV12 frame into a picture on screen: a setter copies it into a buffer the widget owns,
// and the next paint uploads that buffer as two textures which the fragment shader converts to
// RGB. Both setters fill the same buffer and differ in the pointers and the mode they leave
// behind; paintGL picks the path by that mode, and the one-buffer path only splits its pointer and
// joins the two-plane path. The setters make no GL call, so they may run before a context exists.
// Drawing needs initializeGL to have run first, which Qt ensures before the first paintGL.
const GLfloat kVertices[] = {
    -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, -1.0f, // positions
    0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f,     // texture coordinates
};

const char kVertexShader[] =
    "attribute vec4 vertexIn;             attribute vec4 textureIn;     varying vec4 textureOut;      void main(void)               {                                 gl_Position = vertexIn;         textureOut = textureIn;     }";

// A mat3 is filled column by column, so the three source rows are the weights of luma, first
// chroma and second chroma. Red is thus yuv.x + 1.13983 * yuv.z, and blue is yuv.x + 2.03211 *
// yuv.y. Chroma bytes near 128 give almost 0 after the 0.5 offset and leave a grey.
const char kFragmentShader[] =
    "varying mediump vec4 textureOut;\n"
    "uniform sampler2D textureY;\n"
    "uniform sampler2D textureUV;\n"
    "void main(void)\n"
    "{\n"
    "vec3 yuv; \n"
    "vec3 rgb; \n"
    "yuv.x = texture2D(textureY, textureOut.st).r - 0.0625; \n"
    "yuv.y = texture2D(textureUV, textureOut.st).r - 0.5; \n"
    "yuv.z = texture2D(textureUV, textureOut.st).g - 0.5; \n"
    "rgb = mat3( 1,       1,         1, \n"
    "0,       -0.39465,  2.03211, \n"
    "1.13983, -0.58060,  0) * yuv; \n"
    "gl_FragColor = vec4(rgb, 1); \n"
    "}\n";

// Acts on the texture bound to the active unit, so it must follow the bind. The default minifying
// filter expects mipmaps, which are not uploaded here; without GL_LINEAR the texture would be
// incomplete. Clamping keeps the filter from blending in the opposite edge.
void setTextureParameters(QOpenGLFunctions* gl)
{
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

INv12Render::INv12Render(QWidget* parent)
    : QOpenGLWidget(parent)
    , m_vbo(QOpenGLBuffer::VertexBuffer)
{
    QSurfaceFormat surface = format();
    surface.setProfile(QSurfaceFormat::CompatibilityProfile);
    // The format takes effect only if it is set before the widget's context is created, hence in
    // the constructor.
    setFormat(surface);
}

INv12Render::~INv12Render()
{
    // Textures can be deleted only with their context current. If initializeGL never ran, both ids
    // are still 0 and the unresolved GL functions are not called.
    makeCurrent();
    if (m_idY || m_idUV) {
        const GLuint ids[] = {m_idY, m_idUV};
        glDeleteTextures(2, ids);
    }
    m_vbo.destroy();
    m_program.removeAllShaders();
    doneCurrent();
}

size_t INv12Render::lumaSize(int width, int height)
{
    // Each factor is widened first, so the product is not computed in int.
    return size_t(width) * size_t(height);
}

size_t INv12Render::chromaSize(int width, int height)
{
    // Odd sizes round up to whole chroma pairs and rows: 5 x 3 gives 2 * 3 = 6 bytes by 2 rows, 12
    // bytes after 15 of luma.
    return size_t(2 * ((width + 1) / 2)) * size_t((height + 1) / 2);
}

void INv12Render::setNv12Frame(uchar* data, int width, int height)
{
    if (!data || width <= 0 || height <= 0)
        return;
    // The caller's buffer must hold luma and chroma back to back without row padding; its length
    // is not checked. The copy may move the vector's storage, so the pointer is taken again
    // afterwards.
    m_frame.assign(data, data + lumaSize(width, height) + chromaSize(width, height));
    m_pBuffer = m_frame.data();
    m_pY = nullptr;
    m_pUV = nullptr;
    m_width = width;
    m_height = height;
    m_mode = 1;
    update();
}

void INv12Render::setNv12Planes(uchar* y, uchar* uv, int width, int height)
{
    if (!y || !uv || width <= 0 || height <= 0)
        return;
    const size_t luma = lumaSize(width, height);
    // Resized before the plane pointers are taken, since growing can move the storage.
    m_frame.resize(luma + chromaSize(width, height));
    std::memcpy(m_frame.data(), y, luma);
    std::memcpy(m_frame.data() + luma, uv, chromaSize(width, height));
    m_pBuffer = nullptr;
    m_pY = m_frame.data();
    m_pUV = m_pY + luma;
    m_width = width;
    m_height = height;
    m_mode = 2;
    // Only schedules a paint: of several frames set before it, the last one is drawn.
    update();
}

void INv12Render::initializeGL()
{
    initializeOpenGLFunctions();
    m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    m_program.link();

    m_vbo.create();
    m_vbo.bind();
    m_vbo.allocate(kVertices, sizeof(kVertices));

    GLuint ids[2] = {0, 0};
    glGenTextures(2, ids);
    m_idY = ids[0];
    m_idUV = ids[1];

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void INv12Render::paintGL()
{
    if (m_mode == 1)
        renderNv12(m_pBuffer, m_width, m_height);
    else if (m_mode == 2)
        renderNv12Planes(m_pY, m_pUV, m_width, m_height);
}

void INv12Render::renderNv12(uchar* data, int width, int height)
{
    renderNv12Planes(data, data + lumaSize(width, height), width, height);
    qDebug() << "----->renderNv12";
}

void INv12Render::renderNv12Planes(uchar* y, uchar* uv, int width, int height)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    m_program.bind();
    m_vbo.bind();
    m_program.enableAttributeArray("vertexIn");
    m_program.enableAttributeArray("textureIn");
    m_program.setAttributeBuffer("vertexIn", GL_FLOAT, 0, 2, 2 * sizeof(GLfloat));
    // The texture coordinates start after the 8 position floats, at byte 32. Coordinate (0, 0)
    // belongs to the top left corner (-1, 1), so the first row of the frame appears at the top.
    m_program.setAttributeBuffer("textureIn", GL_FLOAT, 8 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));

    // Rows of any width are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_idY);
    // The texture is specified anew for each frame, so the frame size may change between paints.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, y);
    setTextureParameters(this);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_idUV);
    // One texel holds a chroma pair, read in the shader as .r and .g, so the width counts pairs
    // and not bytes.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG, (width + 1) / 2, (height + 1) / 2, 0, GL_RG, GL_UNSIGNED_BYTE, uv);
    setTextureParameters(this);

    // These numbers are texture units and must match the glActiveTexture calls above: chroma on 0,
    // luma on 1.
    m_program.setUniformValue("textureUV", 0);
    m_program.setUniformValue("textureY", 1);
    glDrawArrays(GL_QUADS, 0, 4);

    m_program.disableAttributeArray("vertexIn");
    m_program.disableAttributeArray("textureIn");
    m_program.release();
}
