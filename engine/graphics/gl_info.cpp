#include "engine/graphics/gl_info.h"

#include <GL/glew.h>

#include "engine/graphics/gl_limits.h"

namespace {
RGlInfo g_info;

// Reads the run of digits at pos; large runs saturate.
int readNumber(std::string_view text, std::size_t& pos) {
    int value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (value < 100000) value = value * 10 + (text[pos] - '0');
    }
    return value;
}

void skipToDigit(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && !(text[pos] >= '0' && text[pos] <= '9')) ++pos;
}

std::string_view glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}
}  // namespace

float parseGlVersion(std::string_view text) {
    std::size_t pos = 0;
    skipToDigit(text, pos);
    if (pos == text.size()) return 0.0f;
    const int major = readNumber(text, pos);
    skipToDigit(text, pos);
    const int minor = readNumber(text, pos);
    return static_cast<float>(major) + static_cast<float>(minor) / 10.0f;
}

const RGlInfo& glInfo() {
    return g_info;
}

void readGlInfo() {
    g_info.version = parseGlVersion(glString(GL_VERSION));
    g_info.shadingLanguageVersion = parseGlVersion(glString(GL_SHADING_LANGUAGE_VERSION));
    g_info.atLeast15 = g_info.version >= 1.5f;
    g_info.atLeast20 = g_info.version >= 2.0f;
    g_info.atLeast21 = g_info.version >= 2.1f;
    GLint maxSize = -1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    g_info.maxTextureSize = maxSize < 0 ? 16384 : maxSize;
    setGlLimits(g_info.version, g_info.maxTextureSize);
}

void clearGlInfo() {
    g_info = RGlInfo{};
    setGlLimits(0.0f, 1024);
}
