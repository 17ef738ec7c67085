// The heads-up display's host while a stage mode runs: the quest line, the gauges and the panel
// read the mode's rule state, the player slots and the stage groups; language, menu keys, the lower
// display's scale, the connection and disconnected slots come from the stage mode's services, the
// pointer from the input. The mode owns one, installs it at its start over the host before it and
// puts that one back at its finish. Main thread only.
#pragma once

#include "game/hud/hud_host.h"
#include "game/stage/stage_groups.h"

class LGameMode_stage;

// The stage group that answers a group the heads-up display asks for.
LStageGroup stageGroupOf(LHudGroup group);

class LStageModeHudHost final : public LHudHost {
public:
    explicit LStageModeHudHost(LGameMode_stage& mode) : mode_(mode) {}
    ~LStageModeHudHost() override { uninstall(); }
    LStageModeHudHost(const LStageModeHudHost&) = delete;
    LStageModeHudHost& operator=(const LStageModeHudHost&) = delete;

    // Installing twice keeps the first host before it.
    void install();
    void uninstall();

    int language() const override;
    int playType() const override;
    int gameModeId() const override;
    bool stageModeExists() const override { return true; }
    int stageRowFlags() const override;
    LHudQuestState questState() const override;
    int localPlayerSlot() const override;
    ObjectHandle playerSlotCharacter(int slot) const override;
    bool isPlayerSlotDisconnected(int slot) const override;
    std::vector<ObjectHandle> groupMembers(LHudGroup group) const override;
    ObjectHandle firstBoss() const override;
    int liveEnemyCount() const override;
    bool mainDisplayBusy() const override;
    KeyBits menuPressed() const override;
    bool randomInput() const override;
    LHudPointer pointer() const override;
    void playSound(int id) override;
    int messageWindowState() const override;
    LHudScreenPoint worldToScreen(float x, float y, float z) const override;
    float cameraLookAtX() const override;
    int connectMode() const override;
    int partyCount() const override;
    LHudPartyEntry partyEntry(int index) const override;
    std::optional<LHudPartyEntry> currentPartyEntry() const override;
    // Online members, the menus' chosen character, the save data's records and the room's wishes
    // are not kept by the application yet: none.
    int memberCount() const override { return 0; }
    LHudMember member(int) const override { return {}; }
    LHudChosenChara chosenCharacter() const override { return {}; }
    LHudSavedChara savedCharacter(int) const override { return {}; }
    float levelExpProgress(int, int) const override { return 0; }
    std::array<int, 4> roomWishes() const override { return {}; }
    RRef<LRaniSource> sharedRani32(int row) const override;

private:
    LGameMode_stage& mode_;
    bool installed_ = false;
    LHudHost* previous_ = nullptr;  // put back at the uninstall
};
