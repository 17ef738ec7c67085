/*
 * Holds the ika's tables and the starts that need more than a descriptor: a variant in work.word,
 * a speed, a kunai fan or an air counter. Input goes through the move check, the button handlers
 * and the command handler, which start actions; the dispatch then runs the action's update and
 * looks after the fan. The dive lock and the counters of air jumps and air teleports link these
 * steps: starts set them, the handlers test them, and ikaCommand clears them on the ground.
 */
#include "game/enemies/ika.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/ika_fan.h"
#include "game/enemies/ika_local.h"
#include "game/enemies/ika_think.h"

namespace {

constexpr float kIkaLaneFrames = 2.0f;
constexpr float kRiseSpeed = 0.1f;
// Share of the character's own jump speed given to the air jump: a jumpSpeed of 0.5 would give
// 0.35.
constexpr float kAirJumpShare = 0.7f;

// The same 36 action numbers appear in kIkaStarts in another order, so match the two tables by
// number and not by position.
constexpr std::array<LActionRow, 36> kIkaActions = {{
    {65, ika_updateAction65},
    {75, ika_updateAction75},
    {78, ika_updateAction78},
    {79, ika_updateAction79},
    {80, ika_updateAction80},
    {81, ika_updateAction81},
    {82, ika_updateAction82},
    {83, ika_updateAction83},
    {96, ika_updateAction96},
    {98, ika_updateAction98},
    {99, ika_updateAction99},
    {100, ika_updateAction100},
    {101, ika_updateAction101},
    {103, ika_updateAction103},
    {104, ika_updateAction104},
    {132, ika_updateAction132},
    {137, updateActionThenIdle},
    {142, ika_updateAction142},
    {147, ika_updateAction147},
    {156, ika_updateAction156},
    {180, ika_updateAction180},
    {181, ika_updateAction181},
    {182, updateAirActionLandIdleNoProbe},
    {186, ika_updateAction186},
    {187, ika_updateAction187},
    {188, updateActionThenIdle},
    {191, ika_updateAction191},
    {212, ika_updateAction212},
    {213, ika_updateAction213},
    {214, updateAirActionLandIdle},
    {217, ika_updateAction217},
    {218, updateAirArcLandIdle},
    {221, ika_updateAction221},
    {222, ika_updateAction222},
    {223, ika_updateAction223},
    {228, ika_updateAction228},
}};

// The dive, or the air attack once a teleport locked it.
void ikaDiveOrAttack(LCharacter& c) {
    // Reached only through down and B in the air. Left or right with B starts the dive 79 from its
    // own row without asking the lock.
    if (ikaDiveLock(c) == 0)
        start(c, startAction79Anim4110Stop);
    else
        startAction78Anim4010AlwaysStopZVariant(c);
}

// The ground row works only at step 0. In the air the plain B row comes last, because it asks for
// no direction and would also fit the input of the three rows before it.
constexpr std::array<LHandlerRow, 5> kIkaButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {5, kInAir, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction79Anim4110Stop},
    {6, kInAir, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, &startAction79Anim4110Stop},
    {7, kInAir, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, nullptr, ikaDiveOrAttack},
    {8, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction78Anim4010AlwaysStopZVariant},
}};
constexpr auto kIkaButtonB =
    appendRows(sideRows(kOnGround, KEY_B, startAction137Anim2410Stop, startAction191Anim3510Stop),
               kIkaButtonBOwn);

// Down with A must stand before the plain A row, which would fit it too.
constexpr std::array<LHandlerRow, 2> kButtonAGroundOwn = {{
    {3, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction156Anim2610Stop, nullptr,
     KEY_DOWN},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210Stop},
}};
constexpr auto kButtonAGround =
    appendRows(sideRows(kOnGround, KEY_A, startAction147Anim2510Stop), kButtonAGroundOwn);

// Kept apart from the ground rows because ika_handleButtonA tries the air teleport between the
// two. Rows 6 to 8 start the same throw and differ only in the facing.
constexpr std::array<LHandlerRow, 4> kButtonAAir = {{
    {5, kInAir, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction228Anim4710Stop},
    {6, kInAir, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, nullptr,
     startAction83Anim4010StopVariant},
    {7, kInAir, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, nullptr,
     startAction83Anim4010StopVariant},
    {8, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr,
     startAction83Anim4010StopVariant},
}};

// Kept out of both A tables so that it can be tried only when A is not pressed.
constexpr LHandlerRow kLockOnRow{9,         kAnywhere, kNoCommand, KEY_Y,          0,
                                 kFaceKeep, kAnyStep,  nullptr,    setLockOnAction};

// Handed to ikaCommand as an argument, whereas the air rows are fixed inside it. The starts are
// functions because each one sets state after its descriptor has been applied.
constexpr std::array<LHandlerRow, 6> kIkaCommandGround = {{
    {1, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, nullptr,
     startAction186Anim3410StopClearVariant},
    {2, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, nullptr,
     startAction186Anim3410StopClearVariant},
    {3, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     ika_startAction221LaunchKunai},
    {4, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     ika_startAction221LaunchKunai},
    {5, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, nullptr,
     startAction180Anim4210StopCounted},
    {6, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     ika_startAction132LaunchKunai},
}};

