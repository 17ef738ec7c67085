// The second form of the squid boss: the first form's action set with its own air launch and
// hovering dive (79, 80), the landing pose that blows the dive's victim up (82, 84), the counter
// stance (199 to 201) and fixed shot damage.
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/ika.h"
#include "game/enemies/ika_fan.h"
#include "game/enemies/ika_local.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/lob_shots.h"
#include "game/shots/shot_spawners.h"

namespace {

constexpr float kIka2LaneFrames = 2.0f;
constexpr std::int16_t kKunaiDamage = 20;
constexpr std::int16_t kInkDamage = 10;
// Taken off the height on each update of 79, so a hover of 60 updates loses 0.3.
constexpr float kHoverSink = 0.005f;
constexpr float kIka2DiveAhead = 1.8f;
constexpr float kIka2DiveDrop = 3.6f;
constexpr std::int16_t kBlastDamage = 50;
constexpr std::int16_t kBombDamage = 20;
constexpr std::uint16_t kBombGreen = 7;
// An absolute height: the counter sets position.y to it and does not add it to the height the boss
// had.
constexpr float kCounterHeight = 3.0f;

inline constexpr LStart startAction79Anim4110StopLaunch{79, 4110, kStartStop};
inline constexpr LStart startAction80Anim4120StopClearLatch{80, 4120, kStartStop | kStartCombo, 0};
inline constexpr LStart startAction84Anim220Stop{84, 220, kStartStop};
inline constexpr LStart startAction199Anim3410StopClearLatch{199, 3410, kStartStop | kStartCombo,
                                                             0};
inline constexpr LStart startAction200Anim3430Stop{200, 3430, kStartStop};
inline constexpr LStart startAction201Anim4230Stop{201, 4230, kStartStop};

// Gives a reference into the same handle array that holds the fan's markers from index 0, so
// kIkaVictimSlot has to stay outside the marker slots. Writing through the result changes the
// stored handle.
ObjectHandle& victim(LCharacter& c) {
    return c.typeWork.handles[kIkaVictimSlot];
}

// The count is zeroed first because ikaLaunchFan adds one to it for each marker it fires: with
// five live markers it ends at 5, and ikaFanUpkeep gives five back once 79 is over. A refused
// start leaves both fan and count untouched.
void ika2_startAction79LaunchKunai(LCharacter& c) {
    if (!start(c, startAction79Anim4110StopLaunch)) return;
    setIkaRespawnCount(c, 0);
    ikaLaunchFan(c, ikaKunaiDamage(c));
}

// Forgetting the old victim here ties the blast of 84 to this dive; otherwise a dive that strikes
// nobody could blow up the character struck by an earlier one.
void ika2_startAction80Anim4120Stop(LCharacter& c) {
    if (start(c, startAction80Anim4120StopClearLatch)) victim(c) = 0;
}

// In 84 work.word is the flag that the blast is done. The slide of 81 keeps its speed as float
// bits in that same word, so a leftover nonzero value would read as done and suppress the blast.
void startAction84Anim220StopClearVariant(LCharacter& c) {
    if (start(c, startAction84Anim220Stop)) c.work.word = 0;
}

// The hover: a slow sink, then the dive after 60 counted steps, or after 30 on B.
void ika2_updateAction79(LCharacter& c) {
    c.position.y -= kHoverSink;
    if (checkSpecialMoveInput(c)) return;
    // The step counts below matter only once the animation is over. B is not remembered: a press
    // seen at step 25 does nothing, one seen at step 30 starts the dive.
    if (!animationFinished(c)) return;
    if (c.actionFrame >= 60 || (c.actionFrame >= 30 && pressed(c, KEY_B)))
        ika2_startAction80Anim4120Stop(c);
}

// The dive remembers the last character its box struck.
void ika2_updateAction80(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The hit record is read before the move and the ground test, so a blow on the landing update
    // is still noted before 81 starts. Clearing hitTarget makes each report count once, and a
    // later one replaces the victim.
    LReceivedHit& r = c.records[0];
    if (r.hitTarget != 0) {
        victim(c) = r.hitTarget;
        r.hitTarget = 0;
        c.connectLatch = 1;
    }
    moveForward(c, kIka2DiveAhead);
    c.position.y -= kIka2DiveDrop;
    if (onGround(c)) startAction81Anim4130StopGlide10(c);
}

// The dive runs 80, 81, 82, 84, and the victim's handle waits untouched through 81 and 82. This
// update differs from the first form's at its end, where it goes on to 84 instead of finishing the
// move.
void ika2_updateAction82(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f < 6) {
        // Puffs can come on frames 1, 3 and 5, while frames 0 to 5 each push the boss 0.15 ahead
        // per update.
        if (f % 2 == 1 && atAnimFrame(c, f)) ikaSmokePuff(c);
        moveForward(c, 0.15f);
    }
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) startAction84Anim220StopClearVariant(c);
}

