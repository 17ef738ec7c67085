/*
 * Shows one frame on an array of sprites, slot i on sprite i, and hides the sprites that get no
 * part. The streaming call polls the loader and applies a frame only once its image has arrived.
 */
#include "engine/graphics/rani_sprites.h"

bool applyRaniFrameToSprites(const RaniView& view, std::span<const RRef<RSprite>> sprites,
                             std::uint16_t frame, const RRef<RTexture>& texture) {
    RaniFrame f;
    if (!view.frame(frame, f) || f.image == kRaniNone) return false;
    const float sx = f.scaleX, sy = f.scaleY;
    bool ended = false;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const RRef<RSprite>& sprite = sprites[i];
        if (!sprite) continue;
        // Once the end mark is met, later ids are not read, so leftovers behind it stay hidden. An
        // id outside the part table hides just its own sprite.
        const std::uint16_t id = ended ? kRaniNone : f.partId(int(i));
        ended = ended || id == kRaniNone;
        RaniPart part;
        if (!ended && view.part(id, part)) {
            sprite->setPosition(float(part.offsetX) * sx, float(part.offsetY) * sy,
                                sprite->depth());
            sprite->setScale(sx, sy);
            sprite->setTextureRect(texture, part.sourceX, part.sourceY, part.width, part.height);
        } else {
            sprite->setScale(0.0f, 0.0f);
            sprite->setTexture(nullptr);
        }
    }
    return true;
}

std::uint16_t requestImageForLayer(RRaniLoader& loader, const RRef<RTexture>& texture,
                                   std::span<const RRef<RSprite>> sprites, std::uint16_t palette) {
    const std::uint16_t frame = loader.pollImageRequest(texture, palette);
    if (frame != kRaniNone) applyRaniFrameToSprites(loader.view(), sprites, frame, texture);
    return frame;
}
