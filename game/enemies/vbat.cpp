/*
 * Drives the bat from constant tables: its action number picks an update, key presses and finished
 * commands pick starts, and timer rules choose keys for a computer bat. Moves are mostly chains of
 * wind-up, main part and ending, linked by a start at each animation's end. The per-action word
 * carries a value from a start to a later update: a direction for the dash of 132 and 133, float
 * bits of a speed for 125 and the recoil. Two air counters limit dashes and blinks upward, and
 * vbat_init and any command check made on the ground clear them.
 */
#include "game/enemies/vbat.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/timer_think.h"
#include "game/fighters/neko_starts.h"

namespace {

constexpr float kVbatLaneFrames = 20.0f;
constexpr float kMoveStep = 0.3f;
constexpr int kMoveFrames = 4;
constexpr std::int16_t kWhirlTimer = 300;  // the computer's whirl: this plus 0..300 steps

// The three shapes of the bat's plain cases; none tests the ground bit.
template <const LStart& Next>
void nextAtEnd(LCharacter& c) {
    // The probe runs before the input check, so handlers that ask onGround, such as
    // vbat_handleCommand, see the ground as it is in this step.
    groundProbe(c);
    // checkSpecialMoveInput answers true when a handler started another action; the end test is
    // then skipped, or Next could replace that action at once.
    if (!checkSpecialMoveInput(c) && animationFinished(c)) start(c, Next);
}

// Serves 212 and 213, which make no ground probe of their own; 214 probes again through
// vbatIdleAtEnd.
template <const LStart& Next>
void nextAtEndUnprobed(LCharacter& c) {
    if (!checkSpecialMoveInput(c) && animationFinished(c)) start(c, Next);
}

void vbatIdleAtEnd(LCharacter& c) {
    groundProbe(c);
    if (!checkSpecialMoveInput(c) && animationFinished(c)) setIdleAction(c);
}

// 0.3 a step along x (axis 0) or y (axis 1); after action frame 4 the next action.
template <int Axis, int Sign, const LStart& Next>
void moveThen(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    (Axis == 0 ? c.position.x : c.position.y) += float(Sign) * kMoveStep;
    // The move comes before this test, so the step that starts Next is still a moving one.
    if (c.actionFrame > kMoveFrames) start(c, Next);
}

// The sink is applied before the input check, so even the step in which a handler takes over drops
// the bat a little.
void whirlWindUp147(LCharacter& c) {
    c.position.y -= kVbatWhirlSink;
    if (!checkSpecialMoveInput(c) && animationFinished(c)) start(c, startAction148Anim2520StopZ);
}

// Goes through vbat_startDive157 rather than a bare start, because that clears the hit latch; a
// latch left from an earlier attack would turn the new dive into a recoil on its first step.
void diveWindUp156(LCharacter& c) {
    if (!checkSpecialMoveInput(c) && animationFinished(c)) vbat_startDive157(c);
}

// Uses the start function because 125 brakes a speed held in the per-action word, which a plain
// start would leave unset.
void dashWindUp124(LCharacter& c) {
    groundProbe(c);
    if (!checkSpecialMoveInput(c) && animationFinished(c)) vbat_startDash125(c);
}

// Follows the same action order as kVbatStarts. Both arrays have a fixed size of 32, so a removed
// row still compiles and leaves an empty entry at the end: lower the size together with the rows.
constexpr std::array<LActionRow, 32> kVbatActions = {{
    {65, vbat_updateBite65},
    {75, vbat_updateBiteDrain75},
    {124, dashWindUp124},
    {125, vbat_updateDash125},
    {126, vbatIdleAtEnd},
    {132, nextAtEnd<startAction133Anim2320StopZ>},
    {133, vbat_updateDash133},
    {134, vbatIdleAtEnd},
    {147, whirlWindUp147},
    {148, vbat_updateWhirl148},
    {149, vbatIdleAtEnd},
    {156, diveWindUp156},
    {157, vbat_updateDive157},
    {158, vbat_updateSkid158},
    {159, nextAtEnd<startAction160Anim2650StopZ>},
    {160, vbat_updateRecoil160},
    {161, vbatIdleAtEnd},
    {186, nextAtEnd<startAction187Anim3420StopZ>},
    {187, moveThen<0, 1, startAction188Anim3430StopZ>},
    {188, vbatIdleAtEnd},
    {191, nextAtEnd<startAction192Anim3520StopZ>},
    {192, moveThen<0, -1, startAction193Anim3530StopZ>},
    {193, vbatIdleAtEnd},
    {199, nextAtEnd<startAction200Anim3620StopZ>},
    {200, moveThen<1, 1, startAction201Anim3630StopZ>},
    {201, vbatIdleAtEnd},
    {204, nextAtEnd<startAction205Anim3720StopZ>},
    {205, moveThen<1, -1, startAction206Anim3730StopZ>},
    {206, vbatIdleAtEnd},
    {212, nextAtEndUnprobed<startAction213Anim4420StopZ>},
    {213, nextAtEndUnprobed<startAction214Anim4430StopZ>},
    {214, vbatIdleAtEnd},
}};

// Row 4 asks for no direction and so fits presses meant for the rows above it too; keep it last.
constexpr std::array<LHandlerRow, 4> kVbatButtonB = {{
    {1, kAnywhere, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction124Anim2210StopZ},
    {2, kAnywhere, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction124Anim2210StopZ},
    {3, kAnywhere, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction156Anim2610TurnStop,
     nullptr, KEY_DOWN},
    {4, kAnywhere, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &baa_startAction65Anim2010TurnStop},
}};
// Left and right start the same action and differ in facing alone. The last row listens to KEY_Y
// and calls a function in place of a start.
constexpr std::array<LHandlerRow, 4> kVbatButtonA = {{
    {1, kAnywhere, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &startAction212Anim4410Stop},
    {2, kAnywhere, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &startAction212Anim4410Stop},
    {3, kAnywhere, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction147Anim2510Stop},
    {4, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};

template <std::int32_t Direction>
void dashToward(LCharacter& c) {
    // Stored before the start and read in 133, so the word has to survive the starts of both 132
    // and 133.
    c.work.word = Direction;
    vbat_startDash132Counted(c);
}

// This blink and the next two touch no air counter, so they can be repeated without limit in one
// jump.
void startBlinkPlusX(LCharacter& c) {
    start(c, startAction186Anim3410Stop);
}
void startBlinkMinusX(LCharacter& c) {
    start(c, startAction191Anim3510Stop);
}
void startBlinkDown(LCharacter& c) {
    start(c, startAction204Anim3710Stop);
}

// A command row: the command's done byte, the button, the start, and the air counter that must
// be below 3 (-1: none).
struct CommandRow {
    int command;
    KeyBits button;
    void (*act)(LCharacter& c);
    int counter;
};
constexpr std::array<CommandRow, 8> kCommands = {{
    {kCmdDownRight, KEY_B, dashToward<kVbatTowardPlusX>, -1},
    {kCmdDownLeft, KEY_B, dashToward<kVbatTowardMinusX>, -1},
    {kCmdDownUp, KEY_B, dashToward<kVbatUp>, kVbatDashCounter},
    {kCmdDownDown, KEY_B, dashToward<kVbatDown>, -1},
    {kCmdDownRight, KEY_A, startBlinkPlusX, -1},
    {kCmdDownLeft, KEY_A, startBlinkMinusX, -1},
    {kCmdDownUp, KEY_A, vbat_startBlink199Counted, kVbatBlinkCounter},
    {kCmdDownDown, KEY_A, startBlinkDown, -1},
}};

bool whirlReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0;
}

constexpr float kHeightLimit = 2.0001f;  // |dy| of 2 still counts

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held toward the facing).
constexpr std::array<LThinkRule, 5> kVbatThink = {{
    {1, kAnywhere, 2, 1, kHeightLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {2, kAnywhere, 4, 1, kHeightLimit, 40, 0, KEY_B, false, kNoThinkCommand, 0, nullptr, -1, true},
    {3, kAnywhere, 12, 12, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 4, whirlReady,
     kWhirlTimer},
    {4, kAnywhere, 4, 1, kNoLimit, 20, 0, KEY_B, true, kRandomDownCommand, 2},
    {5, kAnywhere, 12, 8, kNoLimit, 20, 0, KEY_A, true, kRandomDownCommand, 0},
}};

constexpr LCharaTypeOps kVbatOps = {{commonCharacterProcess, vbat_dispatchAction, mapCharacterInput,
                                     checkLockOnDrop, handleRows<kVbatButtonB>,
                                     handleRows<kVbatButtonA>, vbat_handleCommand, emptyOperation,
                                     vbat_think}};

// The entries named "Numbers" hold none of the extras that the vbat_start functions add, such as a
// speed, a cleared latch or a count.
constexpr std::array<const LStart*, 32> kVbatStarts = {
    &baa_startAction65Anim2010TurnStop,
    &vbatBite75Numbers,
    &startAction124Anim2210StopZ,
    &vbatDash125Numbers,
    &startAction126Anim2230StopZ,
    &vbatDash132Numbers,
    &startAction133Anim2320StopZ,
    &startAction134Anim2330StopZ,
    &startAction147Anim2510Stop,
    &startAction148Anim2520StopZ,
    &startAction149Anim2530StopZ,
    &startAction156Anim2610TurnStop,
    &vbatDive157Numbers,
    &startAction158Anim2630StopZ,
    &vbatRecoil159Numbers,
    &startAction160Anim2650StopZ,
    &startAction161Anim2660StopZ,
    &startAction186Anim3410Stop,
    &startAction187Anim3420StopZ,
    &startAction188Anim3430StopZ,
    &startAction191Anim3510Stop,
    &startAction192Anim3520StopZ,
    &startAction193Anim3530StopZ,
    &vbatBlink199Numbers,
    &startAction200Anim3620StopZ,
    &startAction201Anim3630StopZ,
    &startAction204Anim3710Stop,
    &startAction205Anim3720StopZ,
    &startAction206Anim3730StopZ,
    &startAction212Anim4410Stop,
    &startAction213Anim4420StopZ,
    &startAction214Anim4430StopZ,
};

std::int16_t& counter(LCharacter& c, int index) {
    return c.typeWork.airCounters[index];
}

// Counts a move only when its start was taken, and stops at the limit: 2 becomes 3, and 3 stays 3.
void vbatStartCounted(LCharacter& c, const LStart& s, int index) {
    if (start(c, s) && counter(c, index) < kVbatCountLimit) ++counter(c, index);
}

}  // namespace

void vbat_startDash125(LCharacter& c) {
    // The speed is written only after a successful start, since a refused one leaves another
    // action running that may be using the word.
    if (start(c, vbatDash125Numbers)) setWordFloat(c.work.word, kVbatDashSpeed);
}

void vbat_startDive157(LCharacter& c) {
    if (start(c, vbatDive157Numbers)) c.connectLatch = 0;
}

// The speed is set here but first used in 160; 159 in between only waits for its animation and
// leaves the word alone.
void vbat_startRecoil159(LCharacter& c) {
    if (start(c, vbatRecoil159Numbers)) setWordFloat(c.work.word, kVbatRecoilSpeed);
}

// Every direction of 132 adds to this counter, though only the up row tests it. Two sideways
// dashes and one upward in the same jump make 3, and the next up-dash is refused.
void vbat_startDash132Counted(LCharacter& c) {
    vbatStartCounted(c, vbatDash132Numbers, kVbatDashCounter);
}

void vbat_startBlink199Counted(LCharacter& c) {
    vbatStartCounted(c, vbatBlink199Numbers, kVbatBlinkCounter);
}

void vbat_init(LCharacter& c) {
    typeSetUp(c, kVbatOps, kVbatTypeId, kVbatLaneFrames);
    counter(c, kVbatDashCounter) = counter(c, kVbatBlinkCounter) = 0;
    // Relies on the command ids from kCmdDownLeft to kCmdLeftLeft being consecutive.
    for (int record = kCmdDownLeft; record <= kCmdLeftLeft; ++record) c.commands[record] = {};
}

// A computer bat keeps whirling while its special-move timer runs.
bool vbat_dispatchAction(LCharacter& c) {
    // Must come before the dispatch, because vbat_updateWhirl148 ends the whirl as soon as KEY_A
    // is not held. The assignment replaces all held keys, so no direction stays down. The timer is
    // the one whirlReady wants at zero, so a new whirl waits until it has run out.
    if (c.controller > kControllerNone && c.actionNumber == 148 && c.ai.thinkCooldown != 0)
        c.pad.held = KEY_A;
    return dispatchAction(c, kVbatActions);
}

// The ground opens a new count of up-dashes and up-blinks; every KEY_B row comes before the
// KEY_A rows.
bool vbat_handleCommand(LCharacter& c) {
    // Cleared before the rows are tried, so a grounded bat with a full counter can dash up in this
    // very step.
    if (onGround(c)) counter(c, kVbatDashCounter) = counter(c, kVbatBlinkCounter) = 0;
    for (const CommandRow& row : kCommands) {
        if (!commandDone(c, row.command) || !pressed(c, row.button)) continue;
        // A full counter skips the row but keeps the command's done byte, so a later row may still
        // use it: with 3 dashes and 1 blink counted, down-up with both buttons pressed blinks.
        if (row.counter >= 0 && counter(c, row.counter) >= kVbatCountLimit) continue;
        // Used up before the start, so one finished command gives at most one move.
        c.commands[row.command].done = 0;
        row.act(c);
        return true;
    }
    return false;
}

bool vbat_think(LCharacter& c) {
    runTimerThinkRules(c, kVbatThink);
    return false;
}

LCharaTypeRow vbatTypeRow() {
    return {kVbatTypeId, "vbat", &kVbatOps, kVbatActions, kVbatStarts, vbat_init, nullptr};
}
