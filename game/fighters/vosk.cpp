/*
 * Holds the constant tables that drive this fighter and hands them to the shared character code.
 * The button and command tables turn input into a start, the start gives the character an action
 * number, and the action table names the update that runs for that number. The think rules press
 * buttons and commands instead of starting actions themselves, so what they cause is settled by
 * the same input tables. kOps bundles it all, and both vosk_init and the registry row use that one
 * bundle.
 */
#include "game/fighters/vosk.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/vosk_local.h"
#include "game/fighters/vosk_starts.h"

namespace vosk_rows {

constexpr float kLaneFrames = 10.0f;
constexpr float kEvadeFactorX = 1.0f, kEvadeFactorY = 0.6f;

// Every action number found in kStarts needs a row here. Actions 124 to 126 carry their successor
// as a template argument, so the A combination runs on to 127 without further input. Actions 183
// and 184 have two animations each but one row, because their updates read the variant again. A
// count larger than the rows given would compile and leave zeroed rows at the end.
constexpr std::array<LActionRow, 30> kActions = {{
    {65, vosk_updateAction65},
    {66, vosk_updateAction66},
    {78, updateAirArcLandIdle},
    {79, updateAirArcLandIdle},
    {96, vosk_updateAction96},
    {98, vosk_updateAction98},
    {99, vosk_updateAction99},
    {100, vosk_updateAction100},
    {101, vosk_updateAction101},
    {103, updateActionThenIdle},
    {124, updateActionThen<startAction125Anim2220StopYZ>},
    {125, updateActionThen<startAction126Anim2230StopYZ>},
    {126, updateActionThen<startAction127Anim2240StopYZ>},
    {127, vosk_updateAction127},
    {132, vosk_updateAction132},
    {137, vosk_updateAction137},
    {147, vosk_updateAction147},
    {148, vosk_updateAction148},
    {156, vosk_updateAction156},
    {174, vosk_updateAction174},
    {175, vosk_updateAction175},
    {180, vosk_updateAction180},
    {181, vosk_updateAction181},
    {182, vosk_updateAction182},
    {183, vosk_updateAction183},
    {184, vosk_updateAction184},
    {185, vosk_updateAction185},
    {186, vosk_updateAction186},
    {191, vosk_updateAction191},
    {199, vosk_updateAction199},
}};

// A row gives either a descriptor or a function, and the other stays null. The air row needs a
// function because the jump's rise is halved before 78 starts. The ground row asks for step 0
// where the others take kAnyStep, so B during the chain is left to the chain's own updates.
constexpr std::array<LHandlerRow, 2> kButtonBOwn = {{
    {3, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {4, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, vosk_airSlashB},
}};
constexpr auto kButtonB =
    appendRows(sideRows(kOnGround, KEY_B, startAction186Anim3410TurnStop), kButtonBOwn);
// The tables are not split strictly by button: B with down (137) and Y sit here, so a change to B
// input has to consider this table and kButtonB. Rows 4 and 6 name down in the trailing field, and
// row 4 stands ahead of the plain A row it overlaps. Rows 2 and 3 go through vosk_start124, which
// also clears the work word.
constexpr std::array<LHandlerRow, 7> kButtonA = {{
    {1, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, vosk_airSlashA},
    {2, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, vosk_start124},
    {3, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, nullptr, vosk_start124},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction156Anim2610TurnStop,
     nullptr, KEY_DOWN},
    {5, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction147Anim2510TurnStop},
    {6, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction137Anim2410TurnStop,
     nullptr, KEY_DOWN},
    {7, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// Left and right commands are paired rows that differ in the facing they set. Rows 5 and 10 accept
// either button and use Variant starts, which remember the one pressed. Down-down with A in the
// air, for example, gives variant 1, and the dive then moves 0.36 forward a step and bursts twice;
// with B it moves 0.18 and bursts once.
constexpr std::array<LHandlerRow, 10> kCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction191Anim3510TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction191Anim3510TurnStop},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction199Anim3610TurnStop},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction199Anim3610TurnStop},
    {5, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr, vosk_start132},
    {6, kInAir, kCmdLeftLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction174Anim4510TurnStop},
    {7, kInAir, kCmdRightRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction174Anim4510TurnStop},
    {8, kInAir, kCmdLeftLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction175Anim4610TurnStop},
    {9, kInAir, kCmdRightRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction175Anim4610TurnStop},
    {10, kInAir, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction180Anim4410TurnStopVariant},
}};

