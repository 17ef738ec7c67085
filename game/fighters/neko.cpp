/*
 * Holds the neko's constant tables and joins them to the shared character code through one
 * operations table and one registry row. A button or command is matched against the handler rows,
 * which begin an action from a plain descriptor or through a function; the action's number then
 * selects its update in the action table. Her think rules use the same route, since the keys and
 * commands they name are ones the handler rows answer. The action and start tables cover the same
 * action numbers and have to be changed together.
 */
#include "game/fighters/neko.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/neko_local.h"
#include "game/fighters/neko_starts.h"

namespace neko_rows {

constexpr float kLaneFrames = 18.0f;

// Pairs each action number with its update. Closing actions such as 103, 139 and 216 need nothing
// of their own and use the shared updates. The size is fixed: a surplus row fails to compile, but
// a missing one leaves an empty row at the end.
constexpr std::array<LActionRow, 38> kActions = {{
    {65, neko_updateAction65},
    {66, neko_updateCombo66},
    {67, neko_updateComboRecovery67},
    {78, neko_updateAirCombo78},
    {79, neko_updateAirComboRecovery79},
    {80, neko_updateAirCombo80},
    {81, updateAirAttackVariantDrift},
    {96, neko_updateAction96},
    {97, neko_updateCombo97},
    {98, neko_updateComboRecovery98},
    {99, neko_updateCombo99},
    {100, neko_updateComboRecovery100},
    {101, neko_updateAction101},
    {102, neko_updateDash102},
    {103, updateActionThenIdle},
    {137, neko_updateSlide137},
    {138, neko_updateSlide138},
    {139, updateActionThenIdle},
    {142, neko_updateAction142},
    {143, neko_updateRise143},
    {144, updateAirActionLandIdle},
    {156, neko_updateAction156},
    {157, neko_updateDash157},
    {158, updateActionThenIdle},
    {162, neko_updateAction162},
    {163, neko_updateFlash163},
    {164, neko_updateDive164},
    {165, updateActionThenIdle},
    {186, neko_updateAction186},
    {187, neko_updateHop187},
    {188, neko_updateFlash188},
    {191, neko_updateThrow191},
    {192, updateActionThenIdle},
    {212, neko_updateAction212},
    {213, neko_updateDive213},
    {214, neko_updateAction214},
    {215, neko_updateRebound215},
    {216, updateActionThenIdle},
}};

// One row for the ground and one for the air. A row with a null descriptor names a start function
// instead, as the air row does with neko_start78.
constexpr std::array<LHandlerRow, 2> kButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {2, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, 0, nullptr, neko_start78},
}};
// In the air an exact side direction turns her and aims the dive that way, an exact down aims it
// straight down.
constexpr std::array<LHandlerRow, 7> kButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction191Anim3510Stop},
    {2, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, neko_start137},
    {3, kInAir, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, neko_startDiveLeft},
    {4, kInAir, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, nullptr, neko_startDiveRight},
    {5, kInAir, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, nullptr, neko_startDiveDown},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction162Anim4110TurnStop},
    {7, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// Left and right rows share a descriptor and differ only in the command and the facing they set.
// Down-down accepts either button, so both think rules 6 and 7 lead to 186.
constexpr std::array<LHandlerRow, 5> kCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction142Anim2210TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction142Anim2210TurnStop},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction156Anim2610TurnStopZ},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction156Anim2610TurnStopZ},
    {5, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction186Anim3410TurnStopVariant},
}};

float absOf(float v) {
    return float(std::fabs(double(v)));
}
// An exact test: a height difference of 0.01 already fails it.
bool level(const LCharacter&, const LThinkView& v) {
    return v.dy == 0;
}
// The height counts in both directions, so dy of 1.5 and -1.5 both pass, while exactly 1 does not.
// With its mirror below, at most one of the two holds at a time.
bool leftAndHigh(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() && absOf(v.dy) > 1;
}
bool rightAndHigh(const LCharacter& c, const LThinkView& v) {
    return !c.facingLeft() && absOf(v.dy) > 1;
}
bool leftAndLevel(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() && v.dy == 0;
}
bool rightAndLevel(const LCharacter& c, const LThinkView& v) {
    return !c.facingLeft() && v.dy == 0;
}
// Lets the target be slightly behind her: a forward distance of -0.5 passes, -1 does not.
bool notFarBehind(const LCharacter&, const LThinkView& v) {
    return v.forward > -1;
}
// Passes at dy -5 but not at -4. Rule 12 pairs it with KEY_LEFT, so the dive goes the way she
// already faces.
bool leftTargetFarBelow(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() && v.dy < -4;
}
bool rightTargetFarBelow(const LCharacter& c, const LThinkView& v) {
    return !c.facingLeft() && v.dy < -4;
}
bool nearHeight(const LCharacter&, const LThinkView& v) {
    return absOf(v.dy) <= 2;
}

