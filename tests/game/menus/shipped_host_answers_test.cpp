// The online quit prompt as the shipped hosts answer it: the application over the program's online
// session, its menus (LMenuWiring) and its netplay helpers (LAppNetplay) with online play's wiring
// (LNetplayWiring), whose session record is driven into the states a game passes through. Start
// opens the prompt for the room's host while the game runs and the prompt is not blocked; A or B
// opens it for a defeated player of an online quest while it is not blocked; "Yes" takes a guest
// out of the game to the network exit, and shows the host the notice that it cannot leave while
// others play on. The stage is a stand-in that has a stage in play and a defeated player on
// demand, under a quiet recording mode; everything online is the program's own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/app/game_mode_table.h"
#include "game/app/net_online_session.h"
#include "game/menus/menu_wiring.h"
#include "game/menus/pause_menu.h"
#include "game/menus/retry_menu.h"
#include "game/netplay/netplay.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/scenes/online_play.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_room_member.h"
#include "game/play/app_netplay.h"
#include "game/play/netplay_wiring.h"
#include "game/save/play_state.h"
#include "tests/game/menus/app_menus_fixture.h"

namespace shipped_host_answers_test {
using game_app_test::GameAppTest;
namespace st = net_status;

constexpr std::uint64_t kOwnId = 0x5100001, kOtherId = 0x5100002;
constexpr int kNetExitMode = 20;

// The network scene a test holds the session in: it leaves the mailbox's status as the test set
// it, as the scenes of a game in progress leave it between their steps.
class HeldScene final : public NetScene {
public:
    HeldScene() : NetScene(0) {}
    NetScene* update() override { return this; }
    void afterUpdate() override {}
};

enum class Opens { kNothing, kQuitPrompt, kPauseMenu };

std::string nameOf(Opens o) {
    switch (o) {
        case Opens::kNothing:
            return "nothing";
        case Opens::kQuitPrompt:
            return "the quit prompt";
        case Opens::kPauseMenu:
            return "the pause menu";
    }
    return "?";
}

// Where the session stands.
struct State {
    const char* name;
    int connectMode;  // the play state's: 0 offline, 2 internet
    bool sessionUp;   // the record active and the network manager running
    std::int32_t status;
    bool inGame;
    std::uint8_t leaveState;
};

class ShippedHostAnswers : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(manager_.allocBuffers());
        stage_.stageMode = stage_.inPlay = true;
        app_->setServices(LAppServices{.online = &session_, .ui = ui_.get()});
        netplay_.emplace(app_.get());
        menus_ = std::make_unique<LMenuWiring>(*app_, modes_, &initial_->sound.player(),
                                               &netplay_->helpers());
        app_->setServices(LAppServices{.modes = &menus_->modes()});
        start();
        wiring_.emplace(*app_, session_, *netplay_);
        ASSERT_NE(wiring_->record(), nullptr);
        // A quiet stage mode (the fixture's recording one) under the menus: the title's own
        // steps would end online play.
        frame(1.0);
        app_->requestGameMode(GAMEMODE_STAGE, 1);
        for (int i = 0; i < 30 && app_->currentModeId() != GAMEMODE_STAGE; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), GAMEMODE_STAGE);
        firstMode_ = GAMEMODE_STAGE;
    }
    void TearDown() override {
        if (app_) app_->stop();
        wiring_.reset();
        manager_.stop(true);
        GameAppTest::TearDown();
        menus_.reset();
        netplay_.reset();
    }

    LNetplay& netplay() { return netplay_->helpers(); }
    NetPlaySessionData& record() { return *wiring_->record(); }
    PlayState& play() { return save_.data.play; }

    // The play state of an online co-op quest in the role, and the session in the state: the
    // room holds this machine's member alone, its game's lock-step running when in game.
    void enter(const State& s, int role) {
        play().connectMode = s.connectMode;
        play().playType = kPlayOnlineBonus2;
        play().roomRole = role;
        play().onlineGamePending = 1;
        if (s.connectMode == 0) return;
        ASSERT_TRUE(netplay().startNetPlay());
        ASSERT_TRUE(manager_.start(&held_));
        NetRoom& room = record().room();
        room.setOwnId(kOwnId);
        room.setHostId(role == kRoomHost ? kOwnId : kOtherId);
        room.setRole(role == kRoomHost ? NetRoom::kHost : NetRoom::kGuest);
        NetRoomMember own = enteringMember();
        own.userId = kOwnId;
        own.characterId = 1;
        ASSERT_TRUE(room.addMember(kOwnId, &own));
        session_.mailbox().setStatus(s.status);
        if (s.inGame) {
            record().setInGame(true, true);
            // The start-up fill, as the scene tick pumps it.
            for (int i = 0; i < 40 && record().status().startFill; ++i) {
                record().tickInput();
                ASSERT_TRUE(session_.advanceFrame(0) || record().status().startFill);
            }
            ASSERT_FALSE(record().status().startFill);
        }
        record().status().leaveState = s.leaveState;
        if (!s.sessionUp) manager_.stop(false);
    }
    // Closes what is open as a player does: B, step by step, until nothing is stacked.
    void closeAll() {
        stage_.defeated = false;
        for (int i = 0; i < 120 && app_->subModeCount() > 0; ++i) step(i % 4 == 0 ? KEY_B : 0);
        ASSERT_EQ(app_->subModeCount(), 0);
    }
    void leave() {
        closeAll();
        netplay().endNetPlay();
        save_.data.play = PlayState{};
    }

    // One fixed step with the keys newly pressed, the scene tick pumping the lock-step first.
    void step(KeyBits keys = 0) {
        record().tickInput();
        pad_.keys = keys;
        frame(1.0);
        pad_.keys = 0;
    }
    Opens opened() {
        LSubMode* top = app_->topSubMode();
        if (!top) return Opens::kNothing;
        if (dynamic_cast<LSubMode_netPlayQuitMenu*>(top)) return Opens::kQuitPrompt;
        if (dynamic_cast<LSubMode_pauseMenu*>(top)) return Opens::kPauseMenu;
        return Opens::kNothing;
    }
    // The prompt opened by Start; its question answered "Yes" as a player does (the cursor starts
    // on "No").
    LSubMode_netPlayQuitMenu* answerYes() {
        auto* menu = dynamic_cast<LSubMode_netPlayQuitMenu*>(app_->topSubMode());
        if (!menu) return nullptr;
        for (int i = 0; i < 10 && menu->question() == 0; ++i) step();
        if (menu->question() != 1) return nullptr;
        step();
        step(KEY_LEFT);
        step();
        step(KEY_A);
        for (int i = 0; i < 4; ++i) step();
        return menu;
    }

    LOnlinePlay onlinePlay_{&clock_};
    NetworkManager& manager_ = onlinePlay_.manager();
    LNetOnlineSession session_{&manager_};  // the program's matchmaking client
    std::unique_ptr<LUiSystem> ui_ = app_menus_test::makeUiLayersService();
    std::optional<LAppNetplay> netplay_;
    std::unique_ptr<LMenuWiring> menus_;
    std::optional<LNetplayWiring> wiring_;
    HeldScene held_;
    int firstMode_ = 0;
};

