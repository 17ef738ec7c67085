// Puffs, flames, dust and splashes.
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/display_node.h"
#include "game/objects/object_factory.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/effect_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr int kSeSpitOut = 56;
constexpr LColour kSmokeDust{0.8f, 0.65f, 0.55f, 1};
constexpr LColour kDark{0.2f, 0.2f, 0.2f, 1};
constexpr float kPuffScale = 2.7777777f;

float puffSize(float size) {
    // Varies the size by up to a fifth either way: size 2 gives 1.6 to 2.4.
    return (randomClosed() * 0.4f + 0.8f) * size;
}

// The animated puffs of explosions and ink, ending with their animation.
void puff(const char* label, float x, float y, float z, float vx, float vy, float vz, float size) {
    ObjectHandle handle = 0;
    // The handle stays local: these puffs are not reported to the caller and must end by
    // themselves.
    LEffect* e = newEffect(label, handle);
    if (!e) return;
    e->update = updateEffectFree;
    dressAnimation(*e, 2);
    e->position = {x, y, z};
    // The rise is half as fast again as asked: vy 0.02 becomes 0.03.
    e->velocity = {vx, 1.5f * vy, vz};
    // Size 1 ends up as a scale between about 2.22 and 3.33, the same for both axes so the puff
    // keeps its shape.
    const float s = puffSize(size) * kPuffScale;
    e->scale = {s, s, 1};
    e->rotation.z = randomTilt();
    e->colour = kDark;
    e->drawMode = 4;
    e->blendMode = 1;
    e->lifetime = kEffectUntilAnimationEnds;
}

void smokeSplash(const char* label, std::uint16_t textureId, bool offset, float x, float y, float z,
                 float vx, float vy, float vz, float size, const LColour& colour) {
    ObjectHandle handle = 0;
    LEffect* e = newEffect(label, handle);
    if (!e) return;
    // Fetched here as well as inside dressSprite because the sprite's size is needed below. It is
    // read only after dressSprite has returned true for the same id.
    const RRef<RTexture> texture = effectTexture(textureId);
    if (!dressSprite(*e, handle, textureId, kSpriteUnitsPerPixel, 1, -0.5f)) return;
    const float w = texture->displayWidth() * kSpriteUnitsPerPixel;
    const float h = texture->displayHeight() * kSpriteUnitsPerPixel;
    e->update = updateEffectFree;
    e->velocity = {vx, vy, vz};
    e->lifetime = 15;
    e->position = {x, y, z + 0.05f};
    // Shifts the start by one unscaled sprite size: sideways along vx, vertically against vy. A
    // zero velocity counts as positive, so vx 0 moves it by +w and vy 0 by -h.
    if (offset) {
        e->position.x += vx < 0 ? -w : w;
        e->position.y += vy < 0 ? h : -h;
    }
    const float s = puffSize(size) * kPuffScale;
    e->scale = {s, s, 1};
    e->rotation.z = randomTilt();
    e->colour = colour;
    e->drawMode = 4;
}

// The rising dust the smoke spawners share.
void dust(LEffect& e, float x, float y, float z, std::uint16_t lifetime) {
    // Leaves scale, blend mode and picture alone; both callers set those after this call.
    e.update = updateSmokeEffect;
    e.position = {x, y, z};
    e.velocity = {0, 0.005f, 0};
    e.lifetime = lifetime;
    e.setValueFloat(0, 0.05f);
    e.setValueFloat(1, 0.03f);
    e.setValueFloat(2, 1.0f);
    e.colour = kSmokeDust;
    e.drawMode = 4;
}

}  // namespace

void spawnDarkExplosionEffect(float x, float y, float z, float vx, float vy, float vz, float size) {
    // Sits 0.05 lower in z than the given point, whereas the ink puff below sits 0.05 higher.
    puff("ExplosionEffect dark", x, y, z - 0.05f, vx, vy, vz, size);
}

void spawnIkaSmokeEffect(float x, float y, float z, float vx, float vy, float vz, float size) {
    // Played before the effect is made, so the sound is heard even when the effect is refused.
    objectPresentation().playSoundEffect(kSeSpitOut);
    puff("IkaSmokeEffect", x, y, z + 0.05f, vx, vy, vz, size);
}

