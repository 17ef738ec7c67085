// The squid boss's launches (132, 221 to 223), smoke teleport (180 to 182), air attack and throw
// (78, 83), dive and slide (79 to 82), air ink (212, 213), air jump (217) and air fan renewal
// (228).
#include <bit>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/ika_fan.h"
#include "game/enemies/ika_local.h"
#include "game/objects/character_upkeep.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr float kGlideDecay = 0.9375f;
constexpr float kGlideStep = 0.03f;
constexpr float kDriftStep = 0.015f;
constexpr float kIkaDiveAhead = 0.24f;
// The float nearest to 0.3 has the bits 0x3E99999A, one step higher, so writing 0.3f would not
// give this value.
constexpr float kIkaDiveDrop = std::bit_cast<float>(0x3E999999u);  // just below 0.3
constexpr float kTeleportStep = 4.0f;
constexpr float kBehindTarget = 1.5f;
constexpr int kSmokeLife = 10;

// -1, +1 or 0 for the variants 1, 2 and the rest.
float variantSign(const LCharacter& c) {
    // Compares the low 16 bits alone: a word of 0x00010002 counts as variant 2 and gives +1.
    const int v = c.work.word & 0xffff;
    return v == 1 ? -1.0f : v == 2 ? 1.0f : 0.0f;
}

// The glide of 81 and 221 to 223: the speed decays, then the boss moves by a share of it.
void ikaGlide(LCharacter& c) {
    // A speed of 10 drops to 9.375 and moves the boss 0.28125 on that update.
    setIkaSpeed(c, ikaSpeed(c) * kGlideDecay);
    moveForward(c, kGlideStep * ikaSpeed(c));
}

}  // namespace

// The speed lives as float bits in work.word, the word that 78 and 83 read as a variant number. An
// action can use one meaning or the other, and its start has to set the word accordingly.
float ikaSpeed(const LCharacter& c) {
    return wordFloat(c.work.word);
}

void setIkaSpeed(LCharacter& c, float v) {
    setWordFloat(c.work.word, v);
}

void ikaSmokePuff(const LCharacter& c) {
    spawnSmokeEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth, kSmokeLife);
}

// The rise after a launch; at its end the fall and the spent markers come back.
void ika_updateAction132(LCharacter& c) {
    // Here the decaying speed drives the rise, while the step ahead stays at 0.03 and velocity.x
    // adds its own drift. A speed of 1 lifts the boss 0.9375, then about 0.879.
    setIkaSpeed(c, ikaSpeed(c) * kGlideDecay);
    moveForward(c, kGlideStep);
    c.position.y += ikaSpeed(c);
    c.position.x += c.velocity.x;
    if (!animationFinished(c)) return;
    setFallAction(c);
    // Spends the count left by the launch: five fired markers bring back slots 0 to 4. The count
    // is then zero, so the fan upkeep does not spawn them a second time.
    ikaRespawnMarkers(c);
}

void ika_updateAction180(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, 1))
        spawnIkaSmokeEffect(c.position.x, c.position.y, c.position.z + 0.5f, 0, 0.1f, 0, 1.5f);
    if (!animationFinished(c)) return;
    // Tells 181 whether the boss left from the ground. With 1 and no lock-on target, 181 holds the
    // height at 0.5; with 0 it leaves the height alone.
    c.work.word = onGround(c) ? 1 : 0;
    start(c, startAction181Anim4220);
}

// Reappears behind the lock-on target, or flies ahead without one.
void ika_updateAction181(LCharacter& c) {
    // The placing repeats on each update until the animation ends, so the boss stays with a moving
    // target. A target at x 10 facing left puts the boss at 11.5, also facing left and so looking
    // at its back. A lock-on handle that no longer finds a character leaves the boss where it is.
    if (checkSpecialMoveInput(c)) return;
    if (c.lockOnTarget == 0) {
        moveForward(c, kTeleportStep);
        if ((c.work.word & 0xffff) != 0) c.position.y = 0.5f;
    } else if (const LCharacter* t = asCharacter(lookupObject(c.lockOnTarget))) {
        c.position.x = t->position.x + (t->facingLeft() ? kBehindTarget : -kBehindTarget);
        setFacingLeft(c, t->facingLeft());
        c.position.y = t->position.y + 0.5f;
        c.position.z = t->position.z;
    }
    if (animationFinished(c)) start(c, startAction182Anim4230);
}