// The pose: once its animation is over, the victim (if still there) is blown up, once.
void ika2_updateAction84(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    // The flag is set even when the victim is gone or was never there, so the lookup is made once
    // per pose and not repeated while the pose is held.
    if (c.work.word == 0) {
        if (const LCharacter* v = asCharacter(lookupObject(victim(c)))) {
            ObjectHandle blast = 0;
            spawnExplosionShot(&blast, kBlastDamage, v->position.x, c.handle, 0,
                               v->typeParam->bodyHeight / 2, v->position.z + 0.02f, 0, 0.02f, 0,
                               0.02f, 1.0f, 2.0f, true);
            stageWorld().view().raiseCameraShake(0.2f, 0.0033333f);
        }
        c.work.word = 1;
    }
    // Both the end of the animation and step 30 must be reached. An animation over at step 12
    // gives the blast at 12 and idle at 30; one over at step 40 gives both in the same update.
    if (c.actionFrame >= 30) setIdleAction(c);
}

// The counter stance: a blow on the blocking box while nothing has connected vanishes upward
// in smoke and drops a bomb.
void ika2_updateAction199(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    LReceivedHit& r = c.records[0];
    // The latch test comes first, so once something has connected a guarded blow no longer
    // triggers the counter. Clearing guardedFrom uses the blow up, and a later update cannot
    // answer it again.
    if (c.connectLatch == 0 && r.guardedFrom != 0) {
        r.guardedFrom = 0;
        spawnIkaSmokeEffect(c.position.x, c.position.y, c.position.z + 0.5f, 0, 0.1f, 0, 1.5f);
        start(c, startAction201Anim4230Stop);
        ObjectHandle bomb = 0;
        spawnMiniBombShot(&bomb, kBombGreen, c.position.x + 0.1f, c.handle, 0, c.position.y + 0.5f,
                          c.position.z, 0.1f, 0, 0, 1.5f, kBombDamage);
        // Raised last, because the smoke and the bomb above take their places from the height the
        // boss had when struck. Set earlier, it would put the bomb at 3.5.
        c.position.y = kCounterHeight;
        return;
    }
    // With no blow to answer, the stance runs out into its recovery, 200.
    groundUpdateEnd(c, &startAction200Anim3430Stop);
}

// This wrapper and the four after it run bodies shared with the first form and fix the damage they
// pass: 20 for kunai, 10 for ink. The first form's 83 and 104 ask ikaKunaiDamage instead.
void ika2_updateAction83(LCharacter& c) {
    ikaUpdate83(c, kKunaiDamage);
}
void ika2_updateAction104(LCharacter& c) {
    ikaUpdate104(c, kKunaiDamage);
}
void ika2_updateAction142(LCharacter& c) {
    ikaUpdate142(c, kKunaiDamage);
}
void ika2_updateAction186(LCharacter& c) {
    ikaUpdate186(c, kInkDamage);
}
void ika2_updateAction212(LCharacter& c) {
    ikaUpdate212(c, kInkDamage);
}

// The size must follow the rows: too many fail to compile, but too few leave zeroed rows at the
// end without an error. Actions that behave as in the first form point straight at its updates.
constexpr std::array<LActionRow, 40> kIka2Actions = {{
    {65, ika_updateAction65},       {75, ika_updateAction75},
    {78, ika_updateAction78},       {79, ika2_updateAction79},
    {80, ika2_updateAction80},      {81, ika_updateAction81},
    {82, ika2_updateAction82},      {83, ika2_updateAction83},
    {84, ika2_updateAction84},      {96, ika_updateAction96},
    {98, ika_updateAction98},       {99, ika_updateAction99},
    {100, ika_updateAction100},     {101, ika_updateAction101},
    {103, ika_updateAction103},     {104, ika2_updateAction104},
    {132, ika_updateAction132},     {137, updateActionThenIdle},
    {142, ika2_updateAction142},    {147, ika_updateAction147},
    {156, ika_updateAction156},     {180, ika_updateAction180},
    {181, ika_updateAction181},     {182, updateAirActionLandIdleNoProbe},
    {186, ika2_updateAction186},    {187, ika_updateAction187},
    {188, updateActionThenIdle},    {191, ika_updateAction191},
    {199, ika2_updateAction199},    {200, updateActionThenIdle},
    {201, updateAirActionLandIdle}, {212, ika2_updateAction212},
    {213, ika_updateAction213},     {214, updateAirActionLandIdle},
    {217, ika_updateAction217},     {218, updateAirArcLandIdle},
    {221, ika_updateAction221},     {222, ika_updateAction222},
    {223, ika_updateAction223},     {228, ika_updateAction228},
}};