void spawnFlameEffect(float x, float y, float z, ObjectHandle owner, float vx, float vy, float vz,
                      float size) {
    ObjectHandle handle = 0;
    LEffect* e = newEffect("FlameEffect", handle);
    if (!e) return;
    e->update = updateEffectFree;
    dressAnimation(*e, 3);
    e->position = {x, y, z};
    LObject* o = lookupObject(owner);
    // With a displayable owner the point is an offset from where the owner stands now: owner at
    // (2, 1, -4) and point (0.5, 1, 0) give (2.5, 2, -4). Otherwise the point is taken as the
    // position itself and no owner is recorded. The flame gets the free update in both cases, so
    // the owner's position is used only here.
    if (o && o->isKindOf(ObjectKind::Display)) {
        e->owner = owner;
        const LVec3& p = static_cast<LDisplay*>(o)->position;
        e->position = {p.x + x, p.y + y, p.z + z};
    }
    e->velocity = {vx, vy, vz};
    // Without kPuffScale a flame is drawn at a bit over a third of the scale of a puff of equal
    // size.
    const float s = puffSize(size);
    e->scale = {s, s, 1};
    e->rotation.z = randomTilt();
    // About one flame in three is red. The single draw picks colour and blend mode together, so
    // red always goes with mode 2 and dark with mode 1.
    const bool red = randomOpen() < 1.0f / 3.0f;
    e->colour = red ? LColour{1, 0.25f, 0.25f, 1} : kDark;
    e->blendMode = red ? 2 : 1;
    e->drawMode = 4;
    e->lifetime = kEffectUntilAnimationEnds;
}

void spawnSmokeEffect(float x, float y, float z, float size, std::uint16_t lifetime) {
    ObjectHandle handle = 0;
    LEffect* e = newEffect("SmokeEffect", handle);
    if (!e) return;
    const RRef<RTexture> texture = effectTexture(kTexWhiteSmoke);
    // The effect already exists at this point, so it has to be killed rather than left behind
    // without update or picture.
    if (!texture) {
        killObject(e);
        return;
    }
    const float w = texture->displayWidth() * kSpriteUnitsPerPixel;
    const float h = std::max(texture->displayHeight() * kSpriteUnitsPerPixel, 0.02f);
    dust(*e, x, y, z, lifetime);
    // Dividing by w makes the first part independent of the texture's width. A 64 pixel texture
    // gives w = 0.32, so size 1 yields 0.78 plus a draw of 0 to 1.
    const float s = size / w * 0.25f + randomClosed();
    e->scale = {s, s, s};
    e->blendMode = 1;
    // An effect without a mesh node still runs its lifetime, only without a picture.
    if (e->meshNode) e->meshNode->showSprite(texture, w, h, 0, -h / 2);
}

void spawnSmokeRingEffect(float x, float y, float z, float size) {
    ObjectHandle handle = 0;
    LEffect* e = newEffect("SmokeRingEffect", handle);
    if (!e) return;
    const RRef<RTexture> texture = effectTexture(kTexWhiteSmoke);
    if (!texture) {
        killObject(e);
        return;
    }
    // The lower limit also keeps the division by w below from dividing by zero.
    const float w = std::max(texture->displayWidth() * kSpriteUnitsPerPixel, 0.02f);
    const float h = texture->displayHeight() * kSpriteUnitsPerPixel;
    dust(*e, x, y, z + 0.02f, 16);
    // Only the depth is scaled; it stretches the z spread of the quads built below, while their
    // width and height come from the texture and the draw r.
    e->scale.z = size / w * 0.25f + randomClosed() * 0.5f;
    e->blendMode = 1;
    LVec3 quads[4][4];
    for (int i = 0; i < 4; ++i) {
        const float r = randomClosed() * 0.5f + 0.5f;
        // The centres lie at 1.125, 0.375, -0.375 and -1.125 times w. Each half width is at least
        // 0.5 w and the spacing is 0.75 w, so neighbours always overlap.
        const float cx = (1.5f - float(i)) * 0.75f * w, cy = h / 2;
        // Steps of 60 degrees give sines of 0, 0.87, 0.87 and 0, so the two middle quads stand
        // about 0.22 w forward in z and the row forms a shallow arc.
        const float cz = sinFloat(float(i) * 1.0471976f) * w * 0.25f;
        const float hw = r * w, hh = r * h;
        // Corners 0 and 1 are diagonal opposites, and so are 2 and 3; this is not an order around
        // the edge.
        quads[i][0] = {cx - hw, cy - hh, cz};
        quads[i][1] = {cx + hw, cy + hh, cz};
        quads[i][2] = {cx - hw, cy + hh, cz};
        quads[i][3] = {cx + hw, cy - hh, cz};
    }
    if (e->meshNode) e->meshNode->showQuads(texture, quads, 4);
}

void spawnSplashEffect(float x, float y, float z, float vx, float vy, float vz, float size,
                       const LColour& colour) {
    // Starts one sprite size away from the given point, unlike the second splash, which starts on
    // it.
    smokeSplash("SplashEffect", kTexParticle1, true, x, y, z, vx, vy, vz, size, colour);
}

void spawnSplash2Effect(float x, float y, float z, float vx, float vy, float vz, float size,
                        const LColour& colour) {
    smokeSplash("Splash2Effect", kTexParticle2, false, x, y, z, vx, vy, vz, size, colour);
}
