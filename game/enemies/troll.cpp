/*
 * Defines the small and the big troll as two sets of constant tables over largely shared moves. A
 * set-up installs an operation table; button and command handlers turn keys into starts, the
 * dispatcher runs the update for the current action, and the think rules press the same keys for
 * the computer. The big troll copies handler rows from the small one and replaces those where it
 * differs, while the command rows and the start list serve both. An edit to a shared row or update
 * therefore changes both types.
 */
#include "game/enemies/troll.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/troll_local.h"

namespace {

constexpr float kTrollLaneFrames = 20.0f;
// One reach for the small troll's ground swing and for the air swing of both trolls.
constexpr float kTrollReach = 1.44f;
constexpr std::int16_t kNoTimer = -1;

// Wrapped because a handler row's last field takes a function of the character alone, and the
// reach has to be passed along.
void aimedSwing(LCharacter& c) {
    startAction65Anim2010TurnAim(c, kTrollReach);
}

void trollAirSwing(LCharacter& c) {
    setAirAttackAction(c, kTrollReach);
}

// The rush runs as 69 or 71 with the same update. The leap is a chain of five, 186 to 190:
// wind-up, rise, top, fall and landing.
constexpr std::array<LActionRow, 21> kSmallActions = {{
    {65, trollsmall_updateAimedAttack65},  {68, trollsmall_updateRushStart68},
    {69, trollsmall_updateRush69},         {70, updateActionThenIdle},
    {71, trollsmall_updateRush69},         {75, trollsmall_updateAttackEnd75},
    {96, trollsmall_updateCombo96},        {98, updateActionThenIdle},
    {142, trollsmall_updateLunge142},      {147, updateActionThenIdle},
    {156, trollsmall_updateCharge156},     {157, trollsmall_updateBeam157},
    {158, updateActionThenIdle},           {180, trollsmall_updateAirAttack180},
    {181, trollsmall_updateAirAttack181},  {182, updateAirActionLandIdleNoProbe},
    {186, trollsmall_updateLeapWindup186}, {187, trollsmall_updateLeapRise187},
    {188, trollsmall_updateLeapTop188},    {189, trollsmall_updateLeapFall189},
    {190, trollsmall_updateLanding190},
}};

// The big troll: the small troll's rows with its own where it is stronger or slower.
constexpr std::array<LActionRow, 21> kTrollActions = {{
    {65, trollsmall_updateAimedAttack65},
    {68, troll_updateRushStart68},
    {69, troll_updateRush69},
    {70, troll_updateRushEnd70},
    {71, troll_updateRush69},
    {75, trollsmall_updateAttackEnd75},
    {96, trollsmall_updateCombo96},
    {98, updateActionThenIdle},
    {142, troll_updateLunge142},
    {147, troll_updateArmouredCharge147},
    {156, troll_updateCharge156},
    {157, troll_updateBeam157},
    {158, updateActionThenIdle},
    {180, troll_updateAirAttack180},
    {181, troll_updateAirAttack181},
    {182, updateAirActionLandIdleNoProbe},
    {186, troll_updateLeapWindup186},
    {187, trollsmall_updateLeapRise187},
    {188, trollsmall_updateLeapTop188},
    {189, trollsmall_updateLeapFall189},
    {190, trollsmall_updateLanding190},
}};

// The rush on a single arrow (rows 1, 2), the swing, and in the air the swing after a turn.
constexpr std::array<LHandlerRow, 6> kSmallButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceKeep, kAnyStep, nullptr, trollStartRushLeft},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceKeep, kAnyStep, nullptr, trollStartRushRight},
    {3, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, aimedSwing},
    {4, kInAir, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, trollAirSwing},
    {5, kInAir, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, nullptr, trollAirSwing},
    {6, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, trollAirSwing},
}};
// The big troll swings without aiming and does not turn in the air.
constexpr std::array<LHandlerRow, 4> kTrollButtonB = {{
    kSmallButtonB[0],
    kSmallButtonB[1],
    {3, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &baa_startAction65Anim2010TurnStop},
    kSmallButtonB[5],
}};

// Row 4 asks for no key and no command, just step 2, and leads to action 96. The other ground rows
// that start an attack want A pressed.
constexpr std::array<LHandlerRow, 6> kSmallButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceKeep, kAnyStep, nullptr, trollStartRushLeft},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceKeep, kAnyStep, nullptr, trollStartRushRight},
    {3, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210StopTurn},
    {4, kOnGround, kNoCommand, 0, 0, kFaceKeep, 2, nullptr,
     startAction96Anim2030AlwaysTurnStopClear},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, startAction180Anim4110TurnStop},
}};
// The indexes are positions, not ids: kSmallButtonA[4] is row 5, the lock-on, and [5] is row 6,
// the air attack. The small troll's step-2 row is left out. Down with A gets a charge of its own;
// keep that row before the plain A row, which names no arrow.
constexpr std::array<LHandlerRow, 6> kTrollButtonA = {{
    kSmallButtonA[0],
    kSmallButtonA[1],
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction147Anim2510StopTurn},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210Turn},
    kSmallButtonA[4],
    kSmallButtonA[5],
}};

