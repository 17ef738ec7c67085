#include "game/stage/stage_book.h"

#include "game/objects/character.h"
#include "game/stage/play_type_kinds.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"

namespace stage_book {

constexpr int kCameraPresetWide = 3;
constexpr int kWideCameraType = 49;

}  // namespace stage_book

bool stageModeRunning() {
    const LStageState* state = findStageState();
    return state && state->mode;
}

const LStageRow* runningStageRow() {
    const LStageState* state = findStageState();
    return state && state->mode ? state->row : nullptr;
}

void countStageSpawn(LCharacter& c, bool nonPlayerTeam) {
    LStageRuleState& rules = stageState().rules;
    const std::uint8_t k = c.stageKinds;
    if (k & (kStageKindOwnPlayer | kStageKindOtherPlayer)) {
        ++rules.players;
        ++(nonPlayerTeam ? rules.otherTeamPlayers : rules.playerTeamPlayers);
        // The fall and the revival move the same counter, whatever the team byte says.
        if (nonPlayerTeam) c.stageCountFlags |= kStageCountedOtherTeam;
        rules.present.players = true;
        // Rejoining is open when the online party has more than one member (another machine's
        // player or a computer ally): every peer counts the same slots, whichever is its own.
        if (stageState().slots.usedCount() > 1 && isOnlineQuest(stageHost().playType()))
            rules.present.rejoin = true;
    } else if (k & kStageKindBossA) {
        ++rules.bossA;
        rules.present.bossA = rules.present.enemies = true;
    } else if (k & kStageKindBossB) {
        ++rules.bossB;
        rules.present.bossB = rules.present.enemies = true;
    } else if (k & kStageKindEnemy) {
        ++rules.enemies;
        rules.present.enemies = true;
    } else if (k & kStageKindAlly) {
        ++rules.allies;
        rules.present.allies = true;
    } else if (k & kStageKindVip) {
        ++rules.vips;
        rules.present.vip = true;
    } else {
        return;
    }
    if (c.typeId == stage_book::kWideCameraType)
        stageCamera().setMode(stage_book::kCameraPresetWide);
}

void countLeaving() {
    ++stageState().rules.leaving;
}
