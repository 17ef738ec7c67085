// The revival of a defeated player in online quest play: while its player is connected the body
// glows ever greener for 1800 steps, then the stage takes it back with a share of its hit points
// that shrinks with every revival.
#include <algorithm>

#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr int kReviveWait = 1800;  // steps
constexpr std::uint32_t kBlendNormal = 0, kBlendAdd = 2;

}  // namespace

void updateCharacterRevival(LCharacter& c) {
    if (!stageWorld().hasView() || !stageWorld().view().rejoinSwitchOn()) return;
    LStageView& stage = stageWorld().view();
    c.reviveTimer = std::uint16_t(c.reviveTimer + 1);
    c.fadeRate = 0;
    if (stage.isPlayerSlotDisconnected(c.playerSlot)) {
        c.colour = {0.75f, 0.75f, 0.75f, 1};
        c.blendMode = kBlendNormal;
        c.reviveTimer = 0;
        return;
    }
    if (c.reviveTimer < kReviveWait) {
        const float t = float(c.reviveTimer) / kReviveWait;
        c.blendMode = kBlendAdd;
        c.colour = {t / 2, t, 0, 1};
        return;
    }
    c.colour = {};
    c.blendMode = kBlendNormal;
    if (!stage.reviveStagePlayer(c)) return;
    if (c.reviveCount < 255) ++c.reviveCount;
    // The first revival restores everything, the second half, the third a third.
    const auto h = std::int16_t(std::max(10, c.maxHp / c.reviveCount));
    c.hp = c.lowerHp = h;
    c.mp = 0;
    c.reviveTimer = 0;
    characterServices().setRecoverAction(c);
    c.state = kCharaRunning;
}