// Used by both trolls. The left and right rows come in pairs because each forces the facing to its
// own side. B and A go to different charge starts, while the leap takes either key.
constexpr std::array<LHandlerRow, 5> kTrollCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, nullptr, trollStartChargeB},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, nullptr, trollStartChargeB},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, nullptr, trollStartChargeA},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, nullptr, trollStartChargeA},
    {5, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     trollsmall_startLeapWindup186},
}};

// The think's tests beside the distances.
bool trollBeamReady(const LCharacter& c) {
    // Exactly kTrollBeamMp is enough. This tests the points and spends none.
    return c.mp >= kTrollBeamMp;
}
// The small troll's beam rules ask for this, so a completed left-left or right-right keeps them
// from applying; the big troll's rules have no such test.
bool noDoubleTap(const LCharacter& c) {
    return !commandDone(c, kCmdLeftLeft) && !commandDone(c, kCmdRightRight);
}
// The facing picks between the left and right rules, which are otherwise alike, so at most one of
// a pair passes. The bands count forward distance, so the command points the way the troll faces,
// toward the target.
bool smallBeamLeft(const LCharacter& c, const LThinkView&) {
    return noDoubleTap(c) && trollBeamReady(c) && c.facingLeft();
}
bool smallBeamRight(const LCharacter& c, const LThinkView&) {
    return noDoubleTap(c) && trollBeamReady(c) && !c.facingLeft();
}
// The same pairing for the big troll, without the double-tap test.
bool beamLeft(const LCharacter& c, const LThinkView&) {
    return trollBeamReady(c) && c.facingLeft();
}
bool beamRight(const LCharacter& c, const LThinkView&) {
    return trollBeamReady(c) && !c.facingLeft();
}
// Zero passes, so a target at the same height still allows the air attack.
bool trollNotBelow(const LCharacter&, const LThinkView& v) {
    return v.dy >= 0;
}

// Rule: where, the ahead band [min, max), |depth| < 1, the chance, the pad and the command.
constexpr LThinkRule trollRule(std::uint8_t id, std::uint8_t where, float from, float to,
                               std::uint8_t chance, KeyBits press, std::int8_t command,
                               bool (*when)(const LCharacter&, const LThinkView&) = nullptr) {
    // The rule wants the far limit early and the near limit late, so from and to swap places here.
    // Rule 3 of the small troll, given 3, 6 and 20, reads: from 3 up to but not including 6 ahead,
    // depth gap below 1, no height limit, chance 20. A null test adds no condition to these.
    return {id, where, to, 1.0f, kNoLimit, chance, 0, press, false, command, from, when, kNoTimer};
}

// The beam bands leave a gap from 6 to 8, where the leap of rule 8 is the one ground choice. Below
// 1 ahead rules 5, 6 and 7 compete: plain B, plain A and the leap.
constexpr std::array<LThinkRule, 10> kSmallThink = {{
    trollRule(1, kOnGround, 8, 10, 30, KEY_A, kCmdDownLeft, smallBeamLeft),
    trollRule(2, kOnGround, 8, 10, 30, KEY_A, kCmdDownRight, smallBeamRight),
    trollRule(3, kOnGround, 3, 6, 20, KEY_B, kCmdDownLeft, smallBeamLeft),
    trollRule(4, kOnGround, 3, 6, 20, KEY_B, kCmdDownRight, smallBeamRight),
    trollRule(5, kOnGround, 0, 2, 50, KEY_B, kNoThinkCommand),
    trollRule(6, kOnGround, 0, 3, 40, KEY_A, kNoThinkCommand),
    trollRule(7, kOnGround, 0, 1, 5, KEY_B, kCmdDownDown),
    trollRule(8, kOnGround, 5, 8, 10, KEY_A, kCmdDownDown),
    trollRule(9, kInAir, 0, 2, 50, KEY_B, kNoThinkCommand),
    trollRule(10, kInAir, 0, 2, 30, KEY_A, kNoThinkCommand, trollNotBelow),
}};

