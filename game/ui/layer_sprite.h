// How a layer's shared properties reach one of its sprites. The layer owns the visible bit, the
// pass, band and priority fields of the sort key and the blend mode of the flags; the sprite
// keeps its sort group and depth. A sprite's material colour is the over-bright part of the
// layer's colour (1..2) times the layer's tint, so a tint of (1, 1, 1, a) fades it. Main thread.
#pragma once

#include <cstdint>

#include "engine/graphics/sprite.h"
#include "game/ui/layer.h"

// Visibility, pass, band and priority of the layer into the sprite's key.
void writeLayerKeys(RRenderObject& sprite, const LLayer& layer);
// The blend mode's low six bits into the flags; a change between modes with and without a
// blend function marks the geometry for a new depth.
void writeLayerBlend(R2dRenderObject& sprite, std::int32_t mode);
void writeLayerColours(RSprite& sprite, const LColor4& colour, const LColor4& tint);
// The scale, marking the sprite dirty only when it changed.
void writeSpriteScale(RSprite& sprite, float x, float y);

// A layer that shows exactly one sprite and forwards every change to it at once (anime and
// image layers): world position and depth, world scale and rotation, colours, key and blend.
class LSpriteLayer : public LLayer {
public:
    LSpriteLayer(std::int16_t screenId, std::int32_t priority, RRef<RSprite> sprite);

protected:
    ~LSpriteLayer() override;

    void onVisibleChanged(bool visible) override;
    void onSortPassChanged(std::int32_t pass) override;
    void onSortBandChanged(std::int32_t band) override;
    void onPriorityChanged(std::int32_t priority) override;
    void onPositionChanged(float x, float y, float z) override;
    void onOffsetChanged(float x, float y, float z) override;
    void onScaleChanged(float x, float y) override;
    void onRotationChanged(float radians) override;
    void onColorChanged(float r, float g, float b, float a) override;
    void onTintChanged(float r, float g, float b, float a) override;
    void onBlendModeChanged(std::int32_t mode) override;

    void placeSprite();

    RRef<RSprite> sprite_;
};
