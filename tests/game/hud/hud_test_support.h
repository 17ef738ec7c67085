// Shared set-up of the heads-up-display tests: a host whose answers a test sets, and characters
// made with given values (the character header stays out of the tests that include layers).
#pragma once

#include <vector>

#include "game/hud/hud_host.h"

class TestHudHost : public LHudHostOutsideStage {
public:
    int lang = 0, play = 0, mode = 0, local = 0, window = 0;
    bool stage = false, mainDisplayBusyValue = false;
    int stageFlags = -1;
    LHudQuestState quest;
    ObjectHandle slots[4] = {};
    bool disconnected[4] = {};
    KeyBits pressed = 0;
    LHudPointer touch;
    std::vector<int> sounds;
    float lookAt = 200;
    int connect = 0;
    std::vector<LHudPartyEntry> party;
    std::optional<LHudPartyEntry> currentEntry;
    std::vector<LHudMember> members;
    LHudChosenChara chosen;
    LHudSavedChara saved;  // the record of every type
    std::array<int, 4> wishes{};
    RRef<LRaniSource> panelRani;

    int language() const override { return lang; }
    int playType() const override { return play; }
    int gameModeId() const override { return mode; }
    bool stageModeExists() const override { return stage; }
    LHudQuestState questState() const override { return quest; }
    int stageRowFlags() const override { return stageFlags; }
    bool mainDisplayBusy() const override { return mainDisplayBusyValue; }
    int localPlayerSlot() const override { return local; }
    ObjectHandle playerSlotCharacter(int slot) const override { return slots[slot]; }
    bool isPlayerSlotDisconnected(int slot) const override { return disconnected[slot]; }
    // The stage groups of the current world.
    std::vector<ObjectHandle> groupMembers(LHudGroup group) const override;
    ObjectHandle firstBoss() const override;
    int liveEnemyCount() const override;
    KeyBits menuPressed() const override { return pressed; }
    LHudPointer pointer() const override { return touch; }
    void playSound(int id) override { sounds.push_back(id); }
    int messageWindowState() const override { return window; }
    // A flat projection: world x and y are screen units, inverse w 1.
    LHudScreenPoint worldToScreen(float x, float y, float) const override { return {x, y, 1.0f}; }
    float cameraLookAtX() const override { return lookAt; }
    int connectMode() const override { return connect; }
    int partyCount() const override { return int(party.size()); }
    LHudPartyEntry partyEntry(int i) const override { return party[std::size_t(i)]; }
    std::optional<LHudPartyEntry> currentPartyEntry() const override { return currentEntry; }
    int memberCount() const override { return int(members.size()); }
    LHudMember member(int i) const override { return members[std::size_t(i)]; }
    LHudChosenChara chosenCharacter() const override { return chosen; }
    LHudSavedChara savedCharacter(int) const override { return saved; }
    // A tenth of the way per point of experience past the level.
    float levelExpProgress(int, int experience) const override { return experience / 10.0f; }
    std::array<int, 4> roomWishes() const override { return wishes; }
    RRef<LRaniSource> sharedRani32(int row) const override {
        return row == 7 ? panelRani : nullptr;
    }
};

// A character with these values at (x, y, 0); its handle.
ObjectHandle makeHudChara(const LHudChara& values, float x = 200, float y = 100);
void setHudCharaValues(ObjectHandle handle, const LHudChara& values);
void setHudCharaPosition(ObjectHandle handle, float x, float y);
void clearHudWorld();
