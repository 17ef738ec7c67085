// The stone tower: a pillar that rises out of the ground, stands and sinks back, hurting only
// while it rises, blocking attacks while it stands and pushing others aside to the end.
#include <cmath>

#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/shot_pool_boxes.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"
#include "game/shots/standing_shots.h"

namespace {

constexpr int kSeLiftRock = 66;
constexpr std::uint16_t kTexStoneTower = 40;
constexpr std::uint16_t kTowerTeam = 6;
constexpr std::uint8_t kTowerRising = 0, kStanding = 1, kSinking = 2;
constexpr std::int16_t kStandSteps = 239;  // standing ends once frames alive pass this
constexpr float kEase = 0.125f;            // of the distance left, per step
constexpr float kArrived = 0.1f;
constexpr int kTowerDustEvery = 4;

constexpr LShotAttack kTowerAttack{0x10300, {0, 1, 0}, 5.0f, 50, 1};

// The tower's values in the shot's kind fields.
float& goalHeight(LShot& s) {
    // While the tower rises, topSpeed holds the height its centre eases toward; on arrival it is
    // lowered to the buried height, so the same field serves the sinking too.
    return s.topSpeed;
}
float groundHeight(const LShot& s) {
    // The tower's own position.y moves each step, so the ground level given at the spawn is kept
    // apart in range for the dust to start from.
    return s.range;
}

void raiseTowerDust(const LShot& s) {
    // The draws are made in separate declarators because C++ leaves the evaluation order of call
    // arguments open; this way each value takes its draw in a fixed order.
    const float u1 = randomClosed(), u2 = randomClosed(), u3 = randomClosed(), u4 = randomClosed();
    const float k = s.scale.x;
    spawnFadingZoomEffect(nullptr, s.position.x + k * (0.3f * u4 - 0.15f), groundHeight(s), 0,
                          s.position.z + 0.1f, {0, k * (0.005f + 0.005f * u3), 0}, {},
                          {k * 0.5f, k * 0.5f, 1}, {k * 4, k * 4, 1}, {0, 0, kTwoPi * u2},
                          {0, 0, u1 * 0.20943952f - 0.10471976f}, 1, kTexSmokeFrame, 60,
                          {0.8f, 0.65f, 0.55f, 1});
}

// Eases toward the goal height; true once within reach of it.
bool easeToGoal(LShot& s) {
    // Each step leaves 7/8 of the gap, so the goal is approached but not met, and the tolerance
    // ends the move. At size 3 the gap of 1.8 falls below 0.1 on the 22nd step; a larger tower
    // takes longer.
    s.position.y += (goalHeight(s) - s.position.y) * kEase;
    return std::fabs(goalHeight(s) - s.position.y) < kArrived;
}

void updateStoneTowerShot(LShot& s) {
    AttackEntry e = shotAttackEntry(s, kTowerAttack);
    // The half height equals the offset used at the spawn, so the box just clears the ground when
    // risen: at size 3 on ground 0 its centre ends at 0.9 and it spans 0 to 1.8.
    e.half = {0.15f * s.scale.x, 0.3f * s.scale.x, 0.15f * s.scale.x};
    switch (s.phase) {
        case kTowerRising: {
            const bool arrived = easeToGoal(s);
            e.centre = s.position;
            addShotAttackEntry(e);
            if (s.framesAlive % kTowerDustEvery == 0) raiseTowerDust(s);
            if (arrived) {
                // Snapping removes the last gap of under 0.1, so lowering the goal by a full box
                // height gives exactly the buried start height again. The age restarts at 0 so
                // that standing is timed from the arrival, not from the spawn.
                s.position.y = goalHeight(s);
                goalHeight(s) -= s.scale.x * 0.6f;
                s.framesAlive = 0;
                s.phase = kStanding;
            }
            break;
        }
        case kStanding:
            if (s.framesAlive > kStandSteps) s.phase = kSinking;
            break;
        default:
            if (s.framesAlive % kTowerDustEvery == 0) raiseTowerDust(s);
            if (easeToGoal(s)) s.state = kShotFinished;
            break;
    }
    // The centre is set again because the snap may have moved the tower after its attack entry was
    // added, and the other phases have not set it yet. The phase is tested after the switch, so
    // the guard stops on the very step that sinking is chosen.
    e.centre = s.position;
    if (s.phase != kSinking) addShotGuardEntry(e);
    addShotPushBox(s, s.position, e.half, kPushFixed);
}

}  // namespace

void spawnStoneTowerShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                         ObjectHandle target, float groundY, float z, float size) {
    ObjectHandle handle = 0;
    LShot* s = newShot(nullptr, handle);
    if (s) {
        objectPresentation().playSoundEffect(kSeLiftRock);
        setUpShot(*s, updateStoneTowerShot, shotEndOnHit, shotDoNothing);
        if (!dressSprite(*s, handle, kTexStoneTower, kSpriteUnitsPerPixel, 0)) s = nullptr;
    }
    storeHandle(out, handle);
    if (!s) return;
    s->moveCallback = displayMoveSimple;
    s->colour = {1, 1, 1, 1};
    s->owner = owner;
    s->target = target;
    s->range = groundY;
    goalHeight(*s) = groundY + size * 0.3f;
    // Starts with the top of the box level with the ground, as far below it as the goal is above.
    s->position = {x, groundY - size * 0.3f, z};
    s->scale = {size, size, size};
    applyOwnerRule(*s, damage, kTowerTeam, kStatMind);
    // Written after applyOwnerRule so that team 6 stands whichever team that rule chose.
    s->currentTeam = kTowerTeam;
    // The target is looked up only here, so the tower does not follow it afterwards. Only x and z
    // are taken; the height still comes from groundY, even under a target in the air.
    if (const LCharacter* t = asCharacter(lookupObject(target))) {
        s->position.x = t->position.x;
        s->position.z = t->position.z;
    }
}
