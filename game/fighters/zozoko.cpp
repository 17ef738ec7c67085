/*
 * Describes the zozoko as constant tables and hands each to a shared runner. zozoko_init binds the
 * operations to a character, and from then on the runners reach the tables through them. The think
 * rules name keys and commands, not actions; the button and command rows turn those same inputs
 * into starts, and the action table then picks the update for the running action number. Later
 * stages, such as 133 after 132, are started by the updates themselves and so appear in no handler
 * row.
 */
#include "game/fighters/zozoko.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/zozoko_local.h"
#include "game/fighters/zozoko_starts.h"

namespace zozoko_rows {

constexpr float kLaneFrames = 14.0f;

// Keyed by the running action number, one row per action and in the same order as kStarts. The
// size is written out, so a new row must raise 43 or the array won't compile, and too large a
// number leaves an empty row at the end. 219 and 230 share one update because both streams end
// alike.
constexpr std::array<LActionRow, 43> kActions = {{
    {65, zozoko_updateAction65},
    {66, zozoko_updateAction66},
    {67, zozoko_updateAction67},
    {68, zozoko_updateAction68},
    {69, zozoko_updateAction69},
    {70, zozoko_updateAction70},
    {71, zozoko_updateAction71},
    {78, zozoko_updateAction78},
    {79, zozoko_updateAction79},
    {80, updateAirActionLandIdleNoProbe},
    {132, zozoko_updateAction132},
    {133, zozoko_updateAction133},
    {134, updateActionThenIdle},
    {137, updateActionThenIdle},
    {142, updateActionThenAction143},
    {143, zozoko_updateAction143},
    {147, updateActionThenAction148},
    {148, zozoko_updateAction148},
    {149, updateActionThenIdle},
    {156, updateActionThenAction157},
    {157, zozoko_updateAction157},
    {158, updateActionThenIdle},
    {174, zozoko_updateAction174},
    {175, zozoko_updateAction175},
    {186, zozoko_updateAction186},
    {187, updateAirActionLandIdle},
    {191, updateArmouredActionThenAction192},
    {192, zozoko_updateAction192},
    {193, updateActionThenIdle},
    {199, zozoko_updateAction199},
    {200, zozoko_updateAction200},
    {201, updateActionThenIdle},
    {204, zozoko_updateAction204},
    {205, updateAirActionLandIdle},
    {212, updateAirArcLandIdle},
    {217, zozoko_updateAction217},
    {218, zozoko_updateAction218},
    {219, zozoko_updateAirStreamEnd},
    {222, updateActionThenIdle},
    {228, zozoko_updateAction228},
    {229, zozoko_updateAction229},
    {230, zozoko_updateAirStreamEnd},
    {232, zozoko_updateAction232},
}};

// The held direction is exact (masked with the four direction bits) wherever a row names one.
constexpr std::array<LHandlerRow, 4> kButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {5, kInAir, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction78Anim4010TurnStop},
    {6, kInAir, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, &startAction78Anim4010TurnStop},
    {7, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction212Anim4410AlwaysTurn},
}};
// The own rows number on from 4, behind the shared ground rows. Row 4 wants combo step 0, so a B
// pressed further into the chain doesn't restart 65 and is left to the chain's links. Row 7 names
// no direction and has to stay behind 5 and 6, or it would take their presses too.
constexpr auto kButtonB = appendRows(kGroundSidesB, kButtonBOwn);
// In the air Y starts nothing here.
constexpr std::array<LHandlerRow, 4> kButtonAOwn = {{
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210TurnStop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, nullptr, zozoko_start222},
    {7, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110TurnStop},
}};
// Row 6 has to come before row 7 for the same reason: with KEY_DOWN held, A in the air means the
// slam 222, and otherwise 174.
constexpr auto kButtonA = appendRows(kGroundSidesA, kButtonAOwn);
// Sideways commands come in pairs that differ only in the side and the facing they set, so both
// rows of a pair must change together. No row names an MP cost; only the think rules weigh MP
// before choosing 191 or 199. Row 11 reaches the same slam as KEY_DOWN with A.
constexpr std::array<LHandlerRow, 11> kCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction199Anim3610TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction199Anim3610TurnStop},
    {3, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction191Anim3510TurnStop},
    {4, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction191Anim3510TurnStop},
    {5, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction204Anim3710TurnStop},
    {6, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction186Anim3410TurnStop},
    {7, kInAir, kCmdLeftLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction228Anim4710TurnStop},
    {8, kInAir, kCmdRightRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction228Anim4710TurnStop},
    {9, kInAir, kCmdLeftLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction217Anim4510TurnStop},
    {10, kInAir, kCmdRightRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction217Anim4510TurnStop},
    {11, kInAir, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, zozoko_start222},
}};

