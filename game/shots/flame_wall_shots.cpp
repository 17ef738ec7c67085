// The flame wall, an invisible carrier that sets flame bursts along the ground one after another,
// and the flame burst, which widens, rises, holds, shrinks and burns what stands in it.
#include <cmath>

#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/objects/stat_block.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_pool_boxes.h"
#include "game/shots/shot_sounds.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr std::uint16_t kTexFlameFlash = 27, kFlameAnimation = 12, kFlameTeam = 9;
constexpr std::uint8_t kBurstSpacing = 2;  // steps counted before the next burst may start
constexpr float kBurstPitch = 0.5f;        // units between bursts
constexpr std::int16_t kHoldSteps = 30, kRehitEvery = 20;
constexpr float kFlameUnitsPerPixel = 0.02f;  // of the flame picture, placing the burst
constexpr LShotAttack kFlameAttack{0x302, {0, 1, 0}, 0.75f, 20, 1};

// The wall's values in the shot's fields; the bursts' damage is its damage.
struct Wall {
    float& length;   // signed distance along x the bursts cover
    float& size;     // of every burst
    float& advance;  // signed distance of the next burst from the wall's x
    std::int16_t& delay;
    std::uint8_t& counter;  // steps since the last burst
};

Wall wallOf(LShot& s) {
    return {s.range, s.topSpeed, s.homingPoint.x, s.trailCounter, s.phase};
}

bool pastLength(float advance, float length) {
    return length >= 0 ? advance > length : advance < length;
}

void updateFlameWall(LShot& s) {
    Wall w = wallOf(s);
    if (s.framesAlive <= w.delay) return;
    const LVec3& p = s.position;
    if (w.counter > kBurstSpacing) {
        const float x = p.x + w.advance;
        spawnFlameShot(nullptr, s.damage, x, s.owner, 0, shotGroundHeight(0, x, p.z), p.z, 0,
                       w.size);
        w.advance += w.length >= 0 ? kBurstPitch : -kBurstPitch;
        w.counter = 0;
    }
    ++w.counter;
    if (pastLength(w.advance, w.length)) s.state = kShotFinished;
    if (stageWorld().view().stopsShot({p.x + w.advance, p.y + 0.1f, p.z})) s.state = kShotFinished;
}

// The burst's values in the shot's fields.
struct Burst {
    float& base;          // S, the size it was made with
    float& width;         // W
    float& height;        // H
    LVec3& half;          // of the attack box
    float& spriteHeight;  // of the flame picture, in units
    std::int16_t& hold;   // steps left to hold
};

Burst burstOf(LShot& s) {
    return {s.topSpeed, s.range, s.speed, s.homingPoint, s.spare[0], s.trailCounter};
}

void widen(LShot& s, Burst& b, float by) {
    s.scale.x = b.width * 0.5f;
    b.half.x = b.width * 0.3f;
    b.width += by;
}

void rise(LShot& s, Burst& b, float by) {
    s.scale.y = b.height * 0.5f;
    b.half.y = b.height * 0.3f;
    b.height += by;
}

// Phases: 0 widen to 3 S, 1 rise to 6 S, 2 hold, 3 shrink to S / 3, 4 done.
void stepPhase(LShot& s, Burst& b) {
    const float S = b.base;
    switch (s.phase) {
        case 0:
            widen(s, b, S * 0.5f);
            if (b.width >= 3 * S) s.phase = 1;
            break;
        case 1:
            rise(s, b, S * 0.5f);
            if (b.height >= 6 * S) s.phase = 2;
            break;
        case 2:
            if (b.hold <= 0) s.phase = 3;
            b.hold = std::int16_t(b.hold - 1);
            break;
        case 3:
            widen(s, b, -S / 3);
            rise(s, b, -S / 8);
            if (S / 3 >= b.width) s.phase = 4;
            break;
        default:
            s.state = kShotFinished;
    }
}

// Stands on the ground whatever height it was given; burns anew every 20 steps.
void updateFlameShot(LShot& s) {
    Burst b = burstOf(s);
    stepPhase(s, b);
    s.position.y = shotGroundHeight(0, s.position.x, s.position.z) +
                   b.spriteHeight * s.scale.y * 0.5f - s.scale.y * 0.1f;
    if (s.framesAlive % kRehitEvery == 0) s.rearmHitHistory();
    AttackEntry e = shotAttackEntry(s, kFlameAttack);
    e.half = b.half;
    addShotAttackEntry(e);
}

}  // namespace

void spawnFlameWallShot(std::int16_t delay, float x, float y, float z, ObjectHandle owner,
                        float length, float size, std::int16_t damage) {
    ObjectHandle handle = 0;
    LShot* s = newShot("FlameWall", handle);
    if (!s) return;
    setUpShot(*s, updateFlameWall, shotDoNothing, shotDoNothing);
    s->moveCallback = displayMove;
    s->owner = owner;
    s->position = {x, y, z};
    s->damage = damage;
    Wall w = wallOf(*s);
    w.length = std::isnan(length) ? 0 : length;
    w.size = size;
    w.delay = delay;
    w.advance = 0;
    w.counter = 0;
}

void spawnFlameShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                    ObjectHandle anchor, float y, float z, float /*unused*/, float size) {
    objectPresentation().playSoundEffect(size >= 2 ? kSeExplosionMedium : kSeExplosionLarge);
    ObjectHandle handle = 0;
    LShot* s = newShot("FlameShot", handle);
    storeHandle(out, handle);
    if (!s) return;
    if (!std::isfinite(size)) size = 0;
    s->boxKinds &= std::uint8_t(~kTakesHitStop);
    setUpShot(*s, updateFlameShot, shotDoNothing, shotDoNothing);
    s->scale.x = s->scale.y = size * 0.5f;
    s->moveCallback = displayMove;
    dressAnimation(*s, kFlameAnimation);
    s->hitRadius = size * 0.3f;
    const RRef<RTexture> flash = effectTexture(kTexFlameFlash);
    Burst b = burstOf(*s);
    b.spriteHeight = flash ? flash->displayHeight() * kFlameUnitsPerPixel : 0;
    s->blendMode = 1;
    s->colour = {1, 0.9f, 0.25f, 1};
    s->drawMode = 2;
    s->owner = owner;
    s->target = anchor;
    const LCharacter* a = asCharacter(lookupObject(anchor));
    const float lift = b.spriteHeight * 0.25f;
    s->position = a ? LVec3{a->position.x, y + lift, a->position.z} : LVec3{x, y + lift, z};
    b.base = b.width = b.height = size;
    b.half = {size * 0.3f, size * 0.3f, size * 0.3f};
    b.hold = kHoldSteps;
    s->phase = 0;
    applyOwnerRule(*s, damage, kFlameTeam, kStatMind);
}
