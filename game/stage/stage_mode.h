// The stage game mode: plays one stage from its table row. Each fixed step runs, in this order,
// the stage's rule, the stage command queue, the event sequence, every object, the hits, the
// event message window, the elapsed-time count and the camera. The mode keeps the book of who is
// on the stage (players, enemies, bosses, allies, VIPs, defeated bodies), moves through the
// stage's areas, decides the end reasons (clear, time over, players defeated, VIP lost, the
// versus end) and brings defeated enemies back after a delay. While it runs it is the objects'
// stage view, the heads-up display's host and stageMode() names it; it owns the overhead gauges,
// whose nodes hang under the services' scene root from construction to destruction. Main thread
// only.
//
//   auto mode = std::make_unique<LGameMode_stage>(1);  // quest stage 1
//   mode->start();
//   while (!mode->update()) {}  // each fixed step; ends after another mode was requested
//   mode->finish();
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/app/mode.h"
#include "game/objects/vec3.h"
#include "game/stage/hud_head_gauges.h"
#include "game/stage/hud_host.h"
#include "game/stage/stage_rules.h"
#include "game/stage/stage_tables.h"
#include "game/stage/versus_ranking.h"

class LCharacter;
struct CharaPad;
class LStageModeEventHost;
class LStageModeView;
struct LEventSequence;

// Versus end modes.
enum : int {
    kVersusNone = 0,
    kVersusRunning = 1,
    kVersusTimerRunning = 2,
    kVersusLastSurvivor = 3,
    kVersusNobodyLeft = 4,
    kVersusTimeOut = 5,
};
inline constexpr int kRespawnSlotCount = 32;
inline constexpr int kRespawnDelay = 360;  // fixed steps
inline constexpr int kStageSetUp = 1;
inline constexpr int kStageVersus = 0;
inline constexpr int kAreaRunning = 1;
// stageCountFlags: in the defeated list, departure counted, stays as a body.
inline constexpr std::uint8_t kStageInDefeatedList = 0x01;
inline constexpr std::uint8_t kStageLeavingCounted = 0x02;
// stageCountFlags: the player was counted among the players on other teams.
inline constexpr std::uint8_t kStageCountedOtherTeam = 0x08;

class LGameMode_stage final : public LGameMode, private LStageRuleHost, private LHudHost {
public:
    // pads: scripted input for the player slots (stage_mode_view.h); empty reads the ports.
    explicit LGameMode_stage(int stageNumber,
                             std::function<void(int slot, CharaPad& pad)> pads = {});
    ~LGameMode_stage() override;

    void start() override;
    void finish() override;
    int update() override;

    // The rule's step (and the wait counter, the timer and respawns); true on a live step.
    bool stageRuleStep();
    int beginNextArea() override;
    int timeLeft() const;
    const LAreaRow* currentAreaRow() const;

    void clearStage();
    void timeOver();
    void playersDefeated();
    void vipLost(const LCharacter& character);
    void allAreasDone();
    void finishVersus(int mode);
    void startVersusTimer() override;

    void countStageSpawn(LCharacter& character, bool nonPlayerTeam);
    // False when the kill is refused because the character stays as a body.
    bool uncountStageObject(LCharacter& character);
    bool reviveStagePlayer(LCharacter& character);
    bool isOnlinePartyCharacter(const LCharacter& character) const;
    // Online quest play where defeated players may come back.
    bool rejoinAllowed() const { return present_.rejoin; }
    // Online play: the player slot has no connected member (also the heads-up display's answer).
    bool isPlayerSlotDisconnected(int slot) const override;
    void scheduleRespawn(const LCharacter& character);
    // A character's defeat or departure was counted (its stageCountFlags carry the mark): it
    // leaves the stage until uncountStageObject takes it out of the book.
    void countLeaving() { ++leaving_; }
    void respawnFromPlacement(const LSpawnPlacement& placement);
    void addRespawnBudget(int typeId, int delta);
    // Stops every enemy of the area (boss A too when asked): leaving the stage with retreat,
    // else defeated at once.
    void clearAreaEnemies(bool includeBosses, bool retreat);

    bool isStageInPlay() const;
    bool isStageRuleRunning() const;

    // What the rule host and other rooms read.
    const LStageRow& stage() const override { return *stage_; }
    int stageNumber() const { return stageNumber_; }
    int stageState() const override { return stageState_; }
    void setStageState(int state) override;
    int areaState() const override { return areaState_; }
    int areaIndex() const override { return areaIndex_; }
    bool charactersLeaving() const override { return leaving_ > 0; }
    int versusEndMode() const override { return versusEndMode_; }
    int versusWinner() const override { return winner_; }
    void setStageWait(int frames) override { waitCounter_ = frames; }
    int elapsedFrames() const { return elapsed_; }
    int clearTime() const { return clearTime_; }
    bool localPlayerDefeated() const { return localPlayerDefeated_; }
    bool enemiesRetreating() const { return enemiesRetreat_; }
    LVec3 focusPoint() const { return focus_; }
    int finishStep() const { return finishStep_; }
    int currentRuleStep() const { return ruleStep_; }
    int stageWait() const { return waitCounter_; }
    int playerCount() const { return players_; }
    int enemyCount() const { return enemies_; }
    int defeatedBodies() const { return bodies_; }
    int respawnBudget(int typeId) const;
    int pendingRespawns() const;
    int playType() const override;
    const LHeadGaugeSet& headGauges() const { return headGauges_; }

