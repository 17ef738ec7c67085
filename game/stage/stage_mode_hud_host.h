// The heads-up display's host while a stage mode runs: the quest line, the gauges and the panel
// read the mode's rule state, the player slots and the stage groups; language, menu keys, the lower
// display's scale, the connection and disconnected slots come from the stage mode's services, the
// pointer from the input. The play data that no stage keeps (online play's members, the chosen
// character, the save data's character records and experience curve, the room's wishes) is the
// application's: the host this one was installed over answers it (the application's host outside
// the stage; without one, a fresh game's). The mode owns one, installs it at its start over the
// host before it and puts that one back at its finish. Main thread only.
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
    // From the host installed before this one (the application's).
    int memberCount() const override;
    LHudMember member(int index) const override;
    LHudChosenChara chosenCharacter() const override;
    LHudSavedChara savedCharacter(int typeId) const override;
    float levelExpProgress(int level, int experience) const override;
    std::array<int, 4> roomWishes() const override;
    RRef<LRaniSource> sharedRani32(int row) const override;

private:
    // The host installed before this one, or a fresh game's while none was.
    const LHudHost& application() const;

    LGameMode_stage& mode_;
    bool installed_ = false;
    LHudHost* previous_ = nullptr;  // put back at the uninstall
};
