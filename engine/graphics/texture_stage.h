// The texture bound to each of 16 units, for every kind of draw. Setters store and mark a unit
// only when its texture or sampler mode changes; flush uploads pending pixels and binds the
// marked state, putting the fallback (white) texture on units whose texture cannot be used
// yet. One instance lives in the render cache. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"

class RTexture;

class ShTextureStage {
public:
    static constexpr int kUnits = 16;
    static constexpr int kMaxSamplerMode = 10;

    ShTextureStage();
    ShTextureStage(const ShTextureStage&) = delete;
    ShTextureStage& operator=(const ShTextureStage&) = delete;
    virtual ~ShTextureStage();

    // Releases all 16 textures, sampler modes 0, every unit changed and dirty.
    void reset();
    void markAllDirty();
    // False for a unit above 15, a mode above 10, or an unchanged texture and mode.
    bool setTexture(int unit, RRef<RTexture> texture, int samplerMode = 0);
    void flush();
    // Releases the fallback and the 16 textures.
    void releaseAll();

    void setFallback(RRef<RTexture> texture);
    const RRef<RTexture>& texture(int unit) const { return units_[unit].texture; }
    int samplerMode(int unit) const { return units_[unit].samplerMode; }
    std::uint16_t boundMask() const { return bound_; }
    std::uint16_t dirtyMask() const { return dirty_; }

private:
    struct Unit {
        RRef<RTexture> texture;
        int samplerMode = 0;
        bool changed = false;
    };

    std::array<Unit, kUnits> units_;
    std::uint16_t bound_ = 0;
    std::uint16_t dirty_ = 0;
    RRef<RTexture> fallback_;
};
