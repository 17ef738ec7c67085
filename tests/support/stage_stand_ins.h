// Stand-ins of the stage's services for tests that run stage code without the application: an
// offline game with nothing loaded, saved or shown, where every operation answers its neutral
// value. A test installs what its code reaches (StageStandIns installs all four and takes them
// away again). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "game/stage/stage_command_host.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_record_host.h"

// Offline, player slot 0, nothing loaded: the host until the application's own.
class LStageHostStandIn : public LStageHost {
public:
    // Gives the same answer as the record host's playType below, so code that asks either one sees
    // the same kind of game.
    int playType() const override { return 0; }
    int localPlayerSlot() const override { return 0; }
    void loadCharacterResource(int, int, int, int, int) override {}
    // Loads are dropped, so none is ever pending and a wait for them ends at the first poll.
    // hasCharacterResource still answers false afterwards.
    bool characterLoadPending() override { return false; }
    bool hasCharacterResource(int, int) const override { return false; }
    void bindCharacterAnimation(LCharacter&) override {}
    void setupCamera(int) override {}
};

// Setters drop their values and the matching getters keep their fixed answers. Only what is
// written through the returned references and the newQuests pointer stays, for as long as the
// object lives.
class LStageRecordHostStandIn : public LStageRecordHost {
public:
    void addFoundItem(int) override {}
    bool stageModeExists() const override { return false; }
    int playType() const override { return 0; }
    int connectMode() const override { return 0; }
    int roomRole() const override { return 0; }
    int quest() const override { return 0; }
    int chosenCharacter() const override { return 0; }
    // Leaves the three outputs untouched, so a caller may read them only after a true result or if
    // it set them itself.
    bool localCharacter(int&, int&, int&) const override { return false; }
    void finishOnlineGameAndSave() override {}
    int bestTime(int) const override { return 0; }
    int clearTime() const override { return 0; }
    void setResultTimes(int, int) override {}
    // A reference needs storage that outlives the call, hence a member. All the unsigned counters
    // share it: adding 5 experience and then 1 to a clear counter makes each of them read 6, so a
    // test can't tell them apart here.
    std::uint32_t& questExperience() override { return counter_; }
    // Has its own field because a reference to a signed integer can't bind to the unsigned
    // counter.
    std::int32_t& questGold() override { return scratch_; }
    void addRewardItem(int) override {}
    void clearFoundItems() override {}
    void setReturnToBootLogo() override {}
    void setQuestClearRecord(int, bool, int, int) override {}
    bool questCleared(int) const override { return false; }
    void openQuest(int, bool) override {}
    // Points at eight writable entries, zero at first; the length is not passed on, so an index
    // must stay within 0 to 7.
    std::int32_t* newQuests() override { return newQuests_; }
    std::uint8_t storyProgress() const override { return 0; }
    void unlockAchievement(int) override {}
    std::uint32_t& clearCounter(LPlayCounter) override { return counter_; }
    std::uint32_t& failureCounter(LPlayCounter) override { return counter_; }
    void setMilestone(LMilestone) override {}
    void setOnlineGameSucceeded(bool) override {}
    // Stays false even after setMedalFlag(id, true), so code that grants something once per flag
    // will grant it again on the next pass.
    bool hasMedalFlag(int) const override { return false; }
    void setMedalFlag(int, bool) override {}
    void unlockCharacter(int, bool) override {}
    void setFollowUpMode(int) override {}
    int localVersusRank() const override { return 0; }
    void setVersusResult(int, int, float) override {}
    std::uint32_t& versusCounter(LVersusKind, bool) override { return counter_; }
    std::uint32_t& characterVersusCounter(int, LVersusKind, bool) override { return counter_; }

private:
    std::int32_t scratch_ = 0;
    std::uint32_t counter_ = 0;
    std::int32_t newQuests_[8] = {};
};

