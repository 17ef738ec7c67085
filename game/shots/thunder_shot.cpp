// The lightning bolt: an animated shot that counts down its steps, widening and then narrowing,
// and hurts what it touches anew every tenth step. It keeps its steps left in the trail counter
// and the width it widens to in range.
#include "game/shots/magic_circle_shots.h"

#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/shot_pool_boxes.h"
#include "game/shots/shot_sounds.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr std::uint16_t kBoltAnimation = 13, kBoltTeam = 9;
constexpr std::int16_t kNarrowingSteps = 10, kThunderRehitEvery = 10;
constexpr LShotAttack kBoltAttack{0x1010304, {0, 1, 0}, 3.0f, 30, 1};

void updateThunderShot(LShot& s) {
    s.position.x += s.velocity.x;
    s.position.y += s.velocity.y;
    s.position.z += s.velocity.z;
    s.trailCounter = std::int16_t(s.trailCounter - 1);
    if (s.trailCounter > kNarrowingSteps)
        s.scale.x += (s.range - s.scale.x) * 0.125f;
    else
        s.scale.x -= s.scale.x * 0.125f;
    if (s.trailCounter < 1) {
        s.state = kShotFinished;
        return;
    }
    if (s.trailCounter % kThunderRehitEvery == 0) s.rearmHitHistory();
    AttackEntry e = shotAttackEntry(s, kBoltAttack);
    const float across = s.scale.x * 0.24f;
    e.half = {across, s.scale.y * 1.28f, across};
    addShotAttackEntry(e);
}

}  // namespace

void spawnThunderShot(ObjectHandle* out, std::int16_t count, float x, ObjectHandle owner,
                      ObjectHandle target, float y, float z, float vx, float vy, float vz,
                      float width, float height, std::int16_t damage) {
    objectPresentation().playSoundEffect(kSeSpark);
    ObjectHandle handle = 0;
    LShot* s = newShot("ThunderShot", handle);
    storeHandle(out, handle);
    if (!s) return;
    setUpShot(*s, updateThunderShot, shotDoNothing, shotDoNothing);
    setUpAnimatedShot(*s, kBoltAnimation, {0.25f, 0.75f, 1, 1});
    s->owner = owner;
    s->position = {x, y, z};
    s->velocity = {vx, vy, vz};
    s->target = target;
    s->range = width;
    s->trailCounter = count;
    s->scale.x = 0;
    s->scale.y = height;
    applyOwnerRule(*s, damage, kBoltTeam, kStatMind);
}
