/*
 * Describes the spider to the character system, mostly as tables: which update runs for each of
 * its actions, which input starts which action, and when the computer presses what. Button and
 * command handlers start an action, spider_dispatchAction runs its update on the following steps,
 * and that update starts the next link of the chain or returns to idle or a fall. The think rules
 * only press keys and enter commands, so a computer spider goes through the same handler tables as
 * a player. The spit starts also leave a volley flag in the type's own work area, which the spit
 * updates read.
 */
#include "game/enemies/spider.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action124_anim2210_stop.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_shared_updates.h"

namespace {

constexpr float kSpiderLaneFrames = 22.0f;
// Actions above this number, the spider's own among them, shut out the A and command handlers.
constexpr std::uint16_t kLastCommonAction = 63;
constexpr int kBandCount = 7;

void updateAction81(LCharacter& c) {
    updateAirActionLandIdleNoProbe(c);
}

// The chains are 79 to 81 for the pounce, 124 to 126, 142 to 144 for the ground spit, 174 to 175,
// 176 to 177 for the glide and 180 to 182 for the air spit. Action 65, which biteAimed starts, has
// no row here and is left to dispatchAction. The size is written by hand, so it must change with
// the rows.
constexpr std::array<LActionRow, 17> kSpiderActions = {{
    {79, spider_updatePounce79},
    {80, spider_updatePounce80},
    {81, updateAction81},
    {124, updateActionThenAction125},
    {125, updateActionThen<startAction126Anim2230>},
    {126, updateActionThenFall},
    {132, updateActionThenIdle},
    {142, spider_updateSpit142},
    {143, updateActionThen<spider_startAction144Anim2830>},
    {144, updateActionThenIdle},
    {174, spider_updateAction174},
    {175, updateAirActionLandIdle},
    {176, spider_updateGlide176},
    {177, spider_updateGlide177},
    {180, spider_updateAirSpit180},
    {181, spider_updateAction181},
    {182, updateAirActionLandIdle},
}};

void biteAimed(LCharacter& c) {
    startAction65Anim2010TurnAim(c, kSpiderBiteReach);
}

void pounce(LCharacter& c) {
    start(c, spider_startPounce79);
}

// The row that wants KEY_DOWN stands ahead of the plain KEY_B row, so the more specific input is
// looked at first.
constexpr std::array<LHandlerRow, 3> kSpiderButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction132Anim2310Stop},
    {2, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, biteAimed},
    {3, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, pounce},
}};
// In the air, A with a side held glides that way, and the plain A row comes after those two for
// the same reason as in the B table. KEY_Y is served here as well, so the lock-on shares A's limit
// to common actions.
constexpr std::array<LHandlerRow, 5> kSpiderButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction124Anim2210Stop},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {3, kInAir, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &spider_startGlide176},
    {4, kInAir, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &spider_startGlide176},
    {5, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110Stop},
}};
// Either button completes a command, and setVolleyFlag then looks at which one it was.
constexpr std::array<LHandlerRow, 4> kSpiderCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     spider_startSpit142},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     spider_startSpit142},
    {3, kInAir, kCmdLeftLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     spider_startAirSpit180},
    {4, kInAir, kCmdRightRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     spider_startAirSpit180},
}};

// The think rules spit with KEY_B, which throws one blob for 20 MP, so the 50 asked for here
// leaves at least 30 afterwards.
bool spitMpFacingLeft(const LCharacter& c, const LThinkView&) {
    return c.mp >= 50 && c.facingLeft();
}

bool spitMpFacingRight(const LCharacter& c, const LThinkView&) {
    return c.mp >= 50 && !c.facingLeft();
}

