/*
 * Ties the undead together as constant tables plus a few small functions. The button and command
 * tables turn input into starts, the action table gives each action number its per-step update,
 * and the think table describes when the computer holds or presses keys. kUndeadOps gathers the
 * handlers and the functions that run these tables, and undeadTypeRow hands everything over as one
 * registry row. A new move therefore usually touches several tables, which must agree on its
 * action number.
 */
#include "game/enemies/undead.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_think_tests.h"
#include "game/enemies/ogre.h"

namespace {

// The two depths differ, so undead_init has to set the front figure separately.
constexpr float kUndeadLaneFramesBack = 6.0f, kUndeadLaneFramesFront = 8.0f;

// Each row pairs an action number with the update that runs while that action lasts. The size is
// written out: an extra row does not compile, but a missing one leaves an empty row with number 0
// at the end.
constexpr std::array<LActionRow, 22> kUndeadActions = {{
    {65, undead_updateAttack65},       {66, updateActionThenIdle},
    {79, undead_updateAirAttack79},    {132, undead_updateFlameWall132},
    {133, updateActionThenIdle},       {137, undead_updateSlam137},
    {138, undead_updateDash138},       {142, undead_updateSpit142},
    {143, updateActionThenIdle},       {147, undead_updateLunge147},
    {148, undead_updateLunge148},      {149, updateActionThenIdle},
    {150, updateActionThenIdle},       {156, undead_updateCircle156},
    {157, undead_updateCircleHold157}, {158, updateActionThenIdle},
    {162, undead_updateGrabStart162},  {163, undead_updateGrab163},
    {164, updateActionThenIdle},       {174, undead_updateRise174},
    {175, undead_updateDrop175},       {176, undead_updateSlam176},
}};

// Rows 1 and 2 share one start and differ only in the arrow and the side to face. Row 5 names a
// function instead of a start descriptor because the air attack must also store its drift flag,
// which a descriptor alone does not do here.
constexpr std::array<LHandlerRow, 5> kUndeadButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep,
     &ogre_startAction132Anim2310StopTurn},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &ogre_startAction132Anim2310StopTurn},
    {3, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &ogre_startAction137Anim2410StopTurn},
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep,
     &undead_startAction65Anim2010TurnStop},
    {5, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, undead_startAirAttack79},
}};

// The lock-on key Y is served here too, so the handler in the A slot answers to more than the A
// button.
constexpr std::array<LHandlerRow, 4> kUndeadButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction156Anim2610StopTurn},
    {2, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210StopTurn},
    {3, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {4, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &ogre_startAction174Anim4110StopTurn},
}};

// The dash needs one row per side because the facing is part of the row, while the down-down grab
// keeps the facing it has. The key mask names both A and B, and the think rules use both: A with
// the dash commands, B with down-down.
constexpr std::array<LHandlerRow, 3> kUndeadCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction138Anim3510TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction138Anim3510TurnStop},
    {3, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction162Anim3410TurnStop},
}};

// MP equal to the price passes. The view is unused, but the parameter stays so that the function
// fits the rule's extra-test slot.
bool undeadSpitPaid(const LCharacter& c, const LThinkView&) {
    return c.mp >= kUndeadSpitMp;
}

// Besides the price, the target's dy must be exactly 0; even a small height difference keeps rule
// 7 from applying.
bool circlePaidLevel(const LCharacter& c, const LThinkView& v) {
    return c.mp >= kUndeadCircleMp && v.dy == 0;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward); the routine needs
// the target ahead. The dash command has one rule per facing.
constexpr std::array<LThinkRule, 10> kUndeadThink = {{
    {1, kOnGround, 7, 1, kNoLimit, 40, 0, KEY_A, true, kCmdDownLeft, 4, thinkFacingLeft},
    {2, kOnGround, 7, 1, kNoLimit, 40, 0, KEY_A, true, kCmdDownRight, 4, thinkFacingRight},
    {3, kOnGround, 4, 1, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0, nullptr, -1, true},
    {4, kOnGround, 4, 1, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 0, undeadSpitPaid},
    {5, kOnGround, 3, 1, kNoLimit, 50, 0, KEY_A},
    {6, kOnGround, 4, 1, kNoLimit, 40, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0, thinkLevel},
    {7, kOnGround, 5, 5, kNoLimit, 20, KEY_DOWN, KEY_A, false, kNoThinkCommand, 3, circlePaidLevel},
    {8, kOnGround, 3, 5, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, 1},
    {9, kInAir, 2, 1, kNoLimit, 30, 0, KEY_B},
    {10, kInAir, 3, 1, kNoLimit, 40, 0, KEY_A},
}};

// The slots are filled by position. The three handleRows entries have the same signature, so
// swapping two of them still compiles and would send A presses through the B table. emptyOperation
// fills a slot for which the undead has no work.
constexpr LCharaTypeOps kUndeadOps = {{commonCharacterProcess, undead_dispatchAction,
                                       mapCharacterInput, checkLockOnDrop,
                                       handleRows<kUndeadButtonB>, handleRows<kUndeadButtonA>,
                                       handleRows<kUndeadCommand>, emptyOperation, undead_think}};

// The array holds addresses, so the starts it names must be objects with static storage. If the
// size exceeds the entries given, the rest are null pointers.
constexpr std::array<const LStart*, 21> kUndeadStarts = {
    &undead_startAction65Anim2010TurnStop, &startAction66Anim2020Turn,
    &undead_startAirAttack79Numbers,       &ogre_startAction132Anim2310StopTurn,
    &startAction133Anim2320TurnStop,       &ogre_startAction137Anim2410StopTurn,
    &startAction138Anim3510TurnStop,       &startAction142Anim2210StopTurn,
    &startAction143Anim2220TurnStop,       &startAction148Anim3320Turn,
    &startAction149Anim3330Turn,           &startAction150Anim3340Turn,
    &startAction156Anim2610StopTurn,       &startAction157Anim2620Turn,
    &startAction158Anim2630Turn,           &startAction162Anim3410TurnStop,
    &startAction163Anim3420Turn,           &startAction164Anim3430Turn,
    &ogre_startAction174Anim4110StopTurn,  &startAction175Anim4120Turn,
    &startAction176Anim4130Turn,
};

}  // namespace

// The drift flag: 2 while moving right, 1 left, 0 standing.
void undead_startAirAttack79(LCharacter& c) {
    // The speed is read before start and the flag written after it, so nothing start does to the
    // velocity or the action word can spoil the flag. The result of start is not checked: the flag
    // is written even when start refuses.
    const float vx = c.velocity.x;
    start(c, undead_startAirAttack79Numbers);
    c.work.word = vx > 0 ? 2 : vx < 0 ? 1 : 0;
}

void undead_init(LCharacter& c) {
    typeSetUp(c, kUndeadOps, kUndeadTypeId, kUndeadLaneFramesBack);
    // typeSetUp is given only the back figure, 6; the front one, 8, is stored after it so that the
    // set-up cannot replace it.
    c.laneFramesFront = kUndeadLaneFramesFront;
}

bool undead_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kUndeadActions);
}

bool undead_think(LCharacter& c) {
    // The outcome of the rules is not passed on: the caller gets false whether or not a rule
    // applied.
    runThinkRules(c, kUndeadThink, kThinkTargetAhead);
    return false;
}

LCharaTypeRow undeadTypeRow() {
    // The row carries the address of kUndeadOps, which stays valid after the return because the
    // tables live as long as the program.
    return {kUndeadTypeId, "undead",    &kUndeadOps, kUndeadActions,
            kUndeadStarts, undead_init, nullptr};
}
