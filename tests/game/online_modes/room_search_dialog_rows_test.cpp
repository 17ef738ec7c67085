// The room dialogs the network entry opens in the running application, through its own wiring
// (the online modes' host, the sub-mode maker and the netplay helpers of one machine at the
// service menu): the rows each dialog shows for the play state's room role and play type, and
// what a confirmed dialog reports, read where it arrives: the room the entry posts for creation
// or search. A host chooses who may join its room ("Opponent Filter" with "Friends Only" or
// "Open to All", then "Create Room") whatever the play type; a guest sets the search of its
// play type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_mode_table.h"
#include "game/app/room_condition_tables.h"
#include "game/menus/room_condition_dialog.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/ui/vosk_dialog.h"
#include "platform/steam_api.h"
#include "support/netplay_machine.h"
#include "support/ranked_board_seed.h"
#include "tests/game/menus/app_menus_fixture.h"

namespace room_search_dialog_rows_test {
using Labels = std::vector<std::u16string>;
const Labels kHostRows{u"Opponent Filter", u"Create Room"};
const Labels kWishRows{u"Skill Level", u"Character Level", u"Preferred Characters", u"Play Style",
                       u"Set Lobby Message"};
const Labels kVersusWishRows{u"Skill Level", u"Preferred Characters", u"Set Lobby Message"};
const Labels kCoopRows{u"Opponent Filter", u"Search with Filters"};
const Labels kQuestRows{u"Opponent Filter", u"Player Count", u"Search with Filters"};
const Labels kVersusRows{u"Opponent Filter", u"Opponent's Rank", u"Player Count",
                         u"Search with Filters"};

// What the posted room says of the dialog's report: the lobby is for friends only (area 0), the
// distance kind of a public one (attribute 5: 0 any, 1 closest, 2 around), and the player counts
// it is for.
struct Posted {
    int friendsOnly, distance, fewest, most;
    friend bool operator==(const Posted&, const Posted&) = default;
};
std::ostream& operator<<(std::ostream& out, const Posted& p) {
    return out << "friends only " << p.friendsOnly << ", distance " << p.distance << ", players "
               << p.fewest << ".." << p.most;
}
}  // namespace room_search_dialog_rows_test

using namespace room_search_dialog_rows_test;

