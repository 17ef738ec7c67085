/*
 * Turns GLSL source bytes into linked OpenGL programs and feeds them uniforms. build decodes both
 * sources, then compiles and links one variant per valid cut combination; a failure goes through
 * fail, which frees what was built so far. bindCut selects a variant through cut_, and program(),
 * the uniform look-ups and the set functions read that variant, so bind before uploading. In
 * fixed-function mode the locations stay -1 and uploads do nothing.
 */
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
    // The length counts the terminating null, so 1 means an empty log.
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

// The source with a #define line for each cut, after its #version line (which must come
// first); #line keeps the compiler's messages on the source's own line numbers.
std::string withCuts(const std::string& text, int cuts) {
    if (cuts == 0) return text;
    std::string defines;
    if (cuts & CUT_MASK) defines += "#define CUT_MASK\n";
    if (cuts & CUT_FOG) defines += "#define CUT_FOG\n";
    if (cuts & CUT_COLOUR) defines += "#define CUT_COLOUR\n";
    if (cuts & CUT_MULTIPLY) defines += "#define CUT_MULTIPLY\n";
    std::size_t at = 0;
    int nextLine = 1;
    if (text.compare(0, 8, "#version") == 0) {
        const std::size_t end = text.find('\n');
        if (end == std::string::npos) return text + "\n" + defines;
        at = end + 1;
        nextLine = 2;
    }
    return text.substr(0, at) + defines + "#line " + std::to_string(nextLine) + "\n" +
           text.substr(at);
}

// Returns 0 on failure, with log set to the stage name and the compiler's message. On success log
// is untouched and the caller owns the shader.
GLuint compile(GLenum kind, const std::string& text, std::string& log) {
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
    // Bytes that cannot be decoded go to the compiler as they are, byte-order mark included.
    if (!decodeToWide(wide, bytes + start, size - start, encoding))
        return {reinterpret_cast<const char*>(bytes), size};
    return wideToAscii(wide);
}

RShader::~RShader() {
    deleteProgram();
}

// GL programs are deleted only while valid_ is set, so this must run before valid_ is cleared or
// initFixed overwrites the variants, which would lose their names.
void RShader::deleteProgram() {
    for (Variant& variant : variants_) {
        if (valid_ && variant.program) glDeleteProgram(variant.program);
        variant.program = 0;
    }
}

bool RShader::initFixed(int id) {
    id_ = id;
    row_ = shaderRow(id);
    valid_ = true;
    cut_ = 0;
    variants_.fill(Variant{});
    return true;
}

// The caller composes log before the call, so a link message is read from the program before
// deleteProgram frees it. Variants that had already linked are freed too, leaving no partly built
// shader.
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

    const std::string vertexText = prepareShaderSource(vertexSource->data(), vertexSource->size());
    const std::string fragmentText =
        prepareShaderSource(fragmentSource->data(), fragmentSource->size());
    const int offered = shaderCutsOf(id);
    for (int cuts = 0; cuts < kShaderCutVariants; ++cuts) {
        // Skips masks with a bit the id does not offer: if offered is 5, mask 2 is skipped because
        // 2 & ~5 is 2, while mask 4 goes on to validShaderCuts.
        if ((cuts & ~offered) || !validShaderCuts(cuts)) continue;
        const std::string which = cuts ? "cuts " + std::to_string(cuts) + ": " : "";
        std::string log;
        GLuint vertex = compile(GL_VERTEX_SHADER, withCuts(vertexText, cuts), log);
        if (!vertex) return fail(which + log);
        GLuint fragment = compile(GL_FRAGMENT_SHADER, withCuts(fragmentText, cuts), log);
        if (!fragment) {
            glDeleteShader(vertex);
            return fail(which + log);
        }
        if (!link(variants_[std::size_t(cuts)], vertex, fragment))
            return fail(which + "link: " + infoLog(variants_[std::size_t(cuts)].program, true));
    }
    return true;
}

// Links the two compiled stages into the variant's program (taking them) and looks up the
// known uniforms. False when the link fails; the program is kept for its log.
bool RShader::link(Variant& variant, unsigned vertex, unsigned fragment) {
    variant.program = glCreateProgram();
    glAttachShader(variant.program, vertex);
    glAttachShader(variant.program, fragment);
    // An attached shader is only flagged for deletion here and lives until its program is deleted,
    // so nothing else has to free it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    // Attribute locations take effect at the next link, so they are bound before glLinkProgram;
    // attribute i of the id's vertex format gets location i.
    if (const VertexFormat* format = vertexFormat(id_)) {
        for (std::uint32_t i = 0; i < format->count; ++i)
            glBindAttribLocation(variant.program, i, format->attributes[i].name);
    }
    glLinkProgram(variant.program);
    GLint ok = GL_FALSE;
    glGetProgramiv(variant.program, GL_LINK_STATUS, &ok);
    if (!ok) return false;

    auto table = shaderUniforms();
    for (int i = 0; i < kShaderUniformCount; ++i) {
        // Reads away an earlier error so that the check below concerns this look-up. A uniform the
        // program does not use raises no error: it gets its type and count, but location -1.
        glGetError();
        GLint location = glGetUniformLocation(variant.program, table[i].name);
        if (glGetError() == GL_NO_ERROR) {
            variant.uniforms[i].type = table[i].type;
            variant.uniforms[i].count = table[i].count;
        }
        variant.uniforms[i].location = location;
    }
    return true;
}

void RShader::bindCut(int cuts) {
    cuts &= shaderCutsOf(id_);
    // Falls back to the whole program when this combination has no GL program, as in
    // fixed-function mode.
    if (cuts != 0 && !variants_[std::size_t(cuts)].program) cuts = 0;
    RRenderCache& cache = renderCache();
    // The cache records the bound id but not its variant, so cut_ is compared too.
    if (cache.currentProgramId == id_ && cut_ == cuts) return;
    // Must be set before glUseProgram, because program() reads the variant at cut_. A program of 0
    // selects the fixed-function pipeline.
    cut_ = cuts;
    if (render_gl::has20()) glUseProgram(program());
    cache.currentProgramId = id_;
    cache.state.dirty |= RS_DIRTY_ALPHA_TEST;
    cache.stages.markAllDirty();
    cache.combiner.markAllDirty();
    bound_ = true;
}

// The upload reaches the program in use, at the location found for variant cut_. values must hold
// components * arrayCount floats, so 2 components with an arrayCount of 3 read six. A component
// count outside 1 to 4 uploads nothing.
void RShader::setFloats(int index, const float* values, int components, int arrayCount) const {
    int location = uniformLocation(index);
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
    int location = uniformLocation(index);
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
    int location = uniformLocation(index);
    // Reads 16 floats per matrix; OpenGL stores matrices by column, hence the transpose.
    if (location >= 0) glUniformMatrix4fv(location, arrayCount, GL_TRUE, rowMajor);
}

void RShader::setMatrix3(int index, const float* rowMajor) const {
    int location = uniformLocation(index);
    if (location >= 0) glUniformMatrix3fv(location, 1, GL_TRUE, rowMajor);
}