// Used for B with down. The left and right rows launch without asking ikaDiveLock; here a nonzero
// lock turns the launch into the plain air attack, 78.
void ika2DiveOrAttack(LCharacter& c) {
    if (ikaDiveLock(c) == 0)
        ika2_startAction79LaunchKunai(c);
    else
        startAction78Anim4010AlwaysStopZVariant(c);
}

// The ground rows are the first form's; the air launch is its own.
constexpr std::array<LHandlerRow, 4> kButtonBAir = {{
    {5, kInAir, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, nullptr,
     ika2_startAction79LaunchKunai},
    {6, kInAir, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, nullptr,
     ika2_startAction79LaunchKunai},
    {7, kInAir, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, nullptr, ika2DiveOrAttack},
    {8, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction78Anim4010AlwaysStopZVariant},
}};

void counterStance(LCharacter& c) {
    start(c, startAction199Anim3410StopClearLatch);
}

// The diagonal commands come in pairs, one row for each side, so that the boss turns towards the
// side entered. A new command of that kind needs both rows, and the array size raised to match.
constexpr std::array<LHandlerRow, 6> kIka2CommandGround = {{
    {1, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, nullptr,
     startAction186Anim3410StopClearVariant},
    {2, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, nullptr,
     startAction186Anim3410StopClearVariant},
    {3, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, nullptr, counterStance},
    {4, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, nullptr, counterStance},
    {5, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, nullptr,
     startAction180Anim4210StopCounted},
    {6, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     ika_startAction132LaunchKunai},
}};

// Movement input, button A and thinking run the first form's functions. Dispatch, button B and
// commands are this form's, since they lead to its own tables.
constexpr LCharaTypeOps kIka2Ops = {{commonCharacterProcess, ika2_dispatchAction, mapCharacterInput,
                                     ika_checkMoveInput, ika2_handleButtonB, ika_handleButtonA,
                                     ika2_handleCommand, emptyOperation, ika_think}};

}  // namespace

void ika2_init(LCharacter& c) {
    typeSetUp(c, kIka2Ops, kIka2TypeId, kIka2LaneFrames);
    // Empties the marker slots and the victim together. No marker is spawned here; outside burst
    // mode the fan comes from an action that spawns it, such as 101 or 228.
    c.typeWork.handles = {};
}

bool ika2_dispatchAction(LCharacter& c) {
    // The action runs before the upkeep, so the fan follows the position and action number this
    // update leaves. When 79 gives way to 80, the launched markers can return in that same update.
    dispatchAction(c, kIka2Actions);
    ikaFanUpkeep(c, true);
    return false;
}

bool ika2_handleButtonB(LCharacter& c) {
    // Airborne input ends here whatever the rows answer; the first form's handler is asked on the
    // ground alone.
    if (!onGround(c)) return runHandlerRows(c, kButtonBAir);
    return ika_handleButtonB(c);
}

bool ika2_handleCommand(LCharacter& c) {
    return ikaCommand(c, kIka2CommandGround);
}

LCharaTypeRow ika2TypeRow() {
    static constexpr std::array<const LStart*, 6> kOwn = {
        &startAction79Anim4110StopLaunch, &startAction80Anim4120StopClearLatch,
        &startAction84Anim220Stop,        &startAction199Anim3410StopClearLatch,
        &startAction200Anim3430Stop,      &startAction201Anim4230Stop};
    // The size must equal the number of starts in ikaTypeRow() plus the six in kOwn, so 36 + 6
    // now. A start added to either list needs it raised, as the copy loops do not check the bound.
    // Being static, the list is built on the first call and stays valid after the return.
    static const std::array<const LStart*, 42> kStarts = [] {
        std::array<const LStart*, 42> all{};
        const LCharaTypeRow first = ikaTypeRow();
        std::size_t n = 0;
        for (const LStart* s : first.starts) all[n++] = s;
        for (const LStart* s : kOwn) all[n++] = s;
        return all;
    }();
    return {kIka2TypeId, "ika_nashi", &kIka2Ops, kIka2Actions, kStarts, ika2_init, nullptr};
}
