// The versus rule: sets the match up, announces its start, runs the versus timer, and when the
// stage mode reports the match's end records and announces the result, then leaves the online
// game by the play type's way.
#include "game/app/screen_effects.h"
#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_records.h"
#include "game/stage/stage_rule_support.h"
#include "game/stage/stage_state.h"

namespace {

constexpr int kNoWinner = 4;
constexpr int kVictoryWait = 180;
constexpr int kMessageWin = 2, kMessageLoss = 3, kMessageStart = 4, kMessageGo = 5;
constexpr int kMessageDraw = 6, kMessageTimeOutDraw = 7;
constexpr int kEndLastSurvivor = 3, kEndNobodyLeft = 4, kEndTimeOut = 5;

void versusSetUp(LStageRuleHost& host) {
    host.showVersusPanels();
    lockStage(host);
    queueChangeMap(host.stage().sceneRow);
    queueLoadPlayerChara();
    queueCreateStagePlayerChara();
    queueFadeIn(kAllScreens);
}

// Playing; true once the stage mode has ended the match.
bool versusPlaying(LStageRuleHost& host) {
    if (!watchOnlineGame(host)) return false;
    const int end = host.versusEndMode();
    if (!host.finishing() && (end == 1 || end == 2) && host.opponentDeparted()) {
        host.markOnlineGameBrokenOff();
        host.abortForOpponentDeparture();
    }
    host.removeDisconnectedPlayers();
    return end >= kEndLastSurvivor && end <= kEndTimeOut;
}

// The winner strikes its pose; the local player's win or loss is recorded and announced.
void versusWinner(LStageRuleHost& host, int winner) {
    const LStageHost& stage = stageHost();
    LCharacter* c = asCharacter(lookupObject(playerSlotCharacter(winner)));
    if (c) startVictoryPose(*c);
    host.setStageWait(kVictoryWait);
    if (winner != stage.localPlayerSlot()) {
        recordVersusLoss();
        queueShowQuestMessage(kMessageLoss);
        return;
    }
    recordVersusWin(c && c->maxHp > 0 ? float(c->hp) / float(c->maxHp) : 0.0f);
    queueShowQuestMessage(kMessageWin);
}

void versusResult(LStageRuleHost& host) {
    queueChangeLock(1);
    const int end = host.versusEndMode();
    const int winner = host.versusWinner();
    if (end == kEndNobodyLeft || winner == kNoWinner) {
        recordVersusDraw();
        queueShowQuestMessage(end == kEndTimeOut ? kMessageTimeOutDraw : kMessageDraw);
    } else if (winner >= 0 && winner < 4) {
        versusWinner(host, winner);
    }
}

void versusLeave(LStageRuleHost& host) {
    switch (host.playType()) {
        case 12:
        case 14:
            host.setSavePending();
            host.requestMode(kModeNetExit);
            break;
        case 13:
            host.requestMode(kModeNetRankVersusResult);
            break;
        default:
            break;
    }
}

void versusStep(LStageRuleHost& host, int& step) {
    switch (step) {
        case 0:
            versusSetUp(host);
            step = 1;
            break;
        case 1:
            if (host.fading()) break;
            host.beginSync(1);
            step = 2;
            break;
        case 2:
            if (syncDone(host, 1)) step = 3;
            break;
        case 3:
            queueShowQuestMessage(kMessageStart);
            queueShowQuestMessage(kMessageGo);
            step = 4;
            break;
        case 4:
            host.startVersusTimer();
            queueChangeLock(0);
            step = 5;
            break;
        case 5:
            if (versusPlaying(host)) step = 6;
            break;
        default:
            break;
    }
}

void versusEndStep(LStageRuleHost& host, int& step) {
    switch (step) {
        case 6:
            host.beginSync(3);
            step = 7;
            break;
        case 7:
            if (!syncDone(host, 3)) break;
            versusResult(host);
            step = 8;
            break;
        case 8:
            // Only an error is heard here: a session whose round is over waits for this leave
            // before it shows the results, so waiting for them first would wait for ever.
            netAnswerDone(host, host.waitVersusEnd());
            host.beginVersusLeave();
            step = 9;
            break;
        case 9:
            if (netAnswerDone(host, host.pollVersusResult())) versusLeave(host);
            break;
        default:
            break;
    }
}

}  // namespace

void stageRuleVersus(LStageRuleHost& host) {
    if (!stageCommands().empty()) return;
    int& step = host.ruleStep();
    if (step <= 5)
        versusStep(host, step);
    else
        versusEndStep(host, step);
}
