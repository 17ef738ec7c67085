#include "engine/graphics/gl_version_local.h"

#include <GL/glew.h>

namespace render_gl {
namespace {

float cachedVersion = -1.0f;

// "4.6.0 Mesa" gives 4.6: the first run of digits is the major number, the next the minor.
float parseVersion(const char* text) {
    if (!text) return 0.0f;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (*text && !isDigit(*text)) ++text;
    if (!*text) return 0.0f;
    int major = 0;
    while (isDigit(*text)) major = major * 10 + (*text++ - '0');
    while (*text && !isDigit(*text)) ++text;
    int minor = 0;
    while (isDigit(*text)) minor = minor * 10 + (*text++ - '0');
    return float(major) + float(minor) / 10.0f;
}

}  // namespace

float version() {
    if (cachedVersion < 0.0f)
        cachedVersion = parseVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return cachedVersion;
}

void forgetVersion() { cachedVersion = -1.0f; }

}  // namespace render_gl
