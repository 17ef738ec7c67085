/*
 * Ties the daemon's behaviour to the shared character machinery through constant tables.
 * daemon_init installs kDaemonOps; from then on the three handlers search their rows for an action
 * to start, and the dispatcher takes the running action's update from kDaemonActions. The think
 * rules start nothing themselves: they name keys and commands that the same handler rows answer.
 * MP is tested here only for those rules, so a handler row can begin a special that the daemon
 * can't pay for.
 */
#include "game/enemies/daemon.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"

namespace {

constexpr float kDaemonLaneFrames = 18.0f;
constexpr float kDaemonScale = 1.5f;
constexpr float kLeapForward = 1.5f, kDaemonHopBack = 0.5f;  // of the jump take-off speed

// A move is a chain of these numbers, each update starting the next: 132 to 136 for the leap, 186
// to 189 for the rising jump. A number that a start can reach therefore needs a row here.
constexpr std::array<LActionRow, 23> kDaemonActions = {{
    {65, daemon_updateAction65},
    {66, daemon_updateArmouredActionThenIdle},
    {132, daemon_updateAction132},
    {133, daemon_updateLeapRise133},
    {134, daemon_updateLeapFall134},
    {135, daemon_updateLeapLanding135},
    {136, daemon_updateArmouredActionThenIdle},
    {137, daemon_updateAction137},
    {142, daemon_updateAction142},
    {143, daemon_updateArmouredActionThenIdle},
    {147, daemon_updateAction147},
    {148, daemon_updateStreakFlares148},
    {149, daemon_updateArmouredActionThenIdle},
    {156, daemon_updateAction156},
    {157, daemon_updateGuideBeam157},
    {158, daemon_updateArmouredActionThenIdle},
    {186, daemon_updateAction186},
    {187, daemon_updateRise187},
    {188, daemon_updateAction188},
    {189, daemon_updateHopBack189},
    {191, daemon_updateAction191},
    {192, daemon_updateFlareStream192},
    {193, daemon_updateArmouredActionThenIdle},
}};

// Every direction test is an exact one; B needs no ground.
constexpr std::array<LHandlerRow, 4> kDaemonButtonB = {{
    {1, kAnywhere, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction132Anim2310TurnStop},
    {2, kAnywhere, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction132Anim2310TurnStop},
    {3, kAnywhere, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction137Anim2410TurnStop},
    {4, kAnywhere, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction65Anim2010AlwaysTurnStop},
}};
constexpr std::array<LHandlerRow, 5> kDaemonButtonA = {{
    {1, kAnywhere, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction147Anim2510TurnStop},
    {2, kAnywhere, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction147Anim2510TurnStop},
    {3, kAnywhere, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction156Anim2610TurnStop},
    {4, kAnywhere, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210TurnStop},
    {5, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// The flare stream on the down diagonals on the ground and the double taps in the air; the rising
// jump on down-down anywhere.
constexpr std::array<LHandlerRow, 5> kDaemonCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction191Anim3510TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction191Anim3510TurnStop},
    {3, kInAir, kCmdLeftLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction191Anim3510TurnStop},
    {4, kInAir, kCmdRightRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction191Anim3510TurnStop},
    {5, kAnywhere, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction186Anim3410TurnStop},
}};

bool mpFor(const LCharacter& c, int price) {
    return c.mp >= price;
}
// Goes with the down-left command of rule 1, so that the diagonal points the way the daemon
// already faces.
bool streamReadyLeft(const LCharacter& c, const LThinkView&) {
    return mpFor(c, kDaemonFlareStreamMp) && c.facingLeft();
}
bool streamReadyRight(const LCharacter& c, const LThinkView&) {
    return mpFor(c, kDaemonFlareStreamMp) && !c.facingLeft();
}
bool daemonBeamReady(const LCharacter& c, const LThinkView&) {
    return mpFor(c, kDaemonGuideBeamMp);
}
// Tested before the rising jump begins, but the price is taken only at the end of action 188, so
// MP lost in between still costs the flare.
bool multiFlareReady(const LCharacter& c, const LThinkView&) {
    return mpFor(c, kDaemonMultiFlareMp);
}

// Every rule needs |dz| < 1 and a target ahead (the routine stops at one behind). The stream rule
// is one row per facing, so that only one of them draws its chance.
constexpr LThinkRule daemonRule(std::uint8_t id, float minD, float maxD, std::uint8_t chance,
                                KeyBits held, KeyBits press) {
    LThinkRule r;
    r.id = id;
    r.minForward = minD;
    r.maxForward = maxD;
    r.maxAbsDz = 1.0f;
    r.chance = chance;
    r.held = held;
    r.press = press;
    return r;
}
// keepHeld follows from the command: rule 3 passes only a condition and leaves it false, rule 7
// with down-down gets true.
constexpr LThinkRule daemonWith(LThinkRule r, bool (*when)(const LCharacter&, const LThinkView&),
                                std::int8_t command = kNoThinkCommand) {
    r.when = when;
    r.command = command;
    r.keepHeld = command != kNoThinkCommand;
    return r;
}
constexpr LThinkRule daemonForward(LThinkRule r) {
    r.heldForward = true;
    return r;
}

// Ranges overlap: with the target 5 ahead and 200 MP, rule 1 or 11 and rules 3, 5 and 7 all fit.
// Rule 5 has no MP condition, so it can begin the streak flares at 0 MP, and action 148 then runs
// its 60 frames without firing.
constexpr std::array<LThinkRule, 10> kDaemonThink = {{
    daemonWith(daemonRule(1, 4, 12, 30, 0, KEY_B), streamReadyLeft, kCmdDownLeft),
    daemonWith(daemonRule(11, 4, 12, 30, 0, KEY_B), streamReadyRight, kCmdDownRight),
    daemonRule(2, 0, 3, 30, KEY_DOWN, KEY_B),
    daemonWith(daemonRule(3, 3, 8, 30, KEY_DOWN, KEY_A), daemonBeamReady),
    daemonForward(daemonRule(4, 6, 12, 30, 0, KEY_B)),
    daemonForward(daemonRule(5, 0, 6, 30, 0, KEY_A)),
    daemonWith(daemonRule(7, -kNoLimit, 8, 30, 0, KEY_B), multiFlareReady, kCmdDownDown),
    daemonRule(8, -kNoLimit, 4, 40, 0, KEY_A),
    daemonRule(9, -kNoLimit, 3, 50, 0, KEY_B),
    daemonRule(10, -kNoLimit, 3, 10, 0, KEY_Y),
}};

constexpr LCharaTypeOps kDaemonOps = {{commonCharacterProcess, dispatchRows<kDaemonActions>,
                                       mapCharacterInput, checkLockOnDrop, daemon_handleButtonB,
                                       daemon_handleButtonA, daemon_handleCommand, emptyOperation,
                                       daemon_think}};

// Lists the same 23 actions as kDaemonActions, in the same order. A count too small for the list
// fails to compile; one too large leaves null pointers at the end.
constexpr std::array<const LStart*, 23> kDaemonStarts = {
    &startAction65Anim2010AlwaysTurnStop,
    &startAction66Anim2020,
    &startAction132Anim2310TurnStop,
    &startAction133Anim2320,
    &startAction134Anim2330,
    &startAction135Anim2340,
    &startAction136Anim2350,
    &startAction137Anim2410TurnStop,
    &startAction142Anim2210TurnStop,
    &startAction143Anim2220,
    &startAction147Anim2510TurnStop,
    &startAction148Anim2520,
    &startAction149Anim2530,
    &startAction156Anim2610TurnStop,
    &startAction157Anim2620,
    &startAction158Anim2630,
    &startAction186Anim3410TurnStop,
    &startAction187Anim3420,
    &startAction188Anim3430,
    &startAction189Anim3440,
    &startAction191Anim3510TurnStop,
    &startAction192Anim3520,
    &startAction193Anim3530,
};

// The leap and the hop back: the re-entry test, no turn, velocity from the jump take-off speed
// (depth speed kept).
void startWithJump(LCharacter& c, const LStart& s, float daemonForward, float up) {
    // A refused start must leave the velocity alone, or the action still running would be thrown
    // off its course.
    if (!start(c, s)) return;
    const float jump = c.typeParam->jumpSpeed;
    // A negative factor moves the daemon backwards. With a jumpSpeed of 0.2 the leap gets 0.3
    // ahead and 0.2 up, the hop 0.1 back and 0.1 up.
    c.velocity.x = aheadOf(c, daemonForward * jump);
    c.velocity.y = up * jump;
}

}  // namespace

void daemon_startLeap133(LCharacter& c) {
    startWithJump(c, startAction133Anim2320, kLeapForward, 1.0f);
}

// Action 188 calls this before it tries to pay for the flare, so the hop comes with or without the
// MP.
void daemon_startHopBack189(LCharacter& c) {
    startWithJump(c, startAction189Anim3440, -kDaemonHopBack, kDaemonHopBack);
}

void daemon_init(LCharacter& c) {
    typeSetUp(c, kDaemonOps, kDaemonTypeId, kDaemonLaneFrames);
    c.scale = {kDaemonScale, kDaemonScale, kDaemonScale};
}

bool daemon_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kDaemonButtonB);
}

bool daemon_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kDaemonButtonA);
}

bool daemon_handleCommand(LCharacter& c) {
    return runHandlerRows(c, kDaemonCommand);
}

// False even when a rule has fired, since a rule supplies input rather than starting an action.
bool daemon_think(LCharacter& c) {
    runThinkRules(c, kDaemonThink, kThinkTargetAhead);
    return false;
}

LCharaTypeRow daemonTypeRow() {
    return {kDaemonTypeId, "daemon",    &kDaemonOps, kDaemonActions,
            kDaemonStarts, daemon_init, nullptr};
}
