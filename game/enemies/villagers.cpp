/*
 * Ties the townsfolk's button presses to their actions by constant tables and small functions that
 * run them. Each set-up installs a type's operation table, whose slots hold the dispatcher, the
 * button handlers and the think routine. A think rule presses a button, the handler row for that
 * button starts an action, and the action table names the update that carries it on. Types share
 * handlers and thinks freely, so a change to one row or rule can reach several of them. The old
 * man's think and dispatcher also share the special-move timer, which keeps his beam going and
 * holds back the next one.
 */
#include "game/enemies/villagers.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/villager_local.h"
#include "game/objects/game_random.h"

namespace {

// A handler row's function takes the character alone, so this wrapper supplies the reach.
void girlJab(LCharacter& c) {
    startAction65Anim2010AlwaysTurnStopAimed(c, kGirlJabReach);
}

// Handler rows: every townsfolk handler acts on the ground only.
constexpr std::array<LHandlerRow, 1> kBaaB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction65Anim2010TurnStop},
}};
// With no start descriptor the row names a function in its last field; the lock-on and the aimed
// jab both go this way.
constexpr std::array<LHandlerRow, 1> kBaaY = {{
    {1, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
constexpr std::array<LHandlerRow, 1> kChuunenB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction186Anim3410TurnStop},
}};
constexpr std::array<LHandlerRow, 1> kChuunenA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction65Anim2010TurnStop},
}};
constexpr std::array<LHandlerRow, 1> kGirlB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, girlJab},
}};
// This handler takes the slot that holds baa_handleButtonY in the other tables, so it has to
// repeat the Y row or girl_a would lose her lock-on. The same goes for kMusumeA and kJiiA.
constexpr std::array<LHandlerRow, 2> kGirlA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction67Anim2210TurnStop},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
constexpr std::array<LHandlerRow, 2> kMusumeA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction67Anim2210TurnStopYZ},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
constexpr std::array<LHandlerRow, 2> kJiiA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, jii_startSwing},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};

// Action tables.
constexpr std::array<LActionRow, 2> kBaaActions = {{
    {65, baa_updateThrow},
    {66, updateActionThenIdle},
}};
constexpr std::array<LActionRow, 3> kBoyActions = {{
    {65, boy_updateWindup},
    {66, boy_updateDash},
    {67, updateActionThenIdle},
}};
// A starts 65, whose update leads into the recovery 75 and from there to idle. B starts 186, which
// goes to idle by itself.
constexpr std::array<LActionRow, 3> kChuunenActions = {{
    {65, chuunen_updateStep65},
    {75, updateActionThenIdle},
    {186, chuunen_updateLunge186},
}};
constexpr std::array<LActionRow, 1> kGirlAActions = {{{67, updateActionThenIdle}}};
constexpr std::array<LActionRow, 3> kMusumeActions = {{
    {65, updateActionThenAction66},
    {66, musume_updateStep66},
    {67, musume_updateStep67},
}};
constexpr std::array<LActionRow, 4> kJiiActions = {{
    {65, jii_updateAction65},
    {66, jii_updateVoiceBeam},
    {67, updateActionThenIdle},
    {68, jii_updateSwing},
}};

// Think rules: on the ground, the target ahead; every rule writes the held word 0.
bool beamTimerOff(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0;
}
// The numbers after the place are the greatest distance ahead, the greatest depth and height
// differences, the chance, the held keys and the pressed key. The old woman thus presses B at a
// target up to 6 ahead, within 1 in depth and 2 in height, with a chance of 50.
constexpr std::array<LThinkRule, 1> kBaaThink = {{{1, kOnGround, 6.0f, 1.0f, 2.0f, 50, 0, KEY_B}}};
constexpr std::array<LThinkRule, 1> kBoyThink = {{{1, kOnGround, 2.0f, 1.0f, 2.0f, 50, 0, KEY_B}}};
constexpr std::array<LThinkRule, 1> kGirlThink = {{{1, kOnGround, 1.5f, 1.0f, 2.0f, 50, 0, KEY_B}}};
// Same reach as the girls' rule, but kNoLimit drops the height test.
constexpr std::array<LThinkRule, 1> kMusumeThink = {
    {{1, kOnGround, 1.5f, 1.0f, kNoLimit, 50, 0, KEY_B}}};
// Both rules share one window and one chance and differ only in the button: B brings the lunge, A
// the step-in.
constexpr std::array<LThinkRule, 2> kChuunenThink = {{
    {1, kOnGround, 2.0f, 1.0f, kNoLimit, 50, 0, KEY_B},
    {2, kOnGround, 2.0f, 1.0f, kNoLimit, 50, 0, KEY_A},
}};
// The fields between the key and the test are written out only because the test comes last. A
// minimum distance of -kNoLimit sets no lower bound, and beamTimerOff keeps the rule shut while
// the timer runs.
constexpr LThinkRule kJiiBeamRule{
    1, kOnGround, 1.5f, 1.0f, 2.0f, 50, 0, KEY_B, false, kNoThinkCommand, -kNoLimit, beamTimerOff};
