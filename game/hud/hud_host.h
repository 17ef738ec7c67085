// What the heads-up display reads from the rest of the game: the stage mode's quest state,
// the player slots, the stage's groups, input, the screen and the camera. The program installs the
// application's host (game/play/app_hud_host.h) and the stage mode its own over the one before
// it; while none is installed LHudHostOutsideStage answers. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input/key_bits.h"
#include "game/objects/object_handle.h"
#include "game/ui/rani_source.h"

// The stage mode's state the quest line shows.
struct LHudQuestState {
    int stageState = 0;     // 2: in play
    int versusEndMode = 0;  // 2: the versus timer runs
    int areaKind = 0;
    int defeatTarget = 0;
    int defeatedCount = 0;
    bool timerShown = false;
    int timeLeft = 0;  // fixed steps
};

struct LHudPointer {
    bool down = false;
    float x = 0, y = 0;  // window pixels
    float scale = 1.0f;  // window pixels per lower-screen unit
};

struct LHudScreenPoint {
    float x = 0, y = 0;  // 400 x 240 main-screen units
    float inverseW = 1.0f;
};

// An entry of the play state's party list.
struct LHudPartyEntry {
    int typeId = 0;
    int level = 1;
};

// A member of the online game as the party panels show it.
struct LHudMember {
    bool local = false;
    int score = 0;
    int leaderboardRank = 0;  // 0: none
    int rankTitle = 0;
    int typeId = 0, level = 1;
    std::u16string nickname;
};

// The character chosen in the menus (the play state's choice).
struct LHudChosenChara {
    bool chosen = false, random = false;
    int typeId = 0;  // 1 or more when chosen
};

// A character's record in the save data.
struct LHudSavedChara {
    std::array<std::int16_t, 6> stats{};  // Attack, Defence, Mind, Speed, Vitality, Piety
    int level = 1, experience = 0;
    std::array<std::uint16_t, 5> items{};
};

// The stage groups the display reads.
enum class LHudGroup { Players, Enemies, Vips };

class LHudHost {
public:
    virtual ~LHudHost() = default;
    virtual int language() const = 0;  // 1: Japanese
    virtual int playType() const = 0;
    virtual int gameModeId() const = 0;
    virtual bool stageModeExists() const = 0;
    virtual int stageRowFlags() const = 0;  // -1 without a stage row
    virtual LHudQuestState questState() const = 0;
    virtual int localPlayerSlot() const = 0;
    virtual ObjectHandle playerSlotCharacter(int slot) const = 0;
    virtual bool isPlayerSlotDisconnected(int slot) const = 0;
    // The live members of a stage group in list order, the first boss (0: none) and the number
    // of live enemies.
    virtual std::vector<ObjectHandle> groupMembers(LHudGroup group) const = 0;
    virtual ObjectHandle firstBoss() const = 0;
    virtual int liveEnemyCount() const = 0;
    virtual bool mainDisplayBusy() const = 0;  // covered or fading
    virtual KeyBits menuPressed() const = 0;   // newly pressed bits of the menu port
    virtual bool randomInput() const = 0;
    virtual LHudPointer pointer() const = 0;
    virtual void playSound(int id) = 0;
    // 0 while the event message window is closed.
    virtual int messageWindowState() const = 0;
    virtual LHudScreenPoint worldToScreen(float x, float y, float z) const = 0;
    virtual float cameraLookAtX() const = 0;

    // The character panel's reads of the play state, the save data and online play.
    virtual int connectMode() const = 0;  // 2: internet
    virtual int partyCount() const = 0;
    virtual LHudPartyEntry partyEntry(int index) const = 0;
    virtual std::optional<LHudPartyEntry> currentPartyEntry() const = 0;
    virtual int memberCount() const = 0;
    virtual LHudMember member(int index) const = 0;
    virtual LHudChosenChara chosenCharacter() const = 0;
    virtual LHudSavedChara savedCharacter(int typeId) const = 0;
    // 0..1 of the way from the level's experience threshold to the next; 0 outside 1..99.
    virtual float levelExpProgress(int level, int experience) const = 0;
    virtual std::array<int, 4> roomWishes() const = 0;
    // A preloaded shared 32-bit rani animation (rows 7/8: the panel's pictures in English and
    // Japanese) seen as a rani source; null when none was loaded.
    virtual RRef<LRaniSource> sharedRani32(int row) const = 0;
};

// What the display reads with no application behind it (before the program installs its host, in
// tests of one task): no stage, nothing pressed, a fresh game's play state (offline, no party,
// nothing chosen, no saved records, no experience curve, no shared pictures), and the language of
// the function given (English without one).
class LHudHostOutsideStage : public LHudHost {
public:
    explicit LHudHostOutsideStage(std::function<int()> language = {})
        : language_(std::move(language)) {}
    int language() const override { return language_ ? language_() : 0; }
    int playType() const override { return 0; }
    int gameModeId() const override { return 0; }
    bool stageModeExists() const override { return false; }
    int stageRowFlags() const override { return -1; }
    LHudQuestState questState() const override { return {}; }
    int localPlayerSlot() const override { return 0; }
    ObjectHandle playerSlotCharacter(int) const override { return 0; }
    bool isPlayerSlotDisconnected(int) const override { return false; }
    std::vector<ObjectHandle> groupMembers(LHudGroup) const override { return {}; }
    ObjectHandle firstBoss() const override { return 0; }
    int liveEnemyCount() const override { return 0; }
    bool mainDisplayBusy() const override { return false; }
    KeyBits menuPressed() const override { return 0; }
    bool randomInput() const override { return false; }
    LHudPointer pointer() const override { return {}; }
    void playSound(int) override {}
    int messageWindowState() const override { return 0; }
    LHudScreenPoint worldToScreen(float, float, float) const override { return {}; }
    float cameraLookAtX() const override { return 0; }
    int connectMode() const override { return 0; }
    int partyCount() const override { return 0; }
    LHudPartyEntry partyEntry(int) const override { return {}; }
    std::optional<LHudPartyEntry> currentPartyEntry() const override { return std::nullopt; }
    int memberCount() const override { return 0; }
    LHudMember member(int) const override { return {}; }
    LHudChosenChara chosenCharacter() const override { return {}; }
    LHudSavedChara savedCharacter(int) const override { return {}; }
    float levelExpProgress(int, int) const override { return 0; }
    std::array<int, 4> roomWishes() const override { return {}; }
    RRef<LRaniSource> sharedRani32(int) const override { return nullptr; }

private:
    std::function<int()> language_;
};

// The host must outlive its installation; null goes back to an English LHudHostOutsideStage.
void setHudHost(LHudHost* host);
// The installed host, or null when none is.
LHudHost* installedHudHost();
LHudHost& hudHost();

// The values of a character the HUD shows.
struct LHudChara {
    ObjectHandle handle = 0, lockOnTarget = 0;
    int level = 0, lowerHp = 0, hp = 0, maxHp = 0, mp = 0, maxMp = 0;
    int reviveTimer = 0;
    std::uint8_t stageKinds = 0;
    int typeId = 0;
    std::array<std::int16_t, 6> stats{};  // current: Attack .. Piety
    std::array<std::uint16_t, 5> equipment{};
};
// The character behind a handle; false (and out untouched) when it resolves to none.
bool readHudChara(ObjectHandle handle, LHudChara& out);
class LCharacter;
LCharacter* hudCharacter(ObjectHandle handle);
// The current stage row's flags; -1 without a stage mode or row.
int hudStageFlags();
// The character handle of the local player's slot.
ObjectHandle localPlayerHandle();
