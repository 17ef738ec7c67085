// The stage rules: the quest rule, the map-test rule and the versus rule, one per stage row. The
// stage mode calls the stage's rule once per fixed step while it is not finishing and its wait
// counter is 0. A rule is a small state machine on the rule step: it queues stage commands, waits
// for fades and the online synchronisation points, and turns the end reasons the stage mode
// keeps into music, quest messages, records and the next game mode. While any stage command is
// queued a rule does nothing. What the rules need of the stage mode, the screens, online play and
// saving comes through LStageRuleHost; the records go through stage_records.h. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/stage/stage_tables.h"

// Stage states the stage mode keeps.
inline constexpr int kStageInPlay = 2;
inline constexpr int kStageCleared = 3;
inline constexpr int kStageTimeOver = 4;
inline constexpr int kStagePlayersDefeated = 5;
inline constexpr int kStageVipLost = 6;
// The area state that asks for the next area.
inline constexpr int kAreaAdvance = 2;

// Game modes the rules request.
inline constexpr int kModeSelectQuest = 9;
inline constexpr int kModeQuestResult = 11;
inline constexpr int kModeNetExit = 20;
inline constexpr int kModeNetRankVersusResult = 25;

// The online operations' answer when done (0 waits, 2 and 3 are errors).
inline constexpr int kNetDone = 1;

class LStageRuleHost {
public:
    virtual ~LStageRuleHost() = default;

    // The stage mode.
    virtual const LStageRow& stage() const = 0;
    virtual int& ruleStep() = 0;
    virtual int stageState() const = 0;
    virtual void setStageState(int state) = 0;
    virtual int areaState() const = 0;
    // Moves to the next area; its row (0 when the stage has no more areas).
    virtual int beginNextArea() = 0;
    virtual int areaIndex() const = 0;
    virtual bool charactersLeaving() const = 0;

    // Screens (4 = all).
    virtual bool fading() const = 0;
    virtual bool covered(int screen) const = 0;
    virtual bool anyEnabledScreenCovered() const = 0;

    // Online play: sync points 1..3 (begin, then wait: 0 waiting, 1 done, 2 or 3 errors),
    // the in-game poll (0 keep playing, 1 leave, 2 or 3 errors), a peer's quit.
    virtual bool isOnline() const = 0;
    virtual void beginSync(int point) = 0;
    virtual int waitSync(int point) = 0;
    virtual int pollInGame() = 0;
    virtual bool peerQuit() = 0;
    virtual void removeDisconnectedPlayers() = 0;
    virtual void abortToNetExit() = 0;

    // Versus play: the play type, whether the mode is finishing, its end mode (1 versus, 2 timer
    // running, 3 last survivor, 4 nobody left, 5 time out) and winner team (4 none), its timer
    // and wait counter; the opponent's departure, the online versus end, leave and result (each
    // answering as the sync points do), and the save-pending flag.
    virtual int playType() const = 0;
    virtual bool finishing() const = 0;
    virtual int versusEndMode() const = 0;
    virtual int versusWinner() const = 0;
    virtual void startVersusTimer() = 0;
    virtual void setStageWait(int frames) = 0;
    virtual bool opponentDeparted() const = 0;
    virtual void markOnlineGameBrokenOff() = 0;
    // Ends the online game through the network exit, which tells the player the opponent left.
    virtual void abortForOpponentDeparture() = 0;
    virtual int waitVersusEnd() = 0;
    virtual void beginVersusLeave() = 0;
    virtual int pollVersusResult() = 0;
    virtual void setSavePending() = 0;

    // Things built elsewhere: the local party entry's texture type, music, the retry menu, and
    // the next game mode.
    virtual void setLocalTextureType(int type) = 0;
    // Shows the heads-up display's two gauge panels and its quest-information panel, when the
    // display is built.
    virtual void showVersusPanels() = 0;
    virtual void playMusic(int id) = 0;
    virtual void pushRetryMenu() = 0;
    virtual void requestMode(int mode) = 0;

    // Saving after a failure, over two steps: first the save-pending flag and the "saving" notice
    // (drawn for a frame), then the save itself, with the notice taken off and the result shown.
    virtual void announceSaving() = 0;
    virtual void saveGameData() = 0;
};

using LStageRuleFunction = void (*)(LStageRuleHost& host);

void stageRuleQuest(LStageRuleHost& host);
void stageRuleMapTest(LStageRuleHost& host);
void stageRuleVersus(LStageRuleHost& host);

// The function of a rule kind; null for LStageRule::None.
LStageRuleFunction stageRuleFunction(LStageRule rule);
