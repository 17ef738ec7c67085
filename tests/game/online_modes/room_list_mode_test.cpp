// The room list (game mode 21) in the menus' started application over one machine's scene
// mailbox, whose status and found rooms the tests set as the network scenes would, stepped by
// hand over the menu keys it is given.
#include "game/online_modes/room_list_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/app/game_mode_table.h"
#include "game/online/lobby/net_room_entry.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/save/play_state.h"
#include "support/netplay_machine.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/menus/fake_menu_context.h"

namespace room_list_mode_test {
namespace st = net_status;
using List = LGameMode_net_roomList;
constexpr std::uint16_t kStage = 20;
constexpr std::u16string_view kNoRoomsEn =
    u"No games found. Please wait a few\nminutes and try again.";

NetRoomEntry foundRoom(int i, std::uint8_t open = 1) {
    NetRoomEntry room;
    room.kind = kRoomKind;
    room.stageId = kStage;
    room.open = open;
    room.gameMode = 34;
    room.memberLimit = 2;
    room.hostName[0] = char16_t(u'A' + i);
    room.lobbyId = 100 + std::uint64_t(i);
    return room;
}

class OnlineMenusRoomList : public app_menus_test::AppMenus {
protected:
    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
        machine_ = std::make_unique<netplay_test::Machine>();
        machine_->netplay.setGameData(&save_.data);
        play().connectMode = kConnectInternet;
        play().playType = kPlayCoop;
    }
    void TearDown() override {
        list_.reset();
        machine_.reset();
        AppMenus::TearDown();
    }
    PlayState& play() { return save_.data.play; }

    // The mailbox with these rooms found and that status.
    void found(int count, std::int32_t status, std::uint8_t open = 1) {
        std::vector<NetRoomEntry> rooms;
        for (int i = 0; i < count; ++i) rooms.push_back(foundRoom(i, open));
        machine_->mailbox.clearSearchResult();
        machine_->mailbox.postRooms(rooms);
        machine_->setStatus(status);
    }
    void open() {
        list_ = std::make_unique<List>(*app_, keys_, &machine_->netplay);
        list_->start();
        for (int i = 0; i < 5 && list_->state() != List::kList; ++i) list_->update();
        ASSERT_EQ(list_->state(), List::kList);
        keys_.sounds.clear();
    }
    int step(KeyBits pressed, KeyBits repeating = 0) {
        keys_.keys = pressed;
        keys_.repeats = repeating;
        const int r = list_->update();
        keys_.keys = keys_.repeats = 0;
        return r;
    }
    // Steps until the list ends; false when it did not within a second.
    bool runOut() {
        for (int i = 0; i < 60; ++i)
            if (list_->update() != 0) return true;
        return false;
    }

    FakeMenuContext keys_;
    std::unique_ptr<netplay_test::Machine> machine_;
    std::unique_ptr<List> list_;
};

// No rooms: the no-rooms text, no cursor, A does nothing; X searches again through the exit.
TEST_F(OnlineMenusRoomList, AnEmptyResultSaysSoAndSearchesAgain) {
    found(0, st::kRoomList);
    open();
    EXPECT_TRUE(list_->rooms().empty());
    EXPECT_EQ(list_->description(), kNoRoomsEn);
    EXPECT_FALSE(list_->screen().cursorShown());
    EXPECT_EQ(step(KEY_A), 0);
    EXPECT_EQ(list_->state(), List::kList);
    EXPECT_TRUE(keys_.sounds.empty());
    step(KEY_X);
    EXPECT_EQ(keys_.sounds, std::vector<int>{2});
    EXPECT_EQ(play().net.returnMode, GAMEMODE_NET_INIT);
    EXPECT_TRUE(play().net.researchPending);
    ASSERT_TRUE(runOut());
    EXPECT_EQ(app_->nextModeId(), GAMEMODE_NET_EXIT);
}

// New results while the cursor is on room 6 of 7 and three remain: the cursor goes to room 3.
TEST_F(OnlineMenusRoomList, NewResultsKeepTheCursorInsideTheList) {
    struct Case {
        int before, cursor, after, expected;
    };
    for (const Case& c : {Case{7, 5, 3, 2}, Case{7, 5, 7, 5}, Case{5, 4, 0, 0}, Case{2, 1, 8, 1}}) {
        found(c.before, st::kRoomList);
        open();
        for (int i = 0; i < c.cursor; ++i) step(KEY_DOWN);
        ASSERT_EQ(list_->cursor(), c.cursor);
        found(c.after, st::kRoomsPosted);
        step(0);
        EXPECT_EQ(list_->rooms().size(), std::size_t(c.after));
        EXPECT_EQ(list_->cursor(), c.expected) << c.before << " " << c.cursor << " " << c.after;
        EXPECT_EQ(list_->screen().cursorShown(), c.after > 0);
    }
}

TEST_F(OnlineMenusRoomList, HoldingDownStaysOnTheLastRoomAndAFreshPressWraps) {
    found(5, st::kRoomList);
    open();
    for (int i = 0; i < 4; ++i) step(KEY_DOWN);
    ASSERT_EQ(list_->cursor(), 4);
    step(0, KEY_DOWN);
    EXPECT_EQ(list_->cursor(), 4);
    step(KEY_DOWN);
    EXPECT_EQ(list_->cursor(), 0);
}