// Holds no state, so the order of calls makes no difference to any answer.
class LStageModeServicesStandIn : public LStageModeServices {
public:
    void coverScreen(int) override {}
    void fadeScreenToBlack(int, int) override {}
    // Stays false after coverScreen too. Code that waits for a fade to end goes on at once, but
    // code that waits for the screen to be covered would wait forever.
    bool covered(int) const override { return false; }
    bool anyEnabledScreenCovered() const override { return false; }
    bool fading() const override { return false; }
    void playMusic(int) override {}
    void fadeOutMusic(int) override {}
    void stopVoices() override {}
    // Null, like sceneRoot and sharedRani32 below, so the code under test has to cope with an
    // empty reference.
    RRef<RMemBlock> loadSystemVoiceBank() override { return nullptr; }
    void releaseUnkeptResources() override {}
    void unloadMap() override {}
    void stopSoundEffect(int) override {}
    void playNarration(int) override {}
    void stopNarration() override {}
    LMenuKeys menuKeys() const override { return {}; }
    RRef<RNode> sceneRoot() const override { return nullptr; }
    RRef<LRaniSource> sharedRani32(int) const override { return nullptr; }
    void showHudPanels(bool) override {}
    void armTargetAlert() override {}
    void clearQuestNewMark(int) override {}
    bool isOnline() const override { return false; }
    void beginSync(int) override {}
    // Answers 1 from the first call, with or without beginSync before it; waitVersusEnd and
    // pollVersusResult do the same.
    int waitSync(int) override { return 1; }
    int pollInGame() override { return 0; }
    bool peerQuit() override { return false; }
    void removeDisconnectedPlayers() override {}
    void abortOnlineGame() override {}
    bool opponentDeparted() const override { return false; }
    void markOnlineGameBrokenOff() override {}
    void abortOnlineGameForDeparture() override {}
    int waitVersusEnd() override { return 1; }
    void beginVersusLeave() override {}
    int pollVersusResult() override { return 1; }
    void beginLeavingOnlineGame() override {}
    // True at the first poll, so a loop that waits for the leave to finish can't hang a test.
    bool leavingOnlineGameDone() override { return true; }
    int language() const override { return 0; }
    int connectionKind() const override { return 0; }
    bool playerSlotDisconnected(int) const override { return false; }
    // One rather than zero, so sizes multiplied or divided by it stay as they are.
    float lowerDisplayScale() const override { return 1.0f; }
    void setLocalTextureType(int) override {}
    void pushRetryMenu() override {}
    void requestMode(int) override {}
    void requestStageMode(int) override {}
    // Remains -1 after requestMode, which drops its argument; a test that checks the requested
    // mode needs an override that keeps it.
    int requestedMode() const override { return -1; }
    void setSavePending() override {}
    void announceSaving() override {}
    void saveGameData() override {}
};

class LStageCommandHostStandIn : public LStageCommandHost {
public:
    void fadeOut(int, const std::array<float, 4>&, int) override {}
    void fadeIn(int, int) override {}
    void setStageWait(int) override {}
    void addRespawnBudget(int, int) override {}
    void beginMapLoad(const char16_t*) override {}
    // Finished at once, though beginMapLoad has loaded nothing: code that goes on from here finds
    // no new map.
    bool mapLoadFinished() override { return true; }
    void changeMusic(int) override {}
    void fadeOutMusic(int) override {}
    void startEventSequence(const LEventSequence*, const std::array<int, 4>&) override {}
    // False right after startEventSequence as well, so a wait for the sequence passes without any
    // of its events having run.
    bool eventSequenceRunning() const override { return false; }
    void endEventSequence() override {}
    bool screenFading() const override { return false; }
    // An empty pointer, so the caller owns nothing and must check before using the pictures.
    std::unique_ptr<LQuestMessagePictures> showQuestMessage(int, bool) override { return {}; }
    void announce(int) override {}
    // A loop over the party runs zero times; taking its first entry without checking the size
    // would be undefined.
    std::span<const LStagePartyEntry> party() const override { return {}; }
    std::int32_t sharedRandomSeed() const override { return 0; }
    bool isOnline() const override { return false; }
};

// All four installed while it lives.
struct StageStandIns {
    // The four members are already constructed when this body runs, so the addresses handed out
    // belong to complete objects.
    StageStandIns() {
        setStageHost(&host);
        setStageRecordHost(&records);
        setStageModeServices(&services);
        setStageCommandHost(&commands);
    }
    // Runs before the members are destroyed, so no setter is left with a dangling address. It
    // passes null, not the hosts installed earlier, so two of these must not overlap: the first to
    // go would clear the other's as well.
    ~StageStandIns() {
        setStageHost(nullptr);
        setStageRecordHost(nullptr);
        setStageModeServices(nullptr);
        setStageCommandHost(nullptr);
    }
    // A copy would install nothing, yet its destructor would clear the hosts while the original
    // still lives. Deleting the copies also rules out moves, which keeps the installed addresses
    // valid.
    StageStandIns(const StageStandIns&) = delete;
    StageStandIns& operator=(const StageStandIns&) = delete;

    // Public, so a test can read back what the code wrote, for example through
    // records.questGold().
    LStageHostStandIn host;
    LStageRecordHostStandIn records;
    LStageModeServicesStandIn services;
    LStageCommandHostStandIn commands;
};
