/*
 * Runs a caster whose three spells are chains of numbered actions. A button or command starts a
 * chain, its updates release the shot at a set animation frame and take the MP, and the last
 * action returns to idle. MP is checked at release and not at the button, so a chain can begin
 * without enough of it. For a computer ghost, one timer both blocks a new beam and keeps the
 * current one held.
 */
#include "game/enemies/ghost.h"
#include "game/enemies/enemy_update_helpers.h"

#include <algorithm>
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/empty_ghost_starts.h"
#include "game/objects/game_random.h"
#include "game/shots/flare_shots.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/owner_bound_shots.h"

namespace {

constexpr float kGhostLaneFrames = 2.0f;
constexpr int kSeShoot = 56, kSeWisp1 = 99, kSeWisp2 = 100;
constexpr std::uint16_t kGhostBeamAction = 186;
constexpr int kBeamTimer = 300;  // the computer's hold: this plus 0..300 steps
// Stages of action 186, kept in the low byte of the per-action word: idle until the beam is
// released, cast afterwards, and done as a sign that the hold must end.
constexpr std::uint8_t kBeamIdle = 0, kBeamCast = 1, kGhostBeamDone = 2;

std::uint8_t ghostVariant(const LCharacter& c) {
    return std::uint8_t(c.work.word & 0xff);
}

// MP after a price already checked against it.
void ghostPay(LCharacter& c, int price) {
    // The cap works at the top alone; nothing stops the result going below 0, so callers compare
    // MP with the price first. With 50 MP and a price of 50 it leaves 0.
    c.mp = std::int16_t(std::min<int>(c.maxMp, c.mp - price));
}

// The ghost's follow-ups wait for the animation only: its actions play out in the air too.
void thenStart(LCharacter& c, const LStart& next) {
    if (animationFinished(c)) start(c, next);
}

void ghost_updateAction142(LCharacter& c) {
    // When the special-move check answers true the update ends here, so the follow-up is not
    // started as well.
    if (checkSpecialMoveInput(c)) return;
    thenStart(c, startAction143Anim2220TurnAfter);
}

// The shared last stage of all three chains: 144, 150 and 187.
void ghost_updateThenIdle(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (animationFinished(c)) setIdleAction(c);
}

void ghost_updateAction148(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    thenStart(c, startAction149Anim2530TurnAfter);
}

// The chains read 142, 143, 144 for the flare, 147 to 150 for the flame, and 186, 187 for the
// beam.
constexpr std::array<LActionRow, 9> kGhostActions = {{
    {142, ghost_updateAction142},
    {143, ghost_updateFlare143},
    {144, ghost_updateThenIdle},
    {147, ghost_updateAction147},
    {148, ghost_updateAction148},
    {149, ghost_updateFlame149},
    {150, ghost_updateThenIdle},
    {186, ghost_updateSpellBeam186},
    {187, ghost_updateThenIdle},
}};

// The same limit the release uses, so the computer does not choose a flare it cannot pay for at
// that moment. Exactly 50 MP is enough.
bool flareMp(const LCharacter& c, const LThinkView&) {
    return c.mp >= kGhostFlareMp;
}

bool flameMp(const LCharacter& c, const LThinkView&) {
    return c.mp >= kGhostFlameMp;
}

// The timer must have run out because it also measures the hold: a beam chosen earlier would
// otherwise be followed by another while it still counts.
bool ghostBeamReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0 && c.mp >= kGhostBeamMp;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer).
constexpr std::array<LThinkRule, 4> kGhostThink = {{
    {1, kOnGround, 10, 1, kNoLimit, 40, 0, KEY_B, false, kNoThinkCommand, 0, flareMp},
    {2, kOnGround, 6, 1, kNoLimit, 20, 0, KEY_B, true, kCmdDownDown, 0, flameMp},
    {3, kOnGround, 4, 1, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0, ghostBeamReady,
     kBeamTimer},
    {4, kInAir, 10, 1, kNoLimit, 10, 0, KEY_B, false, kNoThinkCommand, 0, flareMp},
}};

// Dispatch is the ghost's own function because the held button must be written before the beam's
// update reads it.
constexpr LCharaTypeOps kGhostOps = {
    {commonCharacterProcess, ghost_dispatchAction, mapCharacterInput, checkLockOnDrop,
     ghost_handleButtonB, ghost_handleButtonA, ghost_handleCommand, emptyOperation, ghost_think}};

constexpr std::array<const LStart*, 9> kGhostStarts = {
    &startAction142Anim2210StopTurnAfter, &startAction143Anim2220TurnAfter,
    &startAction144Anim2230TurnAfter,     &startAction147Anim2510StopTurnAfter,
    &startAction148Anim2520TurnAfter,     &startAction149Anim2530TurnAfter,
    &startAction150Anim2540TurnAfter,     &startAction186Anim2820StopTurnAfterNumbers,
    &startAction187Anim2830TurnAfter};

}  // namespace

void startAction186Anim2820StopVariantTurnAfter(LCharacter& c) {
    // The stage is reset after a successful start alone; a leftover cast stage would keep the new
    // beam from being released.
    if (start(c, startAction186Anim2820StopTurnAfterNumbers)) c.work.word = kBeamIdle;
}

