/*
 * Ties the tree's constant tables to its type: which update runs in an action, which start a key
 * or command leads to, and when the computer presses them. The set-up installs kTreeOps; the
 * handlers start an action, and tree_dispatchAction runs its row, whose update starts the
 * following stage. The think writes the pad, so the computer's moves pass through the same handler
 * rows as a player's. The special-move timer does two jobs for the computer: at zero it permits a
 * spin, and while it is not zero it keeps the spin going.
 */
#include "game/enemies/tree.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/optionring.h"
#include "game/enemies/timer_think.h"

namespace {

constexpr float kTreeLaneFramesBack = 18.0f, kTreeLaneFramesFront = 17.0f;
constexpr std::int16_t kSpinTimer = 300;  // the computer's spin: this plus 0..300 steps

// The rows form chains that end in idle: 132 leads to 133, 134 and idle, and the dive goes through
// 174, 175, 176, 177 and 178. Stages that wait for input or for the ground have a tree_ update
// instead of a generic one.
constexpr std::array<LActionRow, 25> kTreeActions = {{
    {65, updateActionThenAction66},
    {66, updateActionThenIdle},
    {79, updateAirActionLandIdle},
    {132, updateActionThenAction133},
    {133, updateActionThen<startAction134Anim2330>},
    {134, updateActionThenIdle},
    {137, updateActionThenAction138},
    {138, tree_updateHold138},
    {139, updateActionThenIdle},
    {142, updateActionThenIdle},
    {147, updateActionThenAction148},
    {148, tree_updateSpin148},
    {149, updateActionThenIdle},
    {156, updateActionThenAction157},
    {157, updateActionThen<startAction158Anim2630>},
    {158, updateActionThenIdle},
    {174, tree_updateAirAttack174},
    {175, tree_updateDrop175},
    {176, updateActionThen<startAction177Anim4140>},
    {177, updateActionThen<startAction178Anim4150>},
    {178, updateActionThenIdle},
    {186, updateActionThen<startAction187Anim2820>},
    {187, tree_updateRootAttack187},
    {188, updateActionThenIdle},
    {191, updateActionThenIdle},
}};

// A direction counts only when it is the only one held.
constexpr std::array<LHandlerRow, 5> kTreeButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction142Anim2210Stop},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, &startAction142Anim2210Stop},
    {3, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, nullptr,
     tree_startRootWindup186},
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep,
     &optionring_startAction65Anim2010Stop},
    {5, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &treeAirAttack79},
}};
// Rows 1 to 3 want an arrow and row 4 names none, so keep it behind them. Down leads to the same
// wind-up as in the B table; the pressed key decides the root's reach.
constexpr std::array<LHandlerRow, 6> kTreeButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &startAction132Anim2310Stop},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &startAction132Anim2310Stop},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, nullptr,
     tree_startRootWindup186},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction147Anim2510Stop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110Stop},
}};
// Down-down with B leads through 137 into the hold of 138, which lasts until a key comes; with A
// it runs 156, 157 and 158 without waiting for input.
constexpr std::array<LHandlerRow, 2> kTreeCommand = {{
    {1, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction137Anim2410Stop},
    {2, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction156Anim2610Stop},
}};

// Rule 3 asks for this and then sets the timer to between 300 and 600, so a new spin has to wait
// until that has run out.
bool spinReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0;
}

// The limits themselves count as apart: a gap of 1 passes, 0.9 does not.
bool treeHeightApart(const LCharacter&, const LThinkView& v) {
    return v.dy >= 1 || v.dy <= -1;
}

// The exact opposite, so rules 6 and 7, which share distance and chance, cannot both apply: apart
// presses B, level presses A.
bool heightLevel(const LCharacter& c, const LThinkView& v) {
    return !treeHeightApart(c, v);
}

// There is no lower limit, so a negative dy passes too, while 12 fails.
bool lessThanTenAbove(const LCharacter&, const LThinkView& v) {
    return v.dy < 10;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held toward the facing).