    // The event sequence and its message window, made at the start and dropped at the finish
    // (stage_mode_events.cpp). Starting over a running sequence replaces it; ending one gives
    // result 0 and leaves the characters as they are.
    void startEventSequence(const LEventSequence* sequence, const std::array<int, 4>& args);
    bool eventSequenceRunning() const;
    void endEventSequence();
    // The event message window: 0 closed, 1 finished, above: showing or busy.
    int eventWindowState() const;
    bool eventWindowOpen() const { return eventWindowState() != 0; }
    // The event host while the mode runs (null before the start and after the finish).
    LStageModeEventHost* eventHost() const { return events_.get(); }

private:
    struct Presence {
        bool players = false, rejoin = false, vip = false, allies = false, enemies = false,
             defeatTarget = false, bossB = false, bossA = false;
    };

    // LStageRuleHost: what the rules ask beyond the book, answered by the mode's services.
    int& ruleStep() override { return ruleStep_; }
    bool fading() const override;
    bool covered(int screen) const override;
    bool anyEnabledScreenCovered() const override;
    bool isOnline() const override;
    void beginSync(int point) override;
    int waitSync(int point) override;
    int pollInGame() override;
    bool peerQuit() override;
    void removeDisconnectedPlayers() override;
    void abortToNetExit() override;
    bool finishing() const override { return finishRequested; }
    bool opponentDeparted() const override;
    void markOnlineGameBrokenOff() override;
    int waitVersusEnd() override;
    void beginVersusLeave() override;
    int pollVersusResult() override;
    void setSavePending() override;
    void setLocalTextureType(int type) override;
    void showVersusPanels() override;
    void playMusic(int id) override;
    void pushRetryMenu() override;
    void requestMode(int mode) override;
    void announceSaving() override;
    void saveGameData() override;

    // LHudHost (stage_mode_hud.cpp): the stage's own state, and the application's input, sound
    // and language while one runs.
    int language() const override;
    int gameModeId() const override;
    bool stageModeExists() const override { return true; }
    int stageRowFlags() const override;
    LHudQuestState questState() const override;
    int localPlayerSlot() const override;
    ObjectHandle playerSlotCharacter(int slot) const override;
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
    void attachHeadGauges();
    void unbindFromWorld();
    void installHudHost();
    void uninstallHudHost();

    void endReason(int state);
    void clearRespawns();
    void tickTimer();
    void tickRespawns();
    void updateGauges();
    bool stepFinish();
    // The team counter a player character was counted in.
    int& teamCounter(const LCharacter& character);
    void countPlayerFall(LCharacter& character, bool& playerFell);
    void afterFallVersus(bool playerFell, int team);
    void afterFallQuest(bool playerFell, bool vipFell, const LCharacter& character);
    bool keepBody(LCharacter& character, bool rejoin);
    void startEvents();
    void finishEvents();
    void stepEventSequence();
    void updateMessageWindow();

    int stageNumber_;
    const LStageRow* stage_ = nullptr;
    LStageRuleFunction rule_ = nullptr;
    std::unique_ptr<LStageModeView> view_;
    std::unique_ptr<LStageModeEventHost> events_;
    LHudHost* previousHudHost_ = nullptr;  // put back when the mode stops being the HUD's host
    int finishStep_ = 0;
    int ruleStep_ = 0;
    int elapsed_ = 0, deadline_ = 0, clearTime_ = 0;
    int waitCounter_ = 0;
    bool localPlayerDefeated_ = false;
    int stageState_ = kStageVersus;
    int areaState_ = kAreaAdvance;
    int areaKind_ = 0;
    bool timerShown_ = false, surviveArea_ = false, allyLossArea_ = false;
    int defeatTarget_ = 0, defeatedCount_ = 0;
    bool timerRunning_ = false;
    Presence present_;
    bool enemiesRetreat_ = false;
    LVec3 focus_;
    int versusEndMode_ = kVersusNone;
    int winner_ = kNoTeam;
    int players_ = 0, playerTeamPlayers_ = 0, otherTeamPlayers_ = 0;
    int bossA_ = 0, bossB_ = 0, enemies_ = 0, allies_ = 0, vips_ = 0, bodies_ = 0, leaving_ = 0;
    const LAreaRow* areaRow_ = nullptr;
    int areaIndex_ = -1;
    int areaLimit_ = kStageAreaCount;
    std::array<std::uint8_t, 79> respawnBudget_{};
    std::array<std::int16_t, kRespawnSlotCount> respawnTimers_{};
    std::array<const LSpawnPlacement*, kRespawnSlotCount> respawnPlacements_{};
    LHeadGaugeSet headGauges_;
};

// The stage mode while one exists; null otherwise.
LGameMode_stage* stageMode();
