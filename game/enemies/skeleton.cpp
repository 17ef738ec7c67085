/*
 * Assembles a fighter from rows and small start functions that leave a flag behind for the action
 * they start. Button and command rows choose the start, the action table passes the running number
 * to its update, and skeleton_dispatchAction follows each dispatch with a check on the aura. The
 * think rules press the same keys and commands as a player would. The three power-up rules also
 * wait for a cooldown they share.
 */
#include "game/enemies/skeleton.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/skeleton_local.h"
#include "game/enemies/soldier_common.h"
#include "game/fighters/neko_starts.h"

namespace {

constexpr float kSkeletonLaneFrames = 18.0f;
constexpr float kSkeletonReach = 1.44f;
// Think rules 6 to 8 carry this in their special timer column, and the tests of all three look at
// the same ai.thinkCooldown.
constexpr std::int16_t kSkeletonSpecialTimer = 600;

// The array size must follow the rows: one too few leaves a default-filled entry at the end, and
// one too many does not compile.
constexpr std::array<LActionRow, 22> kSkeletonActions = {{
    {78, skeleton_updateAirSlash78}, {79, skeleton_updateDive79},
    {80, skeleton_updateBounce80},   {81, skeleton_updateAction81},
    {82, skeleton_updateAction82},   {96, updateActionThenIdle},
    {142, skeleton_updateWindup142}, {143, skeleton_updateLunge143},
    {144, updateActionThenIdle},     {147, skeleton_updatePowerUp147},
    {150, skeleton_updateWindup150}, {151, skeleton_updateRush151},
    {152, updateActionThenIdle},     {156, skeleton_updateLieDown156},
    {186, skeleton_updateAction186}, {187, skeleton_updateGroupPowerUp187},
    {188, updateActionThenIdle},     {212, skeleton_updateAirStab212},
    {213, skeleton_updateDive213},   {214, skeleton_updateAction214},
    {215, skeleton_updateAction215}, {216, skeleton_updateAction216},
}};

// Needed because a row's function takes only the character, while the aimed start also wants a
// reach.
void aimedSlash(LCharacter& c) {
    startAction65Anim2010TurnAim(c, kSkeletonReach);
}

void airSlash(LCharacter& c) {
    // Wipes what an earlier action left in word2 before the air attack is started; airStab does
    // the same for 212.
    c.work.word2 = 0;
    skeleton_startAirAttack78(c);
}

void airStab(LCharacter& c) {
    c.work.word2 = 0;
    skeleton_startAirAttack212(c);
}

// The armoured rush (150) and the fast lunge (142) keep the fast flag in the per-action word;
// the slow lunge clears it.
void fastRush(LCharacter& c) {
    // Written ahead of the start and whether or not it is accepted.
    c.work.word = 1;
    start(c, skeleton_startAction150Anim2240Stop);
}

void fastLunge(LCharacter& c) {
    c.work.word = 1;
    start(c, startAction142Anim2210Stop);
}

// Uses the same start as fastLunge, so work.word is the only thing that tells the two lunges
// apart.
void slowLunge(LCharacter& c) {
    // The explicit 0 matters: a 1 left by an earlier fastRush or fastLunge could otherwise make
    // this lunge fast.
    c.work.word = 0;
    start(c, startAction142Anim2210Stop);
}

// Left and right share fastRush and differ only in the facing they set. The air row names a
// function so that word2 is cleared before the slash.
constexpr std::array<LHandlerRow, 5> kSkeletonButtonB = {{
    {1, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, airSlash},
    {2, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, fastRush},
    {3, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, nullptr, fastRush},
    {4, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction156Anim2610Stop},
    {5, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, aimedSlash},
}};
// A with left or right has no row here; those presses are in kSkeletonCommand and give the fast
// lunge. Row 4 names no key at all: besides being on the ground, its one condition is the 2 in the
// step column, where the other rows have kAnyStep.
constexpr std::array<LHandlerRow, 5> kSkeletonButtonA = {{
    {1, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, airStab},
    {2, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction156Anim2610Stop},
    {3, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, slowLunge},
    {4, kOnGround, kNoCommand, 0, 0, kFaceKeep, 2, &skeleton_startAction96Anim2030AlwaysTurnStopZ},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// Rows 3 and 4 carry no command, only A with a held side, and start the fast lunge. The three real
// command rows accept either A or B, so the button does not change the move: down-left with A and
// down-left with B both start 186.
constexpr std::array<LHandlerRow, 5> kSkeletonCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction186Anim2810Stop},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction186Anim2810Stop},
    {3, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, fastLunge},
    {4, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, nullptr, fastLunge},
    {5, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction147Anim2510Stop},
}};

