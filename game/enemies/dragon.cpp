/*
 * Decides which actions the dragon can enter on the ground and in the air, using constant tables.
 * The handlers match input against rows to start a first action, dragon_dispatchAction finds the
 * update that carries it on, and the think rules feed keys and commands to the same handlers. They
 * share the dive counter: the counted dive start sets it to 1, all three handlers refuse air rows
 * while it isn't 0, and dragon_handleCommand clears it, so that handler must keep running for air
 * actions to come back.
 */
#include "game/enemies/dragon.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/dragon_local.h"
#include "game/enemies/dragon_starts.h"

namespace {

constexpr float kDragonLaneFrames = 46.0f;
constexpr float kDragonScale = 2.0f;

// Each update starts the next number of its chain: a dive goes 78, 79, 80 and then falls, the
// hover 174, 175, 176, the air beam 217, 218, 219.
constexpr std::array<LActionRow, 27> kDragonActions = {{
    {65, dragon_updateFireBreath65},     {66, updateArmouredActionThenIdle},
    {78, dragon_updateAction78},         {79, dragon_updateSwoop79},
    {80, dragon_updateTurn80},           {95, dragon_updateTailSlam95},
    {132, dragon_updateAction132},       {133, dragon_updateHealAura133},
    {134, updateArmouredActionThenIdle}, {147, dragon_updateAction147},
    {148, dragon_updateCharge148},       {149, updateArmouredActionThenIdle},
    {156, dragon_updateTailSlam156},     {174, dragon_updateHover174},
    {175, dragon_updateFlareStream175},  {176, dragon_updateHover176},
    {186, dragon_updateAction186},       {187, dragon_updateRoar187},
    {188, updateArmouredActionThenIdle}, {191, updateArmouredActionThenAction192},
    {192, dragon_updateGuideBeam192},    {193, updateArmouredActionThenIdle},
    {217, dragon_updateAction217},       {218, dragon_updateGuideBeam218},
    {219, dragon_updateAction219},       {221, dragon_updateAction221},
    {222, dragon_updateAction222},
}};

// The air rows run only while air counter 3 is 0 (the handlers test it).
constexpr std::array<LHandlerRow, 4> kDragonButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction132Anim2310TurnStop},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction132Anim2310TurnStop},
    {3, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction65Anim2010TurnStop},
    {4, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction78Anim4010AlwaysTurnStopCounted},
}};
// These follow the shared ground rows, hence ids from 4 on. Lock-on is for the ground alone; A in
// the air opens the hover that leads to the flare stream.
constexpr std::array<LHandlerRow, 3> kDragonButtonAOwn = {{
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction147Anim2510TurnStop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110TurnStop},
}};
constexpr auto kDragonButtonA = appendRows(kGroundSidesA, kDragonButtonAOwn);
constexpr std::array<LHandlerRow, 3> kGroundCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction191Anim3510TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction191Anim3510TurnStop},
    {3, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction186Anim3410TurnStop},
}};
// No row tests MP. The updates do so when the shot is due, so 217 or 221 started with too little
// plays through and fires nothing.
constexpr std::array<LHandlerRow, 3> kDragonAirCommand = {{
    {1, kInAir, kCmdLeftLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction217Anim4510TurnStop},
    {2, kInAir, kCmdRightRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction217Anim4510TurnStop},
    {3, kInAir, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction221Anim4610TurnStop},
}};

// On the ground this is false whatever the counter holds, so a 1 left by a dive can't stop a
// ground action. In the air the same 1 refuses A, B and the commands alike.
bool airBlocked(LCharacter& c) {
    return !onGround(c) && dragonDiveCounter(c) != 0;
}

// Think conditions beyond the distances.
bool dragonMp100(const LCharacter& c, const LThinkView&) {
    return c.mp >= 100;
}
bool mp100FacingLeft(const LCharacter& c, const LThinkView&) {
    return c.mp >= 100 && c.facingLeft();
}
bool mp100FacingRight(const LCharacter& c, const LThinkView&) {
    return c.mp >= 100 && !c.facingLeft();
}
bool highAbove(const LCharacter&, const LThinkView& v) {
    return std::fabs(v.dy) >= 1;
}
bool mp200HighAbove(const LCharacter& c, const LThinkView& v) {
    return c.mp >= 200 && highAbove(c, v);
}

