// Each GLSL program of the built-in image drawn offscreen and compared with a CPU reference of
// what the program must compute.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "program_render.h"

using namespace progtest;

namespace {

// The length of the list goes where setArray passes its component count, so the number of values
// in the braces decides how wide the upload is.
void set(const RRef<RShader>& p, int index, std::initializer_list<float> values) {
    p->setFloats(index, values.begin(), int(values.size()));
}
// The elements lie back to back in v. Six floats with 3 components upload 2 elements; a remainder
// would be dropped by the integer division.
void setArray(const RRef<RShader>& p, int index, int components, const std::vector<float>& v) {
    p->setFloats(index, v.data(), components, int(v.size()) / components);
}

// Vertex output slots of the references.
enum : int { POS, UV0, COLOUR, UV1, WPOS, WNORMAL, EYE, FOG, EXTRA1, EXTRA2, EXTRA3 };

// Takes the position as clip space already, with w = 1 and no matrix. The slots it does not fill
// stay zero, and the mesh references call it first and then add their own.
Varyings spriteVertex(const Vertex& v) {
    Varyings out{};
    out[POS] = withW(v.position, 1);
    out[UV0] = v.uv0;
    out[COLOUR] = v.colour;
    return out;
}

// colour x vColor x mulColor, then + addColor on rgb.
F4 colourTail(F4 c, F4 vColor, F4 mulColor, F4 addColor) {
    // White texel and vertex colour with kMul and kAdd give red 1 x 0.9 + 0.05 = 0.95, while alpha
    // is only multiplied and gives 0.7.
    return c * vColor * mulColor + rgb(addColor);
}

// The factors differ in all four channels, so a program that swaps channels departs from the
// reference.
const F4 kMul{0.9f, 0.8f, 1.0f, 0.7f};
const F4 kAdd{0.05f, 0.1f, 0.0f, 0.0f};

// Uploads the same constants the references read, so changing kMul or kAdd moves both sides
// together.
void setColourTail(const RRef<RShader>& p) {
    set(p, U_MUL_COLOR, {kMul.x, kMul.y, kMul.z, kMul.w});
    set(p, U_ADD_COLOR, {kAdd.x, kAdd.y, kAdd.z});
}

class BuiltinProgram : public ProgramRenderTest {};

}  // namespace

TEST_F(BuiltinProgram, SpriteMasksAlphaWithTex1AndAppliesTheColourTail) {
    RRef<RShader> p = program(1);
    ASSERT_TRUE(p);
    setColourTail(p);
    const TestTexture tex0 = gradientTexture(0), mask = gradientTexture(40);
    setTexture(0, tex0);
    setTexture(1, mask);
    drawAndCompare(p, standardQuad(), spriteVertex, [&](const Varyings& v) {
        F4 c = tex0.sample(v[UV0]);
        // Only the mask's red counts and only alpha changes: texel alpha 0.8 under red 0.5 becomes
        // 0.4 before the colour tail.
        c.w *= mask.sample(v[UV0]).x;
        return colourTail(c, v[COLOUR], kMul, kAdd);
    });
}

TEST_F(BuiltinProgram, YuvToRgbConvertsWithoutTheColourTail) {
    RRef<RShader> p = program(18);
    ASSERT_TRUE(p);
    // Uploaded although the reference leaves the tail out: a program that applied it would differ.
    setColourTail(p);
    const TestTexture yuv = gradientTexture(7);
    setTexture(0, yuv);
    drawAndCompare(
        p, standardQuad(), spriteVertex,
        [&](const Varyings& v) {
            const F4 s = yuv.sample(v[UV0]);
            // Red holds luma, green and blue the two chroma values centred on 0.5. Luma 0.0625
            // maps to 0 and about 0.922 to 1, so (0.0625, 0.5, 0.5) is black. Alpha comes out as 1
            // whatever the texture holds.
            const float y = (s.x - 0.0625f) * 1.164f, u = s.y - 0.5f, w = s.z - 0.5f;
            return clamp4(F4{y + 1.793f * w, y - 0.213f * u - 0.534f * w, y + 2.115f * u, 1}, 0, 1);
        },
        5);  // blue scales filtering error by 2.5
}

// The plain sum r + g + b is compared with avgLum; a sum equal to it keeps only tex1. The
// image holds one sum per 8 x 8 block; pixels at block edges, where the filter mixes blocks,
// are not compared.
TEST_F(BuiltinProgram, BrightPassKeepsOnlySumsAboveTheAverage) {
    RRef<RShader> p = program(10);
    ASSERT_TRUE(p);
    set(p, U_AVG_LUM, {1.0f});
    set(p, U_MOD_LUM, {1.5f});
    const std::array<std::uint8_t, 4> texels[3] = {
        {0, 0, 255, 200}, {255, 255, 0, 100}, {50, 60, 70, 255}};  // sums 1, 2, 0.7
    // The first 2 x 2 blocks take entries 0, 1 in the upper row of the array and 2, 0 in the next,
    // so all three sums appear.
    const TestTexture image =
        makeTexture(kSize, kSize, [&](int x, int y) { return texels[(x / 8 + 2 * (y / 8)) % 3]; });
    const TestTexture base = gradientTexture(3);
    setTexture(0, image);
    setTexture(1, base);
    drawAndCompare(p, standardQuad(), spriteVertex, [&](const Varyings& v) {
        const int x = int(v[UV0].x * kSize), y = int(v[UV0].y * kSize);
        if (x % 8 == 0 || x % 8 == 7 || y % 8 == 0 || y % 8 == 7) return dontCare();
        const F4 c = image.texel(x, y);
        // Only the entry (255, 255, 0, 100) passes, with sum 2, and becomes (1.5, 1.5, 0, 0.59):
        // alpha is scaled along with the colour. The other two leave just the base texture.
        const F4 bright = c.x + c.y + c.z > 1.0f ? c * 1.5f : F4{};
        return bright + base.sample(v[UV0]);
    });
}

