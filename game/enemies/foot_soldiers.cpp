/*
 * Describes three soldier types as constant tables and sets characters up with them. Button and
 * command rows choose a start, the start puts the character in a numbered action, and the action
 * table names the update that steps it. The operation tables tie these together with the type's
 * think routine, and the type rows hand everything to the registry. The three types share many
 * rows and differ mainly in their command moves.
 */
#include "game/enemies/foot_soldiers.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/enemies/foot_soldier_moves.h"
#include "game/enemies/soldier.h"

namespace {

constexpr float kFootSoldierLaneFrames = 12.0f;

// The jab and the air swing are wrapped because a handler row calls a function that takes the
// character alone, while these starts also need the reach. Both use kSoldierReach, so changing
// that constant alters the two together.
void footSoldierAimedJab(LCharacter& c) {
    startAction65Anim2010TurnAim(c, kSoldierReach);
}

void footSoldierAirSwing(LCharacter& c) {
    setAirAttackAction(c, kSoldierReach);
}

// Action numbers paired with their updates. The actions that the jab and the lock-on set through
// shared helpers are not listed by this file, so look for them outside these tables.
constexpr std::array<LActionRow, 3> kSoldierActions = {{
    {79, updateAirActionLandIdle},
    {142, updateActionThenIdle},
    {186, e_soldier_zako_updatePowerUp186},
}};
// Two chains run here: 191 ends in the dash 192, and the slide 199 ends in the dash 200. The word
// written by the start of 199 is read when 200 begins, so those two rows belong together.
constexpr std::array<LActionRow, 7> kOSoldierActions = {{
    {79, updateAirActionLandIdle},
    {142, updateActionThenIdle},
    {186, e_soldier_zako_updatePowerUp186},
    {191, updateActionThenAction192Dash},
    {192, e_soldier_updateDash192},
    {199, o_soldier_updateSlide199},
    {200, o_soldier_updateDash200},
}};
// Down-down starts the chain at 191, which runs on through 192 and 193 to 194. The lunge 199
// stands alone, with no follow-up action of its own.
constexpr std::array<LActionRow, 8> kSSoldierActions = {{
    {79, updateAirActionLandIdle},
    {142, updateActionThenIdle},
    {186, e_soldier_zako_updatePowerUp186},
    {191, updateActionThenAction192},
    {192, e_soldier_zako_updateRush192},
    {193, updateActionThenAction194},
    {194, e_soldier_zako_updateAction194},
    {199, s_soldier_updateLunge199},
}};

// The ground and air rows split the same button between them, so one press of B fits a single row.
constexpr std::array<LHandlerRow, 2> kFootSoldierButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, footSoldierAimedJab},
    {2, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, footSoldierAirSwing},
}};
// Y is handled here beside A: it sets the lock-on, on the ground. In the air A starts 79, which
// goes back to idle on landing.
constexpr std::array<LHandlerRow, 3> kFootSoldierButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210Stop},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {3, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction79Anim4110Stop},
}};
// Either button completes the command, as the mask holds both A and B.
constexpr std::array<LHandlerRow, 1> kSoldierCommand = {{
    {1, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction186Anim2810Stop},
}};
// The sideways commands have one row per side because the row also sets the facing; both call the
// same start, which looks at B itself to choose the variant.
constexpr std::array<LHandlerRow, 3> kOSoldierCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     startAction199Anim3610StopVariant},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     startAction199Anim3610StopVariant},
    {3, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction191Anim3510StopVariantNoB},
}};
// Same commands as o_soldier with other starts: sideways gives the lunge, whose animation and
// length depend on the button, and down-down gives the first stage of the chain.
constexpr std::array<LHandlerRow, 3> kSSoldierCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     s_soldier_startLunge199},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     s_soldier_startLunge199},
    {3, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction191Anim3510StopVariantA},
}};

// The entries are positional, with button B ahead of button A; swapping two of them would still
// compile where their signatures agree.
constexpr LCharaTypeOps kSoldierOps = {
    {commonCharacterProcess, dispatchRows<kSoldierActions>, mapCharacterInput, checkLockOnDrop,
     handleRows<kFootSoldierButtonB>, handleRows<kFootSoldierButtonA>, handleRows<kSoldierCommand>,
     emptyOperation, soldier_think}};
constexpr LCharaTypeOps kOSoldierOps = {
    {commonCharacterProcess, dispatchRows<kOSoldierActions>, mapCharacterInput, checkLockOnDrop,
     e_soldier_zako_handleButtonB, e_soldier_handleButtonA, handleRows<kOSoldierCommand>,
     emptyOperation, o_soldier_think}};
constexpr LCharaTypeOps kSSoldierOps = {
    {commonCharacterProcess, dispatchRows<kSSoldierActions>, mapCharacterInput, checkLockOnDrop,
     e_soldier_zako_handleButtonB, e_soldier_zako_handleButtonA, handleRows<kSSoldierCommand>,
     emptyOperation, s_soldier_think}};

// Lists one start per row of the matching action table, in the same order. A new action needs an
// entry in both.
constexpr std::array<const LStart*, 3> kSoldierStarts = {
    &startAction79Anim4110Stop, &startAction142Anim2210Stop, &startAction186Anim2810Stop};
constexpr std::array<const LStart*, 7> kOSoldierStarts = {
    &startAction79Anim4110Stop,  &startAction142Anim2210Stop,           &startAction186Anim2810Stop,
    &startAction191Anim3510Stop, &startAction192Anim3520VariantNumbers, &startAction199Anim3610Stop,
    &startAction200Anim3620};
// 199 is listed with animation 3620, the one used for B; the lunge's own start picks 3610 when B
// is not pressed.
constexpr std::array<const LStart*, 8> kSSoldierStarts = {&startAction79Anim4110Stop,
                                                          &startAction142Anim2210Stop,
                                                          &startAction186Anim2810Stop,
                                                          &startAction191Anim3510Stop,
                                                          &startAction192Anim3520,
                                                          &startAction193Anim3530,
                                                          &startAction194Anim3540VariantNumbers,
                                                          &startAction199Anim3620Stop};

}  // namespace

// The id passed here is the same constant the type row carries, so the character and its registry
// entry agree.
void soldier_init(LCharacter& c) {
    typeSetUp(c, kSoldierOps, kFootSoldierTypeId, kFootSoldierLaneFrames);
}

void o_soldier_init(LCharacter& c) {
    typeSetUp(c, kOSoldierOps, kOSoldierTypeId, kFootSoldierLaneFrames);
}

void s_soldier_init(LCharacter& c) {
    typeSetUp(c, kSSoldierOps, kSSoldierTypeId, kFootSoldierLaneFrames);
}

// The row refers to tables at namespace scope, which live as long as the program, so it may be
// copied and kept after this returns.
LCharaTypeRow footSoldierTypeRow() {
    return {kFootSoldierTypeId, "soldier",    &kSoldierOps, kSoldierActions,
            kSoldierStarts,     soldier_init, nullptr};
}

LCharaTypeRow oSoldierTypeRow() {
    return {kOSoldierTypeId, "o_soldier",    &kOSoldierOps, kOSoldierActions,
            kOSoldierStarts, o_soldier_init, nullptr};
}

LCharaTypeRow sSoldierTypeRow() {
    return {kSSoldierTypeId, "s_soldier",    &kSSoldierOps, kSSoldierActions,
            kSSoldierStarts, s_soldier_init, nullptr};
}