// The rules in order; the guide beam's down-forward is one row per facing (only one can hold).
constexpr float kDragonNear = 1.0f, kWide = 8.0f;
// The third value is the far limit ahead and the eleventh the near one. Rule 3 runs from -4 to 0,
// a target behind the dragon. With the target 5 ahead on the ground and 100 MP, rule 1 or 2 (3 to
// 8) and rule 7 (3 to 6) fit, while rules 4, 5, 6 and 8 end at 4 or less.
constexpr std::array<LThinkRule, 12> kDragonThink = {{
    {1, kOnGround, 8, kDragonNear, kNoLimit, 10, 0, KEY_B, true, kCmdDownLeft, 3, mp100FacingLeft},
    {2, kOnGround, 8, kDragonNear, kNoLimit, 10, 0, KEY_B, true, kCmdDownRight, 3,
     mp100FacingRight},
    {3, kOnGround, 0, kDragonNear, kNoLimit, 40, KEY_DOWN, KEY_A, false, kNoThinkCommand, -4},
    {4, kOnGround, 4, kDragonNear, kNoLimit, 20, 0, KEY_B, false, kNoThinkCommand, 0, dragonMp100,
     -1, true},
    {5, kOnGround, 4, kWide, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, 0},
    {6, kOnGround, 3, kDragonNear, kNoLimit, 50, 0, KEY_A, false, kNoThinkCommand, 0},
    {7, kOnGround, 6, kDragonNear, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 3},
    {8, kOnGround, 3, kDragonNear, kNoLimit, 10, 0, KEY_Y, false, kNoThinkCommand, 0},
    {9, kInAir, 8, kDragonNear, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {10, kInAir, 4, kDragonNear, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 0, mp200HighAbove},
    {11, kInAir, 6, kDragonNear, kNoLimit, 30, 0, KEY_A, true, kForwardTap, 1, dragonMp100},
    {12, kInAir, 6, kWide, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown, 0, mp200HighAbove},
}};

constexpr LCharaTypeOps kDragonOps = {{commonCharacterProcess, dragon_dispatchAction,
                                       mapCharacterInput, checkLockOnDrop, dragon_handleButtonB,
                                       dragon_handleButtonA, dragon_handleCommand, emptyOperation,
                                       dragon_think}};

// Action 95 has an update row but no entry here, so this list can't be paired with kDragonActions
// by index. The dive appears as its plain descriptor; the function in row 4 of kDragonButtonB adds
// the counter.
constexpr std::array<const LStart*, 26> kDragonStarts = {&startAction65Anim2010TurnStop,
                                                         &startAction66Anim2020,
                                                         &startAction78Anim4010AlwaysTurnStop,
                                                         &startAction79Anim4020,
                                                         &startAction80Anim4030Stop,
                                                         &startAction132Anim2310TurnStop,
                                                         &startAction133Anim2320,
                                                         &startAction134Anim2330,
                                                         &startAction147Anim2510TurnStop,
                                                         &startAction148Anim2520,
                                                         &startAction149Anim2530,
                                                         &startAction156Anim2610TurnStop,
                                                         &startAction174Anim4110TurnStop,
                                                         &startAction175Anim4120,
                                                         &startAction176Anim4130,
                                                         &startAction186Anim3410TurnStop,
                                                         &startAction187Anim3420,
                                                         &startAction188Anim3430,
                                                         &startAction191Anim3510TurnStop,
                                                         &startAction192Anim3520,
                                                         &startAction193Anim3530,
                                                         &startAction217Anim4510TurnStop,
                                                         &startAction218Anim4520,
                                                         &startAction219Anim4530,
                                                         &startAction221Anim4610TurnStop,
                                                         &startAction222Anim4620};

}  // namespace

void dragon_init(LCharacter& c) {
    typeSetUp(c, kDragonOps, kDragonTypeId, kDragonLaneFrames);
    c.scale = {kDragonScale, kDragonScale, kDragonScale};
    // Any other value would refuse a new dragon its air actions until the command handler cleared
    // it.
    dragonDiveCounter(c) = 0;
}

bool dragon_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kDragonActions);
}

// A blocked dragon gets false before any row is looked at, the same answer as when none matches.
// This is what keeps a second dive from following the first in one flight.
bool dragon_handleButtonB(LCharacter& c) {
    return !airBlocked(c) && runHandlerRows(c, kDragonButtonB);
}

bool dragon_handleButtonA(LCharacter& c) {
    return !airBlocked(c) && runHandlerRows(c, kDragonButtonA);
}

// On the ground a pass that starts nothing clears air counter 3; in the air only burst mode
// does.
bool dragon_handleCommand(LCharacter& c) {
    if (onGround(c)) {
        // A command that starts here leaves the counter as it was, and a later ground pass without
        // a match clears it. Ground actions ignore the counter, so the delay matters only if the
        // dragon leaves the ground before that.
        if (runHandlerRows(c, kGroundCommand)) return true;
        dragonDiveCounter(c) = 0;
        return false;
    }
    // The block is tested before the next line can lift it: with the counter at 1 and skillActive
    // set, this pass starts nothing, but the next one can.
    if (!airBlocked(c) && runHandlerRows(c, kDragonAirCommand)) return true;
    if (c.skillActive != 0) dragonDiveCounter(c) = 0;
    return false;
}

bool dragon_think(LCharacter& c) {
    // Rule 3 needs kThinkAnywhere, because a target behind the dragon would otherwise end the
    // search.
    runThinkRules(c, kDragonThink, kThinkAnywhere);
    return false;
}

// Hands out the table that dragon_think runs, so a change to kDragonThink reaches both.
LThinkRules dragonThinkRules() {
    return kDragonThink;
}

LCharaTypeRow dragonTypeRow() {
    return {kDragonTypeId, "dragon",    &kDragonOps, kDragonActions,
            kDragonStarts, dragon_init, nullptr};
}
