/*
 * Turns the kobold's input into attacks: a handler row matches a button or command and runs a
 * start, the start sets the action number, and the action table picks the update for that number.
 * The think rules use the same path, because they hold and press keys or give a command instead of
 * starting actions themselves. The pellet count in air counter 3 links the parts: the set-up gives
 * it a first value, the reload and volley updates change it, and the reload rule reads it.
 */
#include "game/enemies/kobold.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/kobold_local.h"

namespace {

constexpr float kKoboldLaneFrames = 14.0f;

// 99, 101, 104, 187 and 188 have no handler row; the update of the action before starts them. If B
// is already up when 96 ends, the sling skips 99 and goes straight to 101.
constexpr std::array<LActionRow, 12> kKoboldActions = {{
    {96, kobold_updateSlingAim96},
    {99, kobold_updateSlingHold99},
    {101, kobold_updateSlingShot101},
    {104, updateActionThenIdle},
    {132, kobold_updateLobbedBomb132},
    {137, kobold_updateLowBomb137},
    {142, kobold_updateRollingBomb142},
    {156, kobold_updateReload156},
    {166, updateAirArcLandIdle},
    {186, kobold_updateBuryBomb186},
    {187, kobold_updateBuryBomb187},
    {188, updateActionThenIdle},
}};

// Directions are exact: the held directions must be the one named.
constexpr std::array<LHandlerRow, 4> kKoboldButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction96Anim2010Stop},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, &startAction96Anim2010Stop},
    {3, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction96Anim2010Stop},
    {4, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, kobold_startAirAttack166},
}};
// No row tests MP. With less than 25 MP the throw still plays, and its update releases no bomb.
constexpr std::array<LHandlerRow, 6> kKoboldButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &startAction142Anim2210Stop},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &startAction142Anim2210Stop},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction137Anim2410Stop},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction132Anim2310Stop},
    {5, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, kobold_startAirAttack166},
    {6, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
constexpr std::array<LHandlerRow, 2> kKoboldCommand = {{
    {1, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction156Anim2610Stop},
    {2, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction186Anim3410Stop},
}};

// Counts a gap either way: a dy of -1 or 1 passes, 0.5 does not. It keeps rule 2's throw for
// targets on another level.
bool koboldHeightsDiffer(const LCharacter&, const LThinkView& v) {
    return std::fabs(v.dy) >= 1;
}

// An exact comparison, so even a slight height difference rules out the low bomb.
bool sameFloor(const LCharacter&, const LThinkView& v) {
    return v.dy == 0;
}

// The computer stops one short of the limit of six: at 4 it may reload to 5, and at 5 this fails.
bool reloadWanted(const LCharacter& c, const LThinkView&) {
    return c.typeWork.airCounters[2] < 5;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward). The kobold never
// buries its big bomb by itself.
constexpr std::array<LThinkRule, 6> kKoboldThink = {{
    {1, kOnGround, 6, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 2, nullptr, -1, true},
    {2, kOnGround, 8, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 4, koboldHeightsDiffer},
    {3, kOnGround, 4, 1, kNoLimit, 30, KEY_DOWN, KEY_A, false, kNoThinkCommand, 1, sameFloor},
    {4, kOnGround, 10, 1, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, 5, reloadWanted},
    {5, kOnGround, 3, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {6, kInAir, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
}};

constexpr LCharaTypeOps kKoboldOps = {{commonCharacterProcess, dispatchRows<kKoboldActions>,
                                       mapCharacterInput, checkLockOnDrop,
                                       handleRows<kKoboldButtonB>, handleRows<kKoboldButtonA>,
                                       handleRows<kKoboldCommand>, emptyOperation, kobold_think}};

// Action 166 has no entry because its start function writes the action fields itself, without a
// descriptor.
constexpr std::array<const LStart*, 11> kKoboldStarts = {
    &startAction96Anim2010Stop,  &startAction99Anim2011,      &startAction101Anim2012,
    &startAction104Anim2020,     &startAction132Anim2310Stop, &startAction137Anim2410Stop,
    &startAction142Anim2210Stop, &startAction156Anim2610Stop, &startAction186Anim3410Stop,
    &startAction187Anim3420,     &startAction188Anim3430};

}  // namespace

void kobold_init(LCharacter& c) {
    typeSetUp(c, kKoboldOps, kKoboldTypeId, kKoboldLaneFrames);
    // One pellet is ready from the start, the same count a finished volley leaves.
    koboldLoaded(c) = 1;
}

bool kobold_think(LCharacter& c) {
    runThinkRules(c, kKoboldThink, kThinkAnywhere);
    return false;
}

LCharaTypeRow koboldTypeRow() {
    return {kKoboldTypeId, "kobold",    &kKoboldOps, kKoboldActions,
            kKoboldStarts, kobold_init, nullptr};
}
