// The shared mode helpers' host answered by the running application: the language setting, the
// menu sounds, the game's dialogs, the item table, and the save data (versus rank, medal flags
// and their new bits, obtained items, unlocked characters, the preview time, the leaderboard
// flags) with the achievements. The nickname is kept as a text by LNicknameStandIn until the
// nickname entry is built. Main thread only.
//
//   LAppModeHelperHost helpers(app);
//   while (showMedalUnlock(helpers)) {}
#pragma once

#include <string>

#include "game/menus/mode_helper_host.h"
#include "game/save/game_data.h"

class GameApp;

// Stands in for the nickname entry until it is built: the nickname as a text and its flag.
struct LNicknameStandIn {
    std::u16string nickname;
    bool nicknameSet = false;
};

class LAppModeHelperHost final : public LModeHelperHost {
public:
    explicit LAppModeHelperHost(GameApp& app) : app_(app) {}

    bool japanese() const override;
    std::uint8_t versusRank() const override;
    bool medalFlag(int medal) const override;
    void setMedalFlag(int medal) override;
    bool medalNew(int medal) const override;
    void setMedalNew(int medal, bool isNew) override;
    bool itemObtained(int itemId) const override;
    void obtainItem(int itemId) override;
    // The item table's name, empty for an id beyond it.
    std::u16string itemName(int itemId, bool japanese) const override;
    void unlockAchievement(int row) override;
    void playSoundEffect(int id) override;
    // The game's choice-framed message dialog, closed with A or B.
    void openMessageDialog(std::u16string_view text, LHelperDialogSkin skin) override;

    std::u16string& nickname() override { return nickname_.nickname; }
    bool& nicknameSet() override { return nickname_.nicknameSet; }
    bool leaderboardEntry() const override;
    void setLeaderboardUpdate() override;
    // From the general generator.
    float randomUnit() override;

    bool characterUnlocked(int charaId) const override;
    float previewTime() const override;

private:
    LGameData& data() const;

    GameApp& app_;
    LNicknameStandIn nickname_;
};