constexpr std::array<LThinkRule, 9> kTreeThink = {{
    {1, kOnGround, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {2, kOnGround, 1.5f, 1, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 0, nullptr, -1, true},
    {3, kOnGround, 12, 12, kNoLimit, 20, 0, KEY_A, false, kNoThinkCommand, 4, spinReady,
     kSpinTimer},
    {4, kOnGround, 3, 1, kNoLimit, 50, 0, KEY_A, false, kNoThinkCommand, 1.5f, treeHeightApart, -1,
     true},
    {5, kOnGround, 4, 1, kNoLimit, 50, KEY_DOWN, KEY_A, false, kNoThinkCommand, 2},
    {6, kOnGround, 1.5f, 1, kNoLimit, 10, 0, KEY_B, true, kCmdDownDown, 0, treeHeightApart},
    {7, kOnGround, 1.5f, 1, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown, 0, heightLevel},
    {8, kInAir, 3, 1, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0, lessThanTenAbove},
    {9, kInAir, 2, 1, 2, 50, 0, KEY_B, false, kNoThinkCommand, 0},
}};

// tree_dispatchAction stands in for a plain dispatchRows because the pad has to change before the
// action's update reads it.
constexpr LCharaTypeOps kTreeOps = {{commonCharacterProcess, tree_dispatchAction, mapCharacterInput,
                                     checkLockOnDrop, handleRows<kTreeButtonB>,
                                     handleRows<kTreeButtonA>, handleRows<kTreeCommand>,
                                     emptyOperation, tree_think}};

constexpr std::array<const LStart*, 24> kTreeStarts = {
    &optionring_startAction65Anim2010Stop,
    &startAction66Anim2020,
    &treeAirAttack79,
    &startAction132Anim2310Stop,
    &startAction133Anim2320,
    &startAction134Anim2330,
    &startAction137Anim2410Stop,
    &startAction138Anim2420,
    &startAction139Anim2430,
    &startAction142Anim2210Stop,
    &startAction147Anim2510Stop,
    &startAction148Anim2520,
    &startAction149Anim2530,
    &startAction156Anim2610Stop,
    &startAction157Anim2620,
    &startAction158Anim2630,
    &startAction174Anim4110Stop,
    &treeDrop175,
    &treeLanding176,
    &startAction177Anim4140,
    &startAction178Anim4150,
    &treeRootWindup186Numbers,
    &startAction187Anim2820,
    &startAction188Anim2830,
};

}  // namespace

void tree_startRootWindup186(LCharacter& c) {
    if (!start(c, treeRootWindup186Numbers)) return;
    // Set after the start succeeded, so a refused start leaves the word alone. B wins if both keys
    // are pressed: 0 puts the root 3.8 ahead, 1 puts it 5 ahead.
    c.work.word = pressed(c, KEY_B) ? 0 : 1;
}

void tree_init(LCharacter& c) {
    typeSetUp(c, kTreeOps, kTreeTypeId, kTreeLaneFramesBack);
    // Follows typeSetUp so that the front value has the last word.
    c.laneFramesFront = kTreeLaneFramesFront;
}

// A computer tree keeps spinning while its special-move timer runs.
bool tree_dispatchAction(LCharacter& c) {
    // Replaces the held keys with A alone, since tree_updateSpin148 ends the spin once A is not
    // held. A newly pressed key stays in the pad and can still end it.
    if (c.controller > kControllerNone && c.actionNumber == 148 && c.ai.thinkCooldown != 0)
        c.pad.held = KEY_A;
    return dispatchAction(c, kTreeActions);
}

bool tree_think(LCharacter& c) {
    // The result is dropped: the answer is false even when a rule wrote the pad.
    runTimerThinkRules(c, kTreeThink);
    return false;
}

LCharaTypeRow treeTypeRow() {
    return {kTreeTypeId, "tree", &kTreeOps, kTreeActions, kTreeStarts, tree_init, nullptr};
}
