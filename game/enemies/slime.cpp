/*
 * Ties the slime's moves to its tables: the handlers and think rules start actions, and the action
 * rows pick the update that carries each one on. On the ground a press is looked up in handler
 * rows, while in the air it must first pass a shared gate of MP and a per-jump counter kept in
 * typeWork. Counted starts raise that counter and the command handler zeroes it on the ground. The
 * MP is only checked here; the updates pay it when the blob is fired.
 */
#include "game/enemies/slime.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"

namespace {

constexpr float kSlimeLaneFrames = 12.0f;

// Returns a reference, so the increment and the reset at the callers change the counter in
// typeWork itself.
std::int16_t& airMoves(LCharacter& c) {
    return c.typeWork.airCounters[kSlimeAirCounter];
}

// An air move is allowed while this jump has made at most five, and only with a spit's MP.
bool airMoveAllowed(const LCharacter& c) {
    // The counter holds the moves already made: at 5 the sixth is still allowed, and its start
    // makes the count 6, which blocks the next. MP of exactly 20 passes.
    return c.mp >= kSlimeSpitMp && c.typeWork.airCounters[kSlimeAirCounter] <= kSlimeAirMoves - 1;
}

// Counts the move only when start returns true, so a refused start does not use up one of the
// jump's six.
void slimeStartCounted(LCharacter& c, const LStart& s) {
    if (start(c, s)) ++airMoves(c);
}

// Actions 78 and 175 share one update, since both drop a blob without a sideways kick. Chains run
// through the rows: 132 goes on to 133, 142 to 143, and 186 through 187 to 188.
constexpr std::array<LActionRow, 15> kSlimeActions = {{
    {65, slime_updateSpit65},
    {75, updateActionThenIdle},
    {78, slime_updateAirDrop},
    {132, updateActionThen<slime_startAction133Anim2320Turn>},
    {133, slime_updateCrawl133},
    {142, slime_updateSpit142},
    {143, updateActionThenIdle},
    {147, updateActionThenIdle},
    {156, updateActionThenIdle},
    {174, slime_updateAirSpitForward174},
    {175, slime_updateAirDrop},
    {176, slime_updateAirSpitBack176},
    {186, slime_updateRise186},
    {187, slime_updateRingBurst187},
    {188, slime_updateSink188},
}};

// The row without a direction key stands last, so that left, right and down get their own moves
// first and a plain B falls through to the spit, 65.
constexpr std::array<LHandlerRow, 4> kSlimeButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceLeft, kAnyStep, &slime_startAction132Anim2310Turn,
     nullptr, KEY_LEFT},
    {2, kOnGround, kNoCommand, KEY_B, 0, kFaceRight, kAnyStep, &slime_startAction132Anim2310Turn,
     nullptr, KEY_RIGHT},
    {3, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction156Anim2610StopTurn,
     nullptr, KEY_DOWN},
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &baa_startAction65Anim2010TurnStop},
}};
// Y works from the ground table only: in the air slime_handleButtonA returns before any row is
// read.
constexpr std::array<LHandlerRow, 2> kSlimeButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210StopTurn},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// In the air, once the move is allowed: a forward double tap spits ahead, down-down behind.
constexpr std::array<LHandlerRow, 3> kSlimeAirCommand = {{
    {1, kInAir, kCmdLeftLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     slime_startAction174Anim4110Turn},
    {2, kInAir, kCmdRightRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     slime_startAction174Anim4110Turn},
    {3, kInAir, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     slime_startAction176Anim4130Turn},
}};

// Limits think rule 2 to targets more than 1 off in height: a dy of 1.5 or -1.5 passes, exactly 1
// does not.
bool farAboveOrBelow(const LCharacter&, const LThinkView& v) {
    return v.dy > 1.0f || v.dy < -1.0f;
}

bool levelOrAbove(const LCharacter&, const LThinkView& v) {
    return v.dy >= 0;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test).
