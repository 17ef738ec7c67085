/*
 * Chooses where the game goes after a quest from the play state: first the title return flag, then
 * the play type, and for online quests the room role and the invitation. decideModeAfterQuest
 * changes flags in the data but does not touch the application; nextModeAfterQuest then stops the
 * music if asked and requests the mode.
 */
#include "game/menus/next_mode_after_quest.h"

#include "engine/core/util/random.h"
#include "game/app/game_app.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/save/progress.h"

namespace next_mode_after_quest {
constexpr int kShopOpenMedal = 7;
constexpr float kRestockChance = 0.7f;
constexpr int kMusicStopFadeMs = 30;

void restockDraw(LGameData& data) {
    if (!hasMedalFlag(data, kShopOpenMedal)) return;
    RRandom32& random = data.random ? *data.random : generalRandom();
    if (random.nextFloat() < kRestockChance) data.play.shopRestock = 1;
}
}  // namespace next_mode_after_quest

LAfterQuest decideModeAfterQuest(LGameData& data, LNetReturnFlags& net) {
    using namespace next_mode_after_quest;
    PlayState& play = data.play;
    const LAfterQuest bootLogo{GAMEMODE_BOOT_LOGO, true};
    // The flag is used up here, ahead of the play type, so this path makes no restock draw.
    if (play.titleReturn) {
        play.titleReturn = 0;
        return bootLogo;
    }
    switch (play.playType) {
        case kPlayCampaign:
            restockDraw(data);
            return {kModeEquip, false};
        case kPlayBonusQuests:
        case kPlayFreePlay:
        case kPlayTutorial:
            restockDraw(data);
            return {GAMEMODE_SELECT_QUEST, false};
        case kPlayTestStage:
            return {GAMEMODE_SELECT_QUEST, false};
        case kPlayOnlineQuestOther:
        case kPlayOnlineBonus2:
        case kPlayOnlineFree2:
        case kPlayOnlineBonus3:
        case kPlayOnlineBonus4:
            restockDraw(data);
            // The host leaves before the invitation flag is read, so that flag stays as it was.
            if (play.roomRole == kRoomHost) return {GAMEMODE_SELECT_QUEST, false};
            if (net.fromInvitation) {
                net.fromInvitation = false;
                return {GAMEMODE_SELECT_PLAYMODE, false};
            }
            net.searchAgain();
            return {GAMEMODE_NET_INIT, false};
        case kPlayVersusFree:
        case kPlayVersusRanked:
        case kPlayVersusUltimate:
            // The default result holds kNoGameMode, on which nextModeAfterQuest returns without a
            // request.
            return {};
        default:
            return bootLogo;
    }
}

void nextModeAfterQuest(GameApp& app) {
    using namespace next_mode_after_quest;
    LGameData& data = app.services().save->gameData();
    const LAfterQuest next = decideModeAfterQuest(data, data.play.net);
    if (next.mode == kNoGameMode) return;
    if (next.stopMusic) app.services().sound->stopBgm(kMusicStopFadeMs);
    app.requestGameMode(next.mode, 0);
}
