/*
 * Checks, from sample driver strings, how a version number is read out of a version text and how
 * software renderers are told from hardware by name.
 */
#include "engine/graphics/gl_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(ParseGlVersion, FirstTwoDigitRuns) {
    const struct {
        const char* text;
        float version;
    } cases[] = {
        {"4.6.0 NVIDIA 531.18", 4.6f},
        {"2.1.0", 2.1f},
        {"1.5.0", 1.5f},
        {"1.10", 2.0f},  // the minor is read as tenths
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 4.5f},
        {"OpenGL ES 3.2 Mesa", 3.2f},
        {"3", 3.0f},
        {"no digits", 0.0f},
        {"", 0.0f},
    };
    // Major plus a tenth of the minor: "1.10" gives 1 + 10 / 10 = 2. Later digit runs are ignored.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(parseGlVersion(c.text), c.version) << c.text;
}

TEST(IsSoftwareRenderer, NamesMesasAndGooglesRasterisers) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
    };
    // The Radeon name contains "LLVM" and the Intel one "Mesa", so neither word alone may count as
    // software.
    for (const auto& c : cases) EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(ParseGlVersion, EndlessDigitRunsSaturate) {
    // Unbounded, 400 nines would overflow a float to infinity.
    const float version = parseGlVersion(std::string(400, '9') + "." + std::string(400, '9'));
    EXPECT_GT(version, 1000.0f);
    EXPECT_LT(version, 1.0e7f);
}
}  // namespace