// Every rule needs the target within 1 in depth. A rule that writes a command or "forward" by
// facing is two rows, one per facing, which take the same one draw. Command rules keep the held
// word.
constexpr float kDz = 1.0f;
// Each rule ends in input that a handler row above answers: rules 1 and 2 lead to 142, 3 and 4 to
// 156, 5 to 191, 6 and 7 to 186, 8 to the slide, 9 to 65, 10 to the lock-on, 11 to 13 to the dives
// and 14 to 162. Changing a handler row's button, direction or command therefore also changes what
// these rules do.
constexpr std::array<LThinkRule, 14> kThink = {{
    {1, kOnGround, 3, kDz, kNoLimit, 40, 0, KEY_B, true, kCmdDownLeft, 0, leftAndHigh},
    {2, kOnGround, 3, kDz, kNoLimit, 40, 0, KEY_B, true, kCmdDownRight, 0, rightAndHigh},
    {3, kOnGround, 6, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownLeft, 3, leftAndLevel},
    {4, kOnGround, 6, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownRight, 3, rightAndLevel},
    {5, kOnGround, 6, kDz, kNoLimit, 30, KEY_DOWN, KEY_A, false, kNoThinkCommand, 3},
    {6, kOnGround, 4, kDz, kNoLimit, 20, 0, KEY_B, true, kCmdDownDown, 2},
    {7, kOnGround, 5, kDz, kNoLimit, 20, 0, KEY_A, true, kCmdDownDown, 3},
    {8, kOnGround, 4, kDz, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0, level},
    {9, kOnGround, 2, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0, level},
    {10, kOnGround, 2, kDz, kNoLimit, 10, 0, KEY_Y, false, kNoThinkCommand, 0, level},
    {11, kInAir, 1, kDz, 4, 30, KEY_DOWN, KEY_A, false, kNoThinkCommand, -1, notFarBehind},
    {12, kInAir, 3, kDz, kNoLimit, 40, KEY_LEFT, KEY_A, false, kNoThinkCommand, 1,
     leftTargetFarBelow},
    {13, kInAir, 3, kDz, kNoLimit, 40, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 1,
     rightTargetFarBelow},
    {14, kInAir, 3, kDz, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0, nearHeight},
}};

// The entries are positional, so their order must follow LCharaTypeOps. The tables go in as
// template arguments, which is why they have to be compile-time constants.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, dispatchRows<neko_rows::kActions>,
                                 mapCharacterInput, checkLockOnDrop,
                                 handleRows<neko_rows::kButtonB>, handleRows<neko_rows::kButtonA>,
                                 handleRows<neko_rows::kCommand>, emptyOperation, neko_think}};

// Lists the descriptors in the same order as kActions, including those whose actions begin through
// a function, such as 78 and 137. An entry left out would leave a null pointer at the end.
constexpr std::array<const LStart*, 38> kStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2011StopZStep1,
    &startAction67Anim2020StopZComboIfHit1,
    &startAction78Anim4010TurnStopVariantCombo1,
    &startAction79Anim4020StopZComboIfHit1,
    &startAction80Anim4030StopZCombo2,
    &startAction81Anim4040StopZStep2,
    &startAction96Anim2030TurnStopZCombo2,
    &startAction97Anim2031StopZStep2,
    &startAction98Anim2040StopZComboIfHit2,
    &startAction99Anim2050TurnStopZCombo3,
    &startAction100Anim2060StopZComboIfHit3,
    &startAction101Anim2070TurnStopZStep4,
    &startAction102Anim2071StopZStep4,
    &startAction103Anim2080StopZStep4,
    &startAction137Anim2410TurnStopVariant,
    &startAction138Anim2420StopZ,
    &startAction139Anim2430StopZ,
    &startAction142Anim2210TurnStop,
    &startAction143Anim2220StopZVariant,
    &startAction144Anim2230StopZ,
    &startAction156Anim2610TurnStopZ,
    &startAction157Anim2620StopZ,
    &startAction158Anim2630StopZ,
    &startAction162Anim4110TurnStop,
    &startAction163Anim4120StopZ,
    &startAction164Anim4130StopZVariant,
    &startAction165Anim4140StopZ,
    &startAction186Anim3410TurnStopVariant,
    &startAction187Anim3420,
    &startAction188Anim3430Stop,
    &startAction191Anim3510Stop,
    &startAction192Anim3520StopZ,
    &startAction212Anim4410TurnStopZ,
    &startAction213Anim4420StopZVariant,
    &startAction214Anim4430StopZ,
    &startAction215Anim4440StopZVariant,
    &startAction216Anim4450StopZ,
};

}  // namespace neko_rows

void neko_init(LCharacter& c) {
    typeSetUp(c, neko_rows::kOps, kNekoTypeId, neko_rows::kLaneFrames);
    // None of her handler rows or think rules uses down-up. The slot is emptied after the shared
    // set-up, so nothing that set-up puts there remains.
    c.commands[kCmdDownUp] = {};
}

// The result is false whether or not a rule acted, so a caller can't learn from it what was
// chosen.
bool neko_think(LCharacter& c) {
    runThinkRules(c, neko_rows::kThink, kThinkAnywhere);
    return false;
}

// Gives the very table that neko_think runs, so a check on it covers the rules in play.
LThinkRules nekoThinkRules() {
    return neko_rows::kThink;
}

// The row points at tables with static storage, so it stays valid after this returns.
LCharaTypeRow nekoTypeRow() {
    return {kNekoTypeId,        "neko",    &neko_rows::kOps, neko_rows::kActions,
            neko_rows::kStarts, neko_init, nullptr};
}