constexpr std::array<LHandlerRow, 4> kCommandAir = {{
    {7, kInAir, kCmdLeftLeft, KEY_A, 0, kFaceLeft, kAnyStep, nullptr,
     startAction212Anim4410StopClearVariant},
    {8, kInAir, kCmdRightRight, KEY_A, 0, kFaceRight, kAnyStep, nullptr,
     startAction212Anim4410StopClearVariant},
    {9, kInAir, kCmdLeftLeft, KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     ika_startAction221LaunchKunai},
    {10, kInAir, kCmdRightRight, KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     ika_startAction221LaunchKunai},
}};

// The slot that holds checkLockOnDrop for other types takes ika_checkMoveInput here, so that
// function has to deal with dropping the lock itself.
constexpr LCharaTypeOps kIkaOps = {{commonCharacterProcess, ika_dispatchAction, mapCharacterInput,
                                    ika_checkMoveInput, ika_handleButtonB, ika_handleButtonA,
                                    ika_handleCommand, emptyOperation, ika_think}};

constexpr std::array<const LStart*, 36> kIkaStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction75Anim2020AlwaysComboIfHit1,
    &startAction96Anim2030AlwaysTurnStopCombo2,
    &startAction98Anim2040AlwaysComboIfHit2,
    &startAction99Anim2050AlwaysTurnStopYZCombo3,
    &startAction100Anim2060AlwaysComboIfHit3,
    &startAction101Anim2070AlwaysTurnStopYZCombo4,
    &startAction103Anim2080ComboIfHit4,
    &startAction104Anim2090AlwaysTurnStopYZ,
    &startAction137Anim2410Stop,
    &startAction142Anim2210Stop,
    &startAction147Anim2510Stop,
    &startAction156Anim2610Stop,
    &startAction186Anim3410StopClear,
    &startAction187Anim3420,
    &startAction188Anim3430,
    &startAction191Anim3510Stop,
    &startAction132Anim2310StopLaunch,
    &startAction180Anim4210Stop,
    &startAction181Anim4220,
    &startAction182Anim4230,
    &startAction221Anim4610StopLaunch,
    &startAction222Anim4620,
    &startAction223Anim4630,
    &startAction78Anim4010AlwaysStopZ,
    &startAction79Anim4110Stop,
    &startAction80Anim4120Stop,
    &startAction81Anim4130Stop,
    &startAction82Anim4140Stop,
    &startAction83Anim4010Stop,
    &startAction212Anim4410StopClear,
    &startAction213Anim4420,
    &startAction214Anim4430,
    &startAction217Anim4510TurnStopZ,
    &startAction218Anim4520Turn,
    &startAction228Anim4710Stop,
};

// The variant of the air attack and throw: 2 moving right, 1 moving left, else 0.
std::int32_t driftVariant(const LCharacter& c) {
    // A velocity of 0.3 gives 2, -0.3 gives 1 and exactly 0 gives 0.
    return c.velocity.x > 0 ? 2 : c.velocity.x < 0 ? 1 : 0;
}

}  // namespace

// Starts with extras.
void startAction78Anim4010AlwaysStopZVariant(LCharacter& c) {
    // The drift is read before the start, which may change the velocity, and stored after it, so
    // that it belongs to the new action.
    const std::int32_t v = driftVariant(c);
    start(c, startAction78Anim4010AlwaysStopZ);
    c.work.word = v;
}

void startAction83Anim4010StopVariant(LCharacter& c) {
    const std::int32_t v = driftVariant(c);
    // This start can be refused, unlike the one of 78; the word is then left alone, as it still
    // belongs to the running action.
    if (start(c, startAction83Anim4010Stop)) c.work.word = v;
}

// The speed is set after the start, because the start itself stops the ika; a refused start leaves
// the speed as it was.
void startAction81Anim4130StopGlide5(LCharacter& c) {
    if (start(c, startAction81Anim4130Stop)) setIkaSpeed(c, 5.0f);
}

void startAction81Anim4130StopGlide10(LCharacter& c) {
    if (start(c, startAction81Anim4130Stop)) setIkaSpeed(c, 10.0f);
}

// Clears the word only once the action has begun, so a refused start does not wipe the state of
// the action still running.
void startAction186Anim3410StopClearVariant(LCharacter& c) {
    if (start(c, startAction186Anim3410StopClear)) c.work.word = 0;
}

void startAction212Anim4410StopClearVariant(LCharacter& c) {
    if (start(c, startAction212Anim4410StopClear)) c.work.word = 0;
}

// Serves both the ground command and the air teleport. Either way the lock turns a later down and
// B in the air into the attack 78, and the count bars a second teleport by A until ikaCommand
// clears both on the ground.
void startAction180Anim4210StopCounted(LCharacter& c) {
    if (!start(c, startAction180Anim4210Stop)) return;
    ikaDiveLock(c) = 1;
    ikaAirTeleports(c) = 1;
}

