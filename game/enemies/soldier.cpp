/*
 * Defines four soldier types from constant tables: three share one set of operations, actions,
 * starts and think rules, while the zako has its own set, partly derived from theirs. Presses are
 * looked up in handler rows that start actions, and the action table picks the update that runs
 * each one. The three sharing types are told apart by their init functions and by a type check in
 * the B handler, which opens an extra row to one of them. A change to the base button or think
 * rows therefore reaches the zako too.
 */
#include "game/enemies/soldier.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/table_delta.h"
#include "game/enemies/soldier_common.h"

namespace {

constexpr float kESoldierLaneFrames = 12.0f;
constexpr float kLargeScale = 1.2f;

// Handler rows call a function that takes only the character, so this wrapper supplies the
// soldiers' reach.
void eSoldierAimedJab(LCharacter& c) {
    startAction65Anim2010AlwaysTurnStopAimed(c, kSoldierReach);
}

void eSoldierAirSwing(LCharacter& c) {
    setAirAttackAction(c, kSoldierReach);
}

constexpr std::array<LActionRow, 8> kESoldierActions = {{
    {79, updateAirActionLandIdle},
    {142, updateActionThenIdle},
    {186, e_soldier_updatePowerUp186},
    {191, e_soldier_updateAction191},
    {192, e_soldier_updateLunge192},
    {199, e_soldier_updateCharge199},
    {200, e_soldier_updateAction200},
    {201, updateActionThenIdle},
}};

// Actions 186, 191 and 192 run other updates than in kESoldierActions, so the same number means
// different behaviour for the zako.
constexpr std::array<LActionRow, 7> kZakoActions = {{
    {79, updateAirActionLandIdle},
    {142, updateActionThenIdle},
    {186, updateSoldierPowerUp186},
    {191, updateActionThenAction192},
    {192, updateSoldierStepBack192},
    {193, updateSoldierAction193},
    {194, updateSoldierLunge194},
}};

// Type 34's charge, tried before the common B rows.
constexpr std::array<LHandlerRow, 1> kChargeRow = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction199Anim3610Stop},
}};
// Ids start at 2 because kChargeRow holds 1. In the air the rows with a held side come before the
// one without, which asks for no direction and would otherwise take every press.
constexpr std::array<LHandlerRow, 4> kESoldierButtonB = {{
    {2, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, eSoldierAimedJab},
    {3, kInAir, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, eSoldierAirSwing},
    {4, kInAir, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, nullptr, eSoldierAirSwing},
    {5, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, eSoldierAirSwing},
}};
// Down with A stands before plain A: row 2 names no held key, so placed first it would catch the
// press meant for 186.
constexpr std::array<LHandlerRow, 6> kESoldierButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction186Anim2810Stop},
    {2, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210Stop},
    {3, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {4, kInAir, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &startAction79Anim4110Stop},
    {5, kInAir, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &startAction79Anim4110Stop},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction79Anim4110Stop},
}};
// The zako also locks on with Y in the air.
constexpr std::array<LHandlerRow, 1> kZakoPut = {{
    {7, kInAir, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
constexpr std::array<std::uint8_t, 0> kNoDrop{};
// The array size is worked out at compile time from the same three tables, so adding a row needs
// no count changed here. The added row takes id 7, after the base's 1 to 6.
constexpr auto kZakoButtonA = deriveRows<derivedRowCount(kESoldierButtonA, kZakoPut, kNoDrop)>(
    kESoldierButtonA, kZakoPut, kNoDrop);
constexpr std::array<LHandlerRow, 1> kESoldierCommand = {{
    {1, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction191Anim3510StopVariantByB},
}};
// Differs from the soldiers' command row only in the start function it calls.
constexpr std::array<LHandlerRow, 1> kZakoCommand = {{
    {1, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction191Anim3510StopVariantByA},
}};

// Keeps think rule 5 from pressing down and B again until the cooldown has run to 0 or below.
bool cooledDown(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown <= 0;
}

// Splits the air rules by height: with dy above 3 rule 6 can press A, with |dy| below 3 rule 7 can
// press B, and at exactly 3 neither fits.
bool farAbove(const LCharacter&, const LThinkView& v) {
    return v.dy > 3;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward).
constexpr std::array<LThinkRule, 7> kESoldierThink = {{
    {1, kOnGround, 2, 1, 2, 30, 0, KEY_A, false, kNoThinkCommand, 0, nullptr, -1, true},
    {2, kOnGround, 2, 1, 2, 30, 0, KEY_B, false, kNoThinkCommand, 0},
    {3, kOnGround, 2, 1, 1, 30, 0, KEY_B, true, kCmdDownDown, 0},
    {4, kOnGround, 4, 1, 1, 30, 0, KEY_A, true, kCmdDownDown, 0},
    {5, kOnGround, kNoLimit, 1, kNoLimit, 10, KEY_DOWN, KEY_B, false, kNoThinkCommand, 6,
     cooledDown, 600},
    {6, kInAir, 2, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0, farAbove},
    {7, kInAir, 2, 1, 3, 50, 0, KEY_B, false, kNoThinkCommand, 0},
}};
// Carries the id of base rule 3 and differs from it only in the chance, 20 against 30.
constexpr std::array<LThinkRule, 1> kZakoThinkPut = {{
    {3, kOnGround, 2, 1, 1, 20, 0, KEY_B, true, kCmdDownDown, 0},
}};
constexpr auto kZakoThink = deriveRows<derivedRowCount(kESoldierThink, kZakoThinkPut, kNoDrop)>(
    kESoldierThink, kZakoThinkPut, kNoDrop);

// Serves three types, so a handler named here must look at typeId wherever they are to differ.
constexpr LCharaTypeOps kESoldierOps = {
    {commonCharacterProcess, dispatchRows<kESoldierActions>, mapCharacterInput, checkLockOnDrop,
     e_soldier_handleButtonB, e_soldier_handleButtonA, handleRows<kESoldierCommand>, emptyOperation,
     e_soldier_think}};
constexpr LCharaTypeOps kZakoOps = {
    {commonCharacterProcess, dispatchRows<kZakoActions>, mapCharacterInput, checkLockOnDrop,
     e_soldier_zako_handleButtonB, e_soldier_zako_handleButtonA, handleRows<kZakoCommand>,
     emptyOperation, thinkRows<kZakoThink, kThinkAnywhere>}};

// Lists descriptors only; the aimed jab and the air swing start through functions that take a
// reach.
constexpr std::array<const LStart*, 8> kESoldierStarts = {&startAction79Anim4110Stop,
                                                          &startAction142Anim2210Stop,
                                                          &startAction186Anim2810Stop,
                                                          &startAction191Anim3510Stop,
                                                          &startAction192Anim3520VariantNumbers,
                                                          &startAction199Anim3610Stop,
                                                          &startAction200Anim3620Stop,
                                                          &startAction201Anim3630Stop};
constexpr std::array<const LStart*, 7> kZakoStarts = {
    &startAction79Anim4110Stop,           &startAction142Anim2210Stop, &startAction186Anim2810Stop,
    &startAction191Anim3510Stop,          &startAction192Anim3520,     &startAction193Anim3530,
    &startAction194Anim3540VariantNumbers};

}  // namespace

void e_soldier_init(LCharacter& c) {
    typeSetUp(c, kESoldierOps, kSoldierTypeId, kESoldierLaneFrames);
}

void e_soldier_h_init(LCharacter& c) {
    typeSetUp(c, kESoldierOps, kSoldierHTypeId, kESoldierLaneFrames);
    // Set after typeSetUp, so this scale replaces whatever the set-up left, on all three axes.
    c.scale = {kLargeScale, kLargeScale, kLargeScale};
}

void e_soldier_zako_init(LCharacter& c) {
    typeSetUp(c, kZakoOps, kSoldierZakoTypeId, kESoldierLaneFrames);
}

void e_soldier_b_init(LCharacter& c) {
    typeSetUp(c, kESoldierOps, kSoldierBTypeId, kESoldierLaneFrames);
    // Of the four init functions only this one clears the counter at index 2 on top of the set-up.
    c.typeWork.airCounters[2] = 0;
}

bool e_soldier_handleButtonB(LCharacter& c) {
    // The type is tested first, so other types never reach the charge row; type 34 goes on to the
    // common rows when the charge does not match.
    if (c.typeId == kSoldierBTypeId && runHandlerRows(c, kChargeRow)) return true;
    return runHandlerRows(c, kESoldierButtonB);
}

bool e_soldier_zako_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kESoldierButtonB);
}

