// A mesh's material: its shader id, lighting colours, rim light and the parameter set it feeds
// its program. Shared by counted reference; main thread only.
#pragma once

#include <array>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/shader_param_set.h"

class RShader;

class RMaterial : public RRefCounted, public ShaderParamExSet {
public:
    using Colour = std::array<float, 4>;

    // Rim power 6 and the standard rim colour; lighting colours are left for init or the caller.
    explicit RMaterial(int shaderId = 0) : shaderId(shaderId) {}
    RMaterial(const RMaterial& other);

    // Rim light as made, ambient 0.5 grey, diffuse and specular white, emission black, power 0.
    void init();
    virtual RRef<RMaterial> clone() const { return makeRef<RMaterial>(*this); }
    // The program of the material's shader id; null when the library has none (its users then
    // skip their draw).
    RRef<RShader> shader() const;

    int shaderId = 0;
    Colour ambient{};
    Colour diffuse{};
    Colour specular{};
    Colour emission{};
    float power = 0.0f;  // the draw uses power + 3 as shininess
    float rimPower = 6.0f;
    Colour rimColour{0.25f, 0.125f, 0.25f, 1.0f};
};