// Turns by the held direction and sends the drift that way.
void startAction217Anim4510TurnFlipStopZ(LCharacter& c) {
    // Only a drift against the held side is reversed: with left held, 0.2 becomes -0.2 and -0.2
    // stays. With neither side held the drift is kept, and left wins if both are held.
    if (!start(c, startAction217Anim4510TurnStopZ)) return;
    if (held(c, KEY_LEFT)) {
        if (c.velocity.x > 0) c.velocity.x = -c.velocity.x;
    } else if (held(c, KEY_RIGHT)) {
        if (c.velocity.x <= 0) c.velocity.x = -c.velocity.x;
    }
}

// The air jump is counted here and not in 217, so the counter stays 0 until the upward speed is
// really given.
void startAction218Anim4520TurnAirJump(LCharacter& c) {
    if (!start(c, startAction218Anim4520Turn)) return;
    c.velocity.y = kAirJumpShare * c.typeParam->jumpSpeed;
    ikaAirJumps(c) = 1;
}

// A refused start returns before the launch, so no fan appears without its action. The speed comes
// last, after the stop made by the start.
void ika_startAction132LaunchKunai(LCharacter& c) {
    if (!start(c, startAction132Anim2310StopLaunch)) return;
    setIkaRespawnCount(c, 0);
    ikaLaunchFan(c, ikaKunaiDamage(c));
    setIkaSpeed(c, kRiseSpeed);
}

void ika_startAction221LaunchKunai(LCharacter& c) {
    if (!start(c, startAction221Anim4610StopLaunch)) return;
    setIkaRespawnCount(c, 0);
    ikaLaunchFan(c, ikaKunaiDamage(c));
    setIkaSpeed(c, 12.0f);
}

void ika_init(LCharacter& c) {
    typeSetUp(c, kIkaOps, kIkaTypeId, kIkaLaneFrames);
    // Empties the handles, so that the character begins with none left from earlier use of the
    // same storage.
    c.typeWork.handles = {};
}

bool ika_dispatchAction(LCharacter& c) {
    // The update runs first, so the fan upkeep sees the action and position it leaves behind. The
    // result of the dispatch is dropped and false is returned in every case.
    dispatchAction(c, kIkaActions);
    ikaFanUpkeep(c, false);
    return false;
}

// The lock is dropped on down-down and Y; in the air, up alone is the air jump while unused.
bool ika_checkMoveInput(LCharacter& c) {
    // Needs a target that still exists; with a stale or empty handle the input falls through to
    // the checks below.
    if (asCharacter(lookupObject(c.lockOnTarget)) && commandDone(c, kCmdDownDown) &&
        pressed(c, KEY_Y)) {
        // Uses up the command, so that the same down-down cannot also set off a command row
        // afterwards.
        c.commands[kCmdDownDown].done = 0;
        c.lockOnTarget = 0;
        return true;
    }
    // Compares all the directions newly pressed, so up together with left in the same step is no
    // air jump.
    if (!onGround(c) && (c.pad.pressed & kIkaDirections) == KEY_UP && ikaAirJumps(c) == 0) {
        startAction217Anim4510TurnFlipStopZ(c);
        return true;
    }
    return checkCommonMoveInput(c);
}

bool ika_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kIkaButtonB);
}

bool ika_handleButtonA(LCharacter& c) {
    // The ground rows go first; past them, the airborne test decides between the teleport and the
    // air rows.
    if (runHandlerRows(c, kButtonAGround)) return true;
    if (!onGround(c) && pressed(c, KEY_A)) {
        const KeyBits dir = c.pad.held & kIkaDirections;
        // The side must be the only direction held, so left with down does not count. The first
        // such A in the air teleports; once the counter is set, the same input falls through to
        // the throw 83.
        if ((dir == KEY_LEFT || dir == KEY_RIGHT) && ikaAirTeleports(c) == 0) {
            // The handler rows would set the facing from their own field; this path bypasses them
            // and has to turn the ika before the start.
            setFacingLeft(c, dir == KEY_LEFT);
            startAction180Anim4210StopCounted(c);
            return true;
        }
        return runHandlerRows(c, kButtonAAir);
    }
    return !pressed(c, KEY_A) && runHandlerRows(c, std::span(&kLockOnRow, 1));
}

// The ground branch without a match resets the dive lock and the air counters.
bool ikaCommand(LCharacter& c, LHandlerRows ground) {
    // A match returns before the reset below. That matters for down-down and A, whose start has
    // just set the dive lock and the teleport count.
    if (runHandlerRows(c, ground)) return true;
    // Standing on the ground with no command matched is what gives the air jump, the teleport and
    // the dive back. The air rows are not tried then.
    if (onGround(c)) {
        ikaDiveLock(c) = 0;
        ikaAirJumps(c) = 0;
        ikaAirTeleports(c) = 0;
        return false;
    }
    return runHandlerRows(c, kCommandAir);
}

bool ika_handleCommand(LCharacter& c) {
    return ikaCommand(c, kIkaCommandGround);
}

LCharaTypeRow ikaTypeRow() {
    return {kIkaTypeId, "ika", &kIkaOps, kIkaActions, kIkaStarts, ika_init, nullptr};
}
