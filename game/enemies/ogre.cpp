/*
 * Sets up a heavy fighter from constant tables, with one handler written by hand. Plain button
 * moves come from rows, but the command moves choose between two charges by the exact buttons
 * pressed and use up the command, so ogre_handleCommand does that in code. The think rules enter
 * the same keys and commands, and the action table passes each started number to its update.
 * ogre_init must run typeSetUp before it sets the separate front lane value.
 */
#include "game/enemies/ogre.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/empty.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_think_tests.h"

namespace {

constexpr float kOgreLaneFramesBack = 6.0f, kOgreLaneFramesFront = 8.0f;
constexpr float kJabReach = 1.44f;
// Serves both as the test for a command press and as the mask that strips other keys before A
// alone is recognised.
constexpr KeyBits kButtons = KEY_A | KEY_B;

void ogre_jab(LCharacter& c) {
    startAction65Anim2010TurnAim(c, kJabReach);
}

// Follow-up stages have rows here but no button of their own: 79 lands in 80, 150 goes on to 151,
// 162 runs through 163 and 164, and 174 leads to 175 and 176.
constexpr std::array<LActionRow, 16> kOgreActions = {{
    {79, ogre_updateAirAttack79},
    {80, updateActionThenIdle},
    {132, updateActionThenIdle},
    {137, updateActionThenIdle},
    {142, updateActionThenIdle},
    {147, ogre_updateRoar147},
    {150, ogre_updateThrow150},
    {151, updateActionThenIdle},
    {156, ogre_updateCharge156},
    {159, ogre_updateCharge159},
    {162, updateActionThenAction163},
    {163, updateActionThenAction164},
    {164, updateActionThenIdle},
    {174, empty_updateAction174},
    {175, ogre_updateDrop175},
    {176, ogre_updateSlam176},
}};

constexpr std::array<LHandlerRow, 5> kOgreButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep,
     &ogre_startAction132Anim2310StopTurn},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &ogre_startAction132Anim2310StopTurn},
    {3, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &ogre_startAction137Anim2410StopTurn},
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, ogre_jab},
    {5, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &ogre_startAirAttack79},
}};

// Row 3 calls a function, not an LStart, because the grab must also clear the connect latch. Row 5
// answers Y, so lock-on is handled in the A slot.
constexpr std::array<LHandlerRow, 6> kOgreButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep,
     &ogre_startAction150Anim2540StopTurn},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep,
     &ogre_startAction150Anim2540StopTurn},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, nullptr,
     ogre_startAction162Anim3410StopTurn},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210StopTurn},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &ogre_startAction174Anim4110StopTurn},
}};

// One-sided, unlike the |dy| column: a dy of -10 passes and 3 does not, whereas a |dy| limit of 3
// would refuse both. Rule 8 therefore leaves its height column at kNoLimit.
bool levelBelow3(const LCharacter&, const LThinkView& v) {
    return v.dy < 3;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward); the routine needs
// the target ahead. The charge command has one rule per facing.
constexpr std::array<LThinkRule, 8> kOgreThink = {{
    {1, kOnGround, 5, 1, 1, 30, 0, KEY_B, true, kCmdDownLeft, 2, thinkFacingLeft},
    {2, kOnGround, 5, 1, 1, 30, 0, KEY_B, true, kCmdDownRight, 2, thinkFacingRight},
    {3, kOnGround, 1.5f, 1, 2, 30, 0, KEY_B, false, kNoThinkCommand, 0, nullptr, -1, true},
    {4, kOnGround, 1.5f, 1, 1, 30, 0, KEY_B},
    {5, kOnGround, 2, 1, 2, 30, KEY_DOWN, KEY_B},
    {6, kOnGround, 1.5f, 1, 3, 20, 0, KEY_B, false, kNoThinkCommand, 0, nullptr, -1, true},
    {7, kInAir, 1.5f, 1, 2, 50, 0, KEY_B},
    {8, kInAir, 1.5f, 1, kNoLimit, 50, 0, KEY_A, false, kNoThinkCommand, 0, levelBelow3},
}};

constexpr LCharaTypeOps kOgreOps = {{commonCharacterProcess, dispatchRows<kOgreActions>,
                                     mapCharacterInput, checkLockOnDrop, handleRows<kOgreButtonB>,
                                     handleRows<kOgreButtonA>, ogre_handleCommand, emptyOperation,
                                     ogre_think}};

// Covers the same 16 numbers as kOgreActions, so a new move needs an entry in both. For 162 it
// lists the plain record, as the start used by the button row is a function.
constexpr std::array<const LStart*, 16> kOgreStarts = {
    &ogre_startAirAttack79,
    &startAction80Anim4020Turn,
    &ogre_startAction132Anim2310StopTurn,
    &ogre_startAction137Anim2410StopTurn,
    &startAction142Anim2210StopTurn,
    &startAction147Anim2510StopTurn,
    &ogre_startAction150Anim2540StopTurn,
    &ogre_startAction151Anim2550Turn,
    &startAction156Anim2610StopTurn,
    &ogre_startAction159Anim2640StopTurn,
    &ogre_startAction162Anim3410StopTurnNumbers,
    &startAction163Anim3420Turn,
    &startAction164Anim3430Turn,
    &ogre_startAction174Anim4110StopTurn,
    &startAction175Anim4120Turn,
    &startAction176Anim4130Turn,
};

}  // namespace

void ogre_startAction162Anim3410StopTurn(LCharacter& c) {
    // The latch is cleared only on an accepted start, so a refused grab does not disturb the
    // action still running.
    if (start(c, ogre_startAction162Anim3410StopTurnNumbers)) c.connectLatch = 0;
}

void ogre_init(LCharacter& c) {
    typeSetUp(c, kOgreOps, kOgreTypeId, kOgreLaneFramesBack);
    // Comes after typeSetUp, which takes a single lane value, so the front keeps 8 while the 6
    // passed above serves the back.
    c.laneFramesFront = kOgreLaneFramesFront;
}

// Down-left or down-right turns that way and charges (A alone the long charge 156, otherwise the
// short 159); down-down roars.
bool ogre_handleCommand(LCharacter& c) {
    // Leaving here consumes nothing: a finished command keeps its done mark until a button is
    // pressed on the ground.
    if (!onGround(c) || !pressed(c, kButtons)) return false;
    // Left is looked at first, so if both commands are done the left charge wins and the right one
    // stays marked.
    for (int record : {kCmdDownLeft, kCmdDownRight}) {
        if (!commandDone(c, record)) continue;
        // Cleared before the start and whatever its outcome, so one command gives one attempt.
        c.commands[record].done = 0;
        setFacingLeft(c, record == kCmdDownLeft);
        // A alone gives 156; B, or A and B together, gives 159. Think rules 1 and 2 press B, so
        // they lead to the short charge.
        if ((c.pad.pressed & kButtons) == KEY_A)
            start(c, startAction156Anim2610StopTurn);
        else
            start(c, ogre_startAction159Anim2640StopTurn);
        return true;
    }
    if (!commandDone(c, kCmdDownDown)) return false;
    c.commands[kCmdDownDown].done = 0;
    // No MP is checked here. The roar plays in any case, and its update decides at action frame 40
    // whether 300 MP can be paid for the Attack rise.
    start(c, startAction147Anim2510StopTurn);
    return true;
}

bool ogre_think(LCharacter& c) {
    runThinkRules(c, kOgreThink, kThinkTargetAhead);
    return false;
}

LCharaTypeRow ogreTypeRow() {
    return {kOgreTypeId, "ogre", &kOgreOps, kOgreActions, kOgreStarts, ogre_init, nullptr};
}
