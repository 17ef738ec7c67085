/*
 * Records which texture each unit should show and, on flush, uploads pending pixels and binds the
 * result. A flush first chooses a texture or the fallback for every unit and only then touches the
 * bindings, so giving up early leaves the marks in place for a later flush.
 */
#include "engine/graphics/texture_stage.h"

#include <GL/glew.h>

#include "engine/graphics/gl_version_local.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_unit_limits.h"

namespace {

// A texture whose pixels have reached OpenGL.
bool usable(const RTexture* texture) {
    // A texture with newer pixels still waiting counts as unusable even if OpenGL holds an older
    // copy.
    return texture && texture->glName() != 0 && !texture->isDirty();
}

}  // namespace

ShTextureStage::ShTextureStage() {
    reset();
}
ShTextureStage::~ShTextureStage() = default;

void ShTextureStage::reset() {
    for (Unit& u : units_) {
        u.texture = nullptr;
        u.samplerMode = 0;
        u.changed = true;
    }
    dirty_ = 0xFFFF;
    bound_ = 0;
}

void ShTextureStage::markAllDirty() {
    dirty_ = 0xFFFF;
}

bool ShTextureStage::setTexture(int unit, RRef<RTexture> texture, int samplerMode) {
    if (unit < 0 || unit >= kUnits || samplerMode < 0 || samplerMode > kMaxSamplerMode)
        return false;
    Unit& u = units_[unit];
    if (u.texture == texture && u.samplerMode == samplerMode) return false;
    auto bit = std::uint16_t(1u << unit);
    // The mask is updated before the move below empties the parameter. Clearing unit 2 turns a
    // mask of 5 into 1.
    bound_ = texture ? std::uint16_t(bound_ | bit) : std::uint16_t(bound_ & ~bit);
    u.texture = std::move(texture);
    u.samplerMode = samplerMode;
    u.changed = true;
    dirty_ |= bit;
    return true;
}

void ShTextureStage::setFallback(RRef<RTexture> texture) {
    fallback_ = std::move(texture);
}

void ShTextureStage::releaseAll() {
    fallback_ = nullptr;
    for (Unit& u : units_) u.texture = nullptr;
    bound_ = 0;
}

void ShTextureStage::flush() {
    // Uploading comes first because it can clear the dirty state that usable tests, letting new
    // pixels show in this same flush.
    for (Unit& u : units_) {
        if (u.texture) u.texture->upload();
    }
    // A texture whose pixels are not in OpenGL yet draws as the fallback for now; without a
    // fallback nothing is bound until every texture can be used.
    std::array<RTexture*, kUnits> bind{};
    for (int i = 0; i < kUnits; ++i) {
        RTexture* t = units_[i].texture.get();
        // The slot stays null, so the unit is unbound and disabled in the last loop.
        if (!t) continue;
        if (usable(t))
            bind[i] = t;
        else if (fallback_)
            bind[i] = fallback_.get();
        else
            return;
    }
    if (fallback_ && !usable(fallback_.get())) fallback_->upload();
    for (Unit& u : units_) u.changed = false;
    dirty_ = 0;

    bool multi = render_gl::has12();
    // Below OpenGL 1.2 only one unit is served, without glActiveTexture.
    int units = multi ? textureUnitLimits().unitsInUse : 1;
    for (int i = 0; i < units && i < kUnits; ++i) {
        if (multi) glActiveTexture(GL_TEXTURE0 + GLenum(i));
        // Tested again because the fallback may have been uploaded only just above, or may still
        // not be ready.
        if (usable(bind[i])) {
            bind[i]->applySamplerState();
            glEnable(GL_TEXTURE_2D);
        } else {
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisable(GL_TEXTURE_2D);
        }
    }
    if (multi) glActiveTexture(GL_TEXTURE0);
}