class RoomSearchDialogRows : public app_menus_test::AppMenus {
protected:
    void SetUp() override {
        resetRoomSelections();
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        machine_.netplay.setGameData(&save_.data);
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, &machine_.netplay);
    }
    void TearDown() override {
        AppMenus::TearDown();
        resetRoomSelections();
        if (!boards_) return;
        steam_leaderboard::stopLeaderboards();
        platform::steam::shutdown();
    }
    // The leaderboard of ranked versus on the Steam stand-in, nine players on it, for the entry
    // to read the own row from before ranked versus.
    void startBoards() {
        ASSERT_TRUE(platform::steam::init());
        boards_ = true;
        ASSERT_NO_FATAL_FAILURE(startBoardOfNine());
    }

    // The network entry at the service menu for the role and play type, for two players.
    void enter(int role, int playType, int connectMode = kConnectInternet) {
        PlayState& play = save_.data.play;
        play.connectMode = connectMode;
        play.roomRole = role;
        play.playType = playType;
        play.matchSize = 2;
        play.passwordFlag = 0;
        machine_.setStatus(net_status::kServiceMenu);
        app_->requestGameMode(GAMEMODE_NET_INIT, 0);
        enterMode(GAMEMODE_NET_INIT);
    }
    // Away from the entry, which waits for the room it asked for: it comes (the room, or the
    // room list), and the boot logo after it.
    void leave() {
        const bool host = save_.data.play.roomRole == kRoomHost;
        machine_.setStatus(host ? net_status::kInRoom : net_status::kRoomList);
        for (int i = 0; i < 30 && app_->currentModeId() == GAMEMODE_NET_INIT; ++i) frame(1.0);
        app_->requestGameMode(GAMEMODE_BOOT_LOGO, 0);
        enterMode(GAMEMODE_BOOT_LOGO);
    }
    // Steps until a room dialog is on top (at most a second), and one more, in which it takes its
    // first look at the keys; null when none came.
    LRoomConditionDialog* nextDialog() {
        for (int i = 0; i < 60; ++i) {
            if (auto* dialog = top<LRoomConditionDialog>()) {
                frame(1.0);
                return dialog;
            }
            frame(1.0);
        }
        return nullptr;
    }
    static Labels labels(const LRoomConditionDialog& dialog) {
        Labels out;
        for (const RoomConditionRow& row : dialog.rows()) out.emplace_back(row.label.english);
        return out;
    }
    // Confirms the dialog on top, whose cursor waits on its action row.
    void confirm(const LRoomConditionDialog& dialog) {
        ASSERT_EQ(dialog.cursor(), int(dialog.rows().size()) - 1) << "on the action row";
        press(KEY_A);
        idle(2);
    }
    // Picks option `choice` of the first row in its choice dialog, then goes back to the action
    // row.
    void pickFirstRow(int choice) {
        press(KEY_UP);
        idle(1);
        while (top<LRoomConditionDialog>() && top<LRoomConditionDialog>()->cursor() != 0) {
            press(KEY_UP);
            idle(1);
        }
        press(KEY_A);
        idle(2);
        auto* choices = top<LSubMode_vosk_dialog>();
        ASSERT_NE(choices, nullptr) << "the first row's choices";
        for (int i = 0; i < 8 && choices->flow().cursor() != choice; ++i) press(KEY_UP);
        ASSERT_EQ(choices->flow().cursor(), choice);
        press(KEY_A);
        idle(4);
        auto* dialog = top<LRoomConditionDialog>();
        ASSERT_NE(dialog, nullptr);
        press(KEY_RIGHT);
        while (dialog->cursor() != int(dialog->rows().size()) - 1) press(KEY_RIGHT);
    }
    // The room the entry posted, and the role it asked the session for.
    Posted posted() const {
        const NetRoomEntry& room = machine_.mailbox.ownRoom();
        return {room.friendsOnly, int(room.attribute5), int(room.attribute0Min),
                int(room.attribute0Max)};
    }
    NetRoom::Role requestedRole() { return machine_.session.room().role(); }

    netplay_test::Machine machine_{kPlayOnlineBonus2};
    bool boards_ = false;
};

// Every host of an internet room with wishes (play types 6-12 and 14) is asked for them first,
// and then for who may join, "Open to All" chosen unless changed; confirmed, the host's room is
// posted for creation, open to the public.
TEST_F(RoomSearchDialogRows, AnInternetHostIsAskedForItsWishesThenWhoMayJoin) {
    for (const int type : {6, 7, 8, 9, 10, 11, 12, 14}) {
        SCOPED_TRACE(type);
        resetRoomSelections();
        enter(kRoomHost, type);
        LRoomConditionDialog* wish = nextDialog();
        ASSERT_NE(wish, nullptr);
        ASSERT_NE(dynamic_cast<LSubMode_net_dialogRoomWish*>(wish), nullptr) << "the wishes first";
        EXPECT_EQ(labels(*wish), type == 12 || type == 14 ? kVersusWishRows : kWishRows);
        ASSERT_NO_FATAL_FAILURE(confirm(*wish));
        LRoomConditionDialog* search = nextDialog();
        ASSERT_NE(search, nullptr);
        ASSERT_NE(dynamic_cast<LSubMode_net_dialogRoomSearch*>(search), nullptr);
        EXPECT_EQ(labels(*search), kHostRows);
        EXPECT_EQ(search->rows()[0].options[1].english, std::u16string(u"Open to All"));
        ASSERT_NO_FATAL_FAILURE(confirm(*search));
        leave();
        EXPECT_EQ(requestedRole(), NetRoom::kHost);
        EXPECT_EQ(posted(), (Posted{0, 0, 2, 2})) << "the host's room, open to all";
    }
}

