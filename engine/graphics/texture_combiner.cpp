/*
 * Keeps a copy of each unit's combine functions, argument sources and constant colour, and turns
 * it into glTexEnv calls. The setters compare against the stored value and set the unit's bit in
 * dirty_; nothing reaches OpenGL until flush walks those bits, translates the codes and clears the
 * mask. State set in OpenGL by other code is not noticed, so the units must then be marked dirty
 * before the next flush.
 */
#include "engine/graphics/texture_combiner.h"

#include <GL/glew.h>

#include "engine/graphics/gl_version_local.h"
#include "engine/graphics/texture_unit_limits.h"

namespace {

// Unknown codes fall back to replace rather than failing, so a bad code passes its first argument
// through.
GLint glCombine(int code) {
    switch (code) {
        case 1:
        case 8:
            return GL_MODULATE;
        case 2:
        case 9:
            return GL_ADD;
        case 3:
            return GL_ADD_SIGNED;
        case 4:
            return GL_INTERPOLATE;
        case 5:
            return GL_SUBTRACT;
        case 6:
            return GL_DOT3_RGB;
        case 7:
            return GL_DOT3_RGBA;
        default:
            return GL_REPLACE;
    }
}

// Code 2 has no case of its own: it reaches GL_PREVIOUS through the default, as out-of-range codes
// do. Codes 3 to 6 name a fixed unit's texture, whichever unit is being set up.
GLint glSource(int code) {
    switch (code) {
        case 0:
            return GL_PRIMARY_COLOR;
        case 1:
            return GL_CONSTANT;
        case 3:
            return GL_TEXTURE0;
        case 4:
            return GL_TEXTURE1;
        case 5:
            return GL_TEXTURE2;
        case 6:
            return GL_TEXTURE3;
        default:
            return GL_PREVIOUS;
    }
}

// Both arrays are indexed by argument number, so one loop counter in flush sets the same argument
// for colour and alpha.
constexpr GLenum kColourSourceNames[3] = {GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB};
constexpr GLenum kAlphaSourceNames[3] = {GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, GL_SOURCE2_ALPHA};

}  // namespace

void ShTextureCombiner::reset() {
    for (int i = 0; i < kUnits; ++i) {
        // With these sources the chain yields plain white: unit 0 outputs its constant (1, 1, 1,
        // 1) and each later unit passes the previous result on.
        int source = i == 0 ? SOURCE_CONSTANT : SOURCE_PREVIOUS;
        units_[i] = Unit{COMBINE_REPLACE,
                         {source, source, source},
                         COMBINE_REPLACE,
                         {source, source, source},
                         {1.0f, 1.0f, 1.0f, 1.0f}};
    }
    dirty_ = 0xFFFF;
}

bool ShTextureCombiner::markIfChanged(int unit, bool changed) {
    // The callers have range-checked the unit, so the shift stays within the 16-bit mask; unit 3
    // sets bit value 8.
    if (changed) dirty_ |= std::uint16_t(1u << unit);
    return changed;
}

bool ShTextureCombiner::setConstantColour(int unit, float r, float g, float b, float a) {
    if (unit < 0 || unit >= kUnits) return false;
    std::array<float, 4> colour{r, g, b, a};
    bool changed = units_[unit].constant != colour;
    units_[unit].constant = colour;
    return markIfChanged(unit, changed);
}

bool ShTextureCombiner::setColourSources(int unit, int s0, int s1, int s2) {
    if (unit < 0 || unit >= kUnits) return false;
    std::array<int, 3> sources{s0, s1, s2};
    bool changed = units_[unit].colourSources != sources;
    units_[unit].colourSources = sources;
    return markIfChanged(unit, changed);
}

bool ShTextureCombiner::setAlphaSources(int unit, int s0, int s1, int s2) {
    if (unit < 0 || unit >= kUnits) return false;
    std::array<int, 3> sources{s0, s1, s2};
    bool changed = units_[unit].alphaSources != sources;
    units_[unit].alphaSources = sources;
    return markIfChanged(unit, changed);
}

bool ShTextureCombiner::setCombine(int unit, int colourCode, int alphaCode) {
    if (unit < 0 || unit >= kUnits) return false;
    Unit& u = units_[unit];
    bool changed = u.colourCombine != colourCode || u.alphaCombine != alphaCode;
    u.colourCombine = colourCode;
    u.alphaCombine = alphaCode;
    return markIfChanged(unit, changed);
}

void ShTextureCombiner::flush() {
    // Below OpenGL 1.2 the codes and sources are not sent: the current unit simply modulates, and
    // glActiveTexture is not called.
    if (!render_gl::has12()) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, units_[0].constant.data());
        dirty_ = 0;
        return;
    }
    int inUse = textureUnitLimits().unitsInUse;
    for (int i = 0; i < kUnits && i < inUse; ++i) {
        if (!(dirty_ & (1u << i))) continue;
        const Unit& u = units_[i];
        glActiveTexture(GL_TEXTURE0 + i);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, glCombine(u.colourCombine));
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, glCombine(u.alphaCombine));
        for (int s = 0; s < 3; ++s) {
            glTexEnvi(GL_TEXTURE_ENV, kColourSourceNames[s], glSource(u.colourSources[s]));
            glTexEnvi(GL_TEXTURE_ENV, kAlphaSourceNames[s], glSource(u.alphaSources[s]));
        }
        // Fixed-function OpenGL skips the environment of a unit that has no texture target
        // enabled, so a replacing unit is enabled here for its stage to take effect.
        if (u.colourCombine == COMBINE_REPLACE || u.alphaCombine == COMBINE_REPLACE)
            glEnable(GL_TEXTURE_2D);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, u.constant.data());
    }
    // Unit 0 is left selected, so later calls that do not choose a unit act on it.
    glActiveTexture(GL_TEXTURE0);
    dirty_ = 0;
}
