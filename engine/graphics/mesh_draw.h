// What one mesh draw feeds a program of the shader library (RShader::drawMesh): the material,
// matrices, textures, colour and switches of the draw, and what the scene supplies for it (the
// current camera's world position and the main light). Mesh nodes, particle emitters and the
// box drawing fill one per draw and then draw their buffers with drawBufferRange.
// Plain values; main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/texture.h"

class RMaterial;

// The light a draw reads (the scene's main light node); the values of a new light.
struct RMeshDrawLight {
    std::array<float, 3> direction{};              // world space
    std::array<float, 4> pointColour{0, 0, 0, 1};  // rgb and range
    std::array<float, 3> position{0, 0, 5};        // world space
    std::array<float, 4> ambient{1, 1, 1, 1};
    std::array<float, 4> diffuse{1, 1, 1, 1};
};

// Colour modes of a draw.
enum MeshColourMode : int { COLOUR_TEXTURE_ONLY = 0, COLOUR_ADD = 2, COLOUR_MULTIPLY = 4 };

struct RMeshDraw {
    const RMaterial* material = nullptr;  // borrowed for the call; its parameter set is applied
    std::array<float, 4> rimColour{};
    float rimPower = 0.0f;
    // Low three bits the blend function, 8 alpha test, 0x10 keep depth writes.
    std::uint32_t blendValue = 0;
    // Row-major; of worldView the first three rows are used.
    RMatrix4Array projection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    RMatrix4Array worldView{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 12> world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    RMatrix4Array textureMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Units 0 and 1 fall back to the render context's white texture.
    std::array<RRef<RTexture>, 3> textures;
    RColour colour{1, 1, 1, 1};
    int colourMode = COLOUR_TEXTURE_ONLY;
    bool depthAlways = false;
    bool depthFog = false;
    bool planeFog = false;
    bool mainLight = false;
    // Every vertex colour of the drawn buffer is opaque white (RVertexBuffer::whiteColours).
    bool whiteVertices = false;
    std::array<float, 3> cameraPosition{};
    const RMeshDrawLight* light = nullptr;  // borrowed; null draws as a new light
};