// Lets rule 1 press B again while the slash 65 is running. That rule lifts every distance limit,
// and its lower bound of -kNoLimit admits a target behind as well.
bool inSlash(const LCharacter& c, const LThinkView&) {
    return c.actionNumber == 65;
}
bool skeletonSpecialReady(const LCharacter& c) {
    return c.ai.thinkCooldown == 0;
}
// Adapts the cooldown test to the two-argument form a think rule calls. Rule 6 uses it for
// down-down with A, which starts 147.
bool selfPowerUp(const LCharacter& c, const LThinkView&) {
    return skeletonSpecialReady(c);
}
// Pairs with the down-left command of rule 7, whose handler row faces left, so the skeleton does
// not turn away from a target ahead. Its right-hand twin excludes it, so at most one of rules 7
// and 8 can pass on a given facing.
bool groupPowerUpLeft(const LCharacter& c, const LThinkView&) {
    return skeletonSpecialReady(c) && c.facingLeft();
}
bool groupPowerUpRight(const LCharacter& c, const LThinkView&) {
    return skeletonSpecialReady(c) && !c.facingLeft();
}
// A dy of 0 passes too. Rule 10 sets no distance limit, so this and the chance of 50 are all that
// hold back the air stab.
bool skeletonNotBelow(const LCharacter&, const LThinkView& v) {
    return v.dy >= 0;
}

// id, where, max ahead, max |depth|, max |height|, chance, held, pressed, keep held, command,
// min ahead, test, special timer, held forward.
constexpr std::array<LThinkRule, 10> kSkeletonThink = {{
    {1, kOnGround, kNoLimit, kNoLimit, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, -kNoLimit,
     inSlash},
    {2, kOnGround, 5, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 3, nullptr, -1, true},
    {3, kOnGround, 2, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 1},
    {4, kOnGround, 3, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {5, kOnGround, 5, 8, kNoLimit, 10, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0},
    {6, kOnGround, 6, 8, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown, 4, selfPowerUp,
     kSkeletonSpecialTimer},
    {7, kOnGround, 10, 8, kNoLimit, 10, 0, KEY_B, true, kCmdDownLeft, 5, groupPowerUpLeft,
     kSkeletonSpecialTimer},
    {8, kOnGround, 10, 8, kNoLimit, 10, 0, KEY_B, true, kCmdDownRight, 5, groupPowerUpRight,
     kSkeletonSpecialTimer},
    {9, kInAir, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {10, kInAir, kNoLimit, kNoLimit, kNoLimit, 50, 0, KEY_A, false, kNoThinkCommand, -kNoLimit,
     skeletonNotBelow},
}};

constexpr LCharaTypeOps kSkeletonOps = {{commonCharacterProcess, skeleton_dispatchAction,
                                         mapCharacterInput, checkLockOnDrop, skeleton_handleButtonB,
                                         skeleton_handleButtonA, skeleton_handleCommand,
                                         emptyOperation, skeleton_think}};

// Lists the same 22 numbers as kSkeletonActions, so a new move needs an entry in both tables. The
// entries ending in Numbers are the plain records of moves that also have a start function.
constexpr std::array<const LStart*, 22> kSkeletonStarts = {
    &skeleton_startAction96Anim2030AlwaysTurnStopZ,
    &skeleton_startAirAttack78Numbers,
    &skeleton_startAction79Anim4020StopZNumbers,
    &skeleton_startAction80Anim4030StopZ,
    &skeleton_startAction81Anim4040StopZ,
    &skeleton_startAction82Anim4050StopZ,
    &startAction142Anim2210Stop,
    &skeleton_startAction143Anim2220StopZ,
    &startAction144Anim2230StopZ,
    &startAction147Anim2510Stop,
    &skeleton_startAction150Anim2240Stop,
    &skeleton_startAction151Anim2250StopZ,
    &skeleton_startAction152Anim2260StopZ,
    &startAction156Anim2610Stop,
    &startAction186Anim2810Stop,
    &skeleton_startAction187Anim2820StopZ,
    &skeleton_startAction188Anim2830StopZ,
    &skeleton_startAirAttack212Numbers,
    &skeleton_startAction213Anim4120StopZ,
    &skeleton_startAction214Anim4130StopZ,
    &skeleton_startAction215Anim4140StopZ,
    &skeleton_startAction216Anim4150StopZ,
};

}  // namespace

void skeleton_init(LCharacter& c) {
    typeSetUp(c, kSkeletonOps, kSkeletonTypeId, kSkeletonLaneFrames);
}

bool skeleton_dispatchAction(LCharacter& c) {
    dispatchAction(c, kSkeletonActions);
    // Runs after the dispatch, so it sees the state the action's update has just left. The
    // dispatch result is dropped and false is returned in every case.
    skeleton_endAuraWhenHit(c);
    return false;
}

bool skeleton_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kSkeletonButtonB);
}

bool skeleton_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kSkeletonButtonA);
}

bool skeleton_handleCommand(LCharacter& c) {
    return runHandlerRows(c, kSkeletonCommand);
}

// Distance picks the lunge: at 3 to 5 ahead rule 2 presses A while holding forward, which matches
// the fast lunge rows, while at 1 to 2 ahead rule 3 presses A alone and gets the slow one. Rules 9
// and 10 are for the air, hence kThinkAnywhere.
bool skeleton_think(LCharacter& c) {
    runThinkRules(c, kSkeletonThink, kThinkAnywhere);
    return false;
}

// Every table handed out here is a namespace constant, so it outlives the returned row.
LCharaTypeRow skeletonTypeRow() {
    return {kSkeletonTypeId, "skeleton",    &kSkeletonOps, kSkeletonActions,
            kSkeletonStarts, skeleton_init, nullptr};
}