// Extra tests of the think rules beside the distances: MP, the sign of dy, the facing (a rule
// that writes "forward" or a command by facing is two rows that take the same one draw) and the
// running action.
enum class Dy : std::uint8_t { Any, NotAbove, Below3 };
// Left and Right exclude each other, so of two mirrored think rows at most one can pass.
enum class Facing : std::uint8_t { Any, Left, Right };

// The limits are template arguments so that each combination becomes a plain function with the
// signature of a think test. Example: when<100, Dy::Any, kR> at 100 MP facing right passes the MP
// test, since 100 < 100 is false, skips both dy tests and the left test, and returns true; at 99
// MP it stops at the first line.
template <int Mp, Dy D = Dy::Any, Facing F = Facing::Any>
bool when(const LCharacter& c, const LThinkView& v) {
    if (c.mp < Mp) return false;
    // dy of exactly 0 still counts as not above, while the next test refuses exactly 3.
    if (D == Dy::NotAbove && !(v.dy <= 0)) return false;
    if (D == Dy::Below3 && !(v.dy < 3)) return false;
    if (F == Facing::Left && !c.facingLeft()) return false;
    // Any and Left have passed by now, so only Right still depends on the facing.
    return F != Facing::Right || !c.facingLeft();
}
// Lets rule 12 press B during 66 wherever the target stands, as that rule sets no distance limits;
// action 67 is what follows in the chain.
bool inFirstRecovery(const LCharacter& c, const LThinkView&) {
    return c.actionNumber == 66;
}

// Rows in the order they are tried. In lane means |dz| < 1; every rule but the one for the first
// recovery (66) wants the target in lane and at most its limit ahead.
constexpr float kLane = 1.0f, kDy = 2.0f;
constexpr auto kL = Facing::Left;
constexpr auto kR = Facing::Right;
// The MP minimums repeat the costs of the casts, such as 200 for the magic circle, 10 for the
// explosions and 50 for the beam, so a changed cost must be changed here too. Example: rule 6
// gives KEY_B with kCmdDownLeft, which is row 3 of kCommand and starts 191. Rules 4 and 5 press
// the same B: a target 1 ahead is open to both, one 2.5 ahead only to rule 5.
constexpr std::array<LThinkRule, 19> kThink = {{
    // On the ground: low slash, magic circle, blue explosion, the chain twice, streams S1 and S2
    // by the down-forward command, guide beam, the chain again from its first recovery, lock-on.
    {1, kOnGround, 2, kLane, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0,
     when<0, Dy::NotAbove>},
    {2, kOnGround, 4, kLane, kNoLimit, 20, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0,
     when<200, Dy::NotAbove>},
    {3, kOnGround, 4, kLane, kDy, 30, 0, KEY_A, false, kNoThinkCommand, 3, when<10>},
    {4, kOnGround, 2, kLane, kDy, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {5, kOnGround, 3, kLane, kDy, 30, 0, KEY_B, false, kNoThinkCommand, 0},
    {6, kOnGround, 5, kLane, kDy, 20, 0, KEY_B, true, kCmdDownLeft, 3, when<100, Dy::Any, kL>},
    {7, kOnGround, 5, kLane, kDy, 20, 0, KEY_B, true, kCmdDownRight, 3, when<100, Dy::Any, kR>},
    {8, kOnGround, 10, kLane, kDy, 20, 0, KEY_A, true, kCmdDownLeft, 8, when<200, Dy::Any, kL>},
    {9, kOnGround, 10, kLane, kDy, 20, 0, KEY_A, true, kCmdDownRight, 8, when<200, Dy::Any, kR>},
    {10, kOnGround, 8, kLane, kDy, 20, KEY_LEFT, KEY_A, false, kNoThinkCommand, 4,
     when<50, Dy::Any, kL>},
    {11, kOnGround, 8, kLane, kDy, 20, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 4,
     when<50, Dy::Any, kR>},
    {12, kOnGround, kNoLimit, kNoLimit, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, -kNoLimit,
     inFirstRecovery},
    {13, kOnGround, 2, kLane, kDy, 30, 0, KEY_Y, false, kNoThinkCommand, 0},
    // In the air: air attack, low slam, blue explosion, barrage, stream S4 by the forward tap.
    {14, kInAir, 2.5f, kLane, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0,
     when<0, Dy::NotAbove>},
    {15, kInAir, 1.5f, kLane, kNoLimit, 10, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0,
     when<0, Dy::NotAbove>},
    {16, kInAir, 4, kLane, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0, when<10, Dy::Below3>},
    {17, kInAir, 5, kLane, kNoLimit, 50, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0,
     when<0, Dy::Below3, kL>},
    {18, kInAir, 5, kLane, kNoLimit, 50, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0,
     when<0, Dy::Below3, kR>},
    {19, kInAir, 6, kLane, kNoLimit, 30, 0, KEY_A, true, kForwardTap, 2, when<200, Dy::Below3>},
}};

// The slots go by position, and the zozoko's own entries share one signature, so two swapped
// handlers would still compile. B comes before A here.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, zozoko_dispatchAction, mapCharacterInput,
                                 zozoko_checkMoveInput, zozoko_handleButtonB, zozoko_handleButtonA,
                                 zozoko_handleCommand, emptyOperation, zozoko_think}};

