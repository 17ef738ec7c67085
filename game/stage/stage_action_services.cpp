/*
 * Answers the common actions' requests by passing them on to the stage, keeping no state here.
 * Queries read the character or the field's lanes, defeats go to the stage's count, blasts, bombs
 * and blobs go to the shot spawners with the asking body's handle, and quakes go to the world's
 * view.
 */
#include "game/stage/stage_action_services.h"

#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stage_world.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/stage_bomb_shots.h"
#include "game/shots/thrown_shots.h"
#include "game/stage/stage_book.h"
#include "game/stage/stage_field.h"

namespace {

// A thrown body's blast stands where it burst, on the side the body was thrown to.
constexpr std::int16_t kThrownBodyBlast = 50;
constexpr float kThrownBodyBlastRadius = 1.0f;
constexpr float kStandingBlastTopSpeed = 1.0f / 600, kStandingBlastRange = 0.1f;
constexpr float kStageBombSize = 1.5f;
// A hit mushroom spits one poison blob to each side from its cap.
constexpr float kPoisonSpitOut = 0.3f, kPoisonSpitHeight = 0.6f;    // units from its feet
constexpr float kPoisonSpitSpeed = 0.04f, kPoisonSpitRise = 0.08f;  // units per step
constexpr float kPoisonBlobSize = 2.0f;
// The display node's colour mode that adds the colour and multiplies its alpha.
constexpr std::uint32_t kFadeColourMode = 2;
constexpr float kQuakeShake = 0.2f, kQuakeShakeSteps = 30;

}  // namespace

int LStageActionServices::dropKind(const LCharacter& character) {
    return character.dropCode;
}

// A lane number outside the table counts as open. The ends of a stretch are open too: one from 2
// to 5 blocks x = 3 but neither 2 nor 5.
bool LStageActionServices::laneBlockedAt(int lane, float x) {
    const LLaneTable& lanes = stageField().lanes;
    if (lane < 0 || lane >= lanes.count) return false;
    const LObstacleRange& r = lanes.blocked[std::size_t(lane)];
    if (r.first < 0 && r.last < 0) return false;
    return x > r.first && x < r.last;
}

// The :: is needed: without it the method would call itself without end.
bool LStageActionServices::stageModeRunning() {
    return ::stageModeRunning();
}

// Outside a running stage mode a defeat is not counted.
void LStageActionServices::countStageDefeat() {
    if (::stageModeRunning()) countLeaving();
}

void LStageActionServices::firePoisonShots(LCharacter& shooter) {
    const LVec3& p = shooter.position;
    for (const float side : {-1.0f, 1.0f})
        spawnRapDokuShot(nullptr, p.x + side * kPoisonSpitOut, shooter.handle, 0,
                         p.y + kPoisonSpitHeight, p.z, side * kPoisonSpitSpeed, kPoisonSpitRise, 0,
                         kPoisonBlobSize);
}

void LStageActionServices::burstExplosion(LCharacter& body, const LVec3& at) {
    spawnExplosionShot(nullptr, kThrownBodyBlast, at.x, body.handle, 0, at.y, at.z, 0, 0, 0,
                       kStandingBlastTopSpeed, kStandingBlastRange, kThrownBodyBlastRadius, true);
}

// Unlike burstExplosion, which passes world coordinates, this passes the start relative to the
// body and the aim relative to the start. With the body at x = 4, from at 5 and aim at 8, the
// spawner gets 1 and 3.
void LStageActionServices::dropBomb(LCharacter& body, bool big, int variant, const LVec3& from,
                                    const LVec3& aim) {
    const LVec3& at = body.position;
    const auto spawn = big ? spawnBigBomb2Shot : spawnMiniBomb2Shot;
    spawn(nullptr, std::uint16_t(variant), from.x - at.x, body.handle, body.lockOnTarget,
          from.y - at.y, from.z - at.z, aim.x - from.x, aim.y - from.y, aim.z - from.z,
          kStageBombSize);
}

void LStageActionServices::fadeBodyNode(LCharacter& character) {
    if (character.meshNode) character.meshNode->setColourMode(kFadeColourMode);
}

// The second argument is the loss per step, 0.2 / 30 or about 0.0067.
void LStageActionServices::shakePoint(const LVec3&) {
    stageWorld().view().raiseCameraShake(kQuakeShake, kQuakeShake / kQuakeShakeSteps);
}