// What Start opens for the host and for a guest of an online quest, and what A or B opens once
// the player is defeated, in each state of the session: the prompt for the host alone while the
// game runs, never while it is blocked (offline, the session down, this machine leaving, past the
// game's play, the scenes' error).
TEST_F(ShippedHostAnswers, StartAndABOpenThePromptWhereThePartsSay) {
    struct Case {
        State state;
        Opens hostStart, guestStart, defeatedAB;
    };
    constexpr Opens kNone = Opens::kNothing, kQuit = Opens::kQuitPrompt, kPause = Opens::kPauseMenu;
    const Case cases[] = {
        {{"offline", 0, false, st::kIdle, false, 0}, kPause, kPause, kNone},
        {{"at the service menu", 2, true, st::kServiceMenu, false, 0}, kNone, kNone, kQuit},
        {{"playing", 2, true, st::kPlaying, true, 0}, kQuit, kNone, kQuit},
        {{"playing past the first sync", 2, true, st::kPlayingSynced, true, 0},
         kQuit,
         kNone,
         kQuit},
        {{"playing, this machine's leave begun", 2, true, st::kPlaying, true, 1},
         kNone,
         kNone,
         kNone},
        {{"the round over", 2, true, st::kRoundOver, true, 0}, kNone, kNone, kNone},
        {{"the scenes' error", 2, true, st::kError, true, 0}, kNone, kNone, kNone},
        {{"the session down", 2, false, st::kPlaying, true, 0}, kNone, kNone, kNone},
    };
    for (const Case& c : cases) {
        for (const int role : {int(kRoomHost), int(kRoomGuest)}) {
            SCOPED_TRACE(std::string(c.state.name) + (role == kRoomHost ? ", host" : ", guest"));
            ASSERT_NO_FATAL_FAILURE(enter(c.state, role));
            EXPECT_EQ(session_.matchingKind(), role);
            stage_.defeated = false;
            step(KEY_START);
            const Opens start = role == kRoomHost ? c.hostStart : c.guestStart;
            EXPECT_EQ(opened(), start)
                << "Start opened " << nameOf(opened()) << ", not " << nameOf(start);
            ASSERT_NO_FATAL_FAILURE(closeAll());
            stage_.defeated = true;
            for (const KeyBits key : {KEY_A, KEY_B}) {
                step(key);
                EXPECT_EQ(opened(), c.defeatedAB)
                    << (key == KEY_A ? "A" : "B") << " opened " << nameOf(opened()) << ", not "
                    << nameOf(c.defeatedAB);
                ASSERT_NO_FATAL_FAILURE(closeAll());
                stage_.defeated = true;
            }
            stage_.defeated = false;
            leave();
        }
    }
}

