// What the helpers every mode shares need from the save record, the play state and the
// application: the versus rank, medal flags and their new bits, the medal reward items, the
// nickname and its flags, character unlocks, the shared preview time, the sound of a medal and
// the message dialogs. The save data installs its implementation; a test gives its own. Main
// thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class LHelperDialogSkin { Choice, Plain };

class LModeHelperHost {
public:
    virtual ~LModeHelperHost() = default;

    virtual bool japanese() const = 0;
    virtual std::uint8_t versusRank() const = 0;  // 1..6 when ranked
    virtual bool medalFlag(int medal) const = 0;
    virtual void setMedalFlag(int medal) = 0;
    virtual bool medalNew(int medal) const = 0;
    virtual void setMedalNew(int medal, bool isNew) = 0;
    virtual bool itemObtained(int itemId) const = 0;
    virtual void obtainItem(int itemId) = 0;
    virtual std::u16string itemName(int itemId, bool japanese) const = 0;
    virtual void unlockAchievement(int row) = 0;
    virtual void playSoundEffect(int id) = 0;
    // A message-only dialog with the text, in the choice dialogs' skin (the medal notices) or
    // the plain dialogs' (the nickname notice), never closing by itself.
    virtual void openMessageDialog(std::u16string_view text, LHelperDialogSkin skin) = 0;

    // The save record's nickname (up to 11 characters) and its flags.
    virtual std::u16string& nickname() = 0;
    virtual bool& nicknameSet() = 0;
    virtual bool leaderboardEntry() const = 0;
    virtual void setLeaderboardUpdate() = 0;
    // A value in [0, 1).
    virtual float randomUnit() = 0;

    virtual bool characterUnlocked(int characterId) const = 0;
    // Steps the menus' character preview has played, kept across screens.
    virtual float previewTime() const = 0;
};

// The installed host (null until the application installs one); the caller keeps it alive
// while installed.
LModeHelperHost* modeHelperHost();
void setModeHelperHost(LModeHelperHost* host);