constexpr LThinkRule kJiiLockRule{2, kOnGround, 3.0f, 1.0f, 2.0f, 30, 0, KEY_Y};
// jii_think runs the two rules one by one; this joined table is what villagerThinkRules hands out.
// Building it from the same constants keeps the two in step.
constexpr std::array<LThinkRule, 2> kJiiThink = {kJiiBeamRule, kJiiLockRule};
constexpr int kBeamTimerBase = 300, kBeamTimerSpread = 300;  // 300 to 600 turns
// Every think in this file passes these gates, so none of these types picks an attack in the air
// or with the target behind.
constexpr std::uint8_t kThinkGates = kThinkOnGround | kThinkTargetAhead;

// Operation tables.
constexpr LCharaTypeOps kBoyOps = {{commonCharacterProcess, dispatchRows<kBoyActions>,
                                    mapCharacterInput, checkLockOnDrop, baa_handleButtonB,
                                    baa_handleButtonY, emptyOperation, emptyOperation, boy_think}};
constexpr LCharaTypeOps kGirlAOps = {
    {commonCharacterProcess, girl_a_dispatchAction, mapCharacterInput, checkLockOnDrop,
     girl_a_handleButtonB, girl_a_handleButtonA, emptyOperation, emptyOperation, girl_a_think}};
// Differs from girl_a in the dispatcher and in having the plain Y handler, so A starts nothing
// through this table.
constexpr LCharaTypeOps kGirlBOps = {
    {commonCharacterProcess, girl_b_dispatchAction, mapCharacterInput, checkLockOnDrop,
     girl_a_handleButtonB, baa_handleButtonY, emptyOperation, emptyOperation, girl_a_think}};
// The A handler has a slot of its own here, after the Y handler, so chuunenA needs no Y row.
constexpr LCharaTypeOps kChuunenOps = {{commonCharacterProcess, chuunen_dispatchAction,
                                        mapCharacterInput, checkLockOnDrop, chuunen_handleButtonB,
                                        baa_handleButtonY, chuunen_handleButtonA, emptyOperation,
                                        chuunen_think}};
constexpr LCharaTypeOps kMusumeOps = {
    {commonCharacterProcess, dispatchRows<kMusumeActions>, mapCharacterInput, checkLockOnDrop,
     baa_handleButtonB, musume_handleButtonA, emptyOperation, emptyOperation, musume_think}};
constexpr LCharaTypeOps kJiiOps = {{commonCharacterProcess, jii_dispatchAction, mapCharacterInput,
                                    checkLockOnDrop, baa_handleButtonB, jii_handleButtonA,
                                    emptyOperation, emptyOperation, jii_think}};
constexpr LCharaTypeOps kBaaOps = {{commonCharacterProcess, dispatchRows<kBaaActions>,
                                    mapCharacterInput, checkLockOnDrop, baa_handleButtonB,
                                    baa_handleButtonY, emptyOperation, emptyOperation, baa_think}};

// The starts each type's code runs (as descriptors).
constexpr std::array<const LStart*, 2> kBaaStarts = {&startAction65Anim2010TurnStop,
                                                     &startAction66Anim2020};
constexpr std::array<const LStart*, 2> kBoyStarts = {&startAction65Anim2010TurnStop,
                                                     &startAction67Anim2030};
constexpr std::array<const LStart*, 1> kGirlAStarts = {&startAction67Anim2210TurnStop};
constexpr std::array<const LStart*, 3> kChuunenStarts = {
    &startAction186Anim3410TurnStop, &startAction65Anim2010TurnStop, &startAction75Anim2020Always};
constexpr std::array<const LStart*, 3> kMusumeStarts = {
    &startAction65Anim2010TurnStop, &startAction66Anim2020, &startAction67Anim2210TurnStopYZ};
constexpr std::array<const LStart*, 3> kJiiStarts = {
    &startAction65Anim2010TurnStop, &startAction66Anim2020, &startAction67Anim2030};

}  // namespace

void boy_init(LCharacter& c) {
    typeSetUp(c, kBoyOps, kBoyTypeId, 28);
}
void girl_a_init(LCharacter& c) {
    typeSetUp(c, kGirlAOps, kGirlATypeId, 40);
}
void girl_b_init(LCharacter& c) {
    typeSetUp(c, kGirlBOps, kGirlBTypeId, 40);
}
void chuunen_init(LCharacter& c) {
    typeSetUp(c, kChuunenOps, kChuunenTypeId, 36);
}
void musume_init(LCharacter& c) {
    typeSetUp(c, kMusumeOps, kMusumeTypeId, 48);
}
void jii_init(LCharacter& c) {
    typeSetUp(c, kJiiOps, kJiiTypeId, 56);
}
void baa_init(LCharacter& c) {
    typeSetUp(c, kBaaOps, kBaaTypeId, 54);
}

// The table is local to this file, so other files reach it through this function. It has static
// storage, so the reference stays valid for the whole run.
const LCharaTypeOps& chuunenOps() {
    return kChuunenOps;
}

