/*
 * Drives a quest from set-up through its areas to a clear or failure, and sets up the map test in
 * a single pass. The quest rule runs one numbered step per call, and the number lives in the host,
 * so nothing is kept here between calls. A step queues commands and moves the number on at once;
 * the next step then waits until that queue is empty. Steps 4 to 11 repeat for each area, and play
 * at step 11 leaves them for 12 on a clear or 15 on a failure. Helpers at the end turn online
 * answers into waiting, going on or leaving the game.
 */
#include "game/stage/stage_rules.h"

#include "game/app/screen_effects.h"
#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_records.h"
#include "game/stage/stage_rule_support.h"

namespace {

constexpr int kMusicClear = 35, kMusicFailed = 33;
constexpr int kMessageClear = 0, kMessageFailed = 1, kMessageTimeOver = 8;
constexpr int kClearWait = 90, kClearFade = 45, kFailureFade = 30;

// Indexed by the LStageRule value, so the entries must follow the enum's order; the assertion
// below checks only their number.
constexpr std::array<LStageRuleFunction, 4> kStageRules{
    nullptr,
    stageRuleQuest,
    stageRuleMapTest,
    stageRuleVersus,
};
static_assert(kStageRules.size() == std::size_t(LStageRule::Versus) + 1);

// The queue order matters: the map change comes after the lock and the character load, and the
// stage characters are created only after the map change. A stage flagged as having no players
// skips both character commands.
void questSetUp(LStageRuleHost& host) {
    const LStageRow& stage = host.stage();
    const bool players = !(stage.flags & kStageNoPlayers);
    lockStage(host);
    if (players) {
        host.setLocalTextureType(stage.partyEntryMode == 0 ? 2 : 1);
        queueLoadPlayerChara();
    }
    queueChangeMap(stage.sceneRow);
    if (players) queueCreateStagePlayerChara();
    queueCallSequenceByValue(&stage.startSequence);
}

// Without a request for a new area, this goes straight back to play. When no area is left the row
// is 0, so no enemy set is queued, but the steps from 7 on still run.
void questAreaStart(LStageRuleHost& host, int& step) {
    if (host.areaState() != kAreaAdvance) {
        step = 11;
        return;
    }
    if (const int row = host.beginNextArea()) {
        queueLoadEnemySetChara(row);
        queueCreateEnemySetChara(row);
        queueStageWait(1);
    }
    step = 7;
}

// When both screens are covered one fade covers all of them; otherwise only the covered one is
// faded in.
void questFadeIn(LStageRuleHost& host) {
    const bool main = host.covered(0), second = host.covered(1);
    if (main)
        queueFadeIn(second ? kAllScreens : 0);
    else if (second)
        queueFadeIn(1);
    LStageCamera& camera = stageCamera();
    // The camera is turned to the local player only when its target no longer resolves to a
    // character.
    if (!asCharacter(lookupObject(camera.target()))) camera.setTargetToLocalPlayer();
}

// Playing: watches the online game and the end reasons.
void questPlaying(LStageRuleHost& host, int& step) {
    if (!watchOnlineGame(host)) return;
    host.removeDisconnectedPlayers();
    const int state = host.stageState();
    int next = 0;
    if (state == kStageCleared) {
        host.playMusic(kMusicClear);
        next = 12;
    } else if (state >= kStageTimeOver && state <= kStageVipLost) {
        // States 4 to 6 all end in failure; only time over has a message of its own, the other two
        // share one.
        host.playMusic(kMusicFailed);
        queueShowQuestMessage(state == kStageTimeOver ? kMessageTimeOver : kMessageFailed);
        next = 15;
    }
    if (next) {
        host.beginSync(3);
        step = next;
        return;
    }
    // Reached only when no end reason was found, so a clear or failure wins over a request for the
    // next area made in the same step.
    if (host.areaState() == kAreaAdvance) step = 4;
}

void questClear(LStageRuleHost& host) {
    const LStageRow& stage = host.stage();
    if (!(stage.flags & kStageNoClearMessage)) {
        queueShowQuestMessage(kMessageClear);
        queueStageWait(kClearWait);
    }
    // This call takes effect at once, while the message and wait above are still only queued.
    recordStageClear();
    queueChangeLock(1);
    queueCallSequenceByValue(&stage.clearSequence);
}

// Online play goes to step 17 and so skips the retry menu of step 16.
void questFailure(LStageRuleHost& host, int& step) {
    if (!host.anyEnabledScreenCovered()) {
        queueFadeOut(kFailureFade);
        queueStageWait(kFailureFade);
    }
    recordStageFailure();
    step = host.isOnline() ? 17 : 16;
}

// Steps 0-5: setting up, and the synchronisation before each area.
void questSetUpStep(LStageRuleHost& host, int& step) {
    switch (step) {
        case 0:
            questSetUp(host);
            step = 2;
            break;
        case 1:
            host.setStageState(kStageInPlay);
            step = 4;
            break;
        case 2:
            if (host.fading()) break;
            // Both ways lead to step 1, which marks the stage as in play and goes on to 4; a stage
            // already in play passes sync point 1 first.
            if (host.stageState() == kStageInPlay) {
                host.beginSync(1);
                step = 3;
            } else {
                step = 1;
            }
            break;
        case 3:
            if (syncDone(host, 1)) step = 1;
            break;
        case 4:
            // Step 4 begins every area change, and holds it back while characters are still
            // leaving.
            if (host.charactersLeaving()) break;
            // Online the world stands still from here: each machine waits its own number of
            // steps for the sync point, and a world that moved in them (a computer ally's think,
            // a body's revival count) would differ between the machines in the next area.
            if (host.isOnline()) lockStage(host);
            host.beginSync(2);
            step = 5;
            break;
        case 5:
            if (!syncDone(host, 2)) break;
            lockStage(host);
            step = 6;
            break;
        default:
            break;
    }
}

// Steps 6-11: an area's start, then play.
void questAreaStep(LStageRuleHost& host, int& step) {
    // Steps 9 and 10 both pick their sync point from this, and the point waited for has to be the
    // one begun: 1 in play, 3 otherwise.
    const bool inPlay = host.stageState() == 1 || host.stageState() == kStageInPlay;
    switch (step) {
        case 6:
            questAreaStart(host, step);
            break;
        case 7: {
            const int area = host.areaIndex();
            const LStageRow& stage = host.stage();
            // The index is checked because it may lie outside the stage's areas; a null sequence
            // is then queued instead of reading past the array.
            queueCallSequenceByValue(area >= 0 && area < kStageAreaCount
                                         ? &stage.areaSequences[std::size_t(area)]
                                         : nullptr);
            step = 8;
            break;
        }
        case 8:
            questFadeIn(host);
            step = 9;
            break;
        case 9:
            if (host.fading()) break;
            host.beginSync(inPlay ? 1 : 3);
            step = 10;
            break;
        case 10:
            if (!syncDone(host, inPlay ? 1 : 3)) break;
            // The unlock is queued, so step 11 first runs play after it has been carried out.
            queueChangeLock(0);
            step = 11;
            break;
        case 11:
            questPlaying(host, step);
            break;
        default:
            break;
    }
}

// Steps 12-20: the clear or the failure, then the next mode.
void questClosingStep(LStageRuleHost& host, int& step) {
    switch (step) {
        case 12:
            questClear(host);
            step = 13;
            break;
        case 13:
            if (!host.anyEnabledScreenCovered()) {
                queueFadeOut(kClearFade);
                queueStageWait(kClearFade);
            }
            step = 14;
            break;
        case 14:
            // Offline the step stays at 14, so the request is repeated on each further call of the
            // rule.
            if (host.isOnline())
                step = 20;
            else
                host.requestMode(kModeQuestResult);
            break;
        case 15:
            questFailure(host, step);
            break;
        case 16:
            host.pushRetryMenu();
            step = 17;
            break;
        case 17:
            host.announceSaving();
            step = 18;
            break;
        case 18:
            host.saveGameData();
            step = 19;
            break;
        case 19:
            if (host.isOnline())
                step = 20;
            else
                host.requestMode(kModeSelectQuest);
            break;
        case 20:
            // The online end of both paths: the exit is requested only for a stage state from 3 to
            // 6, a clear or one of the failures.
            if (host.stageState() >= kStageCleared && host.stageState() <= kStageVipLost)
                host.requestMode(kModeNetExit);
            break;
        default:
            break;
    }
}

}  // namespace