// The length is deduced, so nothing fails to compile when a new action's start is left out of this
// list.
constexpr std::array kStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &startAction67Anim2030TurnCombo2,
    &startAction68Anim2040ComboIfHit2,
    &startAction69Anim2050TurnCombo3,
    &startAction70Anim2060ComboIfHit3,
    &startAction71Anim2070TurnStep4,
    &startAction78Anim4010TurnStop,
    &startAction79Anim4020,
    &startAction80Anim4030,
    &startAction132Anim2310TurnStop,
    &startAction133Anim2320,
    &startAction134Anim2330,
    &startAction137Anim2410TurnStop,
    &startAction142Anim2210TurnStop,
    &startAction143Anim2220,
    &startAction147Anim2510TurnStop,
    &startAction148Anim2520,
    &startAction149Anim2530,
    &startAction156Anim2610TurnStop,
    &startAction157Anim2620,
    &startAction158Anim2630,
    &startAction174Anim4110TurnStop,
    &startAction175Anim4140,
    &startAction186Anim3410TurnStop,
    &startAction187Anim3420,
    &startAction191Anim3510TurnStop,
    &startAction192Anim3520,
    &startAction193Anim3530,
    &startAction199Anim3610TurnStop,
    &startAction200Anim3620,
    &startAction201Anim3630,
    &startAction204Anim3710TurnStop,
    &startAction205Anim3720,
    &startAction212Anim4410AlwaysTurn,
    &startAction217Anim4510TurnStop,
    &startAction218Anim4520,
    &startAction219Anim4530,
    &startAction222Anim4620,
    &startAction228Anim4710TurnStop,
    &startAction229Anim4720,
    &startAction230Anim4730,
    &startAction232Anim4810TurnStop,
};

}  // namespace zozoko_rows

// Must run before the operations can serve this character; the type row hands out the same
// function.
void zozoko_init(LCharacter& c) {
    typeSetUp(c, zozoko_rows::kOps, kZozokoTypeId, zozoko_rows::kLaneFrames);
}

bool zozoko_dispatchAction(LCharacter& c) {
    return dispatchAction(c, zozoko_rows::kActions);
}

bool zozoko_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, zozoko_rows::kButtonB);
}

bool zozoko_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, zozoko_rows::kButtonA);
}

bool zozoko_handleCommand(LCharacter& c) {
    return runHandlerRows(c, zozoko_rows::kCommand);
}

// Reports false whether or not a rule fired, because a rule acts only through the input it gives,
// which the handlers pick up.
bool zozoko_think(LCharacter& c) {
    runThinkRules(c, zozoko_rows::kThink, kThinkAnywhere);
    return false;
}

// The row is filled by position. Its tables are namespace constants, so they outlive any row that
// refers to them.
LCharaTypeRow zozokoTypeRow() {
    return {
        kZozokoTypeId, "zozoko", &zozoko_rows::kOps, zozoko_rows::kActions, zozoko_rows::kStarts,
        zozoko_init,   nullptr};
}