TEST_F(BuiltinProgram, CompositeAddsTheTwoTextures) {
    RRef<RShader> p = program(13);
    ASSERT_TRUE(p);
    const TestTexture
        a = gradientTexture(0),
        b = makeTexture(8, 8, [](int x, int y) {
            return std::array<std::uint8_t, 4>{std::uint8_t(10 * x), std::uint8_t(5 * y), 20, 3};
        });
    setTexture(0, a);
    setTexture(1, b);
    // All four channels are summed, alpha included, and neither vertex colour nor colour tail
    // takes part.
    drawAndCompare(p, standardQuad(), spriteVertex,
                   [&](const Varyings& v) { return a.sample(v[UV0]) + b.sample(v[UV0]); });
}

namespace {

// Keeps the fog uniforms next to the CPU formula that uses them. A test sets the fields, calls
// upload, computes lengthFog per vertex from worldPosition and applies blend per pixel; a field
// changed after upload would reach only the reference.
struct FogSetup {
    // Row-major with the translation in the last column: (x, y, z) goes to (3x + 1, 2y, z - 4).
    std::array<float, 16> world = {3, 0, 0, 1, 0, 2, 0, 0, 0, 0, 1, -4, 0, 0, 0, 1};
    F4 camPos{0.5f, 0.2f, 2.0f};
    float fogRange = 8.0f;
    F4 fogColour{0.2f, 0.4f, 0.9f, 0.6f};

    void upload(const RRef<RShader>& p) const {
        p->setMatrix4(U_WORLD, world.data());
        set(p, U_CAM_POS, {camPos.x, camPos.y, camPos.z});
        set(p, U_LENGTH_FOG_PARAM, {0.0f, fogRange});
        set(p, U_DEPTH_FOG_COLOR, {fogColour.x, fogColour.y, fogColour.z, fogColour.w});
    }
    F4 worldPosition(const Vertex& v) const { return rgb(mul(world, v.position, 1)); }
    // A range of 0.1 or less turns the fog off, which also keeps zero out of the division. The
    // point (1, 1, 0) lands at (4, 2, -4), about 7.18 from the camera; 7.18 / 8 is 0.897, squared
    // 0.80.
    float lengthFog(F4 worldPos) const {
        if (fogRange <= 0.1f) return 0;
        const float r = std::min(1.0f, len3(worldPos - camPos) / fogRange);
        return r * r;
    }
    // The fog colour's alpha limits the mix: at f = 0.8 the weight is 0.6 x 0.8 = 0.48, and even
    // full fog covers only 60 percent.
    F4 blend(F4 c, float f) const { return mixRgb(c, fogColour, fogColour.w * f); }
};

// Maps (u, v) to (0.5u + 0.1v + 0.2, -0.1u + 0.7v + 0.1), so (1, 1) reads (0.8, 0.7). Coordinates
// from 0 to 1 stay inside that range.
const std::array<float, 16> kTexMatrix = {0.5f, 0.1f, 0, 0.2f, -0.1f, 0.7f, 0, 0.1f,
                                          0,    0,    1, 0,    0,     0,    0, 1};

}  // namespace