bool chuunen_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kChuunenActions);
}
// Both girls do nothing at all in action 0.
bool girl_a_dispatchAction(LCharacter& c) {
    return c.actionNumber == 0 ? false : dispatchAction(c, kGirlAActions);
}
// She has no rows of her own, so outside action 0 the dispatcher gets an empty table.
bool girl_b_dispatchAction(LCharacter& c) {
    return c.actionNumber == 0 ? false : dispatchAction(c, {});
}

// Keeps the computer's beam alive by holding B for it while the timer is not 0. The key must be
// set before dispatchAction, which runs the beam's update. It replaces the whole held word, so any
// other held key is dropped for that step. With no controller the held word is left alone.
bool jii_dispatchAction(LCharacter& c) {
    if (c.controller > kControllerNone && c.actionNumber == 66 && c.ai.thinkCooldown != 0)
        c.pad.held = KEY_B;
    return dispatchAction(c, kJiiActions);
}

bool baa_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kBaaB);
}
bool baa_handleButtonY(LCharacter& c) {
    return runHandlerRows(c, kBaaY);
}
bool chuunen_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kChuunenB);
}
bool chuunen_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kChuunenA);
}
bool girl_a_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kGirlB);
}
bool girl_a_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kGirlA);
}
bool musume_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kMusumeA);
}
bool jii_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kJiiA);
}

bool baa_think(LCharacter& c) {
    return runThinkRules(c, kBaaThink, kThinkGates);
}
bool boy_think(LCharacter& c) {
    return runThinkRules(c, kBoyThink, kThinkGates);
}
bool girl_a_think(LCharacter& c) {
    return runThinkRules(c, kGirlThink, kThinkGates);
}
bool musume_think(LCharacter& c) {
    return runThinkRules(c, kMusumeThink, kThinkGates);
}
bool chuunen_think(LCharacter& c) {
    return runThinkRules(c, kChuunenThink, kThinkGates);
}

// The beam rule also sets the special-move timer, to 300 to 600 turns.
bool jii_think(LCharacter& c) {
    // The beam rule runs alone so that its success can be told from the lock rule's; only a beam
    // sets the timer. A draw of 120 gives 300 + 120 = 420, and until that has run down
    // beamTimerOff refuses the rule.
    if (runThinkRules(c, std::span(&kJiiBeamRule, 1), kThinkGates)) {
        c.ai.thinkCooldown = std::int16_t(kBeamTimerBase + randomInt(kBeamTimerSpread));
        return true;
    }
    // Reached only when the beam rule did not fire, so one think never presses both B and Y.
    return runThinkRules(c, std::span(&kJiiLockRule, 1), kThinkGates);
}

// Must agree with the think slot in each type's operation table: the older woman runs girl_a_think
// and both young men chuunen_think, so they share those cases. An id outside the townsfolk gets an
// empty rule set.
LThinkRules villagerThinkRules(std::uint16_t typeId) {
    switch (typeId) {
        case kBoyTypeId:
            return kBoyThink;
        case kGirlATypeId:
        case kGirlBTypeId:
        case kObasanTypeId:
            return kGirlThink;
        case kSeinenTypeId:
        case kSeinen2TypeId:
        case kChuunenTypeId:
            return kChuunenThink;
        case kMusumeTypeId:
            return kMusumeThink;
        case kJiiTypeId:
            return kJiiThink;
        case kBaaTypeId:
            return kBaaThink;
        default:
            return {};
    }
}

// The row keeps the operation table by address, so that table must be a static constant and never
// a local.
LCharaTypeRow boyTypeRow() {
    return {kBoyTypeId, "boy", &kBoyOps, kBoyActions, kBoyStarts, boy_init, nullptr};
}
LCharaTypeRow girlATypeRow() {
    return {kGirlATypeId, "girl_a", &kGirlAOps, kGirlAActions, kGirlAStarts, girl_a_init, nullptr};
}
// The empty braces stand for no actions and no starts of her own, in line with her dispatcher.
LCharaTypeRow girlBTypeRow() {
    return {kGirlBTypeId, "girl_b", &kGirlBOps, {}, {}, girl_b_init, nullptr};
}
// Both young men are copies of this row. The variant changes only id, asset and set-up; the other
// also replaces the operations and actions but keeps these starts. A field changed here therefore
// reaches them too.
LCharaTypeRow chuunenTypeRow() {
    return {kChuunenTypeId, "chuunen",    &kChuunenOps, kChuunenActions,
            kChuunenStarts, chuunen_init, nullptr};
}
LCharaTypeRow musumeTypeRow() {
    return {kMusumeTypeId, "musume",    &kMusumeOps, kMusumeActions,
            kMusumeStarts, musume_init, nullptr};
}
LCharaTypeRow jiiTypeRow() {
    return {kJiiTypeId, "jii", &kJiiOps, kJiiActions, kJiiStarts, jii_init, nullptr};
}
// The older woman's row is copied from this one and keeps its starts, so removing one of the two
// affects her as well.
LCharaTypeRow baaTypeRow() {
    return {kBaaTypeId, "baa", &kBaaOps, kBaaActions, kBaaStarts, baa_init, nullptr};
}
