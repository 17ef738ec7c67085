// The stage rules' host while a stage mode runs: the stage row, the rule state and the area moves
// come from the mode (the rule state from the world it plays in), the screens, online play, music,
// menus and saving from the stage mode's services. The mode owns one and hands it to its rule
// each step. Main thread only.
#pragma once

#include "game/stage/stage_rules.h"

class LGameMode_stage;

class LStageModeRuleHost final : public LStageRuleHost {
public:
    explicit LStageModeRuleHost(LGameMode_stage& mode) : mode_(mode) {}

    const LStageRow& stage() const override;
    int& ruleStep() override;
    int stageState() const override;
    void setStageState(int state) override;
    int areaState() const override;
    int beginNextArea() override;
    int areaIndex() const override;
    bool charactersLeaving() const override;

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

    int playType() const override;
    bool finishing() const override;
    int versusEndMode() const override;
    int versusWinner() const override;
    void startVersusTimer() override;
    void setStageWait(int frames) override;
    bool opponentDeparted() const override;
    void markOnlineGameBrokenOff() override;
    void abortForOpponentDeparture() override;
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

private:
    LGameMode_stage& mode_;
};
