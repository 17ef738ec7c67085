// The stage's quest records kept in the application's save data: the running stage mode gives
// the quest, its clear time and the local character; the save record takes the clears, counters,
// best times, medals and opened quests; the play state takes the result times and the title
// return; the quest outcome collects the experience, the gold and the found items for the quest
// result screen; the play state also takes what the modes after an online or versus game read
// (the versus result, whether the online quest was cleared, the guest's follow-up mode). Main
// thread only.
//
//   LStageRecordHost_save records(&app);
//   records.install();  // recordStageClear() now writes the save data; uninstall() undoes it
#pragma once

#include "game/stage/stage_record_host.h"

class GameApp;
struct LGameData;

class LStageRecordHost_save final : public LStageRecordHost {
public:
    // The application is borrowed while installed; without it or its save data nothing is
    // recorded (as with no stage mode).
    explicit LStageRecordHost_save(GameApp* app) : app_(app) {}
    // Over the given save data, borrowed while installed.
    explicit LStageRecordHost_save(LGameData& data) : data_(&data) {}

    void install();
    void uninstall();

    bool stageModeExists() const override;
    int playType() const override;
    int connectMode() const override;
    int roomRole() const override;
    int quest() const override;
    int chosenCharacter() const override;
    bool localCharacter(int& hp, int& lowerHp, int& maxHp) const override;
    void finishOnlineGameAndSave() override;
    int bestTime(int quest) const override;
    int clearTime() const override;
    void setResultTimes(int previousBest, int clearTime) override;
    std::uint32_t& questExperience() override;
    std::int32_t& questGold() override;
    void addRewardItem(int itemId) override;
    void clearFoundItems() override;
    void setReturnToBootLogo() override;
    void setQuestClearRecord(int quest, bool cleared, int character, int time) override;
    bool questCleared(int quest) const override;
    void openQuest(int quest, bool markNew) override;
    std::int32_t* newQuests() override;
    // Bits 0x02, 0x04, 0x08 and 0x10: the stories of heroes 1 to 4 finished (medal flags 0-3).
    std::uint8_t storyProgress() const override;
    void unlockAchievement(int id) override;
    std::uint32_t& clearCounter(LPlayCounter counter) override;
    std::uint32_t& failureCounter(LPlayCounter counter) override;
    void setMilestone(LMilestone milestone) override;
    void setOnlineGameSucceeded(bool succeeded) override;
    bool hasMedalFlag(int flag) const override;
    void setMedalFlag(int flag, bool set) override;
    void unlockCharacter(int characterId, bool markNew) override;
    void addFoundItem(int itemId) override;
    int localVersusRank() const override;
    void setVersusResult(int rank, int kind, float ratio) override;
    std::uint32_t& versusCounter(LVersusKind counter, bool win) override;
    std::uint32_t& characterVersusCounter(int character, LVersusKind counter, bool win) override;
    void setFollowUpMode(int mode) override;

private:
    // The save data; null without it or an application with a save service.
    LGameData* data() const;

    GameApp* app_ = nullptr;
    LGameData* data_ = nullptr;
    // What the counters and rewards refer to while there is no save data (a game that cannot save
    // counts into nothing kept).
    std::uint32_t unsavedCounter_ = 0;
    std::int32_t unsavedGold_ = 0;
    std::int32_t unsavedNewQuests_[8] = {};
};
