// What the OpenGL context offers: its version and limits, read once when the graphics adapter
// makes the context. The version and the maximum texture side are recorded once, in
// gl_limits.h; glInfo() answers a snapshot built from that record. Main thread writes; any
// thread may read after creation.
#pragma once

#include <string_view>

struct RGlInfo {
    float version = 0.0f;  // 1.5, 2.1, 4.6...; 0 without a context
    float shadingLanguageVersion = 0.0f;
    bool atLeast15 = false;
    bool atLeast20 = false;
    bool atLeast21 = false;
    int maxTextureSize = 0;  // px
    // The context draws on the processor (Mesa's llvmpipe or softpipe, SwiftShader): every
    // texture sample and every pixel shaded costs processor time.
    bool softwareRasterizer = false;
};

RGlInfo glInfo();
// Reads the facts of the current context.
void readGlInfo();
// Forgets them (no context).
void clearGlInfo();

// Whether a GL_RENDERER string names a software rasteriser.
bool isSoftwareRenderer(std::string_view renderer);

// "major.minor..." -> major + minor / 10: the first run of digits is the major number, the
// next run the minor ("4.6.0 NVIDIA 531.18" gives 4.6, "1.10" gives 2.0); 0 without digits.
float parseGlVersion(std::string_view text);
