/*
 * Turns a game event into one or two calls of the effect spawners, with sizes, spins, textures and
 * lifetimes fixed here. Heights come from the type's body height, so the same cue fits small and
 * large characters. Where the character's handle is passed, the coordinates are offsets from that
 * character; where 0 is passed, they are world positions taken at the moment of the call. Nothing
 * is stored between calls.
 */
#include "game/actions/effect_cues.h"

#include <algorithm>

#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr std::uint16_t kTexFlare = 19, kTexSpark = 24, kTexMagicCircle = 26, kTexStreakedRing = 33;

float bodyHeight(const LCharacter& c) {
    return c.typeParam->bodyHeight;
}

}  // namespace

void showHitCount(const LCharacter& c, int count) {
    // The clamp comes before the narrowing cast, so -1 shows 0 rather than 65535 and 70000 shows
    // 65535.
    spawnHitCountEffect(std::uint16_t(std::clamp(count, 0, 0xFFFF)), 0, bodyHeight(c) * 1.1f, 0,
                        c.handle);
}

void showCriticalSpark(const LVec3& at) {
    spawnSpinningZoomEffect(nullptr, 4, at.x, at.y, 0, at.z + 0.11f, {}, {}, {5, 5, 5},
                            {10, 10, 10}, {}, {0, 0, 0.2f}, 2, kTexSpark, 15, kEffectWhite);
}

void showColourRing(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnRandomColourRingEffect(nullptr, p.x, p.y + bodyHeight(c) * 0.5f, 0, p.z + 0.1f, {}, {}, 1,
                                1, 12, 12);
}

void showReviveRings(const LCharacter& c) {
    const float h = bodyHeight(c) * 0.5f;
    // The flare shrinks from 12 to 2 at mid-body while the magic circle below grows from 2 to 8 at
    // the feet.
    spawnSpinningZoomEffect(nullptr, 4, 0, h, c.handle, 0.1f, {}, {}, {12, 12, 12}, {2, 2, 2}, {},
                            {0, 0, 0.1f}, 2, kTexFlare, 30, kEffectWhite);
    // 4.712389 is three quarters of a turn in radians; about x it lays the circle flat.
    spawnSpinningZoomEffect(nullptr, 4, 0, 0.05f, c.handle, 0, {}, {}, {2, 2, 2}, {8, 8, 8},
                            {4.712389f, 0, 0}, {0, 0.1f, 0}, 2, kTexMagicCircle, 30, kEffectWhite);
}

void showLockOnZooms(const LCharacter& c) {
    const float h = bodyHeight(c) * 0.5f;
    // The side follows the movement, not the facing; a speed of 0 counts as rightward.
    const float ahead = c.velocity.x < 0 ? -0.5f : 0.5f;
    spawnScalingZoomEffect(nullptr, ahead, h, c.handle, 0.1f, {}, {}, {2, 2, 2}, {8, 8, 8}, 0, 2,
                           kTexStreakedRing, 12, kEffectOrange);
}

void showDustPuff(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnZoomEffect(nullptr, 4, p.x, p.y + 0.1f, 0, p.z + 0.05f, {0, 0.01f, 0}, {}, 3, 3, 0, 1,
                    kTexStreakedRing, 20, {0.8f, 0.65f, 0.55f, 1});
}

void showExpandingRings(const LCharacter& c, int texture) {
    const float h = bodyHeight(c) * 0.5f;
    const auto t = std::uint16_t(texture);
    spawnSpinningZoomEffect(nullptr, 4, 0, h, c.handle, 0.1f, {}, {}, {1, 1, 1}, {10, 10, 10}, {},
                            {0, 0, 0.1f}, 2, t, 20, kEffectOrange);
    // The second ring spins the other way and reaches 15 instead of 10 in the same time, so the
    // two draw apart.
    spawnSpinningZoomEffect(nullptr, 4, 0, h, c.handle, 0.1f, {}, {}, {1, 1, 1}, {15, 15, 15}, {},
                            {0, 0, -0.1f}, 2, t, 20, kEffectOrange);
}
