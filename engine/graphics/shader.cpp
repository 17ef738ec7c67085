#include "engine/graphics/shader.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/core/memory/mem_block.h"
#include "engine/core/text/string_format.h"
#include "engine/core/text/text_encoding.h"
#include "engine/graphics/gl_version_local.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/vertex_format.h"

namespace {

constexpr int kMaxInfoLog = 4096;

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no message)";
    std::string log(std::size_t(std::min(length, kMaxInfoLog)), '\0');
    GLsizei written = 0;
    if (program)
        glGetProgramInfoLog(object, GLsizei(log.size()), &written, log.data());
    else
        glGetShaderInfoLog(object, GLsizei(log.size()), &written, log.data());
    log.resize(std::size_t(written));
    return log;
}

GLuint compile(GLenum kind, const RMemBlock& source, std::string& log) {
    std::string text = prepareShaderSource(source.data(), source.size());
    GLuint shader = glCreateShader(kind);
    const char* data = text.c_str();
    auto length = GLint(text.size());
    glShaderSource(shader, 1, &data, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    log = (kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::string prepareShaderSource(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t encoding = TEXT_DETECT;
    std::size_t start = skipByteOrderMark(encoding, bytes, size);
    std::u16string wide;
    if (!decodeToWide(wide, bytes + start, size - start, encoding))
        return {reinterpret_cast<const char*>(bytes), size};
    return wideToAscii(wide);
}

RShader::~RShader() {
    deleteProgram();
}

void RShader::deleteProgram() {
    if (valid_ && program_) glDeleteProgram(program_);
    program_ = 0;
}

bool RShader::initFixed(int id) {
    id_ = id;
    row_ = shaderRow(id);
    valid_ = true;
    uniforms_.fill(UniformSlot{});
    program_ = 0;
    return true;
}

bool RShader::fail(std::string log) {
    deleteProgram();
    valid_ = false;
    id_ = 0;
    row_ = nullptr;
    buildLog_ = std::move(log);
    return false;
}

bool RShader::build(int id, RRef<RMemBlock> vertexSource, RRef<RMemBlock> fragmentSource) {
    deleteProgram();
    initFixed(id);
    buildLog_.clear();
    if (!render_gl::has20() || !renderCache().shadersEnabled) return true;
    if (!vertexSource || !fragmentSource) return fail("missing source");

    std::string log;
    GLuint vertex = compile(GL_VERTEX_SHADER, *vertexSource, log);
    if (!vertex) return fail(log);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, *fragmentSource, log);
    if (!fragment) {
        glDeleteShader(vertex);
        return fail(log);
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    if (const VertexFormat* format = vertexFormat(id)) {
        for (std::uint32_t i = 0; i < format->count; ++i)
            glBindAttribLocation(program_, i, format->attributes[i].name);
    }
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) return fail("link: " + infoLog(program_, true));

    auto table = shaderUniforms();
    for (int i = 0; i < kShaderUniformCount; ++i) {
        glGetError();
        GLint location = glGetUniformLocation(program_, table[i].name);
        if (glGetError() == GL_NO_ERROR) {
            uniforms_[i].type = table[i].type;
            uniforms_[i].count = table[i].count;
        }
        uniforms_[i].location = location;
    }
    return true;
}

void RShader::bind() {
    RRenderCache& cache = renderCache();
    if (cache.currentProgramId == id_) return;
    if (render_gl::has20()) glUseProgram(program_);
    cache.currentProgramId = id_;
    cache.state.dirty |= RS_DIRTY_ALPHA_TEST;
    cache.stages.markAllDirty();
    cache.combiner.markAllDirty();
    bound_ = true;
}

void RShader::setFloats(int index, const float* values, int components, int arrayCount) const {
    int location = uniforms_[index].location;
    if (location < 0) return;
    switch (components) {
        case 1:
            glUniform1fv(location, arrayCount, values);
            break;
        case 2:
            glUniform2fv(location, arrayCount, values);
            break;
        case 3:
            glUniform3fv(location, arrayCount, values);
            break;
        case 4:
            glUniform4fv(location, arrayCount, values);
            break;
        default:
            break;
    }
}

void RShader::setInts(int index, const int* values, int components, int arrayCount) const {
    int location = uniforms_[index].location;
    if (location < 0) return;
    switch (components) {
        case 1:
            glUniform1iv(location, arrayCount, values);
            break;
        case 2:
            glUniform2iv(location, arrayCount, values);
            break;
        case 3:
            glUniform3iv(location, arrayCount, values);
            break;
        case 4:
            glUniform4iv(location, arrayCount, values);
            break;
        default:
            break;
    }
}

void RShader::setMatrix4(int index, const float* rowMajor, int arrayCount) const {
    int location = uniforms_[index].location;
    if (location >= 0) glUniformMatrix4fv(location, arrayCount, GL_TRUE, rowMajor);
}

void RShader::setMatrix3(int index, const float* rowMajor) const {
    int location = uniforms_[index].location;
    if (location >= 0) glUniformMatrix3fv(location, 1, GL_TRUE, rowMajor);
}
