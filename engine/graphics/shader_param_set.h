// A typed block of a few numbers for the post-effect and transition programs (blur, bright
// pass, ripple, distortion, universal transition). The type is the shader id the numbers are
// for; 0 means none. Embedded in draw states and materials. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"

class RShader;
class RTexture;

class ShaderParamExSet {
public:
    void setUniversalTransition(const RRef<RTexture>& mask, bool flip, float time, float vagueness);
    void setRipple(const RRef<RTexture>& texture, bool flip, float intensity, float frequency,
                   float blend);
    void setDistortMap(float x, float y, float z, float alpha);
    void setDownsampleColorDepth() { type = 11; }
    void setDownsampleDepth() { type = 12; }
    void setGaussianBlur(float offsetX, float offsetY, float bloomScale);
    // Type 0 (nothing uploaded) for an average luminance of exactly 0 or without a texture.
    void setBrightPass(const RRef<RTexture>& texture, float averageLuminance,
                       float luminanceModulation);
    void setComposite() { type = 13; }

    // Uploads the words to the program's uniforms when the type is the program's shader id and
    // the program has a GL program object.
    void apply(const RShader& program) const;

    std::int32_t type = 0;
    std::array<float, 6> p{};  // p[0] is the p1 of the setters
};
