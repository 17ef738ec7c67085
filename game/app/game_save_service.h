// The game's save data service: the save record and play state, the store of the cloud file,
// the achievements over the engine's Steam achievements and the live settings of the application
// it is given. Installed at set-up in place of a stand-in; the application stops before it goes.
// Main thread only.
#pragma once

#include <span>

#include "game/app/app_live_settings.h"
#include "game/app/save_data.h"
#include "game/save/achievement_service.h"
#include "game/save/achievements.h"

class LGameSaveService final : public LSaveData {
public:
    // The application whose settings the save data applies and the sound player (either may be
    // null) are borrowed for the service's life.
    LGameSaveService(GameApp* app, LGameSoundPlayer* sound);

    // The stage rows the progress operations read (by stage number); borrowed while installed.
    void setQuestCatalogue(std::span<const LQuestRow> rows) { data_.quests = rows; }

    LGameData& gameData() override { return data_; }
    LAchievements& achievements() override { return achievements_; }
    void resetGameData(bool clearKeptValue) override;
    int saveGameData() override;
    LLoadOutcome loadAndApplyGameData() override;

private:
    LGameData data_;
    LSaveStore store_;
    LSteamAchievementService achievementService_;
    LAchievements achievements_{achievementService_};
    LAppLiveSettings settings_;
};
