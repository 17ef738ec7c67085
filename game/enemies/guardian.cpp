// The guardian: the knight family with a power-up in place of the ground leap, a dash command
// that remembers its button (after A the dash end turns about on its frame 2 and dashes again),
// a think rule that calls the power-up from afar, a computer hold of the charge as dknight2's,
// and a translucent body.
#include "game/enemies/guardian.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/table_delta.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/fighters/dknight.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr std::uint16_t kTexRedStreak = 27;
constexpr std::int16_t kPowerCost = 200;
constexpr int kPowerFrame = 35, kGuardianTurnFrame = 2;
constexpr std::uint32_t kTranslucentBlend = 2;

constexpr std::array<LActionRow, 2> kGuardianPutActions = {{
    {162, guardian_updatePowerUp162},
    {193, guardian_updateDashEnd193},
}};
constexpr std::array<std::uint16_t, 0> kNoActionDrop{};
constexpr auto kGuardianActions =
    deriveRows<derivedRowCount(kKnightActions, kGuardianPutActions, kNoActionDrop)>(
        kKnightActions, kGuardianPutActions, kNoActionDrop);

constexpr std::array<LHandlerRow, 3> kPutCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     knight_startDashVariant191},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     knight_startDashVariant191},
    {3, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction162Anim2610StopZ},
}};
constexpr std::array<std::uint8_t, 0> kNoRowDrop{};
constexpr auto kGuardianCommand =
    deriveRows<derivedRowCount(kKnightCommand, kPutCommand, kNoRowDrop)>(kKnightCommand,
                                                                         kPutCommand, kNoRowDrop);

bool powerUpReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0 && c.mp >= kPowerCost;
}

// The knight's close down-down rule becomes the power-up from 4 to 8 ahead, once in 600 turns.
constexpr std::array<LThinkRule, 1> kGuardianPutThink = {{
    {4, kOnGround, 8, 8, kNoLimit, 5, 0, KEY_B, true, kCmdDownDown, 4, powerUpReady, 600},
}};
constexpr auto kGuardianThink =
    deriveRows<derivedRowCount(kKnightThink, kGuardianPutThink, kNoRowDrop)>(
        kKnightThink, kGuardianPutThink, kNoRowDrop);

constexpr std::array<const LStart*, 2> kOwnStarts = {&startAction191Anim3510StopVariant,
                                                     &startAction162Anim2610StopZ};
constexpr auto kGuardianStarts = joinStarts(kKnightStarts, kOwnStarts);

constexpr LCharaTypeOps kGuardianOps = {{commonCharacterProcess, guardian_dispatchAction,
                                         mapCharacterInput, checkLockOnDrop, dknight_handleButtonB,
                                         dknight_handleButtonA, guardian_handleCommand,
                                         emptyOperation, guardian_think}};

void powerUp(LCharacter& c) {
    playSound(kSeStrikeBlow);
    const LVec3& p = c.position;
    spawnScalingZoomEffect(nullptr, p.x, p.y, 0, p.z + 0.01f, {0, 0.4f, 0}, {}, {50, 2, 1},
                           {0, 80, 1}, 0, 2, kTexRedStreak, 15, {1, 0.25f, 0.25f, 1});
    c.applyStatModifier(1);
    c.addMp(-kPowerCost);
}

}  // namespace

void guardian_init(LCharacter& c) {
    knightSetUp(c, kGuardianOps, kGuardianTypeId);
    c.blendMode = kTranslucentBlend;
}

bool guardian_dispatchAction(LCharacter& c) {
    dknight2_holdChargeForComputer(c);
    return dispatchAction(c, kGuardianActions);
}

bool guardian_handleCommand(LCharacter& c) {
    return knightHandleCommand(c, kGuardianCommand);
}

bool guardian_think(LCharacter& c) {
    runKnightThink(c, kGuardianThink);
    return false;
}

void guardian_updatePowerUp162(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, kPowerFrame) && c.mp >= kPowerCost) powerUp(c);
    groundUpdateEnd(c, nullptr);
}

// After an A dash command the dash end turns about on its frame 2 and dashes once more.
void guardian_updateDashEnd193(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kGuardianTurnFrame) && (c.work.word & 0xffff) != 0) {
        setFacingLeft(c, !c.facingLeft());
        c.work.word = 0;
        start(c, startAction192Anim3520);
        return;
    }
    if (animationFinished(c)) setIdleAction(c);
}

LCharaTypeRow guardianTypeRow() {
    return {kGuardianTypeId, "guardian",    &kGuardianOps, kGuardianActions,
            kGuardianStarts, guardian_init, nullptr};
}