// The packed wish bytes: the low nibble at most 3; the high nibble, 4 for any byte above 79.
TEST_F(OnlineMenusRoomList, WishBytesUnpackWithinTheirRanges) {
    struct Case {
        std::uint8_t packed;
        std::int32_t low, high;
    };
    for (const Case& c : {Case{0xF5, 3, 4}, Case{0x00, 0, 0}, Case{0x4F, 3, 4}, Case{0x50, 0, 4},
                          Case{0x32, 2, 3}, Case{0x13, 3, 1}}) {
        NetRoomEntry room = foundRoom(0);
        room.wishes01 = c.packed;
        room.wishes23 = c.packed;
        const RoomListEntry entry = makeRoomListEntry(room, false);
        EXPECT_EQ(entry.wishes, (std::array<std::int32_t, 4>{c.low, c.high, c.low, c.high}))
            << int(c.packed);
    }
    // The room under the cursor gives the play state its wishes.
    found(1, st::kRoomList);
    machine_->mailbox.clearSearchResult();
    NetRoomEntry room = foundRoom(0);
    room.wishes01 = 0xF5;
    machine_->mailbox.postRooms(std::span<const NetRoomEntry>(&room, 1));
    open();
    EXPECT_EQ(play().roomWish, (std::array<std::int32_t, 4>{3, 4, 0, 0}));
}

// Joining the invitation's room: B with rooms found continues to the equipment, without any it
// empties the invitation queue and continues to the play-mode select.
TEST_F(OnlineMenusRoomList, AnInvitationsBackDependsOnTheRoomsFound) {
    struct Case {
        int rooms, returnMode;
    };
    for (const Case& c : {Case{1, GAMEMODE_EQUIP}, Case{0, GAMEMODE_SELECT_PLAYMODE}}) {
        play().playType = kPlayJoinInvitation;
        play().net = {};
        found(c.rooms, st::kRoomList);
        open();
        step(KEY_B);
        EXPECT_EQ(keys_.sounds, std::vector<int>{3});
        EXPECT_EQ(play().net.returnMode, c.returnMode) << c.rooms;
        EXPECT_TRUE(play().net.researchPending);
        ASSERT_TRUE(runOut());
        EXPECT_EQ(app_->nextModeId(), GAMEMODE_NET_EXIT);
    }
}

// A room that cannot be joined is refused; so is a join while the mailbox is not at status 7.
TEST_F(OnlineMenusRoomList, ARoomThatIsNotJoinableIsRefused) {
    found(2, st::kRoomList, 0);
    open();
    step(KEY_A);
    EXPECT_EQ(keys_.sounds, std::vector<int>{4});
    EXPECT_EQ(list_->state(), List::kList);
    EXPECT_EQ(machine_->mailbox.request(), 0) << "nothing was requested";
}

// A joins the room under the cursor; an invitation's play type becomes the room's. When the
// found rooms changed since the list was drawn, the list is rebuilt and nothing is joined.
TEST_F(OnlineMenusRoomList, AJoinTakesTheRoomShownOrRebuildsTheList) {
    machine_->manager.start();
    for (const int playType : {int(kPlayCoop), int(kPlayJoinInvitation)}) {
        play().playType = playType;
        play().net = {};
        found(2, st::kRoomList);
        open();
        step(KEY_DOWN);
        machine_->mailbox.clearRequest();
        step(KEY_A);
        EXPECT_EQ(machine_->mailbox.request(), net_request::kJoinRoom) << playType;
        EXPECT_EQ(machine_->mailbox.lobbyId(), 101u);
        EXPECT_EQ(keys_.sounds.back(), 2);
        EXPECT_EQ(play().playType, playType == kPlayCoop ? kPlayCoop : kPlayOnlineBonus2);
        EXPECT_EQ(play().net.fromInvitation, playType == kPlayJoinInvitation);
        ASSERT_TRUE(runOut());
        EXPECT_EQ(app_->nextModeId(), 22);
    }
    play().playType = kPlayCoop;
    found(2, st::kRoomList);
    open();
    found(3, st::kRoomList);
    machine_->mailbox.clearRequest();
    step(KEY_A);
    EXPECT_EQ(machine_->mailbox.request(), 0);
    EXPECT_EQ(list_->rooms().size(), 3u);
    EXPECT_EQ(list_->state(), List::kList);
}

// A status the list does not expect ends online play through the network exit, which for an
// invitation then returns to the play-mode select.
TEST_F(OnlineMenusRoomList, AnUnexpectedStatusEndsThroughTheNetworkExit) {
    struct Case {
        int playType;
        std::int32_t status;
        std::int32_t returnMode;
        bool research;
    };
    for (const Case& c : {Case{kPlayCoop, st::kError, kNoNetReturnMode, false},
                          Case{kPlayCoop, st::kServiceMenu, kNoNetReturnMode, false},
                          Case{kPlayJoinInvitation, st::kError, GAMEMODE_SELECT_PLAYMODE, true}}) {
        play().playType = c.playType;
        found(1, st::kRoomList);
        open();
        machine_->host.modes.clear();
        machine_->setStatus(c.status);
        EXPECT_EQ(step(0), 1) << c.status;
        EXPECT_EQ(machine_->host.modes, std::vector<int>{GAMEMODE_NET_EXIT});
        EXPECT_TRUE(machine_->host.covered);
        EXPECT_EQ(play().net.returnMode, c.returnMode);
        EXPECT_EQ(play().net.researchPending, c.research);
    }
}

TEST_F(OnlineMenusRoomList, TheModeTableMakesTheList) {
    play().connectMode = kConnectLocal;
    app_->requestGameMode(List::kModeId, 0);
    enterMode(List::kModeId);
    EXPECT_NE(dynamic_cast<List*>(app_->modeMachine().currentMode()), nullptr);
}

}  // namespace room_list_mode_test
