/*
 * Supplies everything that makes a character of type 27 playable by input or by think rules,
 * mostly as constant tables. One operations table ties the parts together: the action rows choose
 * the update for the current action, the button handlers begin new actions, and the think rules
 * press the same buttons the handlers read. Updates then carry an action forward by starting the
 * next one in its chain or returning to idle. The type row publishes these tables, and the init
 * function sets a character up with the same operations.
 */
#include "game/enemies/empty.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"

namespace {

constexpr float kEmptyLaneFrames = 12.0f;
constexpr std::uint16_t kActRising = 13;  // the jump's rise, whose speed an air swing halves
constexpr KeyBits kDirections = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT;

// Several rows form chains: 147 leads to 148, 162 to 163 to 164, and 174 to 175 to 176. Each
// chain's last row ends in idle, so a new link needs both its row here and a start in the update
// before it.
constexpr std::array<LActionRow, 14> kEmptyActions = {{
    {79, empty_updateAirAction79},
    {80, updateActionThenIdle},
    {132, updateActionThenIdle},
    {137, updateActionThenIdle},
    {142, updateActionThenIdle},
    {147, empty_updateAction147},
    {148, updateActionThenIdle},
    {156, updateActionThenIdle},
    {162, updateActionThenAction163},
    {163, updateActionThenAction164},
    {164, updateActionThenIdle},
    {174, empty_updateAction174},
    {175, empty_updateAirAction175},
    {176, updateActionThenIdle},
}};

// A with left and A with right share one start and differ only in the facing they set. B has rows
// for up and down only, so B with left or right alone matches nothing here.
constexpr std::array<LHandlerRow, 6> kDirectionRows = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_UP, kFaceKeep, kAnyStep,
     &startAction132Anim2310TurnAfter},
    {2, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction137Anim2410TurnAfter},
    {3, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction142Anim2210TurnAfter},
    {4, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction142Anim2210TurnAfter},
    {5, kOnGround, kNoCommand, KEY_A, KEY_UP, kFaceKeep, kAnyStep,
     &startAction147Anim2510TurnAfter},
    {6, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction156Anim2610TurnAfter},
}};

// Accepts a target on either side, so -1.0 and 1.0 pass while 1.5 fails. Rule 3 leaves its own
// forward range open both ways, which makes this test its real limit.
bool closeEitherSide(const LCharacter&, const LThinkView& v) {
    return std::fabs(v.forward) < 1.44f;
}

// Rule 4 has no height limit of its own, so this test both picks the side and sets the least
// distance: -1.0 passes, -0.96 does not.
bool below(const LCharacter&, const LThinkView& v) {
    return v.dy < -0.96f;
}

// Rules 7 and 8 begin where rule 6 stops: a height difference of 1.0 suits rule 6, 1.5 suits these
// two, and exactly 1.44 suits none of them.
bool above(const LCharacter&, const LThinkView& v) {
    return v.dy > 1.44f;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward).
constexpr std::array<LThinkRule, 8> kEmptyThink = {{
    {1, kOnGround, 1.92f, 0.96f, 1.92f, 5, 0, KEY_B, true, kForwardTap, 0},
    {2, kOnGround, 0.72f, 0.96f, 1.92f, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {3, kOnGround, kNoLimit, 0.96f, 1.92f, 5, KEY_DOWN, KEY_B, false, kNoThinkCommand, -kNoLimit,
     closeEitherSide},
    {4, kOnGround, 1.44f, 0.96f, kNoLimit, 50, KEY_UP, KEY_B, false, kNoThinkCommand, 0, below},
    {5, kOnGround, 1.92f, 0.96f, 1.92f, 20, 0, KEY_B, false, kNoThinkCommand, 0, nullptr, -1, true},
    {6, kInAir, 0.96f, 0.96f, 1.44f, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {7, kInAir, 3.84f, 0.96f, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 0, above, -1, true},
    {8, kInAir, 1.44f, 0.96f, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0, above},
}};

constexpr LCharaTypeOps kEmptyOps = {{commonCharacterProcess, dispatchRows<kEmptyActions>,
                                      mapCharacterInput, cane_checkMoveInput, emptyOperation,
                                      empty_handleButtonB, empty_handleDirectionButtons,
                                      emptyOperation, empty_think}};

constexpr std::array<const LStart*, 12> kEmptyStarts = {
    &startAction132Anim2310TurnAfter, &startAction137Anim2410TurnAfter,
    &startAction142Anim2210TurnAfter, &startAction147Anim2510TurnAfter,
    &startAction148Anim2520TurnAfter, &startAction156Anim2610TurnAfter,
    &startAction162Anim3410TurnAfter, &startAction163Anim3420TurnAfter,
    &startAction164Anim3430TurnAfter, &startAction80Anim4020TurnAfter,
    &startAction175Anim4120TurnAfter, &startAction176Anim4130TurnAfter};

}  // namespace

void empty_updateAction147(LCharacter& c) {
    standardGroundUpdate(c, &startAction148Anim2520TurnAfter);
}

// Landing ends this action, not its animation. A special move returns first, so the landing start
// cannot replace the action that move has just begun.
void empty_updateAirAction79(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) start(c, startAction80Anim4020TurnAfter);
}

// Only the animation's end leads on to 175. Touching the ground earlier does not cut 174 short;
// 175 makes the landing test from its own first update.
void empty_updateAction174(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (animationFinished(c)) start(c, startAction175Anim4120TurnAfter);
}

void empty_updateAirAction175(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) start(c, startAction176Anim4130TurnAfter);
}

void empty_init(LCharacter& c) {
    typeSetUp(c, kEmptyOps, kEmptyTypeId, kEmptyLaneFrames);
}

// Returns true only when the press began an action.
bool empty_handleButtonB(LCharacter& c) {
    if (!pressed(c, KEY_B)) return false;
    if (!onGround(c)) {
        // Halved before the air attack is set, while the action number still tells that the
        // character is rising: a rise of 0.2 goes on at 0.1.
        if (c.actionNumber == kActRising) c.velocity.y /= 2;
        setAirAttackAction(c, kEmptyReach);
        return true;
    }
    // During the first swing a press either becomes the finish, at combo step 1, or is refused.
    // Without the refusal it would reach the start below and begin the swing again.
    if (c.animId == 2010) {
        if (c.comboStep != 1) return false;
        setComboFinishAction(c);
        return true;
    }
    if (c.animId >= 2030 && c.animId <= 2080) return false;
    // Leaves the press to the direction rows, where B with up or down has its own action.
    if (held(c, kDirections)) return false;
    startAction65Anim2010AlwaysTurnStopAimed(c, kEmptyReach);
    return true;
}

bool empty_handleDirectionButtons(LCharacter& c) {
    return runHandlerRows(c, kDirectionRows);
}

bool empty_think(LCharacter& c) {
    runThinkRules(c, kEmptyThink, kThinkAnywhere);
    return false;
}

LCharaTypeRow emptyTypeRow() {
    return {kEmptyTypeId, "empty", &kEmptyOps, kEmptyActions, kEmptyStarts, empty_init, nullptr};
}
