/*
 * Drives a character that trails its owner and acts on the owner's input. Before each dispatch it
 * closes part of the gap to the owner, then copies the owner's pad, three command records, lock-on
 * target and stats, so its updates read the owner's keys as their own. The button handlers start
 * the attacks and the action table runs them. The jab combo is shared between handler, starts and
 * updates through a press count and a variant byte, which lets each jab count one press.
 */
#include "game/enemies/cane.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/object_handle.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr float kCaneLaneFrames = 12.0f;
constexpr float kCaneReach = 1.44f;
constexpr float kFollowGap = 0.5f, kFollowShare = 10.0f;
constexpr std::uint16_t kScriptedActions = 243;
constexpr std::uint8_t kCopiedBoxKinds = kDealsDouble | kIntangible;
constexpr std::uint16_t kSweepTexture = 33, kSparkleTexture = 127;
constexpr float kCaneShakeAmplitude = 0.2f, kCaneShakeDecay = 0.0033333f;
constexpr int kSparkles = 5;

std::int16_t& pressCount(LCharacter& c) {
    return c.typeWork.airCounters[2];
}
std::uint8_t caneVariant(const LCharacter& c) {
    return std::uint8_t(c.work.word & 0xff);
}
// Replaces the low byte and keeps the upper 24 bits of the shared word: 0x1234 with v = 1 becomes
// 0x1201.
void setVariant(LCharacter& c, std::uint8_t v) {
    c.work.word = std::int32_t((std::uint32_t(c.work.word) & ~0xffu) | v);
}
float closedRandom() {
    return gameRandom().nextFloatClosed();
}

void copyFromOwner(LCharacter& c, const LCharacter& w) {
    // The whole pad is replaced, so keys written to it earlier do not survive while an owner is
    // found.
    c.pad = w.pad;
    for (int record : {kCmdDownDown, kCmdLeftLeft, kCmdRightRight})
        c.commands[record] = w.commands[record];
    c.lockOnTarget = w.lockOnTarget;
    c.boxKinds = std::uint8_t((c.boxKinds & ~kCopiedBoxKinds) | (w.boxKinds & kCopiedBoxKinds));
    c.stats = w.stats;
    // Below this action number the cane keeps its own facing, which cane_handleButtonB may have
    // set from the held direction.
    if (w.actionNumber >= kScriptedActions)
        c.charaFlags =
            std::uint8_t((c.charaFlags & ~kCharaFacingLeft) | (w.charaFlags & kCharaFacingLeft));
}

// The jab's count: at 2 the finisher, at 1 after a press another jab.
bool goOnWithJab(LCharacter& c) {
    if (pressCount(c) == 2) {
        start(c, startAction96Anim2030);
        return true;
    }
    // The variant test matters because the count is still 1 during the second jab: without it,
    // that jab would repeat with no further press.
    if (pressCount(c) == 1 && caneVariant(c) != 0) {
        cane_startAction65Anim2010(c);
        return true;
    }
    return false;
}

// A press during the first jab makes the count 1 and the variant 1, so the jab repeats at its end
// with the variant cleared. A press in the repeat makes the count 2 and leads to action 96. With
// no press, action 66 follows.
void cane_updateAction65(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (pressed(c, KEY_B) && caneVariant(c) == 0) {
        ++pressCount(c);
        setVariant(c, 1);
        c.comboStep = 1;
    }
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    if (!goOnWithJab(c)) cane_startAction66Anim2020(c);
}

void cane_updateAction66(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (pressed(c, KEY_B)) {
        if (caneVariant(c) == 0) {
            ++pressCount(c);
            setVariant(c, 1);
        }
        // Here a press takes effect at once, not at the end of the animation as in action 65. The
        // return skips the closing ground update because a new action was asked for.
        if (goOnWithJab(c)) return;
    }
    groundUpdateEnd(c, nullptr);
}

