/*
 * Builds a layer around a single sprite, made before the base constructor runs, and keeps the
 * layer's size beside it. The two texture setters store the size first and then pass the rectangle
 * on, so the size is right even when no sprite could be made. The screen is looked up by id at
 * construction and again in attachScreen.
 */
#include "game/ui/image_layer.h"

#include "engine/core/memory/object_pool.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"

namespace {
RObjectPool g_imageLayerPool("LImageLayer", sizeof(LImageLayer));

RRef<RSprite> newImageSprite(std::int16_t screenId, std::int32_t priority) {
    RRef<RSprite> sprite(new RSprite(0));
    if (!sprite) return nullptr;
    if (R2dScreen* screen = findScreenById(screenId)) sprite->setScreen(screen);
    sprite->setPriority(priority);
    // Both flags are cleared together, and the sprite is marked dirty only when one of them was
    // set.
    if (sprite->flags() & (R2D_CENTRED_QUAD | R2D_CENTRE_COORDINATES)) {
        sprite->setFlags(R2D_CENTRED_QUAD | R2D_CENTRE_COORDINATES, false);
        sprite->markDirty();
    }
    sprite->setVisible(true);
    return sprite;
}
}  // namespace

// Being noexcept, a null result from the pool makes the new expression yield null without running
// the constructor.
void* LImageLayer::operator new(std::size_t size) noexcept {
    return g_imageLayerPool.allocObject(size);
}
void LImageLayer::operator delete(void* object) {
    g_imageLayerPool.freeObject(object);
}

LImageLayer::LImageLayer(std::int16_t screenId, std::int32_t priority)
    : LSpriteLayer(screenId, priority, newImageSprite(screenId, priority)) {
    RRenderContext* context = RRenderContext::instance();
    RRef<RTexture> white = context ? context->whiteTexture() : nullptr;
    if (white) {
        setTexture(white);
    } else {
        width_ = height_ = 8.0f;  // no drawing yet: the size the white square would have
    }
}

LImageLayer::~LImageLayer() = default;

void LImageLayer::setTexture(const RRef<RTexture>& texture) {
    // A null texture gives a size of 0 by 0 and is still passed on to the sprite.
    width_ = texture ? texture->displayWidth() : 0.0f;
    height_ = texture ? texture->displayHeight() : 0.0f;
    if (sprite_) sprite_->setTextureRect(texture, 0, 0, width_, height_);
}

void LImageLayer::setTextureRect(const RRef<RTexture>& texture, std::int32_t x, std::int32_t y,
                                 std::int32_t w, std::int32_t h) {
    width_ = float(w), height_ = float(h);
    if (sprite_) sprite_->setTextureRect(texture, float(x), float(y), float(w), float(h));
}

void LImageLayer::setSourceRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (sprite_) sprite_->setRect(float(x), float(y), float(w), float(h));
}

void LImageLayer::attachScreen() {
    if (sprite_) sprite_->setScreen(findScreenById(screenId()));
}