// The charges join up here: B from 4 to 8, A from 8 to 10, and exactly 8 belongs to A because the
// far limit is excluded. The leap overlaps B from 5 on. Between 3 and 4 no ground rule applies.
constexpr std::array<LThinkRule, 10> kTrollThink = {{
    trollRule(1, kOnGround, 4, 8, 30, KEY_B, kCmdDownLeft, beamLeft),
    trollRule(2, kOnGround, 4, 8, 30, KEY_B, kCmdDownRight, beamRight),
    trollRule(3, kOnGround, 8, 10, 30, KEY_A, kCmdDownLeft, beamLeft),
    trollRule(4, kOnGround, 8, 10, 30, KEY_A, kCmdDownRight, beamRight),
    trollRule(5, kOnGround, 0, 3, 30, KEY_A, kNoThinkCommand),
    trollRule(6, kOnGround, 0, 3, 50, KEY_B, kNoThinkCommand),
    trollRule(7, kOnGround, 0, 1.5f, 1, KEY_B, kCmdDownDown),
    trollRule(8, kOnGround, 5, 8, 10, KEY_A, kCmdDownDown),
    trollRule(9, kInAir, 0, 2, 50, KEY_B, kNoThinkCommand),
    trollRule(10, kInAir, 0, 2, 30, KEY_A, kNoThinkCommand, trollNotBelow),
}};

// Differs from kTrollOps in the action rows, both button handlers and the think; the command
// handler is the same function.
constexpr LCharaTypeOps kSmallOps = {{commonCharacterProcess, dispatchRows<kSmallActions>,
                                      mapCharacterInput, checkLockOnDrop, trollsmall_handleButtonB,
                                      handleRows<kSmallButtonA>, trollsmall_handleCommand,
                                      emptyOperation, trollsmall_think}};
constexpr LCharaTypeOps kTrollOps = {{commonCharacterProcess, dispatchRows<kTrollActions>,
                                      mapCharacterInput, checkLockOnDrop, handleRows<kTrollButtonB>,
                                      troll_handleButtonA, trollsmall_handleCommand, emptyOperation,
                                      troll_think}};

// Every start the trolls run (the functions' numbers included).
constexpr std::array<const LStart*, 23> kTrollStarts = {
    &startAction65Anim2010TurnStop,
    &startAction75Anim2020Always,
    &startAction98Anim2040Always,
    &startAction188Anim2830,
    &startAction190Anim2850,
    &startAction68Anim2310Stop,
    &startAction69Anim2320,
    &startAction69Anim2320Always,
    &startAction70Anim2330,
    &startAction71Anim2340Always,
    &startAction96Anim2030AlwaysTurnStopClearNumbers,
    &startAction142Anim2210StopTurn,
    &startAction142Anim2210Turn,
    &startAction147Anim2510StopTurn,
    &startAction156Anim2610StopTurn,
    &startAction157Anim2620Turn,
    &startAction158Anim2630Turn,
    &startAction180Anim4110StopNumbers,
    &startAction181Anim4120,
    &startAction182Anim4130,
    &trollsmall_startLeapWindup186Numbers,
    &startAction187Anim2820Numbers,
    &startAction189Anim2840,
};

}  // namespace

// Both trolls pass the same lane value and differ in operation table and type id.
void trollsmall_init(LCharacter& c) {
    typeSetUp(c, kSmallOps, kTrollsmallTypeId, kTrollLaneFrames);
}

void troll_init(LCharacter& c) {
    typeSetUp(c, kTrollOps, kTrollTypeId, kTrollLaneFrames);
}

// Serves the small troll; the big one reaches its B rows through handleRows in kTrollOps.
bool trollsmall_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kSmallButtonB);
}

bool troll_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kTrollButtonA);
}

// Both operation tables point here, so a change to it or to kTrollCommand reaches both trolls.
bool trollsmall_handleCommand(LCharacter& c) {
    return runHandlerRows(c, kTrollCommand);
}

bool trollsmall_think(LCharacter& c) {
    // The runner's result is dropped and the answer is false even when a rule has written the pad;
    // the keys take effect through the handlers.
    runThinkRules(c, kSmallThink, kThinkAnywhere);
    return false;
}

bool troll_think(LCharacter& c) {
    runThinkRules(c, kTrollThink, kThinkAnywhere);
    return false;
}

// The start list is the shared one, so it also names starts that the small troll's button rows do
// not use, such as startAction147Anim2510StopTurn.
LCharaTypeRow trollsmallTypeRow() {
    return {kTrollsmallTypeId, "trollsmall",    &kSmallOps, kSmallActions,
            kTrollStarts,      trollsmall_init, nullptr};
}

// Has to name the same operation table as troll_init and the same action rows as kTrollOps, or the
// registry and the running character would disagree.
LCharaTypeRow trollTypeRow() {
    return {kTrollTypeId, "troll", &kTrollOps, kTrollActions, kTrollStarts, troll_init, nullptr};
}
