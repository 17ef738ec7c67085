// The heroine's diving strike (181): she drops steeply forward, and on the first step that sees
// the ground, before any input handler may act, one explosion (two after an A start) bursts in
// front of her; then the landing (182) follows.
#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/start_descriptor.h"
#include "game/fighters/vosk_local.h"
#include "game/fighters/vosk_starts.h"
#include "game/shots/shot_spawners.h"

namespace {

constexpr std::int16_t kBlastDamage = 50;
constexpr float kDrop = 0.3f;  // per step, beside the vertical velocity

void blast(LCharacter& c, float ahead, float radius) {
    const LVec3& p = c.position;
    spawnExplosionShot(nullptr, kBlastDamage, p.x + (c.facingLeft() ? -ahead : ahead), c.handle, 0,
                       p.y, p.z + 0.02f, 0, 0.02f, 0, 0.02f, 1.0f, radius, true);
}

}  // namespace

void vosk_updateAction181(LCharacter& c) {
    groundProbe(c);
    const bool a = voskVariantA(c);
    if (onGround(c)) {
        blast(c, 1.8f, 0.8f);
        if (a) blast(c, 2.3f, 0.4f);
    }
    if (checkSpecialMoveInput(c)) return;
    moveByVelocityXZ(c);
    c.position.y += c.velocity.y - kDrop;
    moveForward(c, a ? 0.36f : 0.18f);
    if (onGround(c)) start(c, startAction182Anim4430StopYZ);
}