// The rules of a spider of size 1 read (id, where, forward below, |dz| below, |dy| below, chance,
// held, pressed, keep held, command, forward from, extra test); the one-blob spit is two rules,
// one per facing, so that its command is the diagonal ahead.
constexpr std::array<LThinkRule, kBandCount> kSpiderThink = {{
    {1, kAnywhere, 2, 1, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0},
    {2, kOnGround, 4, 1, kNoLimit, 30, 0, KEY_B, true, kCmdDownLeft, 1, spitMpFacingLeft},
    {3, kOnGround, 4, 1, kNoLimit, 30, 0, KEY_B, true, kCmdDownRight, 1, spitMpFacingRight},
    {4, kInAir, 4, 1, kNoLimit, 30, 0, KEY_B, true, kForwardTap, 1, spitMpFacingLeft},
    {5, kInAir, 4, 1, kNoLimit, 30, 0, KEY_B, true, kForwardTap, 1, spitMpFacingRight},
    {6, kOnGround, 3, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {7, kInAir, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
}};

// B (slot 4) runs during the spider's own actions too.
constexpr LCharaTypeOps kSpiderOps = {{commonCharacterProcess, spider_dispatchAction,
                                       mapCharacterInput, checkLockOnDrop,
                                       handleRows<kSpiderButtonB>, spider_handleButtonA,
                                       spider_handleCommand, emptyOperation, spider_think}};

// One start for each row of kSpiderActions, in the same order. With the size fixed at 17, a
// dropped entry would leave a null pointer at the end.
constexpr std::array<const LStart*, 17> kSpiderStarts = {
    &spider_startPounce79,          &spider_startAction80Anim4020,  &spider_startAction81Anim4030,
    &startAction124Anim2210Stop,    &startAction125Anim2220,        &startAction126Anim2230,
    &startAction132Anim2310Stop,    &spiderSpit142Numbers,          &spiderAction143Numbers,
    &spider_startAction144Anim2830, &startAction174Anim4110Stop,    &spider_startAction175Anim4120,
    &spider_startGlide176,          &spider_startAction177Anim4140, &spiderAirSpit180Numbers,
    &spider_startAction181Anim4220, &spider_startAction182Anim4230};

void setVolleyFlag(LCharacter& c) {
    // B wins when both buttons are pressed, giving one blob. With A alone the flag is 1 and three
    // blobs are due, each needing 20 MP at its own frame: from 50 MP two are thrown, 10 is left
    // and the third is skipped.
    c.typeWork.airCounters[kSpiderVolleyCounter] = pressed(c, KEY_B) ? 0 : 1;
}

}  // namespace

void spider_startSpit142(LCharacter& c) {
    // The flag is written only after an accepted start, so a refused one leaves the running volley
    // as it was.
    if (start(c, spiderSpit142Numbers)) setVolleyFlag(c);
}

void spider_startAirSpit180(LCharacter& c) {
    if (start(c, spiderAirSpit180Numbers)) setVolleyFlag(c);
}

void spider_startAction143Anim2820(LCharacter& c) {
    // Only the low byte is cleared: 0x0301 becomes 0x0300.
    if (start(c, spiderAction143Numbers)) c.work.word &= ~0xff;
}

void spider_init(LCharacter& c) {
    typeSetUp(c, kSpiderOps, kSpiderTypeId, kSpiderLaneFrames);
}

// A computer spider holds A and B through 143.
bool spider_dispatchAction(LCharacter& c) {
    // The keys are set before the dispatch so that this step's update already sees them, and they
    // replace whatever was held.
    if (c.controller > kControllerNone && c.actionNumber == 143) c.pad.held = KEY_A | KEY_B;
    return dispatchAction(c, kSpiderActions);
}

// A and the commands wait for a common action.
bool spider_handleButtonA(LCharacter& c) {
    // The action number is tested first, so during a spit, glide or pounce the rows are not even
    // searched. Button B has no such test.
    return c.actionNumber <= kLastCommonAction && runHandlerRows(c, kSpiderButtonA);
}

bool spider_handleCommand(LCharacter& c) {
    return c.actionNumber <= kLastCommonAction && runHandlerRows(c, kSpiderCommand);
}

// The bands grow with the spider's horizontal size.
bool spider_think(LCharacter& c) {
    // The shared table is constant, so a copy is scaled on each call. At size 2 the ground spit's
    // band of 1 to 4 ahead becomes 2 to 8, while the depth limit stays 1.
    std::array<LThinkRule, kBandCount> bands = kSpiderThink;
    const float size = c.scale.x;
    for (LThinkRule& band : bands) {
        band.maxForward *= size;
        band.minForward *= size;
    }
    runThinkRules(c, bands, kThinkTargetAhead);
    return false;
}

LCharaTypeRow spiderTypeRow() {
    // The last slot, where the stage objects give an animation selector, stays null.
    return {kSpiderTypeId, "spider",    &kSpiderOps, kSpiderActions,
            kSpiderStarts, spider_init, nullptr};
}