constexpr std::array<LThinkRule, 4> kSlimeThink = {{
    {1, kOnGround, 3, 1, kNoLimit, 40, 0, KEY_B, false, kNoThinkCommand, 0},
    {2, kOnGround, 5, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 3, farAboveOrBelow},
    {3, kInAir, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {4, kInAir, 5, 1, kNoLimit, 30, 0, KEY_B, true, kForwardTap, 2, levelOrAbove},
}};

constexpr LCharaTypeOps kSlimeOps = {
    {commonCharacterProcess, dispatchRows<kSlimeActions>, mapCharacterInput, checkLockOnDrop,
     slime_handleButtonB, slime_handleButtonA, slime_handleCommand, emptyOperation, slime_think}};

// The four air moves are listed by their plain numbers, because their counted starts are functions
// and this table holds LStart pointers.
constexpr std::array<const LStart*, 14> kSlimeStarts = {&baa_startAction65Anim2010TurnStop,
                                                        &slimeAirDrop78Numbers,
                                                        &slime_startAction132Anim2310Turn,
                                                        &slime_startAction133Anim2320Turn,
                                                        &startAction142Anim2210StopTurn,
                                                        &startAction143Anim2220Turn,
                                                        &startAction156Anim2610StopTurn,
                                                        &slimeAction174Numbers,
                                                        &slimeAction175Numbers,
                                                        &slimeAction176Numbers,
                                                        &startAction186Anim3410,
                                                        &slime_startAction187Anim3420Turn,
                                                        &slime_startAction188Anim3430Turn,
                                                        &startAction147Anim2510Stop};

}  // namespace

void slime_startAirDrop78(LCharacter& c) {
    slimeStartCounted(c, slimeAirDrop78Numbers);
}

void slime_startAction174Anim4110Turn(LCharacter& c) {
    slimeStartCounted(c, slimeAction174Numbers);
}

void slime_startAction175Anim4120Turn(LCharacter& c) {
    slimeStartCounted(c, slimeAction175Numbers);
}

void slime_startAction176Anim4130Turn(LCharacter& c) {
    slimeStartCounted(c, slimeAction176Numbers);
}

// The set-up clears the command records as every type's does, but keeps the down-down one.
void slime_init(LCharacter& c) {
    // Copied by value before typeSetUp clears the records; a reference would be cleared along with
    // them.
    const auto downDown = c.commands[kCmdDownDown];
    typeSetUp(c, kSlimeOps, kSlimeTypeId, kSlimeLaneFrames);
    c.commands[kCmdDownDown] = downDown;
    airMoves(c) = 0;
}

bool slime_handleButtonB(LCharacter& c) {
    if (onGround(c)) return runHandlerRows(c, kSlimeButtonB);
    if (!pressed(c, KEY_B) || !airMoveAllowed(c)) return false;
    slime_startAirDrop78(c);
    return true;
}

bool slime_handleButtonA(LCharacter& c) {
    if (onGround(c)) return runHandlerRows(c, kSlimeButtonA);
    if (!pressed(c, KEY_A) || !airMoveAllowed(c)) return false;
    slime_startAction175Anim4120Turn(c);
    return true;
}

// On the ground it only opens a new jump's count.
bool slime_handleCommand(LCharacter& c) {
    if (onGround(c)) {
        // Cleared on each grounded call rather than at the landing itself, so a jump begins at 0
        // however the slime came down.
        airMoves(c) = 0;
        return false;
    }
    return airMoveAllowed(c) && runHandlerRows(c, kSlimeAirCommand);
}

bool slime_think(LCharacter& c) {
    runThinkRules(c, kSlimeThink, kThinkTargetAhead);
    return false;
}

LCharaTypeRow slimeTypeRow() {
    return {kSlimeTypeId, "slime", &kSlimeOps, kSlimeActions, kSlimeStarts, slime_init, nullptr};
}
