// The jester's ground specials beside the chains: the hopping slash (132, 133), the stance
// (138), the blue flares and their follow-ups (147 to 150), the power-up's red finish (157) and
// the rushing ring slash (191).
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/asobinin.h"
#include "game/fighters/asobinin_local.h"
#include "game/fighters/asobinin_starts.h"
#include "game/objects/angle_ops.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"

namespace {

// Each value serves as both the forward heading and the top speed of its flare, so the follow-up
// flare of 150 has half the top speed of the first.
constexpr float kFlareHeading147 = 0.4f, kFlareHeading150 = 0.2f;

constexpr std::uint32_t kDrawMode = 4, kBlendAdd = 2;
constexpr std::uint16_t kTexMagicCircle = 26, kTexRing = 32;
constexpr std::uint16_t kCircleSteps = 20, kRisingRingSteps = 30;
constexpr float kCircleScale = 20, kRisingRingScale = 40, kRisingRingSpeed = 0.1f;
// Three quarters of a turn about the x axis, which is the same as a quarter turn back.
constexpr LVec3 kFlat{3 * kPi / 2, 0, 0};

// The slash that 191 throws: a bright ring rushing forward, turned 2.4 pi (kept in [0, 2 pi)).
constexpr float kSlashRing = 15, kSlashRingSpeed = 0.4f;
// 2.4 pi less one full turn of 2 pi leaves 0.4 pi, or 72 degrees.
constexpr float kSlashTurn = 0.4f * kPi;

// The start and end scales are equal and there is no velocity, so the circle keeps its size and
// place for its 20 steps.
void redCircle(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kDrawMode, p.x, p.y, 0, p.z, {}, {},
                            {kCircleScale, kCircleScale, kCircleScale},
                            {kCircleScale, kCircleScale, kCircleScale}, kFlat, {}, kBlendAdd,
                            kTexMagicCircle, kCircleSteps, kEffectRed);
}

// It also keeps its size, but climbs 0.1 a step for 30 steps, about 3 units in all.
void redRisingRing(const LCharacter& c) {
    const LVec3& p = c.position;
    const LVec3 scale{kRisingRingScale, kRisingRingScale, kRisingRingScale};
    spawnSpinningZoomEffect(nullptr, kDrawMode, p.x, p.y, 0, p.z, {0, kRisingRingSpeed, 0}, {},
                            scale, scale, kFlat, {}, kBlendAdd, kTexRing, kRisingRingSteps,
                            kEffectRed);
}

}  // namespace

void asobinin_updateAction132(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    // Landing counts only while she is moving down. The hop starts from the floor with a small
    // upward speed, so the ground test alone could end it at take-off.
    if (c.velocity.y < 0 && onGround(c)) start(c, startAction133Anim2320Stop);
}

void asobinin_updateAction133(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    groundUpdateEnd(c, &startAction134Anim2330);
}

// The stance holds until a button or a direction is pressed after its animation; the cap is
// tested as "reached" so that a time rate below 1, which skips updates, cannot step over it.
void asobinin_updateStance138(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    // The press is read afresh on each update and not remembered: one made before the animation
    // has finished does not end the stance later.
    const bool input = pressed(c, kRecoverButtons | kArrowKeys);
    if ((animationFinished(c) && input) || c.actionFrame >= kAsobininStanceSteps)
        start(c, startAction139Anim2430);
}

void asobinin_updateAction147(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    // 148 starts whether or not the flare can be paid for; below 100 MP she goes through the
    // motion and no flare leaves.
    asobinin_start148(c);
    fireAsobininFlare(c, kFlareHeading147, 0, kFlareHeading147);
}

void asobinin_updateAction148(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The follow-up is asked for by pressing A while holding the direction she faces, at any point
    // of 148. The flag then stays set until the animation ends and picks 150 over 149; the start
    // of 148 clears it, so an old request does not carry over.
    if (pressed(c, KEY_A) && held(c, c.facingLeft() ? KEY_LEFT : KEY_RIGHT))
        setAsobininVariant(c, true);
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    start(c, asobininVariant(c) ? startAction150Anim2540Turn : startAction149Anim2530);
}

void asobinin_updateAction150(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    start(c, startAction151Anim2550);
    // This flare costs another 100 MP. If she began 147 with 150 MP and gained none since, the
    // first flare left 50 and this one is not sent.
    fireAsobininFlare(c, kFlareHeading150, 0, kFlareHeading150);
}

void asobinin_updateAction157(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The flag was set by 156 when the price was paid, so nothing may clear it between the two
    // actions. Without it the finish plays with no circle or rings.
    if (asobininVariant(c)) {
        if (reachedAnimFrame(c, 1)) redCircle(c);
        for (int f : {3, 6, 9, 12})
            if (reachedAnimFrame(c, f)) redRisingRing(c);
    }
    groundUpdateEnd(c, nullptr);
}

void asobinin_updateAction191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    for (int f : {26, 28}) {
        if (!reachedAnimFrame(c, f)) continue;
        // The speed takes the sign of her facing. At 0.4 a step over the ring's 10 steps, it
        // travels about 4 units.
        const LVec3 rush{asobininForward(c, kSlashRingSpeed), 0, 0};
        // Facing left mirrors the angle: 2 pi less 0.4 pi gives 1.6 pi, which stays within [0, 2
        // pi) where a plain minus sign would not.
        const LVec3 turn{0, c.facingLeft() ? 2 * kPi - kSlashTurn : kSlashTurn, 0};
        sendAsobininRing(c, kSlashRing, true, rush, turn);
    }
    groundUpdateEnd(c, &startAction192Anim3520);
}