// Ids 2 and 5 share one text; id 3 reads its coordinate through the texture matrix.
TEST_F(BuiltinProgram, SimpleMeshesMaskColourAndFogByDistance) {
    for (int id : {2, 5, 3}) {
        SCOPED_TRACE(id);
        RRef<RShader> p = program(id);
        ASSERT_TRUE(p);
        setColourTail(p);
        FogSetup fog;
        fog.upload(p);
        // Set for all three ids though only id 3 uses it in the reference, so that ids 2 and 5
        // show it if they apply the matrix.
        p->setMatrix4(U_MTX_TEX0, kTexMatrix.data());
        const TestTexture tex0 = gradientTexture(id), mask = gradientTexture(20);
        setTexture(0, tex0);
        setTexture(1, mask);
        auto vertex = [&](const Vertex& v) {
            Varyings out = spriteVertex(v);
            // Fog is worked out at the corners and interpolated. It is not linear in position, so
            // moving this into the pixel function would change the expected colours.
            out[FOG].x = fog.lengthFog(fog.worldPosition(v));
            return out;
        };
        drawAndCompare(p, standardQuad(), vertex, [&](const Varyings& v) {
            const F4 uv = id == 3 ? mul(kTexMatrix, v[UV0], 1) : v[UV0];
            F4 c = tex0.sample(uv);
            c.w *= mask.sample(uv).x;
            return fog.blend(colourTail(c, v[COLOUR], kMul, kAdd), v[FOG].x);
        });
        // Leaves nothing of this program's picture in the colour buffer for the next id.
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

namespace {

// As light() reads it: vec is the direction the light travels; the w of spec1 and spec2 is the
// exponent divided by 16; attn holds constant, linear and quadratic divisor terms, then a linear
// change with distance; spot holds the outer cosine, the inner cosine and the edge exponent.
struct Lamp {
    F4 pos, vec, diffuse, ambient, spec1, spec2, attn, spot;
};

// Holds the uniforms of the lit meshes and the CPU version of their lighting. Both upload and
// light read the same fields, so the lamps must be final before upload; light expects the
// interpolated world position, normal and eye vector of one pixel.
struct LightingSetup {
    std::array<float, 16> world = {2, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0.5f, 0, 0, 0, 1};
    std::array<float, 16> worldInverseTranspose = {0.5f,   0, 0,     0, 0, 1, 0,
                                                   0,      0, 0,     1, 0,  // last row: -(W^-1 t)
                                                   -0.25f, 0, -0.5f, 1};
    F4 camPos{0.3f, 0.2f, 4.0f};
    F4 ambient{0.3f, 0.25f, 0.2f, 1.0f};
    F4 rimColour{0.5f, 0.3f, 0.2f};
    float rimPower = 2.0f;
    std::vector<Lamp> lamps = {{{0, 0, 3},
                                norm3({0.1f, 0.1f, -1}),
                                {0.6f, 0.5f, 0.4f},
                                {0.1f, 0.1f, 0.15f},
                                {0.3f, 0.2f, 0.1f, 0.5f},
                                {0.1f, 0.2f, 0.3f, 0.25f},
                                {0.5f, 0.1f, 0.02f, -0.05f},
                                {0.8f, 0.97f, 2.0f}},
                               // An empty lamp, as the mesh draw uploads them: adds nothing.
                               {{}, {}, {}, {}, {}, {}, {1, 0, 0, 0}, {-1, -1, 0}}};

    void upload(const RRef<RShader>& p) const {
        p->setMatrix4(U_WORLD, world.data());
        p->setMatrix4(U_WORLD_INVERSE_TRANSPOSE, worldInverseTranspose.data());
        set(p, U_CAM_POS, {camPos.x, camPos.y, camPos.z});
        set(p, U_AMBIENT_COLOR, {ambient.x, ambient.y, ambient.z, ambient.w});
        set(p, U_RIM_COLOR, {rimColour.x, rimColour.y, rimColour.z});
        set(p, U_RIM_POWER, {rimPower});
        const int count = int(lamps.size());
        p->setInts(U_LAMP_COUNT, &count, 1);
        // Flattens one member over all lamps: field(&Lamp::spot, 3) gives 0.8, 0.97, 2, -1, -1, 0,
        // which setArray uploads as two elements of three. The arrays thus keep the length sent as
        // the lamp count.
        auto field = [&](F4 Lamp::*member, int components) {
            std::vector<float> values;
            for (const Lamp& lamp : lamps)
                for (int i = 0; i < components; ++i) values.push_back((lamp.*member)[i]);
            return values;
        };
        setArray(p, U_LAMP_POS, 3, field(&Lamp::pos, 3));
        setArray(p, U_LAMP_VEC, 3, field(&Lamp::vec, 3));
        setArray(p, U_LAMP_DIFFUSE, 4, field(&Lamp::diffuse, 4));
        setArray(p, U_LAMP_AMBIENT, 4, field(&Lamp::ambient, 4));
        setArray(p, U_LAMP_SUPECULAR1, 4, field(&Lamp::spec1, 4));
        setArray(p, U_LAMP_SUPECULAR2, 4, field(&Lamp::spec2, 4));
        setArray(p, U_LAMP_ATTN_PARAM, 4, field(&Lamp::attn, 4));
        setArray(p, U_LAMP_SPOT_PARAM, 3, field(&Lamp::spot, 3));
    }

    // The lit colour of a texel c at a pixel, before the colour tail.
    F4 light(F4 c, F4 worldPos, F4 normal, F4 eye) const {
        // Interpolation between corners shortens unit vectors, so both are normalised again here.
        // V points from the camera to the surface, hence the negations below.
        const F4 V = norm3(eye), N = norm3(normal);
        F4 L{}, S{};
        // For the empty lamp the zero vec makes s and k 0. The cutoff of -1 still lets it in with
        // t = 1, so it is the zero colours that make it add nothing.
        for (const Lamp& lamp : lamps) {
            const F4 p = worldPos - lamp.pos;
            const float d = len3(p);
            const F4 l = lamp.vec;
            // Cosine of the angle between the lamp's axis and the ray from lamp to pixel; 1 is the
            // middle of the cone.
            const float s = dot3(norm3(p), l);
            float t = 0;
            if (s >= lamp.spot.x) {
                // The first lamp at d = 2 gives 1 - 0.05 x 2 = 0.9, then a divisor of 0.5 + 0.2 +
                // 0.08 = 0.78, so t is about 1.15. The divisor is capped at 1, so with these terms
                // it can brighten but not dim.
                t = 1 + clampf(lamp.attn.w * d, -1, 0);
                t = t / std::min(lamp.attn.x + lamp.attn.y * d + lamp.attn.z * d * d, 1.0f);
                // Between the two cosines the edge fades: s = 0.885 lies halfway from 0.8 to 0.97,
                // and 0.5 squared leaves 0.25 of the light.
                if (s < lamp.spot.y)
                    t *= std::pow((s - lamp.spot.x) / (lamp.spot.y - lamp.spot.x), lamp.spot.z);
            }
            // Positive when the surface faces the lamp. Highlights need that, but the sum after
            // this block also runs for surfaces turned away, which still get the lamp's ambient
            // part.
            const float k = dot3(N, l * -1);
            if (k > 0) {
                const F4 minusL = l * -1;
                const F4 reflected = minusL - N * (2 * dot3(N, minusL));
                const float s1 = std::max(dot3(V * -1, norm3(reflected)), 0.0f);
                // Both l and V point toward the surface, so their half vector does too and is
                // compared with the negated normal.
                const F4 h = norm3(l + V);
                const float s2 = std::max(dot3(N * -1, h), 0.0f);
                // The exponents come to 0.5 x 16 = 8 and 0.25 x 16 = 4. The two highlights are
                // clamped one by one, so their sum may pass 1.
                S = S + clamp4(rgb(lamp.spec1) * (t * std::pow(s1, lamp.spec1.w * 16)), 0, 1) +
                    clamp4(rgb(lamp.spec2) * (t * std::pow(s2, lamp.spec2.w * 16)), 0, 1);
            }
            L = L + (rgb(lamp.ambient) + rgb(lamp.diffuse) * clampf(k, 0, 1)) * t;
        }
        // Ambient and lamp light are clamped together before the highlights are added, so the
        // factor can exceed 1 and brighten the texel. Its alpha is put back unchanged.
        const F4 scale = clamp4(rgb(ambient) + L, 0, 1) + S;
        c = withW(c * scale, c.w);
        // Zero where the surface faces the camera and 1 at a grazing view: a cosine of 0.6 gives
        // 0.4 squared, 0.16. It is added after the texel product, so dark texels get it too.
        const float rim = std::pow(clampf(1 - dot3(V * -1, N), 0, 1), rimPower);
        return c + clamp4(rgb(rimColour) * rim, 0, 1);
    }
};

}  // namespace

// Ids 4, 6 and 7 share one text; id 8 reads its coordinate through the texture matrix.
TEST_F(BuiltinProgram, LitMeshesApplyLampsAmbientRimColourAndFog) {
    for (int id : {4, 6, 7, 8}) {
        SCOPED_TRACE(id);
        RRef<RShader> p = program(id);
        ASSERT_TRUE(p);
        setColourTail(p);
        LightingSetup lighting;
        lighting.upload(p);
        FogSetup fog;
        // Both setups upload the world matrix and camera position, and the later upload wins.
        // Without these two copies the program would be lit with the fog's defaults while the
        // reference used the lighting's.
        fog.world = lighting.world;
        fog.camPos = lighting.camPos;
        fog.upload(p);
        p->setMatrix4(U_MTX_TEX0, kTexMatrix.data());
        const TestTexture tex0 = gradientTexture(id), mask = gradientTexture(9);
        setTexture(0, tex0);
        setTexture(1, mask);
        auto vertex = [&](const Vertex& v) {
            Varyings out = spriteVertex(v);
            out[WPOS] = fog.worldPosition(v);
            // The world matrix stretches x by 2, so normals need the inverse transpose to stay
            // perpendicular. Its fourth column is zero above the last row, so the w of 1 adds no
            // translation.
            out[WNORMAL] = norm3(rgb(mul(lighting.worldInverseTranspose, v.normal, 1)));
            out[EYE] = out[WPOS] - lighting.camPos;
            out[FOG].x = fog.lengthFog(out[WPOS]);
            return out;
        };
        drawAndCompare(p, standardQuad(), vertex, [&](const Varyings& v) {
            const F4 uv = id == 8 ? mul(kTexMatrix, v[UV0], 1) : v[UV0];
            F4 c = tex0.sample(uv);
            c.w *= mask.sample(uv).x;
            // Order matters: the added colour is not lit, and fog covers the finished colour.
            c = lighting.light(c, v[WPOS], v[WNORMAL], v[EYE]);
            return fog.blend(colourTail(c, v[COLOUR], kMul, kAdd), v[FOG].x);
        });
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

TEST_F(BuiltinProgram, GaussianBlurWeighsSevenTaps) {
    RRef<RShader> p = program(9);
    ASSERT_TRUE(p);
    setColourTail(p);
    set(p, U_BLUR_OFFSET, {0.07f, -0.03f});
    set(p, U_BLOOM_SCALE, {1.3f});
    const TestTexture tex0 = makeTexture(8, 8, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(x == 4             ? 120
                                                        : x == 3 || x == 5 ? 70
                                                                           : 40),
                                           std::uint8_t(30 * y), std::uint8_t(x * y * 3), 180};
    });
    setTexture(0, tex0);
    // The weights are symmetric and sum to 1 within rounding, so an even area keeps its value
    // until the bloom scale.
    const float w[7] = {0.00443304f, 0.05400557f, 0.24203622f, 0.39905026f,
                        0.24203622f, 0.05400557f, 0.00443304f};
    drawAndCompare(p, standardQuad(), spriteVertex, [&](const Varyings& v) {
        F4 sum{};
        // The taps run from three offsets before the pixel to three after it, the outermost at
        // plus or minus (0.21, -0.09).
        for (int k = -3; k <= 3; ++k)
            sum = sum + tex0.sample(v[UV0] + F4{0.07f, -0.03f} * float(k)) * w[k + 3];
        return colourTail(sum * 1.3f, v[COLOUR], kMul, kAdd);
    });
}

// The depth written is the farthest of four taps a pixel apart, nudged by 1/524288; id 11
// samples depth from tex1 and colour from tex0, id 12 depth from tex0 and writes black. The
// depth texture is constant over 4 x 4 blocks; depth is checked where all four taps and the
// filter stay inside one block.
TEST_F(BuiltinProgram, DownsampleWritesTheFarthestOfFourDepthTaps) {
    // Integer division makes the value constant over a block: (5, 9) is in block (1, 2) and gives
    // 37 + 182 = 219. Larger sums wrap, as 384 does to 128 for block (3, 3).
    auto blockDepth = [](int x, int y) { return std::uint8_t((x / 4 * 37 + y / 4 * 91) % 256); };
    const TestTexture depth = makeTexture(kSize, kSize, [&](int x, int y) {
        return std::array<std::uint8_t, 4>{blockDepth(x, y), 0, 0, 255};
    });
    const TestTexture colour = gradientTexture(5);
    for (int id : {11, 12}) {
        SCOPED_TRACE(id);
        // Depth is cleared as well: both ids expect the same depths, so values left by id 11 could
        // otherwise stand in for those id 12 should write.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        RRef<RShader> p = program(id);
        ASSERT_TRUE(p);
        set(p, U_SCREEN_SIZE_INV, {1.0f / kSize, 1.0f / kSize});
        // The two ids read depth from opposite units, so the pair is swapped to match.
        setTexture(0, id == 11 ? colour : depth);
        setTexture(1, id == 11 ? depth : colour);
        auto vertex = [](const Vertex& v) {
            Varyings out{};
            out[POS] = F4{v.position.x, v.position.y, 1, 1};
            return out;
        };
        drawAndCompare(p, standardQuad(), vertex, [&](const Varyings& v) {
            if (id == 12) return F4{0, 0, 0, 1};
            // Clip space turned into a texture coordinate with y flipped: (-1, -1) reads (0, 1)
            // and (1, 1) reads (1, 0).
            return colour.sample((v[POS].x + 1) * 0.5f, 1 - (v[POS].y + 1) * 0.5f);
        });
        // Pixel (x, y) taps texel columns x, x + 1 and rows 15 - y, 16 - y.
        for (int y = 2; y < kSize; y += 4)
            for (int x = 1; x < kSize; x += 4)
                EXPECT_NEAR(depthAt(x, y), blockDepth(x, 15 - y) / 255.0f + 1.0f / 524288.0f, 4e-7)
                    << x << ", " << y;
    }
}

namespace {

struct Ripple {
    float intensity, frequency, aspectInv, blend;
    F4 uvScale;
};

}  // namespace

// The lookup follows the local position only; without intensity the corners (-1, -1) and
// (1, 1) look up (0, 1) and (1, 0).
TEST_F(BuiltinProgram, RippleTurnsTheLookupAroundTheCentre) {
    const TestTexture a = gradientTexture(1), b = gradientTexture(60);
    // The first case has no turn and blend 0, so only a shows. The second turns, narrows x, mixes
    // in 30 percent of b and flips v through the negative scale.
    const Ripple cases[] = {{0, 1, 1, 0, {1, 1}}, {0.4f, 0.7f, 0.75f, 0.3f, {1, -1}}};
    for (const Ripple& r : cases) {
        SCOPED_TRACE(r.intensity);
        RRef<RShader> p = program(14);
        ASSERT_TRUE(p);
        setColourTail(p);
        const std::array<float, 16> wvp = {0.8f, 0, 0, 0.1f, 0, 0.9f, 0, -0.05f,
                                           0,    0, 1, 0,    0, 0,    0, 1};
        p->setMatrix4(U_WORLD_VIEW_PROJECTION, wvp.data());
        set(p, U_RIPPLE_INTENSITY, {r.intensity});
        set(p, U_RIPPLE_FREQENCY, {r.frequency});
        set(p, U_RIPPLE_ASPECT_INV, {r.aspectInv});
        set(p, U_RIPPLE_BLEND, {r.blend});
        set(p, U_RIPPLE_UV_SCALE, {r.uvScale.x, r.uvScale.y});
        setTexture(0, a);
        setTexture(1, b);
        auto vertex = [&](const Vertex& v) {
            Varyings out{};
            const F4 clip = mul(wvp, v.position, 1);
            out[POS] = F4{clip.x, clip.y, 0, 1};
            out[UV1] = v.position;
            return out;
        };
        drawAndCompare(p, standardQuad(), vertex, [&](const Varyings& v) {
            const F4 q = v[UV1];
            // The angle depends on the distance from the centre alone: in the second case at
            // distance 1 it is sin(2 pi x 0.7) x 0.4, about -0.38 radians.
            const float angle =
                std::sin(std::sqrt(q.x * q.x + q.y * q.y) * 2 * float(M_PI) * r.frequency) *
                r.intensity;
            F4 o{q.x * std::cos(angle) - q.y * std::sin(angle),
                 q.x * std::sin(angle) + q.y * std::cos(angle)};
            o.x *= r.aspectInv;
            o.y = -o.y;
            o = (o * 0.5f + F4{0.5f, 0.5f}) * r.uvScale;
            // Brings a negative scale back into range: with -1, v = 0.25 becomes -0.25 and then
            // 0.75, a vertical flip.
            if (r.uvScale.y < 0) o.y -= r.uvScale.y;
            const F4 c = a.sample(o) * (1 - r.blend) + b.sample(o) * r.blend;
            return c * kMul + rgb(kAdd);
        });
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

TEST_F(BuiltinProgram, DistortBlendWritesANormalisedSignedDirection) {
    RRef<RShader> p = program(15);
    ASSERT_TRUE(p);
    setColourTail(p);
    // The reference multiplies from the left, so the last row's 0.02 shifts the result and the
    // last column (0.1, 0.05, 0.2) is not read. Multiplying the other way round would show.
    const std::array<float, 16> m = {0.8f, -0.6f, 0, 0.1f, 0.6f,  0.8f, 0, 0.05f,
                                     0,    0,     1, 0.2f, 0.02f, 0,    0, 1};
    p->setMatrix4(U_MTX_TEX0, m.data());
    // Far from mid-grey, so that normalising does not magnify the filtering error.
    const TestTexture tex0 = makeTexture(8, 8, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(200 + 6 * x), std::uint8_t(40 + 8 * y),
                                           std::uint8_t(230 - 5 * x), std::uint8_t(255 - 9 * y)};
    });
    setTexture(0, tex0);
    drawAndCompare(p, standardQuad(), spriteVertex, [&](const Varyings& v) {
        // Byte 127 stands for zero, which makes the three colour channels signed; alpha keeps its
        // value.
        F4 c = clamp4(tex0.sample(v[UV0]), 0, 1) - F4{127 / 255.0f, 127 / 255.0f, 127 / 255.0f};
        c = colourTail(c, v[COLOUR], kMul, kAdd);
        F4 turned;  // (c.rgb, 1) as a row vector times the matrix the program sees
        for (int j = 0; j < 3; ++j)
            turned[j] = c.x * m[j] + c.y * m[4 + j] + c.z * m[8 + j] + m[12 + j];
        turned = norm3(turned);
        // Only x and y get the 127 / 255 bias back. Alpha is scaled by the sideways length, so a
        // direction straight along z writes alpha 0.
        return F4{turned.x + 127 / 255.0f, turned.y + 127 / 255.0f, turned.z,
                  std::sqrt(turned.x * turned.x + turned.y * turned.y) * c.w};
    });
}

TEST_F(BuiltinProgram, DistortMapShiftsEachChannelByItsIntensity) {
    RRef<RShader> p = program(16);
    ASSERT_TRUE(p);
    setColourTail(p);
    const F4 intensity{0.05f, 0.1f, -0.08f};
    set(p, U_DISTORT_INTENSITY, {intensity.x, intensity.y, intensity.z});
    set(p, U_ALPHA_BLEND, {0.35f});
    const std::array<float, 16> wvp = {0.9f, 0, 0, 0, 0, 0.8f, 0, 0.1f, 0, 0, 1, 0, 0, 0, 0, 1};
    p->setMatrix4(U_WORLD_VIEW_PROJECTION, wvp.data());
    const TestTexture image = gradientTexture(2), map = gradientTexture(30),
                      blend = gradientTexture(70);
    setTexture(0, image);
    setTexture(1, map);
    setTexture(2, blend);
    auto vertex = [&](const Vertex& v) {
        Varyings out{};
        out[POS] = mul(wvp, v.position, 1);
        out[UV0] = v.uv0;
        // The map is looked up by position in the target, not by the quad's own coordinate. No
        // divide is needed because w stays 1 under this matrix.
        out[UV1] = F4{out[POS].x * 0.5f + 0.5f, out[POS].y * 0.5f + 0.5f};
        return out;
    };
    drawAndCompare(p, standardQuad(), vertex, [&](const Varyings& v) {
        const F4 n = rgb(map.sample(v[UV1])) * 2 - F4{2 * 127 / 255.0f, 2 * 127 / 255.0f};
        F4 img{0, 0, 0, 1}, bl{0, 0, 0, 1};
        // Each channel is read at its own coordinate: with n = (1, 0) red comes from u - 0.05,
        // green from u - 0.1 and blue from u + 0.08. The loop stops before alpha, which keeps its
        // initial 1.
        for (int k = 0; k < 3; ++k) {
            const F4 t = v[UV0] + F4{-n.x, -n.y} * intensity[k];
            img[k] = image.sample(t)[k];
            bl[k] = blend.sample(t)[k];
        }
        return (img * 0.65f + bl * 0.35f) * kMul + rgb(kAdd);
    });
}

// trTime 0 keeps every alpha, trTime 1 clears every alpha.
TEST_F(BuiltinProgram, UniversalTransitionFadesAlphaByTheScreenMask) {
    const TestTexture tex0 = gradientTexture(4), mask = gradientTexture(50);
    for (float time : {0.0f, 0.45f, 1.0f}) {
        SCOPED_TRACE(time);
        RRef<RShader> p = program(17);
        ASSERT_TRUE(p);
        setColourTail(p);
        set(p, U_TR_TIME, {time});
        set(p, U_TR_VAGUE, {0.3f});
        setTexture(0, tex0);
        setTexture(1, mask);
        auto vertex = [](const Vertex& v) {
            Varyings out = spriteVertex(v);
            out[UV1] = F4{(v.position.x + 1) * 0.5f, 1 - (v.position.y + 1) * 0.5f};
            return out;
        };
        drawAndCompare(
            p, standardQuad(), vertex,
            [&](const Varyings& v) {
                F4 c = tex0.sample(v[UV0]);
                // Inverted, so bright parts of the mask fade first.
                const float m = 1 - mask.sample(v[UV1]).x;
                // The phase runs from -0.3 to about 1 as time goes from 0 to 1, so the ramp of
                // width 0.3 starts and ends outside the mask's range. At time 0.45 it is 0.285,
                // and m = 0.435 keeps half the alpha.
                const float phase = time * 1.3f - 0.3f;
                c.w *= clampf((m - phase) / 0.3f, 0, 1);
                // This check and the next test the reference itself, so that the end states hold
                // before the program is compared with it.
                if (time == 0.0f) {
                    EXPECT_EQ(c.w, tex0.sample(v[UV0]).w);
                }
                if (time == 1.0f) {
                    EXPECT_EQ(c.w, 0.0f);
                }
                return c * kMul + rgb(kAdd);
            },
            5);  // the ramp divides by trVague, magnifying filtering error
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

namespace {

// The switches of the four stage programs.
struct Qx7Switches {
    // The constants below fill these members by position, so reordering them changes what the
    // programs are expected to do. basicLight relies on normal: without it the reference normal is
    // zero and the main light adds nothing.
    int id;
    bool normal, normalMap2, texOfs, texProj, planeEffect, lengthFog, skySphere, underWater,
        basicLight, effectLight;
};
constexpr Qx7Switches kBasic{19, true, false, false, false, true, true, false, false, true, true};
constexpr Qx7Switches kSea{20, false, true, true, true, false, true, false, false, false, true};
constexpr Qx7Switches kUnderWater{21,   false, true, true,  false, false,
                                  true, false, true, false, true};
constexpr Qx7Switches kSkySphere{22,    true, false, false, false, false,
                                 false, true, false, true,  false};

// One stage program's switches and uniforms with the CPU version of both its shader stages. The
// test calls upload, then vertex for the corners and fragment for the interpolated result; vertex
// leaves a slot zero when its switch is off.
struct Qx7Setup {
    Qx7Switches sw;
    std::array<float, 16> world;
    std::array<float, 16> worldInverseTranspose;
    F4 camPos;
    F4 lamp0Vec = norm3({0.3f, -0.5f, -0.8f});
    F4 ambient{0.2f, 0.25f, 0.3f, 1};
    F4 diffuse{0.7f, 0.6f, 0.5f, 1};
    F4 pointLight{0.5f, 0.2f, 0.4f, 3};  // colour (taken g, r, b) and range
    F4 pointLightPos{0.5f, 0.5f, 0.5f};
    float fogRange = 6;
    F4 depthFog{0.3f, 0.5f, 0.7f, 0.6f};
    F4 planeFog{0.9f, 0.5f, 0.3f, 0.8f};
    F4 texOfs0{0.05f, -0.1f}, texOfs1{-0.07f, 0.02f};
    // The last row makes w = 0.1x + 0.2y + 1, so the projection really divides: (1, 1) gives (1,
    // 1) over 1.3, about 0.77 before the normal's shift and the flip.
    std::array<float, 16> uvProj = {0.5f, 0, 0, 0.5f, 0,    0.5f, 0, 0.5f,
                                    0,    0, 1, 0,    0.1f, 0.2f, 0, 1};

    void upload(const RRef<RShader>& p) const {
        p->setMatrix4(U_WORLD, world.data());
        p->setMatrix4(U_WORLD_INVERSE_TRANSPOSE, worldInverseTranspose.data());
        p->setMatrix4(U_MTX_TEX0, kTexMatrix.data());
        p->setMatrix4(U_UV_PROJ, uvProj.data());
        set(p, U_CAM_POS, {camPos.x, camPos.y, camPos.z});
        set(p, U_LAMP0_VEC, {lamp0Vec.x, lamp0Vec.y, lamp0Vec.z});
        set(p, U_AMBIENT_COLOR, {ambient.x, ambient.y, ambient.z, ambient.w});
        set(p, U_DIFFUSE_COLOR, {diffuse.x, diffuse.y, diffuse.z, diffuse.w});
        set(p, U_SMPL_POINT_LIGHT, {pointLight.x, pointLight.y, pointLight.z, pointLight.w});
        set(p, U_SMPL_POINT_LIGHT_POS, {pointLightPos.x, pointLightPos.y, pointLightPos.z});
        set(p, U_LENGTH_FOG_PARAM, {0, fogRange});
        set(p, U_DEPTH_FOG_COLOR, {depthFog.x, depthFog.y, depthFog.z, depthFog.w});
        set(p, U_PLANE_FOG_COLOR, {planeFog.x, planeFog.y, planeFog.z, planeFog.w});
        set(p, U_TEX_OFS0, {texOfs0.x, texOfs0.y});
        set(p, U_TEX_OFS1, {texOfs1.x, texOfs1.y});
    }

    Varyings vertex(const Vertex& v) const {
        Varyings out{};
        out[POS] = withW(v.position, 1);
        out[UV0] = sw.texOfs ? v.uv0 + texOfs0 : v.uv0;
        out[UV1] = sw.texOfs ? v.uv1 + texOfs1 : v.uv1;
        const F4 wpos = rgb(mul(world, v.position, 1));
        const F4 eye = wpos - camPos;
        const F4 n = sw.normal ? norm3(rgb(mul(worldInverseTranspose, v.normal, 1))) : F4{};
        out[EYE] = eye;
        if (sw.basicLight) {
            // The main light is clamped before ambient joins, so a surface turned away keeps its
            // ambient: red is 0.2 there and 0.7 + 0.2 = 0.9 when it faces the light.
            const F4 lit = clamp4(rgb(diffuse) * dot3(lamp0Vec * -1, n), 0, 1) + rgb(ambient);
            out[COLOUR] = withW(
                F4{std::min(lit.x, 1.0f), std::min(lit.y, 1.0f), std::min(lit.z, 1.0f)} * v.colour,
                v.colour.w);
        } else {
            // Under water the vertex red feeds the fog instead, so the colour passed on is plain
            // white.
            out[COLOUR] = sw.underWater ? F4{1, 1, 1, 1} : v.colour;
        }
        const F4 toLight = pointLightPos - wpos;
        const float distance = len3(toLight);
        // The range test comes before the division and leaves the light at zero outside it.
        // Strength falls off linearly: range 3 at distance 1.5 gives half, so (0.5, 0.2, 0.4)
        // becomes (0.1, 0.25, 0.2) after the channel swap.
        if (sw.effectLight && pointLight.w > 0 && distance < pointLight.w) {
            const F4 c = F4{pointLight.y, pointLight.x, pointLight.z} *
                         ((pointLight.w - distance) / pointLight.w);
            out[EXTRA1] =
                sw.normal ? c * (std::max(0.0f, dot3(norm3(toLight), n)) * 0.75f) + c * 0.25f : c;
        }
        if (sw.planeEffect) {
            // The band is strongest at height 0 with 0.5, is 0.375 at height 0.5 and ends at a
            // height of 1 either way.
            const float r = std::min(1.0f, std::fabs(wpos.y));
            out[FOG].y = (1 - std::min(1.0f, r * r)) * 0.5f;
        }
        if (sw.lengthFog) {
            if (fogRange > 0.1f) {
                const float r = std::min(1.0f, len3(eye) / fogRange);
                out[FOG].x = std::min(1.0f, r * r);
            }
            // Outside the range check, so the vertex red still gives fog when the distance fog is
            // off.
            if (sw.underWater) out[FOG].x = std::min(1.0f, out[FOG].x + v.colour.x);
        }
        // Writes the slot length fog uses and would replace it, so the two switches are not set
        // together. Height 50 gives 1 - 0.25 = 0.75.
        if (sw.skySphere) {
            const float r = std::min(1.0f, std::fabs(wpos.y) / 100);
            out[FOG].x = 1 - std::min(1.0f, r * r);
        }
        if (sw.texProj) out[EXTRA2] = mul(uvProj, v.position, 1);
        return out;
    }

    // The base colour comes from one of three branches: projected water, under water, or a plain
    // texture. Light, colour tail, height band and depth fog then follow in that order.
    F4 fragment(const Varyings& v, const TestTexture& t0, const TestTexture& t1,
                const TestTexture& t2) const {
        F4 c;
        F4 N;
        if (sw.normalMap2) {
            // Green and blue change places, so the maps' blue becomes the upward y. Two texels of
            // (128, 128, 255) average to about (0, 0.5, 0) after the subtraction, a normal
            // pointing straight up.
            const F4 a = t1.sample(v[UV0]), b = t2.sample(v[UV1]);
            N = norm3((F4{a.x, a.z, a.y} + F4{b.x, b.z, b.y}) * 0.5f - F4{0.5f, 0.5f, 0.5f});
        }
        if (sw.texProj) {
            const F4 c1 = rgb(depthFog) * 0.7f, c2{0.078f, 0.078f, 0.2f};
            const F4 l = norm3({0.1f, 0.8f, 0.1f});
            const F4 b = norm3(l + N * dot3(N, l));
            const float w = dot3(norm3(v[EYE]) * -1, b);
            // The smoothstep below climbs from 0 to 1 within 0.01, where a small error in w
            // becomes a large colour change, so pixels in and near that step are skipped.
            if (w > 0.89f && w < 0.92f) return dontCare();
            c = withW(c1 * (1 - w) + c2 * w, 1);
            F4 t = v[EXTRA2];
            t.x += N.x;
            t.y += N.z;
            // The flip comes before the divide by w, giving (1 - y) / w; flipping afterwards would
            // read another row whenever w is not 1.
            t.y = 1 - t.y;
            c = c * t0.sample(t.x / t.w, t.y / t.w);
            c = mixRgb(c, depthFog, smoothstepf(0.9f, 0.91f, w));
        } else if (sw.underWater) {
            const F4 c1 = F4{0.4f, 0.7f, 1.0f} * depthFog, c2 = F4{0.1f, 0.25f, 0.35f} * 0.5f;
            const F4 l = norm3({0.1f, 0.8f, 0.1f}) * -1;
            N = N * -1;
            const F4 b = norm3(l + N * dot3(N, l));
            const float w = dot3(norm3(v[EYE]), b);
            if (-w > 0.79f && -w < 0.82f) return dontCare();
            // A negative w extrapolates instead of mixing: -0.25 gives 1.5 x c1 - 0.5 x c2. The
            // fog step after it takes -w for the same reason.
            c = withW(c1 * (1 - 2 * w) + c2 * (2 * w), 1);
            c = mixRgb(c, depthFog, smoothstepf(0.8f, 0.81f, -w));
        } else {
            c = t0.sample(mul(kTexMatrix, v[UV0], 1));
        }
        if (sw.effectLight) {
            // The point light acts twice: it joins the factor on the texel, and a quarter of it is
            // added on its own, so black texels still show it.
            c = c * (v[COLOUR] + rgb(v[EXTRA1])) + rgb(v[EXTRA1]) * 0.25f;
        } else {
            c = c * v[COLOUR];
        }
        c = c * kMul + rgb(kAdd);
        if (sw.planeEffect) c = mixRgb(c, planeFog, planeFog.w * v[FOG].y);
        // Here the fog's alpha scales the amount; the under water and sky programs use the factor
        // alone. The sky depends on that, since its fog colour has alpha 0 and would otherwise not
        // show.
        if (sw.planeEffect || sw.texProj) return mixRgb(c, depthFog, depthFog.w * v[FOG].x);
        return mixRgb(c, depthFog, v[FOG].x);
    }
};

}  // namespace

// The four stage programs: one source, four sets of switches.
TEST_F(BuiltinProgram, StageProgramsFollowTheirSwitches) {
    // Basic: a tilted, lifted plane lit by the main light and the simple point light, with
    // the height band and length fog.
    Qx7Setup basic{kBasic,
                   {1.5f, 0, 0, 0.2f, 0, 1.2f, 0, 0.3f, 0, 0, 1, -1, 0, 0, 0, 1},
                   {1 / 1.5f, 0, 0, 0, 0, 1 / 1.2f, 0, 0, 0, 0, 1, 0, -0.2f / 1.5f, -0.25f, 1, 1},
                   {0.2f, 0.4f, 3}};
    // Sea: a water plane seen from above; one corner lies outside the point light's range.
    const std::array<float, 16> water = {2, 0, 0, 0, 0, 0.3f, 0, 0, 0, -2, 0, -1, 0, 0, 0, 1};
    Qx7Setup sea{kSea, water, kIdentity, {0, 3, 2}};
    sea.pointLight = {0.6f, 0.3f, 0.9f, 4.5f};
    sea.pointLightPos = {1, 0.5f, -1};
    sea.fogRange = 10;
    // Under water: the same plane seen from below.
    Qx7Setup under = sea;
    // Copied after the sea's light and fog range are set, so only the switches and the camera
    // differ.
    under.sw = kUnderWater;
    under.camPos = {0, -3, 2};
    // Sky sphere with the fog record all zero: black by 1 at height 0, by 0 at 100 or more.
    Qx7Setup sky{kSkySphere,
                 {1.5f, 0, 0, 0, 0, 60, 0, 50, 0, 0, 1, 0, 0, 0, 0, 1},
                 {1 / 1.5f, 0, 0, 0, 0, 1 / 60.0f, 0, 0, 0, 0, 1, 0, 0, -50 / 60.0f, 0, 1},
                 {0, 0, 3}};
    sky.depthFog = {};
    sky.fogRange = 0;

    const TestTexture t0 = gradientTexture(8);
    // Blue is at least 220 here and 230 in normalB, so the averaged normal keeps an upward part of
    // about 0.38 or more and is not near zero length when normalised.
    const TestTexture normalA = makeTexture(8, 8, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(150 + 6 * x), std::uint8_t(120 + 5 * y),
                                           std::uint8_t(220 + 4 * y), 255};
    });
    const TestTexture normalB = makeTexture(8, 8, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(100 + 4 * y), std::uint8_t(140 + 3 * x),
                                           std::uint8_t(230 + 2 * x), 255};
    });
    std::array<Vertex, 4> quad = standardQuad();
    for (const Qx7Setup* setup : {&basic, &sea, &under, &sky}) {
        SCOPED_TRACE(setup->sw.id);
        glClear(GL_COLOR_BUFFER_BIT);
        RRef<RShader> p = program(setup->sw.id);
        ASSERT_TRUE(p);
        setColourTail(p);
        setup->upload(p);
        setTexture(0, t0);
        setTexture(1, normalA);
        setTexture(2, normalB);
        if (setup->sw.underWater) {
            // Red feeds the fog under water; kept low so that the fog does not saturate.
            const float reds[4] = {0.1f, 0.2f, 0.0f, 0.3f};
            // This changes the quad shared by the loop, so the sky sphere drawn next has these
            // reds too. Its reference receives the same quad, so the comparison still holds.
            for (int i = 0; i < 4; ++i) quad[i].colour.x = reds[i];
        }
        drawAndCompare(
            p, quad, [&](const Vertex& v) { return setup->vertex(v); },
            [&](const Varyings& v) { return setup->fragment(v, t0, normalA, normalB); });
    }
}
