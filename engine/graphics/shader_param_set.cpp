/*
 * Carries an effect's extra uniform values to the shader that uses them. The setters store in type
 * the shader id the values are meant for, and pack the values into p, whose slots mean something
 * different for each type. apply unpacks them by the same layout, so a setter and its case in
 * apply must change together. The program must be bound before apply, because uploads reach the
 * program in use.
 */
#include "engine/graphics/shader_param_set.h"

#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

namespace {

// The part of the texture's storage that holds its image, across and down.
float widthFraction(const RRef<RTexture>& t) {
    // An image 640 wide in storage 1024 wide gives 0.625; no texture or zero storage width gives 0
    // instead of a division by zero.
    return t && t->allocatedWidth() ? float(t->usedWidth()) / t->allocatedWidth() : 0.0f;
}
float heightFraction(const RRef<RTexture>& t) {
    return t && t->allocatedHeight() ? float(t->usedHeight()) / t->allocatedHeight() : 0.0f;
}

}  // namespace

void ShaderParamExSet::setUniversalTransition(const RRef<RTexture>& mask, bool flip, float time,
                                              float vagueness) {
    type = 17;
    p[0] = time;
    // A vagueness of 0 counts as 1 and gives 1/255; 51 gives 0.2.
    p[1] = (vagueness == 0.0f ? 1.0f : vagueness) / 255.0f;
    p[2] = flip ? heightFraction(mask) : 0.0f;
    p[3] = 1.0f;
}

void ShaderParamExSet::setRipple(const RRef<RTexture>& texture, bool flip, float intensity,
                                 float frequency, float blend) {
    type = 14;
    p[0] = intensity;
    p[1] = frequency;
    p[2] = blend;
    p[3] = widthFraction(texture);
    float v = heightFraction(texture);
    p[4] = flip ? -v : v;
    // Aspect of the image itself, not of its storage: 800 by 600 gives 1.333, which apply inverts
    // to 0.75.
    p[5] = texture && texture->usedHeight() ? float(texture->usedWidth()) / texture->usedHeight()
                                            : 0.0f;
}

void ShaderParamExSet::setBrightPass(const RRef<RTexture>& texture, float averageLuminance,
                                     float luminanceModulation) {
    // Type 0 makes apply do nothing, so no values are sent without a texture or when the average
    // is exactly 0.
    type = averageLuminance == 0.0f || !texture ? 0 : 10;
    p[0] = averageLuminance;
    p[1] = luminanceModulation;
}

void ShaderParamExSet::setDistortMap(float x, float y, float z, float alpha) {
    type = 16;
    p[0] = x;
    p[1] = y;
    p[2] = z;
    p[3] = alpha;
}

void ShaderParamExSet::setGaussianBlur(float offsetX, float offsetY, float bloomScale) {
    type = 9;
    p[0] = offsetX;
    p[1] = offsetY;
    p[2] = bloomScale;
}

void ShaderParamExSet::apply(const RShader& program) const {
    // Values meant for another shader are not sent, nor is anything when there is no GL program to
    // receive uniforms.
    if (type == 0 || type != program.id() || !program.program()) return;
    switch (type) {
        case 9:
            program.setFloats(U_BLUR_OFFSET, &p[0], 2);
            program.setFloats(U_BLOOM_SCALE, &p[2], 1);
            break;
        case 10:
            program.setFloats(U_AVG_LUM, &p[0], 1);
            program.setFloats(U_MOD_LUM, &p[1], 1);
            break;
        case 11:
        case 12: {
            // These ids take nothing from p: the size comes from the render cache, so a display of
            // 1280 by 720 sends that size and about 0.00078 and 0.00139 as its inverse.
            const RRenderCache& cache = renderCache();
            float size[2] = {float(cache.displayWidth), float(cache.displayHeight)};
            float inverse[2] = {1.0f / size[0], 1.0f / size[1]};
            program.setFloats(U_SCREEN_SIZE, size, 2);
            program.setFloats(U_SCREEN_SIZE_INV, inverse, 2);
            break;
        }
        case 14: {
            float aspectInv = 1.0f / p[5];
            program.setFloats(U_RIPPLE_INTENSITY, &p[0], 1);
            program.setFloats(U_RIPPLE_ASPECT_INV, &aspectInv, 1);
            program.setFloats(U_RIPPLE_FREQENCY, &p[1], 1);
            // Sends p[3] and p[4] as one pair, so the two must stay adjacent.
            program.setFloats(U_RIPPLE_UV_SCALE, &p[3], 2);
            program.setFloats(U_RIPPLE_BLEND, &p[2], 1);
            break;
        }
        case 16:
            program.setFloats(U_DISTORT_INTENSITY, &p[0], 3);
            program.setFloats(U_ALPHA_BLEND, &p[3], 1);
            break;
        case 17:
            program.setFloats(U_TR_TIME, &p[0], 1);
            program.setFloats(U_TR_VAGUE, &p[1], 1);
            break;
        case 20:
        case 21:
            // Two pairs from four adjacent slots: p[0] and p[1], then p[2] and p[3].
            program.setFloats(U_TEX_OFS0, &p[0], 2);
            program.setFloats(U_TEX_OFS1, &p[2], 2);
            break;
        default:
            break;
    }
}
