// LAnimeLayer: one LAnimeSprite (a cursor, an icon, a panel picture) that follows the layer's
// properties at once. The owner picks the picture on the sprite itself (anime id, position,
// applyFrame); playback of a multi-frame anime is the sprite's own. Always on screen 0.
//
//   RRef<LAnimeLayer> cursor = makeRef<LAnimeLayer>(0, 20);
//   cursor->sprite()->animeId = 12;
//   cursor->sprite()->applyFrame();
#pragma once

#include "game/anime/anime_sprite.h"
#include "game/ui/layer_sprite.h"

class LAnimeLayer : public LSpriteLayer {
public:
    // The first argument is not used: the layer draws in screen 0.
    LAnimeLayer(std::int16_t unusedScreen, std::int32_t priority);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    LAnimeSprite* sprite() const { return static_cast<LAnimeSprite*>(sprite_.get()); }

protected:
    ~LAnimeLayer() override;
};