bool e_soldier_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kESoldierButtonA);
}

bool e_soldier_zako_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kZakoButtonA);
}

bool e_soldier_think(LCharacter& c) {
    runThinkRules(c, kESoldierThink, kThinkAnywhere);
    return false;
}

// Lets code outside this file read the table, which the unnamed namespace hides.
LThinkRules soldierThinkRules() {
    return kESoldierThink;
}

LThinkRules soldierZakoThinkRules() {
    return kZakoThink;
}

LCharaTypeRow soldierTypeRow() {
    return {kSoldierTypeId,  "e_soldier",    &kESoldierOps, kESoldierActions,
            kESoldierStarts, e_soldier_init, nullptr};
}

LCharaTypeRow soldierHTypeRow() {
    return {kSoldierHTypeId, "e_soldier_h",    &kESoldierOps, kESoldierActions,
            kESoldierStarts, e_soldier_h_init, nullptr};
}

LCharaTypeRow soldierZakoTypeRow() {
    return {kSoldierZakoTypeId, "e_soldier_zako",    &kZakoOps, kZakoActions,
            kZakoStarts,        e_soldier_zako_init, nullptr};
}

// Uses the same tables as the other two kESoldierOps types; its id, name and init function are
// what set the row apart.
LCharaTypeRow soldierBTypeRow() {
    return {kSoldierBTypeId, "e_soldier_b",    &kESoldierOps, kESoldierActions,
            kESoldierStarts, e_soldier_b_init, nullptr};
}
