/*
 * Copies a layer's state into the sprite it shows, through free write functions and a layer class
 * whose change hooks forward to them. The constructor copies the sort keys; placement, scale,
 * rotation, colours and blend follow when their hooks run. The hooks do nothing without a sprite.
 */
#include "game/ui/layer_sprite.h"

#include <algorithm>

void writeLayerKeys(RRenderObject& sprite, const LLayer& layer) {
    sprite.setVisible(layer.visible());
    sprite.setSortPass(layer.sortPass());
    sprite.setSortPriority(layer.sortBand());
    sprite.setPriority(layer.priority());
}

void writeLayerBlend(R2dRenderObject& sprite, std::int32_t mode) {
    // The mask drops higher mode bits: 0x41 is written as 1.
    sprite.setSortFlags(std::uint32_t(mode) & 0x3F);
}

void writeLayerColours(RSprite& sprite, const LColor4& colour, const LColor4& tint) {
    sprite.setColor(colour[0], colour[1], colour[2], colour[3]);
    // Colour 1.5 with tint 1 gives 1.5, while colour 0.5 is raised to 1 here, so darkening comes
    // from setColor alone.
    const auto bright = [&](int i) { return std::clamp(colour[i], 1.0f, 2.0f) * tint[i]; };
    sprite.setMaterialColor(bright(0), bright(1), bright(2), bright(3));
}

void writeSpriteScale(RSprite& sprite, float x, float y) {
    if (sprite.scaleX() != x || sprite.scaleY() != y) sprite.setScale(x, y);
}

LSpriteLayer::LSpriteLayer(std::int16_t screenId, std::int32_t priority, RRef<RSprite> sprite)
    : LLayer(screenId, priority), sprite_(std::move(sprite)) {
    setPasses(false, false);
    // Hooks called while the base constructor runs cannot reach this class's overrides, so the
    // keys are copied here.
    if (sprite_) writeLayerKeys(*sprite_, *this);
}

LSpriteLayer::~LSpriteLayer() {
    // The sprite is counted by reference and may outlive this layer, so it is detached explicitly.
    if (sprite_) sprite_->detach();
}

void LSpriteLayer::onVisibleChanged(bool visible) {
    if (sprite_) sprite_->setVisible(visible);
}
void LSpriteLayer::onSortPassChanged(std::int32_t pass) {
    if (sprite_) sprite_->setSortPass(pass);
}
void LSpriteLayer::onSortBandChanged(std::int32_t band) {
    if (sprite_) sprite_->setSortPriority(band);
}
void LSpriteLayer::onPriorityChanged(std::int32_t priority) {
    if (sprite_) sprite_->setPriority(priority);
}
void LSpriteLayer::onPositionChanged(float, float, float) {
    // The arguments are ignored: position and offset changes both re-read the resulting world
    // position.
    placeSprite();
}
void LSpriteLayer::onOffsetChanged(float, float, float) {
    placeSprite();
}
void LSpriteLayer::onScaleChanged(float, float) {
    if (sprite_) writeSpriteScale(*sprite_, worldScaleX(), worldScaleY());
}
void LSpriteLayer::onRotationChanged(float) {
    const float r = worldRotation();
    if (sprite_ && sprite_->rotation() != r) sprite_->setRotation(r);
}
void LSpriteLayer::onColorChanged(float, float, float, float) {
    if (sprite_) writeLayerColours(*sprite_, color(), tint());
}
void LSpriteLayer::onTintChanged(float, float, float, float) {
    if (sprite_) writeLayerColours(*sprite_, color(), tint());
}
void LSpriteLayer::onBlendModeChanged(std::int32_t mode) {
    if (sprite_) writeLayerBlend(*sprite_, mode);
}

void LSpriteLayer::placeSprite() {
    if (sprite_) sprite_->setPosition(worldX(), worldY(), worldZ());
}
