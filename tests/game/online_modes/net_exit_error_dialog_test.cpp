// What a player is told when online play ends on an error: the helpers keep why it ended when
// they hand over to the network exit (the session scenes clear the session's error before the
// exit runs), and the exit opens one message, in the player's language, once the game and the
// room are left. A game left by the player's own choice ends without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/session/net_session_status.h"
#include "game/online_modes/net_entry_mode.h"
#include "game/online_modes/net_exit_mode.h"
#include "support/netplay_machine.h"
#include "tests/game/menus/fake_menu_context.h"
#include "tests/game/online_modes/online_mode_fakes.h"

namespace net_exit_error_dialog_test {
using namespace netplay_test;

// One machine that ended its online play through the helpers' abort, with the session scenes'
// reset after it, as the error scene's way out runs it.
struct EndedMachine {
    explicit EndedMachine(bool japanese) { machine.host.japaneseText = japanese; }

    // Runs the exit to its next mode; the number of steps it took, -1 when it never ended.
    int runExit() {
        LGameMode_net_exit exit(machine.netplay, host);
        exit.start();
        for (int s = 0; s < 200; ++s) {
            if (machine.mailbox.request() == net_request::kCloseRoom)
                machine.setStatus(net_status::kLoggedOff);
            if (exit.update() != 0) return s;
        }
        return -1;
    }

    Machine machine{kPlayOnlineBonus2};
    online_mode_fakes::Host host{machine.data};
};

struct EndCase {
    const char* what;
    // What the session holds when the helpers abort.
    NetPlayError error;
    bool hostLeft, peerQuit;
    std::u16string english, japanese;  // empty: no message
};

const EndCase kEndCases[] = {
    {"the room broke", NetPlayError::kRoomBroke, false, false, u"The room could not be joined.",
     u"ルームに参加できませんでした。"},
    {"a time-out", NetPlayError::kTimedOut, false, false, u"The connection timed out.",
     u"接続がタイムアウトしました。"},
    {"the others left", NetPlayError::kOthersLeft, false, false, u"The other players have left.",
     u"他のプレイヤーが退出しました。"},
    {"the host left", NetPlayError::kHostLeft, true, true, u"The host has left.",
     u"ホストが退出しました。"},
    {"the host gone before its error", NetPlayError::kNone, true, true, u"The host has left.",
     u"ホストが退出しました。"},
    {"a versus opponent gone", NetPlayError::kNone, false, true, u"The other players have left.",
     u"他のプレイヤーが退出しました。"},
    {"the directory lost", NetPlayError::kDirectoryLost, false, false,
     u"The lobby directory cannot be reached.", u"ロビーディレクトリに接続できません。"},
    {"no error", NetPlayError::kNone, false, false, u"", u""},
};

class NetExitErrorDialog : public ::testing::Test {};

TEST_F(NetExitErrorDialog, TheExitTellsWhyOnlinePlayEndedInThePlayersLanguageOnce) {
    for (const EndCase& c : kEndCases) {
        for (const bool japanese : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (japanese ? " (Japanese)" : ""));
            EndedMachine m(japanese);
            NetSessionStatus& status = m.machine.session.status();
            if (c.error != NetPlayError::kNone) status.setError(c.error);
            status.hostLeft = c.hostLeft ? 1 : 0;
            status.peerQuit = c.peerQuit ? 1 : 0;
            m.machine.netplay.abortToNetExit();
            // The error scene's way out resets the session before the exit's first step; a
            // second abort after it (the stage asks each step) keeps the cause.
            m.machine.session.reset();
            ASSERT_EQ(status.errorKind, 0);
            m.machine.netplay.abortToNetExit();
            ASSERT_GE(m.runExit(), 0);
            const std::u16string& text = japanese ? c.japanese : c.english;
            if (text.empty()) {
                EXPECT_TRUE(m.host.messages.empty());
            } else {
                EXPECT_EQ(m.host.messages, std::vector<std::u16string>{text});
            }
            // A later exit (the next game ended as the player chose) says nothing again.
            m.host.messages.clear();
            ASSERT_GE(m.runExit(), 0);
            EXPECT_TRUE(m.host.messages.empty());
        }
    }
}

// The message comes once the game and the room are left (the busy indicator of the leave is gone),
// and the exit goes on to its next mode after it.
TEST_F(NetExitErrorDialog, TheMessageOpensAfterTheLeaveAndTheExitGoesOn) {
    EndedMachine m(false);
    m.machine.data.play.roomRole = kRoomGuest;
    m.machine.session.status().setError(NetPlayError::kHostLeft);
    m.machine.netplay.abortToNetExit();
    m.machine.session.reset();
    LGameMode_net_exit exit(m.machine.netplay, m.host);
    exit.start();
    int steps = 0;
    for (; steps < 200 && m.host.messages.empty(); ++steps) ASSERT_EQ(exit.update(), 0);
    ASSERT_EQ(m.host.messages.size(), 1u);
    EXPECT_EQ(exit.state(), LGameMode_net_exit::kStateMedals);
    EXPECT_EQ(m.machine.host.busy, 0);
    for (; steps < 400 && exit.update() == 0; ++steps) {
    }
    ASSERT_LT(steps, 400);
    EXPECT_EQ(m.host.messages.size(), 1u);
    EXPECT_EQ(m.machine.host.modes.back(), 18) << "a guest's matching menu";
}

// A host whose lobby could not be created hears why from the network exit, in its language: the
// directory that cannot be reached when the session says so, else that the room could not be
// created (where the session's scenes give no reason of their own).
TEST_F(NetExitErrorDialog, AFailedCreationIsToldAfterTheEntryGivesUp) {
    constexpr int kDialogOpen = 999, kCreateWait = 101;  // the wish dialog; the lobby's creation
    const struct {
        const char* what;
        NetPlayError error;
        std::u16string english, japanese;
    } cases[] = {
        {"the directory lost", NetPlayError::kDirectoryLost,
         u"The lobby directory cannot be reached.", u"ロビーディレクトリに接続できません。"},
        {"the creation refused", NetPlayError::kNone, u"The room could not be created.",
         u"ルームを作成できませんでした。"},
    };
    for (const auto& c : cases) {
        for (const bool japanese : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (japanese ? " (Japanese)" : ""));
            EndedMachine m(japanese);
            PlayState& play = m.machine.data.play;
            play.roomRole = kRoomHost;
            play.matchSize = 2;
            play.passwordFlag = 1;  // no search dialog: the wishes, then the creation
            play.password = 4321;
            m.machine.setStatus(net_status::kServiceMenu);
            FakeMenuContext menu;
            LGameMode_net_init entry(m.machine.netplay, menu, m.host);
            entry.start();
            for (int s = 0; s < 20 && entry.state() != kCreateWait; ++s) {
                entry.update();
                if (entry.state() == kDialogOpen) entry.onRoomWish(false, 0, 0, 0, 0);
            }
            ASSERT_EQ(entry.state(), kCreateWait);
            if (c.error != NetPlayError::kNone) m.machine.session.status().setError(c.error);
            m.machine.setStatus(net_status::kError);
            entry.update();
            ASSERT_TRUE(entry.done());
            EXPECT_EQ(m.machine.host.modes.back(), 20);
            entry.finish();
            m.machine.session.reset();
            ASSERT_GE(m.runExit(), 0);
            EXPECT_EQ(m.host.messages,
                      std::vector<std::u16string>{japanese ? c.japanese : c.english});
        }
    }
}

}  // namespace net_exit_error_dialog_test
