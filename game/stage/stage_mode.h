// The stage game mode: plays one stage from its table row. Each fixed step runs, in this order,
// the stage's rule, the stage command queue, the event sequence, every object, the hits, the
// event message window, the elapsed-time count and the camera. The mode keeps the book of who is
// on the stage (players, enemies, bosses, allies, VIPs, defeated bodies) in the world's rule
// state (stage_rule_state.h, fresh at each start), moves through the stage's areas, decides the end
// reasons (clear, time over, players defeated, VIP lost, the versus end) and brings defeated
// enemies back after a delay. While it runs it is the objects' stage view, the heads-up display's
// host and stageMode() names it; it owns the overhead gauges, whose nodes hang under the services'
// scene root from construction to destruction. Main thread only.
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

#include "engine/core/memory/mem_block.h"
#include "game/app/mode.h"
#include "game/hud/hud_head_gauges.h"
#include "game/objects/vec3.h"
#include "game/stage/stage_book.h"
#include "game/stage/stage_mode_hud_host.h"
#include "game/stage/stage_mode_rule_host.h"
#include "game/stage/stage_peer_view.h"
#include "game/stage/stage_rule_state.h"
#include "game/stage/stage_rules.h"
#include "game/stage/stage_step.h"
#include "game/stage/stage_tables.h"
#include "game/stage/versus_ranking.h"

class LCharacter;
struct CharaPad;
class LStageModeEventHost;
class LStageModeView;
struct LEventSequence;

inline constexpr int kRespawnDelay = 360;  // fixed steps

class LGameMode_stage final : public LGameMode {
public:
    // pads: scripted input for the player slots (stage_mode_view.h); empty reads the ports.
    explicit LGameMode_stage(int stageNumber,
                             std::function<void(int slot, CharaPad& pad)> pads = {});
    // input: each step's whole input record (the application's session, stage_mode_view.h).
    LGameMode_stage(int stageNumber, std::function<void(LStepInput& input)> input);
    ~LGameMode_stage() override;

    void start() override;
    void finish() override;
    // Reads the step's input record at the edge (the scripted pad source or the local ports, the
    // menu keys and the confirm button), runs stepStage with it and then reads this machine's
    // view of the world: the local slot's pick-ups go to the quest's found items
    // (stage_mode_step.cpp).
    int update() override;
    // The step itself: the rule, the command queue, the event sequence, the objects, the hits,
    // the message window, the elapsed-time count and the camera, reading only the world and the
    // record stepStage kept in it.
    int step();

    // The rule's step (and the wait counter, the timer and respawns); true on a live step.
    bool stageRuleStep();
    int beginNextArea();
    int timeLeft() const;
    const LAreaRow* currentAreaRow() const;

    void clearStage();
    void timeOver();
    void playersDefeated();
    void vipLost(const LCharacter& character);
    void allAreasDone();
    void finishVersus(int mode);
    void startVersusTimer();

    // False when the kill is refused because the character stays as a body.
    bool uncountStageObject(LCharacter& character);
    bool reviveStagePlayer(LCharacter& character);
    bool isOnlinePartyCharacter(const LCharacter& character) const;
    // Online quest play where defeated players may come back.
    bool rejoinAllowed() const { return rules().present.rejoin; }
    // Online play: the player slot has no connected member (also the heads-up display's answer).
    bool isPlayerSlotDisconnected(int slot) const;
    void scheduleRespawn(const LCharacter& character);
    void respawnFromPlacement(const LSpawnPlacement& placement);
    void addRespawnBudget(int typeId, int delta);
    // Stops every enemy of the area (boss A too when asked): leaving the stage with retreat,
    // else defeated at once.
    void clearAreaEnemies(bool includeBosses, bool retreat);

    bool isStageInPlay() const;
    bool isStageRuleRunning() const;

    // What the rule host and other rooms read.
    const LStageRow& stage() const { return *stage_; }
    // The row played; null when the tables cannot play the stage.
    const LStageRow* stageRow() const { return stage_; }
    int stageNumber() const { return stageNumber_; }
    int stageState() const { return rules().stageState; }
    void setStageState(int state);
    int areaState() const { return rules().areaState; }
    int areaIndex() const { return rules().areaIndex; }
    bool charactersLeaving() const { return rules().leaving > 0; }
    int versusEndMode() const { return rules().versusEndMode; }
    int versusWinner() const { return rules().winner; }
    void setStageWait(int frames) { rules().waitCounter = frames; }
    int elapsedFrames() const { return rules().elapsed; }
    int clearTime() const { return rules().clearTime; }
    bool localPlayerDefeated() const { return rules().localPlayerDefeated; }
    bool enemiesRetreating() const { return rules().enemiesRetreat; }
    LVec3 focusPoint() const { return rules().focus; }
    int finishStep() const { return rules().finishStep; }
    int currentRuleStep() const { return rules().ruleStep; }
    int stageWait() const { return rules().waitCounter; }
    int playerCount() const { return rules().players; }
    int enemyCount() const { return rules().enemies; }
    int defeatedBodies() const { return rules().bodies; }
    int respawnBudget(int typeId) const;
    int pendingRespawns() const;
    int playType() const;
    const LHeadGaugeSet& headGauges() const { return headGauges_; }
    // The system voice bank a versus stage keeps from its start to its finish; null otherwise.
    const RRef<RMemBlock>& systemVoiceBank() const { return systemVoices_; }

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
    LStageModeEventHost* eventHost() const;

private:
    // The rule state in the current world's stage part.
    LStageRuleState& rules() const;
    void attachHeadGauges();
    void unbindFromWorld();
    LStepInput readInput();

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
    std::uint32_t stepsRun_ = 0;
    const LStageRow* stage_ = nullptr;
    LStageRuleFunction rule_ = nullptr;
    std::unique_ptr<LStageModeView> view_;
    LStageModeRuleHost ruleHost_{*this};
    LStageModeHudHost hudHost_{*this};
    LStagePeerView peerView_;
    LHeadGaugeSet headGauges_;
    RRef<RMemBlock> systemVoices_;
};

// The stage mode while one exists; null otherwise.
LGameMode_stage* stageMode();
