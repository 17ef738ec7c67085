// The king: the knight family without the leap and the dash's rush. His dash command is a short
// advance (191), his A chain stops after 110 in its recovery 111, his spell's cluster flare does
// 50 damage, and his think leaves out the leap rules and uses the dash rule close in.
#include "game/enemies/king.h"
#include "game/actions/action_local.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/row_operations.h"
#include "game/actions/table_delta.h"
#include "game/fighters/dknight.h"

namespace {

constexpr std::int16_t kKingFlareDamage = 50;
constexpr float kKingDashStep = 0.03f;
constexpr int kDashFrom = 10, kDashTo = 50;

constexpr LComboLink kLink110{9, KEY_A, nullptr, &startAction111Anim2460AlwaysComboIfHit9};

constexpr std::array<LActionRow, 4> kKingPutActions = {{
    {110, king_updateComboAttack110},
    {111, updateActionThenIdle},
    {132, king_updateSpellCast132},
    {191, king_updateDash191},
}};
constexpr std::array<std::uint16_t, 2> kDropActions = {192, 193};
constexpr auto kKingActions =
    deriveRows<derivedRowCount(kKnightActions, kKingPutActions, kDropActions)>(
        kKnightActions, kKingPutActions, kDropActions);

constexpr std::array<LHandlerRow, 0> kNoRowPut{};
constexpr std::array<std::uint8_t, 1> kDropLeap = {3};
constexpr auto kKingCommand = deriveRows<derivedRowCount(kKnightCommand, kNoRowPut, kDropLeap)>(
    kKnightCommand, kNoRowPut, kDropLeap);

// The dash rule from 0 to 3 ahead; no leap rules.
constexpr std::array<LThinkRule, 2> kKingPutThink = {{
    {10, kOnGround, 3, kKnightDz, kNoLimit, 20, 0, KEY_A, true, kCmdDownLeft, 0, knightLevelLeft},
    {11, kOnGround, 3, kKnightDz, kNoLimit, 20, 0, KEY_A, true, kCmdDownRight, 0, knightLevelRight},
}};
constexpr std::array<std::uint8_t, 2> kDropThink = {4, 17};
constexpr auto kKingThink = deriveRows<derivedRowCount(kKnightThink, kKingPutThink, kDropThink)>(
    kKnightThink, kKingPutThink, kDropThink);

constexpr LCharaTypeOps kKingOps = {
    {commonCharacterProcess, dispatchRows<kKingActions>, mapCharacterInput, checkLockOnDrop,
     dknight_handleButtonB, dknight_handleButtonA, king_handleCommand, emptyOperation, king_think}};

}  // namespace

void king_init(LCharacter& c) {
    typeSetUp(c, kKingOps, kKingTypeId, kKnightLaneFrames);
}

// Only the dash on the ground and the air shot: no leap, and the leap count is never reset.
bool king_handleCommand(LCharacter& c) {
    return runHandlerRows(c, kKingCommand);
}

bool king_think(LCharacter& c) {
    runKnightThink(c, kKingThink);
    return false;
}

LThinkRules kingThinkRules() {
    return kKingThink;
}

void king_updateComboAttack110(LCharacter& c) {
    updateComboAttack(c, kLink110);
}

void king_updateSpellCast132(LCharacter& c) {
    castSpell132(c, kKingFlareDamage);
}

void king_updateDash191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int frame = c.frameInfo.frameIndex;
    if (frame >= kDashFrom && frame <= kDashTo) moveForward(c, kKingDashStep);
    groundUpdateEnd(c, nullptr);
}

LCharaTypeRow kingTypeRow() {
    return {kKingTypeId, "king", &kKingOps, kKingActions, kKnightCoreStarts, king_init, nullptr};
}