void sweep(LCharacter& c) {
    if (!reachedAnimFrame(c, 24)) return;
    spawnSpinningZoomEffect(nullptr, 4, c.position.x + aheadOf(c, 3.0f), c.position.y, 0,
                            c.position.z, {}, {}, {5, 5, 5}, {30, 30, 30}, {4.712389f, 0, 0}, {}, 2,
                            kSweepTexture, 20, {1, 1, 1, 1});
    stageWorld().view().raiseCameraShake(kCaneShakeAmplitude, kCaneShakeDecay);
}

void sparkles(LCharacter& c) {
    if (!reachedAnimFrame(c, 30)) return;
    for (int i = 0; i < kSparkles; ++i) {
        // Separate statements fix the order of the random draws, which would be unspecified inside
        // one argument list. For draws from 0 to 1, r1 runs from 0.01 to 0.21, so sparkles drift
        // ahead, while r2 and spin are centred on zero.
        const float r1 = 0.2f * closedRandom() + 0.01f;
        const float r2 = 0.02f * closedRandom() - 0.01f;
        const float turn = 2 * kPi * closedRandom();
        const float spin = kPi / 15 * closedRandom() - kPi / 30;
        spawnFadingZoomEffect(nullptr, c.position.x + aheadOf(c, 1.5f), c.position.y + 1.0f, 0,
                              c.position.z + 0.01f, {aheadOf(c, r1), r2, 0}, {}, {2, 2, 1},
                              {5, 5, 1}, {0, 0, turn}, {0, 0, spin}, 1, kSparkleTexture, 20,
                              {1, 1, 1, 1});
    }
}

template <void (*Work)(LCharacter&)>
void specialUpdate(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    Work(c);
    groundUpdateEnd(c, nullptr);
}

constexpr std::array<LActionRow, 8> kCaneActions = {{
    {65, cane_updateAction65},
    {66, cane_updateAction66},
    {96, updateActionThenIdle},
    {132, updateActionThenAction133},
    {133, updateActionThenIdle},
    {137, specialUpdate<sweep>},
    {186, specialUpdate<sparkles>},
    {212, updateAirActionLandIdle},
}};

// Held directions are written for a cane facing right; the routine mirrors them.
bool risen(const LCharacter&, const LThinkView& v) {
    // Rule 1 takes targets with |dy| below 1.44, so the two rules using this test never compete
    // with it.
    return v.dy > 1.44f;
}
constexpr std::array<LThinkRule, 5> kCaneThink = {{
    {1, kInAir, 0.96f, 0.96f, 1.44f, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {2, kInAir, 3.84f, 0.96f, kNoLimit, 30, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0, risen},
    {3, kInAir, 1.44f, 0.96f, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 0, risen},
    {4, kOnGround, 1.92f, 0.96f, 1.92f, 15, 0, KEY_B, false, kNoThinkCommand, 0},
    {5, kOnGround, 1.92f, 0.96f, 1.92f, 10, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0},
}};

constexpr LCharaTypeOps kCaneOps = {{commonCharacterProcess, cane_dispatchAction, mapCharacterInput,
                                     cane_checkMoveInput, cane_handleButtonB, cane_handleButtonA,
                                     emptyOperation, emptyOperation, cane_think}};

inline constexpr LStart kStart65Base{65, 2010, kStartTurn};
inline constexpr LStart kStart66Base{66, 2020, 0};
constexpr std::array<const LStart*, 8> kCaneStarts = {
    &kStart65Base,           &kStart66Base,
    &startAction96Anim2030,  &startAction132Anim2310,
    &startAction133Anim2320, &startAction137Anim2410,
    &startAction186Anim3410, &startAction212Anim4410Stop};

}  // namespace

void cane_startAction65Anim2010(LCharacter& c) {
    LStart s = kStart65Base;
    // A repeat jab is asked for while action 65 may still be the current one, so a non-zero count
    // adds the flag. The base descriptor stays unchanged because s is a copy.
    if (pressCount(c) != 0) s.flags |= kStartAlways;
    if (!start(c, s)) return;
    setVariant(c, 0);
}