// "Yes" in the prompt: a guest starts leaving (the leave marker goes out with its next input),
// waits until its own marker has run, counts the internet game finished and saves, and is taken
// to the network exit; the host is shown the notice and plays on, unless no other player is
// left to hold the game for.
TEST_F(ShippedHostAnswers, YesTakesAGuestToTheNetworkExitAndShowsTheHostTheNotice) {
    const State playing{"playing", 2, true, st::kPlaying, true, 0};
    struct Case {
        const char* name;
        int role;
        std::function<void(NetSessionStatus&)> flags;
        bool leaves;
    };
    const Case cases[] = {
        {"the host", kRoomHost, [](NetSessionStatus&) {}, false},
        {"a guest", kRoomGuest, [](NetSessionStatus&) {}, true},
        {"the host left alone", kRoomHost, [](NetSessionStatus& s) { s.aloneFlag = 1; }, true},
        {"the host whose players quit", kRoomHost, [](NetSessionStatus& s) { s.peerQuit = 1; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enter(playing, c.role));
        c.flags(record().status());
        stage_.defeated = true;
        step(KEY_A);
        stage_.defeated = false;
        const int saves = save_.saves;
        LSubMode_netPlayQuitMenu* menu = answerYes();
        ASSERT_NE(menu, nullptr) << "the prompt did not ask";
        if (!c.leaves) {
            EXPECT_EQ(menu->question(), 2) << "the host notice";
            EXPECT_EQ(menu->state(), LSubMode_netPlayQuitMenu::Closing);
            EXPECT_EQ(record().status().leaveState, 0) << "the host stays in the game";
            EXPECT_EQ(save_.saves, saves);
            EXPECT_EQ(play().onlineGamePending, 1);
            for (int i = 0; i < 60; ++i) step();
            EXPECT_EQ(app_->nextModeId(), GameApp::kNoMode);
            leave();
            continue;
        }
        EXPECT_NE(record().status().leaveState, 0) << "the leave is under way";
        EXPECT_EQ(save_.saves, saves + 1) << "an internet game's leave is saved";
        EXPECT_EQ(play().onlineGamePending, 0) << "and counted finished";
        bool exited = false;
        for (int i = 0; i < 600 && !exited; ++i) {
            exited = app_->nextModeId() == kNetExitMode || app_->currentModeId() == kNetExitMode;
            if (!exited) step();
        }
        EXPECT_TRUE(exited) << "the network exit, leave state "
                            << int(record().status().leaveState);
        leave();
        // Back to the mode the test began in, for the next case's way out.
        app_->requestGameMode(firstMode_, 0);
        for (int i = 0; i < 120 && app_->currentModeId() != firstMode_; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), firstMode_);
    }
}

// Quit and Restart in the offline pause menu discard what the quest collected: its outcome (the
// experience, the completion gold, the items found and rewarded) and the times the quest result
// reads, which would otherwise be credited by the next quest's result.
TEST_F(ShippedHostAnswers, ThePauseMenusQuitAndRestartDiscardTheQuestsOutcome) {
    const State offline{"offline", 0, false, st::kIdle, false, 0};
    for (const KeyBits toItem : {KEY_RIGHT, KEY_DOWN}) {
        SCOPED_TRACE(toItem == KEY_RIGHT ? "Quit" : "Restart");
        ASSERT_NO_FATAL_FAILURE(enter(offline, kRoomNone));
        play().playType = kPlayCampaign;
        save_.data.questOutcome = {120, 30, {5, 6}, {7}};
        play().previousBestTime = 900;
        play().clearTime = 800;
        step(KEY_START);
        ASSERT_EQ(opened(), Opens::kPauseMenu);
        for (const KeyBits key : {KeyBits(0), toItem, KeyBits(0), KeyBits(KEY_A), KeyBits(0),
                                  KeyBits(0), KeyBits(KEY_A)})
            step(key);
        for (int i = 0; i < 10; ++i) step();
        const LQuestOutcome& outcome = save_.data.questOutcome;
        EXPECT_EQ(outcome.experience, 0u);
        EXPECT_EQ(outcome.completionGold, 0);
        EXPECT_TRUE(outcome.foundItems.empty());
        EXPECT_TRUE(outcome.rewardItems.empty());
        EXPECT_EQ(play().previousBestTime, 0);
        EXPECT_EQ(play().clearTime, 0);
        leave();
        app_->requestGameMode(firstMode_, 0);
        for (int i = 0; i < 120 && app_->currentModeId() != firstMode_; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), firstMode_);
    }
}

// Each drawn frame waits out a network thread that is inside the lock-step's lock before its
// steps run.
TEST_F(ShippedHostAnswers, EachFrameWaitsOutTheLockStepsLocks) {
    ASSERT_NO_FATAL_FAILURE(enter({"playing", 2, true, st::kPlaying, true, 0}, kRoomHost));
    std::mutex handOver;
    std::unique_lock held(handOver);
    std::atomic<bool> inside{false}, barrierDone{false};
    std::thread network([&] {
        std::lock_guard inner(record().lockStep().innerLock());
        inside = true;
        std::lock_guard wait(handOver);
    });
    while (!inside) std::this_thread::yield();
    std::thread frameThread([&] {
        session_.frameBarrier();
        barrierDone = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(barrierDone) << "the frame went on while a network thread held the lock";
    held.unlock();
    network.join();
    frameThread.join();
    EXPECT_TRUE(barrierDone);
    leave();
}
}  // namespace shipped_host_answers_test
