// The draw state of batched 2D drawing: program, blend value, colour, textures, shader
// parameters and the pending index range of a quad batch. Each drawn object fills a screen's
// current state; compareAndMerge compares it with the previous one and either extends the
// pending range or asks for the pending range to be drawn first (DRAW_FLUSH). The state also
// applies itself to OpenGL and begins and ends the 2D pass. A screen holds two. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_param_set.h"
#include "engine/graphics/texture.h"

class R2dQuadBatch;
class RCameraMatrices;

enum RDrawStateFlags : std::uint32_t {
    DRAW_FLUSH = 0x4,  // the previous range must be drawn before this one
    DRAW_BLEND_CHANGED = 0x8,
    DRAW_COLOUR_CHANGED = 0x10,
    DRAW_TEXTURE_CHANGED = 0x20,
    DRAW_TEXTURE_PRESENCE_CHANGED = 0x40,
    DRAW_PROGRAM_CHANGED = 0x80,
    DRAW_DEPTH_CHANGED = 0x200,
    DRAW_ROTATION_CHANGED = 0x400,
    DRAW_FRESH = 0x80000000,  // just reset: the first comparison changes everything
    DRAW_ALL_CHANGED = 0x7F8,
    DRAW_BREAKS_BATCH = 0x6F8,
};

// A draw colour split into what the shaders multiply and add: mul = clamp(c, 0, 1),
// over = clamp(c - 1, 0, 1), under = clamp(-c, 0, 1) per r, g, b; alpha clamped to 0..1.
struct RColourSplit {
    std::array<float, 3> mul;
    std::array<float, 3> over;
    std::array<float, 3> under;
    float alpha;
};
RColourSplit splitDrawColour(const std::array<float, 4>& colour);

// The mulColor and addColor uniforms of a split colour: brightening wins over darkening, and
// either replaces the multiplied colour.
struct RShaderColours {
    std::array<float, 4> mul;
    std::array<float, 3> add;
};
RShaderColours shaderColoursOf(const RColourSplit& split);

class RDrawState {
public:
    RDrawState() { reset(); }

    void reset();
    // Drops the references and the pending range.
    void clearReferences();
    // Holds the program and types the parameter set with its shader id; program not null.
    void setProgram(const RRef<RShader>& program);
    // Sets this state's change flags against prev and merges touching ranges of one batch
    // (prev's count becomes 0 after a merge).
    void compareAndMerge(RDrawState& prev);
    // Binds the program (the build without the work the draw does not need; see ShaderCut),
    // sets the camera's matrices, depth and blend value.
    void applyProgram();
    // The cuts of the program the state binds.
    int cuts() const;
    // Textures, samplers, shader parameters and the colour.
    void applyResources();
    void setMatrices(const RMatrix4Array& projection, const RMatrix4Array& view);
    // Resets the render cache for 2D drawing with the program and sets the camera's matrices.
    void beginPass2d(const RRef<RShader>& program, RCameraMatrices* camera);
    // Puts the render cache back to neutral; answers the blend function that was set.
    int endPass2d();

    ShaderParamExSet params;
    std::uint32_t flags = 0;
    float angle = 0.0f;  // radians
    R2dQuadBatch* batch = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    RRef<RShader> program;
    std::uint32_t blendValue = 0;
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint8_t colourFlag = 0;
    std::uint8_t depthFlag = 1;
    std::uint8_t whiteVertices = 0;  // every vertex of the range is opaque white
    std::array<RRef<RTexture>, 3> textures;
    std::int32_t combineMode = -1;  // fixed-function path only
    std::int32_t constantColour = -1;

private:
    void applyFixedCombiner(const RColourSplit& split);
};
