// The stage rules: the quest rule, the map-test rule and the versus rule, one per stage row. The
// stage mode calls the stage's rule once per fixed step while it is not finishing and its wait
// counter is 0. A rule is a small state machine on the rule step: it queues stage commands, waits
// for fades and the online synchronisation points, and turns the end reasons the stage mode
// keeps into music, quest messages, records and the next game mode. While any stage command is
// queued a rule does nothing. What the rules need of the stage mode, the screens, online play and
// the save data comes through LStageRuleHost. Main thread only.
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

    // Things built elsewhere: the local party entry's texture type, music, records, the retry
    // menu, and the next game mode.
    virtual void setLocalTextureType(int type) = 0;
    // Shows the heads-up display's two gauge panels and its quest-information panel, when the
    // display is built.
    virtual void showVersusPanels() = 0;
    virtual void playMusic(int id) = 0;
    virtual void recordStageClear() = 0;
    virtual void recordStageFailure() = 0;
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
// The versus rule's online steps are not built yet: it sets the stage up and plays on.
void stageRuleVersus(LStageRuleHost& host);

// The function of a rule kind; null for LStageRule::None.
LStageRuleFunction stageRuleFunction(LStageRule rule);

// Experience and gold of a clear. Outside play type 4 they scale with the local character: by its
// HP ratio (0.5 without a character or maximum), halved when it is down.
struct LClearRewards {
    int experience = 0, gold = 0;
};
struct LClearCharacter {
    bool exists = false;
    int hp = 0, lowerHp = 0, maxHp = 0;
};
LClearRewards stageClearRewards(const LStageRow& stage, int playType, const LClearCharacter& c);