void stageRuleQuest(LStageRuleHost& host) {
    // This gate makes the steps sequential: a step can queue a fade and a wait, set the next
    // number and return, and the next step still starts after both are done.
    if (!stageCommands().empty()) return;
    int& step = host.ruleStep();
    if (step <= 5)
        questSetUpStep(host, step);
    else if (step <= 11)
        questAreaStep(host, step);
    else
        questClosingStep(host, step);
}

// Does its work at step 0 only, then sets the step to 1 and returns early from then on. The stage
// state changes immediately, before the queued map change and loading have run.
void stageRuleMapTest(LStageRuleHost& host) {
    if (!stageCommands().empty() || host.ruleStep() != 0) return;
    queueChangeLock(1);
    queueChangeMap(host.stage().sceneRow);
    queueLoadPlayerChara();
    queueCreateStagePlayerChara();
    queueFadeIn(kAllScreens);
    queueChangeLock(0);
    host.setStageState(kStageInPlay);
    host.ruleStep() = 1;
}

void lockStage(LStageRuleHost& host) {
    if (host.isOnline())
        stageLock() = 2;
    else
        queueChangeLock(1);
}

bool syncDone(LStageRuleHost& host, int point) {
    return netAnswerDone(host, host.waitSync(point));
}

// An answer of 0 returns false without ending anything, so the caller stays on its step and asks
// again on the next call.
bool netAnswerDone(LStageRuleHost& host, int answer) {
    if (answer >= 2) host.abortToNetExit();
    return answer == kNetDone;
}

bool watchOnlineGame(LStageRuleHost& host) {
    const int inGame = host.pollInGame();
    // An answer of 1 only requests the exit; unless a peer has quit, the result is still true and
    // the rule carries on with this step.
    if (inGame == 1) host.requestMode(kModeNetExit);
    if (inGame >= 2) host.abortToNetExit();
    if (!host.peerQuit()) return true;
    host.abortToNetExit();
    return false;
}

LStageRuleFunction stageRuleFunction(LStageRule rule) {
    const auto i = std::size_t(rule);
    // The cast to an unsigned index makes a negative value huge, so one comparison rejects values
    // on both sides of the table.
    return i < kStageRules.size() ? kStageRules[i] : nullptr;
}