// Every rule needs the target within 1 in depth. A rule that writes "forward" or a command by
// facing is two rows, one per facing, which take the same one draw.
constexpr float kDz = 1.0f;
// In a facing pair only the row whose test matches can apply, so a change to one row belongs in
// its twin too. Rule 9, for example, holds left with A while she faces left, which fits row 2 of
// kButtonA and leads to 124.
constexpr std::array<LThinkRule, 16> kThink = {{
    {1, kOnGround, 2, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownLeft, 0, thinkFacingLeft},
    {2, kOnGround, 2, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownRight, 0, thinkFacingRight},
    {3, kOnGround, 2, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {4, kOnGround, 3, kDz, kNoLimit, 10, 0, KEY_Y, false, kNoThinkCommand, 0, thinkSameHeight},
    {5, kOnGround, 2, kDz, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0},
    {6, kOnGround, 3, kDz, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0},
    {7, kOnGround, 3, kDz, kNoLimit, 30, KEY_LEFT, KEY_B, false, kNoThinkCommand, 2,
     thinkFacingLeft},
    {8, kOnGround, 3, kDz, kNoLimit, 30, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 2,
     thinkFacingRight},
    {9, kOnGround, 4, kDz, kNoLimit, 30, KEY_LEFT, KEY_A, false, kNoThinkCommand, 2,
     thinkFacingLeft},
    {10, kOnGround, 4, kDz, kNoLimit, 30, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 2,
     thinkFacingRight},
    {11, kOnGround, 3, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown, 0},
    {12, kInAir, 3, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {13, kInAir, 3, kDz, kNoLimit, 40, 0, KEY_B, false, kNoThinkCommand, 0},
    {14, kInAir, 3, kDz, kNoLimit, 30, 0, KEY_A, true, kForwardTap, 0},
    {15, kInAir, 3, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown, 0},
    {16, kInAir, 6, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown, 3},
}};

// Entries are matched by position alone, so the order must stay; emptyOperation fills the eighth
// place.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, dispatchRows<vosk_rows::kActions>,
                                 mapCharacterInput, checkLockOnDrop,
                                 handleRows<vosk_rows::kButtonB>, handleRows<vosk_rows::kButtonA>,
                                 handleRows<vosk_rows::kCommand>, emptyOperation,
                                 thinkRows<vosk_rows::kThink, kThinkAnywhere>}};

// There are 32 starts for 30 actions because 183 and 184 have one per variant: 4440 and 4450 after
// A, 4445 and 4455 after B. Starts reached only from updates, such as 148, are listed as well.
constexpr std::array<const LStart*, 32> kStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &startAction78Anim4010AlwaysTurnStopZ,
    &startAction79Anim4110TurnStopZ,
    &startAction96Anim2030AlwaysTurnStopCombo2,
    &startAction98Anim2040AlwaysComboIfHit2,
    &startAction99Anim2050AlwaysTurnStopYZCombo3,
    &startAction100Anim2060AlwaysComboIfHit3,
    &startAction101Anim2070AlwaysTurnStopYZCombo4,
    &startAction103Anim2080AlwaysStep4,
    &startAction124Anim2210EarlyTurnStop,
    &startAction125Anim2220StopYZ,
    &startAction126Anim2230StopYZ,
    &startAction127Anim2240StopYZ,
    &startAction132Anim2310TurnStopVariant,
    &startAction137Anim2410TurnStop,
    &startAction147Anim2510TurnStop,
    &startAction148Anim2520StopYZ,
    &startAction156Anim2610TurnStop,
    &startAction174Anim4510TurnStop,
    &startAction175Anim4610TurnStop,
    &startAction180Anim4410TurnStopVariant,
    &startAction181Anim4420StopYZNoDrift,
    &startAction182Anim4430StopYZ,
    &startAction183Anim4440StopYZVariant,
    &startAction183Anim4445StopYZVariant,
    &startAction184Anim4450StopYZVariant,
    &startAction184Anim4455StopYZVariant,
    &startAction185Anim4460StopYZ,
    &startAction186Anim3410TurnStop,
    &startAction191Anim3510TurnStop,
    &startAction199Anim3610TurnStop,
};

}  // namespace vosk_rows

// The evade factors are written after typeSetUp, so they stand whatever the shared set-up leaves
// in those fields.
void vosk_init(LCharacter& c) {
    typeSetUp(c, vosk_rows::kOps, kVoskTypeId, vosk_rows::kLaneFrames);
    c.evadeFactorX = vosk_rows::kEvadeFactorX;
    c.evadeFactorY = vosk_rows::kEvadeFactorY;
}

// The operations pointer refers to static constant data, so it stays valid however long a copy of
// the row is kept.
LCharaTypeRow voskTypeRow() {
    return {kVoskTypeId,        "vosk",    &vosk_rows::kOps, vosk_rows::kActions,
            vosk_rows::kStarts, vosk_init, nullptr};
}
