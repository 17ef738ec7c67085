// The rising kunai: a spinning blade that circles its thrower while the thrower keeps to one of
// the throwing actions, and ends once the thrower leaves them or is gone.
#include <algorithm>
#include <iterator>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/stat_block.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr std::uint16_t kThrowingActions[] = {79, 132, 221, 222};
constexpr std::uint16_t kRisingKunaiAnimation = 5, kKunaiBladeTeam = 9;
constexpr float kKunaiTurn = 5;        // degrees per step
constexpr float kCircleRadius = 1.5f;  // units
constexpr float kCircleLift = 2;       // units above the owner's feet
constexpr LShotAttack kRisingAttack{0x1080100, {0, 1, 0}, 3.0f, 0, 1};

// Whether the owner's current action is in the list above; the blade lives only as long as this
// holds.
bool throwing(const LCharacter& owner) {
    return std::find(std::begin(kThrowingActions), std::end(kThrowingActions),
                     owner.actionNumber) != std::end(kThrowingActions);
}

void updateShouryuKunaiShot(LShot& s) {
    // Looked up anew each step, because the owner may have gone since the last one.
    const LCharacter* owner = asCharacter(lookupObject(s.owner));
    if (!owner) {
        s.state = kShotFinished;
        return;
    }
    const float a = s.orbitAngle * kPi / 180;
    // The position is rebuilt from the owner, so the blade follows a moving thrower and the x and
    // y given at the spawn last only until the first update; z stays as spawned. At 90 degrees the
    // blade is 2 + 1.5 = 3.5 above the owner's position.
    s.position.x = owner->position.x + cosFloat(a) * s.orbitRadius;
    s.position.y = owner->position.y + kCircleLift + sinOf(a) * s.orbitRadius;
    s.rotation.z = a;
    // Advanced after use, so the first update shows the start angle itself. At 5 degrees a step a
    // full circle takes 72 steps.
    s.orbitAngle += s.directionFlag ? -kKunaiTurn : kKunaiTurn;
    // The attack below is still added in this last step, unlike when the owner is gone.
    if (!throwing(*owner)) s.state = kShotFinished;
    addShotAttack(s, kRisingAttack);
}

}  // namespace

void spawnShouryuKunaiShot(ObjectHandle* out, std::int16_t damage, float x, float y,
                           ObjectHandle owner, float z, float startAngle, float size,
                           std::uint8_t clockwise) {
    ObjectHandle handle = 0;
    LShot* s = newShot("ShouryuKunai", handle);
    storeHandle(out, handle);
    if (!s) return;
    setUpShot(*s, updateShouryuKunaiShot, shotEndOnHit, shotDoNothing);
    dressAnimation(*s, kRisingKunaiAnimation);
    s->moveCallback = displayMoveSimple;
    s->scale.x = s->scale.y = size * 0.5f;
    s->hitRadius = size * 0.3f;
    s->blendMode = 1;
    s->drawMode = 4;
    s->position = {x, y, z};
    s->owner = owner;
    s->orbitAngle = startAngle;
    s->orbitRadius = kCircleRadius;
    s->directionFlag = clockwise;
    // Takes no owner argument, so the shot's owner must already be set.
    applyOwnerRule(*s, damage, kKunaiBladeTeam, kStatAttack);
}
