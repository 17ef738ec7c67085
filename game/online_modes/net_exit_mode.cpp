/*
 * Winds down a stretch of online play, one state per update, and picks the mode that follows. The
 * start takes the end cause and credits pending gold; the states then leave the game and the
 * session, log off only when no play type is left, tell the end message and the medals, and save
 * if something changed. Calls that report a wait are asked again on later updates. The last state
 * settles the online game's record, saves once more and turns the play type and return flags into
 * the requested mode, resetting those flags as it goes.
 */
#include "game/online_modes/net_exit_mode.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/netplay/netplay.h"
#include "game/online/session/net_session_status.h"
#include "game/online_modes/online_mode_host.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"

namespace net_exit_mode {
// Steps that update lets pass between a leaveNetGame that returned nonzero and the first
// leaveNetSession.
constexpr int kLeaveWait = 30;
constexpr int kNoticeStyle = 1;
constexpr int kModeTitle = 7, kModeSelectQuest = 9, kModeSelectChara = 10, kModeQuestResult = 11,
              kModeSelectPlayMode = 17, kModeMatchingTop = 18, kModeNetEntry = 19,
              kModeRanking = 24;

// A range test, so it holds only while the online quest play types stay contiguous in their
// numbering.
bool onlineQuest(int playType) {
    return playType >= kPlayOnlineQuestOther && playType <= kPlayCoop;
}

// The third row of the table: an online game not cleared, versus or an invitation.
int modeAfterGame(PlayState& play) {
    LNetReturnFlags& net = play.net;
    // The invitation is used up here: its flag is cleared so that a later exit follows the
    // ordinary rule, and a return mode left by another mode is ignored.
    if (net.fromInvitation) {
        net.fromInvitation = false;
        net.forgetSearch();
        return kModeSelectPlayMode;
    }
    int mode = play.roomRole == kRoomHost ? kModeSelectQuest : kModeMatchingTop;
    // A return mode from 0 up to just below kNoNetReturnMode overrides the default taken from the
    // role.
    if (net.returnMode >= 0 && net.returnMode < kNoNetReturnMode) mode = net.returnMode;
    // The search is kept only when the entry mode comes next, since that mode can repeat it.
    if (mode != kModeNetEntry) net.forgetSearch();
    return mode;
}

// The views point at string literals, so what netEndMessage returns stays valid for the whole run.
struct EndMessage {
    NetPlayError cause;
    std::u16string_view english, japanese;
};
constexpr EndMessage kEndMessages[] = {
    {NetPlayError::kRoomBroke, u"The room could not be joined.", u"ルームに参加できませんでした。"},
    {NetPlayError::kTimedOut, u"The connection timed out.", u"接続がタイムアウトしました。"},
    {NetPlayError::kOthersLeft, u"The other players have left.", u"他のプレイヤーが退出しました。"},
    {NetPlayError::kHostLeft, u"The host has left.", u"ホストが退出しました。"},
    {NetPlayError::kDirectoryLost, u"The lobby directory cannot be reached.",
     u"ロビーディレクトリに接続できません。"},
    {NetPlayError::kRoomNotCreated, u"The room could not be created.",
     u"ルームを作成できませんでした。"},
    {NetPlayError::kKicked, u"The host removed you from the room.", u"ホストにキックされました。"},
    {NetPlayError::kOpponentLeft, u"Your opponent has left.", u"対戦相手が退出しました。"},
};
}  // namespace net_exit_mode

// A cause without a row in the table gives an empty view, which kStateMedals takes as nothing to
// tell.
std::u16string_view netEndMessage(std::int32_t cause, bool japanese) {
    for (const net_exit_mode::EndMessage& m : net_exit_mode::kEndMessages)
        if (std::int32_t(m.cause) == cause) return japanese ? m.japanese : m.english;
    return {};
}

bool creditPendingGold(LGameData& data) {
    PlayState& play = data.play;
    if (play.onlineGoldEarned == 0) return false;
    // Added in 64 bits so that the sum cannot overflow before the clamp. With 99,999,000 held and
    // 5,000 won, the sum of 100,004,000 is stored as 99,999,999.
    const std::int64_t sum = std::int64_t(data.record.gold) + play.onlineGoldEarned;
    data.record.gold = std::int32_t(std::clamp<std::int64_t>(sum, 0, kGoldCap));
    // Zeroing the pending amount makes a second call return false, so the same gold is not
    // credited twice.
    play.onlineGoldEarned = 0;
    play.unsavedChanges = 1;
    return true;
}

