// The shared mode helpers' host answered by the running application: the language setting, the
// menu sounds, the game's dialogs and the item table. The save record's part (versus rank, medal
// flags and their new bits, obtained items, nickname and its flags, unlocked characters) is kept
// in memory by LSaveRecordStandIn until save data is built; achievements are recorded there too
// until online play exists. Main thread only.
//
//   LAppModeHelperHost helpers(app);
//   while (showMedalUnlock(helpers)) {}
#pragma once

#include <bitset>
#include <vector>

#include "game/menus/mode_helper_host.h"

class GameApp;

// Stands in for the save record's fields the helpers read and write: a fresh record in memory
// where every character is unlocked and nothing else is set.
struct LSaveRecordStandIn {
    std::uint8_t versusRank = 0;
    std::bitset<32> medals, newMedals;
    std::vector<int> obtainedItems;
    std::u16string nickname;
    bool nicknameSet = false;
    bool leaderboardEntry = false, leaderboardUpdate = false;
    std::vector<int> achievements;  // unlocked achievement rows, in order
    float previewTime = 0.0f;       // steps the character preview has played
};

class LAppModeHelperHost final : public LModeHelperHost {
public:
    explicit LAppModeHelperHost(GameApp& app) : app_(app) {}

    LSaveRecordStandIn& record() { return record_; }

    bool japanese() const override;
    std::uint8_t versusRank() const override { return record_.versusRank; }
    bool medalFlag(int medal) const override;
    void setMedalFlag(int medal) override;
    bool medalNew(int medal) const override;
    void setMedalNew(int medal, bool isNew) override;
    bool itemObtained(int itemId) const override;
    void obtainItem(int itemId) override;
    // The item table's name, empty for an id beyond it.
    std::u16string itemName(int itemId, bool japanese) const override;
    void unlockAchievement(int row) override { record_.achievements.push_back(row); }
    void playSoundEffect(int id) override;
    // The game's choice-framed message dialog, closed with A or B.
    void openMessageDialog(std::u16string_view text, LHelperDialogSkin skin) override;

    std::u16string& nickname() override { return record_.nickname; }
    bool& nicknameSet() override { return record_.nicknameSet; }
    bool leaderboardEntry() const override { return record_.leaderboardEntry; }
    void setLeaderboardUpdate() override { record_.leaderboardUpdate = true; }
    // From the general generator.
    float randomUnit() override;

    bool characterUnlocked(int) const override { return true; }
    float previewTime() const override { return record_.previewTime; }

private:
    GameApp& app_;
    LSaveRecordStandIn record_;
};