// The host's choice reaches the creation as the host's: "Friends Only" makes a room for friends,
// "Open to All" a public one.
TEST_F(RoomSearchDialogRows, TheHostsChoiceOfWhoMayJoinMakesItsRoom) {
    const struct {
        int choice;
        Posted room;
    } cases[] = {{0, {1, 0, 2, 2}}, {1, {0, 0, 2, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        enter(kRoomHost, kPlayOnlineBonus2);
        LRoomConditionDialog* wish = nextDialog();
        ASSERT_NE(wish, nullptr);
        ASSERT_NO_FATAL_FAILURE(confirm(*wish));
        ASSERT_NE(nextDialog(), nullptr);
        ASSERT_NO_FATAL_FAILURE(pickFirstRow(c.choice));
        ASSERT_NO_FATAL_FAILURE(confirm(*top<LRoomConditionDialog>()));
        leave();
        EXPECT_EQ(requestedRole(), NetRoom::kHost);
        EXPECT_EQ(posted(), c.room);
    }
}

// A guest sets the search of its play type; confirmed at once, "Around Public" and every player
// count are searched for.
TEST_F(RoomSearchDialogRows, AGuestSetsTheSearchOfItsPlayType) {
    const struct {
        int type;
        const Labels& rows;
    } cases[] = {{6, kCoopRows},   {7, kQuestRows},  {8, kQuestRows},   {9, kQuestRows},
                 {10, kQuestRows}, {11, kQuestRows}, {12, kVersusRows}, {14, kVersusRows}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        resetRoomSelections();
        enter(kRoomGuest, c.type);
        LRoomConditionDialog* search = nextDialog();
        ASSERT_NE(search, nullptr);
        ASSERT_NE(dynamic_cast<LSubMode_net_dialogRoomSearch*>(search), nullptr);
        EXPECT_EQ(labels(*search), c.rows);
        ASSERT_NO_FATAL_FAILURE(confirm(*search));
        leave();
        EXPECT_EQ(requestedRole(), NetRoom::kGuest);
        EXPECT_EQ(posted(), (Posted{0, 2, 0, 4}));
    }
}

// The host of ranked versus reads its own leaderboard row (a board of nine players on the Steam
// stand-in) and creates its room at once, without a dialog.
TEST_F(RoomSearchDialogRows, TheRankedVersusHostCreatesWithoutADialog) {
    ASSERT_NO_FATAL_FAILURE(startBoards());
    enter(kRoomHost, kPlayVersusRanked);
    bool asked = false;
    for (int i = 0; i < 120 && app_->currentModeId() == GAMEMODE_NET_INIT; ++i) {
        asked |= app_->subModeCount() > 0;
        frame(1.0);
    }
    EXPECT_FALSE(asked);
    EXPECT_EQ(app_->currentModeId(), GAMEMODE_NET_INIT) << "waiting for its room";
    EXPECT_EQ(requestedRole(), NetRoom::kHost);
    EXPECT_EQ(machine_.mailbox.ownRoom().attribute1, std::uint32_t(-1)) << "no password";
    leave();
}

// A guest of ranked versus searches the public rooms only (no "Friend" among its filters), by
// rank and player count; confirmed at once, "Around Public" and every player count.
TEST_F(RoomSearchDialogRows, TheRankedVersusGuestSearchesThePublicRooms) {
    ASSERT_NO_FATAL_FAILURE(startBoards());
    enter(kRoomGuest, kPlayVersusRanked);
    LRoomConditionDialog* search = nextDialog();
    ASSERT_NE(search, nullptr);
    ASSERT_NE(dynamic_cast<LSubMode_net_dialogRoomSearch*>(search), nullptr);
    EXPECT_EQ(labels(*search), kVersusRows);
    EXPECT_EQ(search->rows()[0].optionCount, 4);
    EXPECT_EQ(search->rows()[0].options[0].english, std::u16string(u"Closest Public"));
    ASSERT_NO_FATAL_FAILURE(confirm(*search));
    leave();
    EXPECT_EQ(requestedRole(), NetRoom::kGuest);
    EXPECT_EQ(posted(), (Posted{0, 2, 0, 4}));
}
