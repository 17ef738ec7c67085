// The heads-up display's host while no stage mode is its host (the menus' screens, the online
// modes), answered by the running application: the game mode and language, the play state (play
// type, connection, party, chosen character, room wishes), the save data's character records and
// experience curve, online play's members and slots through the program's netplay helpers, and
// the menu keys, the pointer, the screens and the shared pictures through the stage hosts. What
// only a stage knows (the stage row, the quest line, the player slots' characters, the groups,
// the event window and the camera) answers "no stage". A stage mode's host answers the same play
// data from this one (stage_mode_hud_host.h). Main thread only.
#pragma once

#include "game/hud/hud_host.h"

class GameApp;
class LStageAppHosts;
struct LGameData;

class LAppHudHost final : public LHudHost {
public:
    // The hosts and the application are borrowed for this one's life; without an application
    // (or its save data) the play state answers as a fresh one: offline, no party, nothing chosen.
    LAppHudHost(const LStageAppHosts& hosts, GameApp* app) : hosts_(hosts), app_(app) {}

    int language() const override;
    int playType() const override;
    int gameModeId() const override;
    int localPlayerSlot() const override;
    bool isPlayerSlotDisconnected(int slot) const override;
    bool mainDisplayBusy() const override;
    KeyBits menuPressed() const override;
    bool randomInput() const override;
    LHudPointer pointer() const override;
    void playSound(int id) override;
    int connectMode() const override;
    int partyCount() const override;
    LHudPartyEntry partyEntry(int index) const override;
    std::optional<LHudPartyEntry> currentPartyEntry() const override;
    // Online: the players of the game in slot order (a room fills its slots from 0); offline none.
    int memberCount() const override;
    LHudMember member(int index) const override;
    LHudChosenChara chosenCharacter() const override;
    // The save record of the type; a fresh level-1 record for an id outside the records.
    LHudSavedChara savedCharacter(int typeId) const override;
    float levelExpProgress(int level, int experience) const override;
    std::array<int, 4> roomWishes() const override;
    RRef<LRaniSource> sharedRani32(int row) const override;

    // Stage-only answers: outside a stage there is no stage row, quest line, player character,
    // group, boss, event window or camera.
    bool stageModeExists() const override { return false; }
    int stageRowFlags() const override { return -1; }
    LHudQuestState questState() const override { return {}; }
    ObjectHandle playerSlotCharacter(int) const override { return 0; }
    std::vector<ObjectHandle> groupMembers(LHudGroup) const override { return {}; }
    ObjectHandle firstBoss() const override { return 0; }
    int liveEnemyCount() const override { return 0; }
    int messageWindowState() const override { return 0; }
    LHudScreenPoint worldToScreen(float, float, float) const override { return {}; }
    float cameraLookAtX() const override { return 0; }

private:
    const LGameData* data() const;

    const LStageAppHosts& hosts_;
    GameApp* app_;
};
