/*
 * Ties the mandora's inputs, actions and computer decisions together through constant tables, with
 * the type row handing them to the engine. Button and command rows start an action, and the action
 * table then picks the update that runs it and leads on to the next. Under computer control the
 * think rules supply the input, so a computer mandora attacks through the same rows as a player.
 * The special-move timer links thinking to dispatch: the scream rule marks it, the think turns the
 * mark into a random hold, and the dispatcher keeps the buttons down until it reaches zero.
 */
#include "game/enemies/mandora.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/mandora_local.h"
#include "game/objects/game_random.h"

namespace {

constexpr float kMandoraLaneFrames = 20.0f;
constexpr std::uint16_t kMandoraBeamAction = 157;
// What the scream rule writes into the special-move timer before the real, random hold.
constexpr std::int16_t kScreamHoldMark = 32767;
constexpr int kScreamHoldBase = 300, kScreamHoldSpread = 300;

// Both lunges, 144 and 146, end in 145. Action 157 has no fixed length: its update leaves for 158
// once the buttons are let go or the beam reports its end.
constexpr std::array<LActionRow, 16> kMandoraActions = {{
    {79, mandora_updateDrop79},
    {80, mandora_updateAction80},
    {81, mandora_updateAction81},
    {82, updateAirActionLandIdle},
    {137, mandora_updateAction137},
    {142, updateActionThenAction143},
    {143, mandora_updateChargeHold143},
    {144, updateActionThenAction145},
    {145, updateActionThenIdle},
    {146, updateActionThenAction145},
    {147, updateActionThenAction148},
    {148, updateActionThenAction149},
    {149, updateActionThenIdle},
    {156, mandora_updateAction156},
    {157, mandora_updateVoiceBeam157},
    {158, updateActionThenIdle},
}};

void aimedBite(LCharacter& c) {
    startAction65Anim2010AlwaysTurnStopAimed(c, kMandoraBiteReach);
}

// The drop: no re-entry test, the mandora stops and falls straight down.
void startDrop79(LCharacter& c) {
    // The fall does not come from velocity: the update for 79 lowers the height by a fixed 0.3 a
    // step.
    beginAction(c, true);
    c.velocity = {};
    c.actionNumber = 79;
    c.animId = 1310;
}

// The lunge's commands start the charge from nothing.
void startLunge(LCharacter& c) {
    // The count is cleared before mandora_startAction142 tests the run, so it goes back to 0 even
    // when that start is refused.
    c.work.word2 = 0;
    mandora_startAction142(c);
}

constexpr std::array<LHandlerRow, 3> kMandoraButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction137Anim2410},
    {2, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, aimedBite},
    {3, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, startDrop79},
}};
constexpr std::array<LHandlerRow, 3> kMandoraButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, mandora_startAction147},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {3, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction80Anim4010Stop},
}};
// The button matters after the start, because action 143 counts only A. Entered with B alone it
// lets go at count 0 and plays 144; with A held for 120 counted steps it plays 146, while 119
// still gives 144.
constexpr std::array<LHandlerRow, 5> kMandoraCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, nullptr, startLunge},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, nullptr, startLunge},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, nullptr, startLunge},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, nullptr, startLunge},
    {5, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     mandora_startAction156},
}};

// Passes at a gap of 1 or more either way: -1.2 passes, 0.9 does not.
bool mandoraHeightsDiffer(const LCharacter&, const LThinkView& v) {
    return std::fabs(v.dy) >= 1;
}

// A timer still running blocks a new scream, so the hold is not drawn again halfway through.
bool screamReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer). The lunge's rules take the
// down-diagonal of the facing side (one of each pair holds).
constexpr std::array<LThinkRule, 9> kMandoraThink = {{
    {1, kOnGround, 2, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0, mandoraHeightsDiffer},
    {2, kOnGround, 2, 1, kNoLimit, 50, 0, KEY_B},
    {3, kOnGround, 3, 1, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, 0, screamReady,
     kScreamHoldMark},
    {4, kOnGround, 4, 1, kNoLimit, 20, 0, KEY_B, true, kCmdDownLeft, 0, thinkFacingLeft},
    {5, kOnGround, 4, 1, kNoLimit, 20, 0, KEY_B, true, kCmdDownRight, 0, thinkFacingRight},
    {6, kOnGround, 4, 1, kNoLimit, 20, 0, KEY_A, true, kCmdDownLeft, 0, thinkFacingLeft},
    {7, kOnGround, 4, 1, kNoLimit, 20, 0, KEY_A, true, kCmdDownRight, 0, thinkFacingRight},
    {8, kInAir, 3, 1, kNoLimit, 30, 0, KEY_A},
    {9, kInAir, 2, 1, kNoLimit, 50, 0, KEY_B},
}};

constexpr LCharaTypeOps kMandoraOps = {
    {commonCharacterProcess, mandora_dispatchAction, mapCharacterInput, checkLockOnDrop,
     handleRows<kMandoraButtonB>, handleRows<kMandoraButtonA>, handleRows<kMandoraCommand>,
     emptyOperation, mandora_think}};

// The drop has no entry, since startDrop79 writes its numbers directly. The array size must match
// the list: a larger one would leave null pointers at the end.
constexpr std::array<const LStart*, 15> kMandoraStarts = {
    &mandoraStart142Numbers,    &startAction143Anim2220,        &startAction144Anim2230,
    &startAction145Anim2240,    &startAction146Anim2250,        &mandoraStart147Numbers,
    &startAction148Anim2520,    &startAction149Anim2530,        &mandoraStart156Numbers,
    &startAction137Anim2410,    &startAction157Anim2820Numbers, &startAction158Anim2830,
    &startAction80Anim4010Stop, &startAction81Anim4020,         &startAction82Anim4030};

}  // namespace

void mandora_init(LCharacter& c) {
    typeSetUp(c, kMandoraOps, kMandoraTypeId, kMandoraLaneFrames);
}

// A computer mandora keeps both buttons held in its scream while its special-move timer runs.
bool mandora_dispatchAction(LCharacter& c) {
    // This must come before the dispatch, whose update for 157 ends the scream when neither button
    // is held. The assignment replaces the whole held mask, so other held keys are lost for that
    // step.
    if (c.controller > kControllerNone && c.actionNumber == kMandoraBeamAction &&
        c.ai.thinkCooldown != 0)
        c.pad.held = KEY_A | KEY_B;
    return dispatchAction(c, kMandoraActions);
}

bool mandora_think(LCharacter& c) {
    runThinkRules(c, kMandoraThink, kThinkTargetAhead);
    // The mark lies far above any real hold, so finding it means the scream rule has just fired. A
    // draw of 120 gives a hold of 420.
    if (c.ai.thinkCooldown == kScreamHoldMark)
        c.ai.thinkCooldown = std::int16_t(randomInt(kScreamHoldSpread) + kScreamHoldBase);
    return false;
}

LCharaTypeRow mandoraTypeRow() {
    return {kMandoraTypeId, "mandora",    &kMandoraOps, kMandoraActions,
            kMandoraStarts, mandora_init, nullptr};
}
