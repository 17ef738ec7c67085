/*
 * Reads the OpenGL version, texture limit and renderer kind from the current context and keeps
 * them, so that glInfo() can answer later from stored values. readGlInfo() needs a current
 * context; clearGlInfo() returns to the state in which no version is known.
 */
#include "engine/graphics/gl_info.h"

#include <GL/glew.h>

#include <atomic>

#include "engine/graphics/gl_limits.h"

namespace {
// The version and the maximum texture side live in gl_limits; this is the rest.
std::atomic<float> g_shadingLanguageVersion{0.0f};
std::atomic<bool> g_softwareRasterizer{false};

// Reads the run of digits at pos; large runs saturate.
int readNumber(std::string_view text, std::size_t& pos) {
    int value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // The value stops growing at 100000 or more, so it never exceeds 999999 and cannot
        // overflow, while the loop still consumes the rest of the digits.
        if (value < 100000) value = value * 10 + (text[pos] - '0');
    }
    return value;
}

void skipToDigit(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && !(text[pos] >= '0' && text[pos] <= '9')) ++pos;
}

// glGetString gives null on failure, from which a string_view must not be built; the empty view
// parses as version 0.
std::string_view glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}
}  // namespace

bool isSoftwareRenderer(std::string_view renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (renderer.find(name) != std::string_view::npos) return true;
    }
    return false;
}

// Text before the first digit is skipped and a third number ignored: "4.6.0" gives 4 + 6/10 = 4.6,
// and a lone "3" gives 3.0.
float parseGlVersion(std::string_view text) {
    std::size_t pos = 0;
    skipToDigit(text, pos);
    if (pos == text.size()) return 0.0f;
    const int major = readNumber(text, pos);
    skipToDigit(text, pos);
    const int minor = readNumber(text, pos);
    return static_cast<float>(major) + static_cast<float>(minor) / 10.0f;
}

RGlInfo glInfo() {
    RGlInfo info;
    info.version = glVersion();
    info.shadingLanguageVersion = g_shadingLanguageVersion.load(std::memory_order_relaxed);
    info.atLeast15 = info.version >= 1.5f;
    info.atLeast20 = info.version >= 2.0f;
    info.atLeast21 = info.version >= 2.1f;
    // Zero while no version is known, whatever limit is stored.
    info.maxTextureSize = info.version > 0.0f ? maxTextureSize() : 0;
    info.softwareRasterizer = g_softwareRasterizer.load(std::memory_order_relaxed);
    return info;
}

void readGlInfo() {
    // Stays negative if the query fails, which selects the default noted below.
    GLint maxSize = -1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    setGlLimits(parseGlVersion(glString(GL_VERSION)), maxSize);  // not positive: 16384
    g_shadingLanguageVersion.store(parseGlVersion(glString(GL_SHADING_LANGUAGE_VERSION)),
                                   std::memory_order_relaxed);
    g_softwareRasterizer.store(isSoftwareRenderer(glString(GL_RENDERER)),
                               std::memory_order_relaxed);
}

void clearGlInfo() {
    setGlLimits(0.0f, 1024);
    g_shadingLanguageVersion.store(0.0f, std::memory_order_relaxed);
    g_softwareRasterizer.store(false, std::memory_order_relaxed);
}
