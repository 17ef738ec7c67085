// LImageLayer: one textured sprite (a picture, a solid rectangle, a movie frame) that follows
// the layer's properties at once. A new image layer is a white 8 x 8 square that setColor can
// tint. Main thread only.
//
//   RRef<LImageLayer> backdrop = makeRef<LImageLayer>(SCREEN_UI_WORLD0_BG, 500);
//   backdrop->setTexture(texture);
#pragma once

#include "game/ui/layer_sprite.h"

class LImageLayer : public LSpriteLayer {
public:
    LImageLayer(std::int16_t screenId, std::int32_t priority);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // The whole texture at its display size.
    void setTexture(const RRef<RTexture>& texture);
    // A rectangle of the texture, in texture pixels; the layer's size becomes the rectangle's.
    void setTextureRect(const RRef<RTexture>& texture, std::int32_t x, std::int32_t y,
                        std::int32_t w, std::int32_t h);
    // The source rectangle alone; the layer's size stays.
    void setSourceRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

    const RRef<RSprite>& sprite() const { return sprite_; }
    float width() const { return width_; }
    float height() const { return height_; }

    void attachScreen() override;

protected:
    ~LImageLayer() override;

private:
    float width_ = 0.0f, height_ = 0.0f;
};