void ghost_updateFlare143(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    // With too little MP the shot, its sound and the price are all skipped, and the animation
    // still leads on to 144.
    if (reachedAnimFrame(c, 1) && c.mp >= kGhostFlareMp) {
        playSound(kSeShoot);
        const LVec3& p = c.position;
        // Offset and x speed both turn with the facing: at x 10 facing left, the flare starts at
        // 9.3 with -0.2.
        spawnBlueFlareShot(nullptr, 50, p.x + aheadOf(c, 0.7f), c.handle, c.lockOnTarget, p.y + 1,
                           p.z, aheadOf(c, 0.2f), 0, 0, 0.2f, 15, 5);
        ghostPay(c, kGhostFlareMp);
    }
    thenStart(c, startAction144Anim2230TurnAfter);
}

void ghost_updateAction147(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, 1)) playSound(kSeWisp1);
    thenStart(c, startAction148Anim2520TurnAfter);
}

void ghost_updateFlame149(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    // The flame waits until animation frame 67, and MP is compared there, so a loss of MP earlier
    // in the chain can cancel it.
    if (reachedAnimFrame(c, 67) && c.mp >= kGhostFlameMp) {
        const LVec3& p = c.position;
        spawnFlameShot(nullptr, 60, p.x + aheadOf(c, 2), c.handle, c.lockOnTarget, p.y, p.z, 0, 2);
        ghostPay(c, kGhostFlameMp);
    }
    thenStart(c, startAction150Anim2540TurnAfter);
}

// The beam leaves from 0.35 in front of the ghost, 1 up; it follows the ghost's depth as it
// reaches.
void ghost_updateSpellBeam186(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (atActionFrame(c, 1)) playSound(kSeWisp2);
    // The idle test limits the release to one per action, since the stage moves to cast below.
    // Under 20 MP the ghost goes straight to 187.
    if (ghostVariant(c) == kBeamIdle && reachedAnimFrame(c, 1)) {
        if (c.mp < kGhostBeamMp) return void(start(c, startAction187Anim2830TurnAfter));
        spawnSpellBeamShot(nullptr, aheadOf(c, 0.35f), c.handle, c.lockOnTarget, 1, c.position.z,
                           aheadOf(c, 0.02f), 5, 2);
        c.work.word = kBeamCast;
        c.addMp(-kGhostBeamMp);
    }
    // Letting go of A ends the hold at any time. If that happens before animation frame 1 is
    // reached, 187 starts with no beam and no MP spent.
    if (!held(c, KEY_A) || ghostVariant(c) == kGhostBeamDone)
        start(c, startAction187Anim2830TurnAfter);
}

void ghost_init(LCharacter& c) {
    typeSetUp(c, kGhostOps, kGhostTypeId, kGhostLaneFrames);
}

bool ghost_dispatchAction(LCharacter& c) {
    // While the timer is not 0, a computer ghost in 186 has its held keys replaced by A alone.
    // Once it reads 0, nothing is forced and the beam's own test for A can end it.
    if (c.controller > kControllerNone && c.actionNumber == kGhostBeamAction &&
        c.ai.thinkCooldown != 0)
        c.pad.held = KEY_A;
    return dispatchAction(c, kGhostActions);
}

// No ground test is made, so the flare can be thrown in the air, as the fourth think rule does.
bool ghost_handleButtonB(LCharacter& c) {
    if (!pressed(c, KEY_B)) return false;
    start(c, startAction142Anim2210StopTurnAfter);
    return true;
}

bool ghost_handleButtonA(LCharacter& c) {
    bool started = false;
    if (pressed(c, KEY_A)) {
        startAction186Anim2820StopVariantTurnAfter(c);
        started = true;
    }
    // Y is tested even after A: with both pressed in one update the beam start runs first and the
    // lock-on second.
    if (pressed(c, KEY_Y)) {
        setLockOnAction(c);
        started = true;
    }
    return started;
}

bool ghost_handleCommand(LCharacter& c) {
    if (!commandDone(c, kCmdDownDown) || !pressed(c, KEY_A | KEY_B)) return false;
    // Clearing the flag uses the command up, so a later press cannot set off the flame again
    // without a new down-down.
    c.commands[kCmdDownDown].done = 0;
    start(c, startAction147Anim2510StopTurnAfter);
    return true;
}

bool ghost_think(LCharacter& c) {
    // A pressed with the timer at exactly 300 marks the beam rule as just chosen, as no other rule
    // presses A. The timer is then stretched by a random amount, so holds differ in length.
    if (runThinkRules(c, kGhostThink, kThinkAnywhere) && c.pad.pressed == KEY_A &&
        c.ai.thinkCooldown == kBeamTimer)
        c.ai.thinkCooldown = std::int16_t(kBeamTimer + randomInt(kBeamTimer));
    return false;
}

LThinkRules ghostThinkRules() {
    return kGhostThink;
}

LCharaTypeRow ghostTypeRow() {
    return {kGhostTypeId, "ghost", &kGhostOps, kGhostActions, kGhostStarts, ghost_init, nullptr};
}
