#include "game/enemies/bominsect.h"

#include <algorithm>
#include <cstdint>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action156_anim2610_stop_turn_after.h"
#include "game/enemies/bominsect_local.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/objects/character_upkeep.h"
#include "game/shots/flare_shots.h"
#include "game/shots/shot_spawners.h"

namespace {

constexpr int kSeFireball = 69, kSeAccumulatePower = 71;
constexpr float kWalkStep = 0.06f, kSteerStep = 0.03f, kClimbStep = 0.3f, kHoverHeight = 7.5f;
constexpr float kDriftUp = 0.015f;
constexpr int kChargeSoundFrame = 20;
constexpr int kSelfDamageFactor = 10;

std::int16_t saturate16(int v) {
    return std::int16_t(std::clamp(v, -32768, 32767));
}

// Left and right held move the insect in the air.
void steer(LCharacter& c) {
    if (held(c, KEY_LEFT)) c.position.x -= kSteerStep;
    if (held(c, KEY_RIGHT)) c.position.x += kSteerStep;
}

// The first update of an even action frame: a frame held over two runs at time rate 2 counts once.
bool atEvenActionFrame(const LCharacter& c) {
    return c.actionFrame % 2 == 0 && c.seenActionFrame != c.actionFrame;
}

// Ten times the charge, computed wide and saturated into the 16-bit hit points: a large charge
// never wraps into a heal. The lower value may sink below zero; hit points stay between it and
// the maximum. In burst mode the insect keeps 1 hit point.
void takeSelfDamage(LCharacter& c, int charge) {
    const int loss = kSelfDamageFactor * std::max(charge, 0);
    const int lower = std::min(c.lowerHp - loss, int(c.hp));
    c.lowerHp = saturate16(lower);
    c.hp = saturate16(std::max(std::min(c.hp - loss, int(c.maxHp)), int(c.lowerHp)));
    if (c.skillActive != kSkillOff && c.hp < 1) c.lowerHp = c.hp = 1;
}

void walk(LCharacter& c, float step, KeyBits direction) {
    if (!groundUpdateBegin(c)) return;
    c.position.x += step;
    if (!onGround(c)) return setFallAction(c);
    if (!held(c, direction)) start(c, startAction186Anim3410StopTurnAfter);
}

}  // namespace

std::int16_t& bominsectCharge(LCharacter& c) {
    return c.typeWork.airCounters[2];
}

float bominsectBlastRadius(int charge) {
    if (charge < 100) return 2;
    if (charge < 200) return 3;
    if (charge < 300) return 4;
    return 5;
}

void bominsectExplode(LCharacter& c, float y) {
    const int charge = bominsectCharge(c);
    ObjectHandle blast = 0;
    spawnExplosionShot(&blast, saturate16(charge), c.position.x, c.handle, 0, y,
                       c.position.z + 0.02f, 0, 0.02f, 0, 0.02f, 1.0f, bominsectBlastRadius(charge),
                       true);
    takeSelfDamage(c, charge);
    bominsectCharge(c) = 1;
    if (c.hp <= 0)
        killCharacter(c);
    else
        setDownBAction(c);
}

void bominsect_startAction193(LCharacter& c) {
    if (!start(c, startAction193Anim2830TurnAfter)) return;
    if (const LCharacter* target = asCharacter(lookupObject(c.lockOnTarget))) {
        c.position.x = target->position.x;
        c.position.z = target->position.z;
    }
}

// The bite's follow-up spits a fireball at its end when MP allows, then recovers either way.
void bominsect_updateAction66(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    if (c.mp >= kBominsectFireballMp) {
        playSound(kSeFireball);
        ObjectHandle flare = 0;
        const LVec3& p = c.position;
        spawnHomingFlareShot(&flare, 50, p.x + aheadOf(c, 0.7f), c.handle, 0, p.y + 0.5f, p.z,
                             aheadOf(c, 0.2f), -0.2f, 0, 0.2f, 1, 1);
        c.addMp(-kBominsectFireballMp);
    }
    start(c, startAction67Anim2030);
}

void bominsect_updateAction147(LCharacter& c) {
    standardGroundUpdate(c, &startAction186Anim3410StopTurnAfter);
}

// The armed stance: no probe, the air arc's move, then the stance's own input.
void bominsect_updateArmed186(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (commandDone(c, kCmdDownDown) && pressed(c, KEY_A | KEY_B)) {
        c.commands[kCmdDownDown].done = 0;
        start(c, startAction162Anim3810StopTurnAfter);
    } else if (held(c, KEY_RIGHT)) {
        start(c, startAction187Anim3510TurnAfter);
    } else if (held(c, KEY_LEFT)) {
        start(c, startAction188Anim3610TurnAfter);
    } else if (pressed(c, KEY_B)) {
        start(c, startAction189Anim3710TurnAfter);
    } else if (pressed(c, KEY_A | KEY_L | KEY_R)) {
        start(c, startAction156Anim2610StopTurnAfter);
    }
}

void bominsect_updateWalkRight187(LCharacter& c) {
    walk(c, kWalkStep, KEY_RIGHT);
}

void bominsect_updateWalkLeft188(LCharacter& c) {
    walk(c, -kWalkStep, KEY_LEFT);
}

// The charge grows by 1 on each even action frame up to 10001, paid with 10 MP outside burst
// mode; without 10 MP, or once B is let go, the insect goes back to its stance.
void bominsect_updateCharge189(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (atActionFrame(c, kChargeSoundFrame)) playSound(kSeAccumulatePower);
    if (c.mp < kBominsectChargeMp) return void(start(c, startAction186Anim3410StopTurnAfter));
    std::int16_t& charge = bominsectCharge(c);
    if (charge < kBominsectTopCharge && atEvenActionFrame(c)) {
        ++charge;
        if (c.skillActive == kSkillOff) c.addMp(-kBominsectChargeMp);
    }
    if (!onGround(c)) return setFallAction(c);
    if (!held(c, KEY_B)) start(c, startAction186Anim3410StopTurnAfter);
}

void bominsect_updateTakeOff191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (animationFinished(c)) start(c, startAction192Anim2820TurnAfter);
}

// Rising 0.3 a step (0.285 after the probe) until above 7.5, steered by left and right.
void bominsect_updateRise192(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    c.position.y += kClimbStep;
    steer(c);
    if (c.position.y > kHoverHeight) bominsect_startAction193(c);
}

void bominsect_updateHover193(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    steer(c);
    if (animationFinished(c)) start(c, startAction194Anim2860TurnAfter);
}

// The dive explodes only when it lands.
void bominsect_updateDive194(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    c.position.y -= kClimbStep;
    steer(c);
    if (onGround(c)) bominsectExplode(c, c.position.y);
}

void bominsect_updateExplodeOnLanding(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (onGround(c)) bominsectExplode(c, c.position.y);
}

void bominsect_updateExplode162(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (animationFinished(c)) bominsectExplode(c, c.position.y + 1);
}

void bominsect_updateAction174(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c)) start(c, startAction186Anim3410StopTurnAfter);
}

// Drifting up while up is held; letting go turns the action into the stance in place.
void bominsect_updateAction190(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    c.position.y += kDriftUp;
    steer(c);
    if (held(c, KEY_UP)) return;
    c.velocity.y = 0;
    c.actionNumber = 186;
}
