/*
 * Builds an image layer as a single visible sprite at the origin of the screen it is attached to,
 * and hands it back as a plain counted reference.
 */
#include "game/app/ui_stand_in.h"

#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"

RRef<RRefCounted> LUiStandIn::createImageLayer(std::int16_t screenId, int priority,
                                               const RRef<RTexture>& texture, float scaleX,
                                               float scaleY) {
    RRef<RSprite> sprite(new RSprite);
    if (!sprite) return nullptr;
    sprite->setTexture(texture);
    sprite->setPriority(priority);
    sprite->setPosition(0.0f, 0.0f, 0.0f);
    sprite->setScale(scaleX, scaleY);
    sprite->setVisible(true);
    attachToScreen(sprite, screenId);
    return sprite;
}
