// Renders one quad through a program of the shader library into a small offscreen target and
// compares every pixel with a CPU reference: the reference runs a vertex function on the four
// corners, interpolates its outputs over the two triangles as the rasteriser does (clip w is
// kept at 1) and runs a fragment function per pixel centre. Textures are sampled by the
// reference as on the GPU (bilinear, clamped to the edge). Nearest filtering is not used: the
// texture's sampler state asks for the widest anisotropy, which some drivers apply to nearest
// filtering too; a 16 x 16 texture sampled at the pixel centres gives exact texels instead.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/graphics/index_buffer.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_buffer.h"
#include "gl_test_context.h"

namespace progtest {

struct F4 {
    float x = 0, y = 0, z = 0, w = 0;
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
};
inline F4 operator+(F4 a, F4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline F4 operator-(F4 a, F4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline F4 operator*(F4 a, F4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
inline F4 operator*(F4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline F4 operator*(float s, F4 a) {
    return a * s;
}
inline F4 rgb(F4 a) {
    return {a.x, a.y, a.z, 0};
}
inline F4 withW(F4 a, float w) {
    return {a.x, a.y, a.z, w};
}
inline float dot3(F4 a, F4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float len3(F4 a) {
    return std::sqrt(dot3(a, a));
}
inline F4 norm3(F4 a) {
    const float l = len3(a);
    return {a.x / l, a.y / l, a.z / l, 0};
}
inline float clampf(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline F4 clamp4(F4 a, float lo, float hi) {
    return {clampf(a.x, lo, hi), clampf(a.y, lo, hi), clampf(a.z, lo, hi), clampf(a.w, lo, hi)};
}
inline float mixf(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
// rgb of a mixed towards rgb of b by t; alpha of a kept.
inline F4 mixRgb(F4 a, F4 b, float t) {
    return {mixf(a.x, b.x, t), mixf(a.y, b.y, t), mixf(a.z, b.z, t), a.w};
}
inline float smoothstepf(float e0, float e1, float x) {
    const float t = clampf((x - e0) / (e1 - e0), 0, 1);
    return t * t * (3 - 2 * t);
}
// Row-major 4 x 4 matrix times (v.xyz, w).
inline F4 mul(const std::array<float, 16>& m, F4 v, float w) {
    F4 r;
    for (int i = 0; i < 4; ++i)
        r[i] = m[4 * i] * v.x + m[4 * i + 1] * v.y + m[4 * i + 2] * v.z + m[4 * i + 3] * w;
    return r;
}
constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// A result the comparison skips (a pixel next to a threshold of the formula).
inline F4 dontCare() {
    return {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
}

// A texture with its bytes kept for the reference sampler.
struct TestTexture {
    int width = 0;
    int height = 0;
    bool linear = true;
    std::vector<std::array<std::uint8_t, 4>> rgba;
    RRef<RTexture> gpu;

    F4 texel(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const auto& p = rgba[std::size_t(y * width + x)];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    F4 sample(float u, float v) const {
        if (!linear) return texel(int(std::floor(u * width)), int(std::floor(v * height)));
        const float fx = u * width - 0.5f, fy = v * height - 0.5f;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const float ax = fx - x0, ay = fy - y0;
        return (texel(x0, y0) * (1 - ax) + texel(x0 + 1, y0) * ax) * (1 - ay) +
               (texel(x0, y0 + 1) * (1 - ax) + texel(x0 + 1, y0 + 1) * ax) * ay;
    }
    F4 sample(F4 uv) const { return sample(uv.x, uv.y); }
};

using TexelFunction = std::function<std::array<std::uint8_t, 4>(int x, int y)>;

inline TestTexture makeTexture(int width, int height, const TexelFunction& texel,
                               bool linear = true) {
    TestTexture t{width, height, linear, {}, makeRef<RTexture>()};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t.rgba.push_back(texel(x, y));
    EXPECT_TRUE(t.gpu->create(std::uint16_t(width), std::uint16_t(height), std::uint16_t(width),
                              std::uint16_t(height), 1, 1));
    std::uint8_t* pixels = t.gpu->lockPixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& p = t.rgba[std::size_t(y * width + x)];
            std::uint8_t* out = pixels + std::size_t(y) * t.gpu->rowPitch() + 4 * x;
            out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = p[3];
        }
    t.gpu->unlockPixels(pixels);
    t.gpu->setFilter(linear ? 1 : 0);
    t.gpu->setWrap(1);
    return t;
}

// A smooth pattern whose channels change at different rates, with alpha.
inline TestTexture gradientTexture(int seed) {
    return makeTexture(8, 8, [seed](int x, int y) {
        auto level = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
        return std::array<std::uint8_t, 4>{level(30 + 25 * x + seed), level(40 + 20 * y + seed),
                                           level(200 - 10 * x - 8 * y - seed),
                                           level(250 - 12 * y - 3 * x)};
    });
}

struct Vertex {
    F4 position;
    F4 colour;
    F4 uv0;
    F4 uv1;
    F4 normal;
};

// The quad over all of clip space, counter-clockwise, with a different colour, coordinate
// and normal at each corner.
inline std::array<Vertex, 4> standardQuad() {
    return {{{{-1, -1, 0}, {1.0f, 0.8f, 0.6f, 1.0f}, {0, 0}, {0.1f, 0.2f}, {0, 0, 1}},
             {{1, -1, 0}, {0.6f, 1.0f, 0.9f, 0.8f}, {1, 0}, {0.9f, 0.1f}, {0.3f, 0, 1}},
             {{-1, 1, 0}, {0.9f, 0.7f, 1.0f, 0.9f}, {0, 1}, {0.2f, 0.8f}, {0, 0.3f, 1}},
             {{1, 1, 0}, {0.7f, 0.9f, 0.8f, 0.7f}, {1, 1}, {0.7f, 0.9f}, {-0.2f, 0.2f, 1}}}};
}

constexpr int kVaryings = 12;
using Varyings = std::array<F4, kVaryings>;  // [0]: clip position
using VertexStage = std::function<Varyings(const Vertex&)>;
using FragmentStage = std::function<F4(const Varyings&)>;

class ProgramRenderTest : public GlTest {
protected:
    static constexpr int kSize = 16;

    void SetUp() override;
    void TearDown() override;

    // Binds the program (asserting it built) so that uniforms can be set.
    RRef<RShader> program(int id);
    void setTexture(int unit, const TestTexture& texture) {
        renderCache().stages.setTexture(unit, texture.gpu);
    }
    // Draws the quad through the program and compares with the reference; tolerance in
    // 8-bit levels per channel.
    void drawAndCompare(const RRef<RShader>& program, const std::array<Vertex, 4>& quad,
                        const VertexStage& vertex, const FragmentStage& fragment,
                        int tolerance = 3);
    void draw(const RRef<RShader>& program, const std::array<Vertex, 4>& quad);
    // The depth buffer at a pixel (0..1).
    float depthAt(int x, int y) const;
    // Reference colour at each pixel centre (x, y from the bottom left); NaN red = uncovered.
    std::vector<F4> reference(const std::array<Vertex, 4>& quad, const VertexStage& vertex,
                              const FragmentStage& fragment) const;
    std::vector<std::array<std::uint8_t, 4>> readColour() const;

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

}  // namespace progtest