void ika_updateAction221(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    // The glide waits for frame index 10. 222 and 223 then go on with the speed in work.word, so
    // the starts between them must leave that word alone.
    if (c.frameInfo.frameIndex2 > 9) ikaGlide(c);
    if (animationFinished(c)) start(c, startAction222Anim4620);
}

void ika_updateAction222(LCharacter& c) {
    ikaGlide(c);
    if (animationFinished(c)) start(c, startAction223Anim4630);
}

// The fan upkeep counts 221 and 222 as launches but not this action, so spent markers can return
// from here on, before the fall.
void ika_updateAction223(LCharacter& c) {
    ikaGlide(c);
    if (animationFinished(c)) setFallAction(c);
}

void ika_updateAction78(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    // A variant's nudge of 0.015 goes into the velocity, so it carries on into the fall.
    c.velocity.x += variantSign(c) * kDriftStep;
    setFallAction(c);
}

void ikaUpdate83(LCharacter& c, std::int16_t damage) {
    // The drift comes before groundUpdateBegin and so applies even on an update that call cuts
    // short.
    c.position.x += variantSign(c) * kDriftStep;
    if (!groundUpdateBegin(c)) return;
    // The marker goes one frame before the kunai is fired. Whether one was found is not checked,
    // so the throw goes ahead with an empty fan too.
    if (reachedAnimFrame(c, 9)) ikaTakeTopMarker(c);
    if (reachedAnimFrame(c, 10)) ikaFireKunai(c, damage);
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    c.velocity.x += variantSign(c) * kDriftStep;
    setFallAction(c);
}

void ika_updateAction83(LCharacter& c) {
    ikaUpdate83(c, ikaKunaiDamage(c));
}

void ika_updateAction79(LCharacter& c) {
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction80Anim4120Stop);
}

void ika_updateAction80(LCharacter& c) {
    // From a height of 3, ten updates bring the boss down by just under 3 and 2.4 ahead.
    moveForward(c, kIkaDiveAhead);
    c.position.y -= kIkaDiveDrop;
    if (onGround(c)) startAction81Anim4130StopGlide5(c);
}

void ika_updateAction81(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    ikaGlide(c);
    if (c.actionFrame % 2 == 1) ikaSmokePuff(c);
    if (!onGround(c)) return setFallAction(c);
    // The slide ends by its step count, not its animation. Both forms share this update, and the
    // 82 started here then runs whichever update the form's own table names.
    if (c.actionFrame > 6) start(c, startAction82Anim4140Stop);
}

void ika_updateAction82(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f < 6) {
        if (f % 2 == 1 && atAnimFrame(c, f)) ikaSmokePuff(c);
        moveForward(c, 0.15f);
    }
    groundUpdateEnd(c, nullptr);
}

void ika_updateAction213(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction214Anim4430);
}

void ika_updateAction217(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    // Landing is tested before the animation's end, so a boss that touches down on the last frame
    // goes idle instead of starting 218.
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) startAction218Anim4520TurnAirJump(c);
}

void ika_updateAction228(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // In burst mode the upkeep refills the fan, so it is left alone here. Otherwise the old fan
    // goes at frame 11 and the new one comes at 16; an interruption between the two leaves the
    // boss without markers.
    if (c.skillActive == kSkillOff) {
        if (reachedAnimFrame(c, 11)) ikaFinishAllMarkers(c);
        if (reachedAnimFrame(c, 16)) ikaSpawnMarkers(c, kIkaMarkerSlots);
    }
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) setFallAction(c);
}