void cane_startAction66Anim2020(LCharacter& c) {
    // With one press already counted, the combo step makes cane_handleButtonB decline the next
    // press instead of resetting the count, leaving it to cane_updateAction66.
    if (start(c, kStart66Base) && pressCount(c) == 1) c.comboStep = 1;
}

void caneFollowOwner(LCharacter& c) {
    if (const LCharacter* w = asCharacter(lookupObject(c.owner))) {
        // The goal lies 0.5 behind the owner's back. Each call covers a tenth of what remains, so
        // a gap of 1 shrinks to 0.9, then 0.81.
        const LVec3 goal{w->position.x + (w->facingLeft() ? kFollowGap : -kFollowGap),
                         w->position.y, w->position.z};
        c.position.x += (goal.x - c.position.x) / kFollowShare;
        c.position.y += (goal.y - c.position.y) / kFollowShare;
        c.position.z += (goal.z - c.position.z) / kFollowShare;
        if (w->hp <= 0 && c.hp > 0) killCharacter(c);
        copyFromOwner(c, *w);
    }
    c.charaFlags |= kCharaFreeMotion;
}

void cane_init(LCharacter& c) {
    typeSetUp(c, kCaneOps, kCaneTypeId, kCaneLaneFrames);
}

bool cane_dispatchAction(LCharacter& c) {
    // Following comes first so that the update below runs on the owner's current keys.
    caneFollowOwner(c);
    return dispatchAction(c, kCaneActions);
}

bool cane_handleButtonB(LCharacter& c) {
    if (!pressed(c, KEY_B)) return false;
    // The air attack and the jab start return no result here, so a changed serial is what tells
    // that an action began.
    const int before = c.actionSerial;
    if (!onGround(c)) {
        if (held(c, KEY_DOWN))
            start(c, startAction212Anim4410Stop);
        else
            setAirAttackAction(c, kCaneReach);
        return c.actionSerial != before;
    }
    if (commandDone(c, kCmdDownDown)) return false;
    if (held(c, KEY_LEFT | KEY_RIGHT)) {
        // Left wins when both directions are held. The cane turns before the start is tried, so it
        // stays turned even if the start is refused.
        setFacingLeft(c, held(c, KEY_LEFT));
        return start(c, startAction132Anim2310);
    }
    if (held(c, KEY_DOWN)) return start(c, startAction137Anim2410);
    if (c.comboStep != 0) return false;
    // The count must be cleared before the call, since a leftover count would make the start add
    // kStartAlways.
    pressCount(c) = 0;
    cane_startAction65Anim2010(c);
    return c.actionSerial != before;
}

bool cane_handleButtonA(LCharacter& c) {
    if (!onGround(c)) return false;
    const bool commands = commandDone(c, kCmdLeftLeft) || commandDone(c, kCmdRightRight) ||
                          commandDone(c, kCmdDownDown);
    if (pressed(c, KEY_A)) {
        // A with a direction or a finished command is declined and left unhandled; these
        // conditions do not hold back Y.
        if (held(c, KEY_LEFT | KEY_RIGHT | KEY_DOWN) || commands) return false;
        return start(c, startAction186Anim3410);
    }
    if (!pressed(c, KEY_Y)) return false;
    setLockOnAction(c);
    return true;
}

bool cane_think(LCharacter& c) {
    // The rules hold right to mean towards the target ahead. For a cane facing left the key is
    // swapped, since cane_handleButtonB turns the cane to the held side and would otherwise face
    // it away.
    if (runThinkRules(c, kCaneThink, kThinkTargetAhead) && c.facingLeft() &&
        (c.pad.held & KEY_RIGHT))
        c.pad.held = (c.pad.held & ~KEY_RIGHT) | KEY_LEFT;
    return false;
}

LCharaTypeRow caneTypeRow() {
    return {kCaneTypeId, "cane", &kCaneOps, kCaneActions, kCaneStarts, cane_init, nullptr};
}