int nextModeAfterNetExit(LGameData& data) {
    using namespace net_exit_mode;
    PlayState& play = data.play;
    const int type = play.playType;
    int mode = kModeSelectChara;
    bool third = false;
    if (type == kPlayNone) {
        mode = kModeTitle;
    } else if (onlineQuest(type) && play.net.questCleared) {
        // A cleared online quest goes to its result even if a return mode was left, because
        // modeAfterGame is not asked.
        mode = kModeQuestResult;
    } else if (onlineQuest(type) || (type >= kPlayVersusFree && type <= kPlayVersusUltimate) ||
               type == kPlayJoinInvitation) {
        mode = modeAfterGame(play);
        third = true;
    } else if (type == kPlayLeaderboards) {
        mode = kModeRanking;
    }
    // modeAfterGame has already decided whether the search is kept; forgetting it here as well
    // would lose it on the way to the entry mode.
    if (!third) play.net.forgetSearch();
    // Reset only after the branches above have read them, so that neither carries over into the
    // next exit.
    play.net.returnMode = kNoNetReturnMode;
    play.net.questCleared = false;
    return mode;
}

void LGameMode_net_exit::start() {
    wait_ = 0;
    state_ = kStateLeaveGame;
    cause_ = netplay_.takeEndCause();
    creditPendingGold(host_.gameData());
    host_.fadeIn(0);
}

void LGameMode_net_exit::finish() {
    netplay_.host().clearBusy();
}

int LGameMode_net_exit::update() {
    if (wait_ > 0) {
        --wait_;
        return 0;
    }
    return step();
}

// One state of the table; 1 when the next mode was requested.
int LGameMode_net_exit::step() {
    using namespace net_exit_mode;
    LGameData& data = host_.gameData();
    switch (state_) {
        case kStateLeaveGame:
            if (netplay_.leaveNetGame() != 0) {
                wait_ = kLeaveWait;
                state_ = kStateLeaveSession;
            } else {
                state_ = kStateLogoff;
            }
            return 0;
        case kStateLeaveSession:
            if (netplay_.leaveNetSession() != net_result::kWait) state_ = kStateLogoff;
            return 0;
        case kStateLogoff:
            // With a play type still set, both the logoff and endNetPlay are passed over.
            if (data.play.playType != kPlayNone) {
                state_ = kStateMedals;
                return 0;
            }
            netplay_.requestNetLogoff();
            state_ = kStateWaitLogoff;
            return 0;
        case kStateWaitLogoff:
            if (netplay_.waitNetLogoff() != net_result::kWait) state_ = kStateEndPlay;
            return 0;
        case kStateEndPlay:
            netplay_.endNetPlay();
            state_ = kStateMedals;
            return 0;
        case kStateMedals:
            // This state repeats until nothing is left to show. The exchange clears the cause, so
            // the message opens on the first pass only and the next pass reaches the medals, which
            // hold the state while showMedalUnlock returns true.
            netplay_.host().hideBusy();
            // The game and the room are left: the mode waits while the player reads why.
            if (const std::u16string_view message =
                    netEndMessage(std::exchange(cause_, 0), netplay_.host().japanese());
                !message.empty()) {
                host_.openMessage(message);
                return 0;
            }
            if (!host_.showMedalUnlock()) state_ = kStateSaveCheck;
            return 0;
        case kStateSaveCheck:
            netplay_.host().hideBusy();
            // Credited gold alone is enough to bring up the save notice, since creditPendingGold
            // sets unsavedChanges.
            state_ = data.play.unsavedChanges ? kStateSaveNotice : kStateNextMode;
            return 0;
        case kStateSaveNotice:
            host_.showNotice(netplay_.host().japanese() ? u"セーブデータを保存しています..."
                                                        : u"Saving data... ",
                             kNoticeStyle);
            // The save waits for the next update, so the notice is requested one step ahead of it.
            state_ = kStateSave;
            return 0;
        case kStateSave:
            host_.saveAndSayHow();
            state_ = kStateNextMode;
            return 0;
        default:
            finishOnline();
            return 1;
    }
}

// The reachability check settles the last game's record, the save keeps it, and the next mode
// follows.
void LGameMode_net_exit::finishOnline() {
    LGameData& data = host_.gameData();
    if (host_.webServiceReachable())
        markOnlineGameFinished(data);
    else
        data.play.onlineGamePending = 0;
    // Runs even when unsavedChanges is 0, and only after one of the branches above has settled the
    // online game.
    host_.saveQuietly();
    netplay_.host().requestMode(nextModeAfterNetExit(data));
}
