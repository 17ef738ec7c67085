// A save record and application in memory for the shared mode helpers' tests.
#pragma once

#include <bitset>
#include <set>
#include <vector>

#include "game/menus/mode_helper_host.h"

// Answers the helpers' queries from public members that a test fills in beforehand, and turns
// their requests into changes of those members for the test to read afterwards. Medal flags, new
// marks and obtained items feed back, so a helper's next query sees what it has just set. Sounds,
// achievements and dialogs are only appended in call order; nothing is played or shown.
class FakeHelperHost : public LModeHelperHost {
public:
    bool japanese() const override { return jp; }
    std::uint8_t versusRank() const override { return rank; }
    // Medal numbers run from 0 to 31: beyond that test() and set() throw std::out_of_range, and a
    // negative number turns into a huge index through the cast.
    bool medalFlag(int medal) const override { return flags.test(std::size_t(medal)); }
    void setMedalFlag(int medal) override { flags.set(std::size_t(medal)); }
    bool medalNew(int medal) const override { return fresh.test(std::size_t(medal)); }
    void setMedalNew(int medal, bool isNew) override { fresh.set(std::size_t(medal), isNew); }
    bool itemObtained(int itemId) const override { return items.count(itemId) != 0; }
    void obtainItem(int itemId) override { items.insert(itemId); }
    // The item number is ignored, so a text built from the name differs only by language.
    std::u16string itemName(int, bool japaneseName) const override {
        return japaneseName ? u"剣" : u"Sword";
    }
    void unlockAchievement(int row) override { achievements.push_back(row); }
    void playSoundEffect(int id) override { sounds.push_back(id); }
    void openMessageDialog(std::u16string_view text, LHelperDialogSkin skin) override {
        // The text is copied, and its skin goes to the same index of skins.
        dialogs.emplace_back(text);
        skins.push_back(skin);
    }
    std::u16string& nickname() override { return name; }
    bool& nicknameSet() override { return nameSet; }
    bool leaderboardEntry() const override { return onLeaderboard; }
    void setLeaderboardUpdate() override { leaderboardUpdate = true; }
    // Returns the value the test chose, which makes a random choice repeatable.
    float randomUnit() override { return random; }
    bool characterUnlocked(int id) const override { return unlocked.count(id) != 0; }
    float previewTime() const override { return preview; }

    bool jp = false;
    std::uint8_t rank = 0;
    std::bitset<32> flags, fresh;
    std::set<int> items, unlocked;
    std::vector<int> achievements, sounds;
    std::vector<std::u16string> dialogs;
    std::vector<LHelperDialogSkin> skins;
    std::u16string name;
    bool nameSet = false, onLeaderboard = false, leaderboardUpdate = false;
    float random = 0.0f, preview = 0.0f;
};
