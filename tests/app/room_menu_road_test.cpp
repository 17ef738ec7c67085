// The room and its menu as two players meet them, in two copies of the shipped program over a
// lobby directory the test serves on 127.0.0.1. The host creates a co-op room with a password.
// The guest searches without a password and with a wrong one and finds nothing, then with the
// right one, finds the room and joins it. The host's menu refuses to kick the host and then kicks
// the guest, whose room closes: the network exit tells the guest the host removed it from the
// room and, once the guest closes that message, takes it back to the matching menu. The host's
// menu invites the friends; the guest's play-mode menu offers "Join The Invitation", which leads
// into the room. The guest leaves and opens the Leaderboards, which upload its pending points, and
// the ranking shows its row at the top of the world board. One run of the two programs serves every
// check; every program steps only when the test says (the step gate), so every wait is counted in
// the programs' own steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "game/app/game_mode_table.h"
#include "game/save/game_data.h"
#include "game/save/save_defaults.h"
#include "game/save/save_record.h"
#include "support/display_required.h"
#include "support/online_road_walks.h"
#include "support/program_driver.h"
#include "support/program_party.h"

namespace room_menu_road_test {
using Step = ProgramParty::MenuStep;
constexpr int kAny = ProgramParty::kAnyMode;

// The game modes the programs report: the game's own ids, and the matching menu's, the room
// list's and the room's, which it keeps by number.
constexpr int kQuests = GAMEMODE_SELECT_QUEST, kCharacters = GAMEMODE_SELECT_CHARA,
              kEquip = GAMEMODE_EQUIP, kPlayModes = GAMEMODE_SELECT_PLAYMODE,
              kNetEntry = GAMEMODE_NET_INIT, kNetExit = GAMEMODE_NET_EXIT,
              kRanking = GAMEMODE_NET_RANKING;
using online_road_walks::kMatching;
using online_road_walks::kRoom;
using online_road_walks::kRoomList;
using online_road_walks::kToCoopMatching;
constexpr int kHost = 0, kGuest = 1;
// The guest's ranking points, waiting in its save to be uploaded.
constexpr std::uint32_t kGuestPoints = 1500;

// The host: "Create a Lobby (Password)" (the fourth row), the password 0001 (the units digit
// counted up from 0000), the first quest type and the online quest, to the entry.
constexpr Step kCreateWithPassword[] = {{"Down"},
                                        {"Down"},
                                        {"Down"},
                                        {"Return", kAny, 1, 60},
                                        {"Up"},
                                        {"Return", kAny, 1, 60},
                                        {"Return", kQuests, 4},
                                        {"Return", kNetEntry, 4}};
// The guest: "Join a Lobby" (the first row), to the room search dialog.
constexpr Step kSearchWithoutPassword[] = {{"Return", kNetEntry, 4}};
// The guest: "Join a Lobby (Password)" (the second row) with 0002, which is wrong.
constexpr Step kSearchWithWrongPassword[] = {
    {"Down"}, {"Return", kAny, 1, 60}, {"Up"}, {"Up"}, {"Return", kNetEntry, 4}};
// Back on the matching menu's second row: the entry starts from the last password, 0002, one
// down makes it right.
constexpr Step kSearchWithPassword[] = {
    {"Return", kAny, 1, 60}, {"Down"}, {"Return", kNetEntry, 4}};
// The host's room menu opens on its last line, "Back": "Kick Player" is the second line, and
// the kick list opens on its "Back" below the host's and the guest's names.
constexpr Step kOpenKickList[] = {{"s", kAny, 1, 30}, {"Left"}, {"Down"}, {"Return", kAny, 1, 30}};
// From the matching menu back to the play modes, where "Join The Invitation" is the first row
// above Co-op, then the offered character and the equipment.
constexpr Step kJoinTheInvitation[] = {{"Escape", kPlayModes, 6},
                                       {"Up"},
                                       {"Return", kCharacters, 4},
                                       {"Return", kEquip, 4},
                                       {"Return", kNetEntry, 4}};

// A box of the 1280 x 720 window: the room list's first row, a room slot's texts (on its plate's
// face, below the plate's top rim), the ranking's name column on its first two rows, a message
// dialog's panel.
struct Box {
    int x0, x1, y0, y1;
};
constexpr Box kFirstRoom{150, 980, 172, 208};
constexpr Box kMessagePanel{260, 1020, 322, 398};
constexpr Box kSecondSlot{200, 800, 278, 360};
constexpr Box kFirstRankName{294, 758, 120, 166}, kSecondRankName{294, 758, 168, 214};

// The ink in a box: pixels whose brightness lies far from the box's commonest brightness (its
// ground), as the strokes of text do.
int ink(const ProgramPicture& p, Box b) {
    if (p.width < b.x1 || p.height < b.y1) return 0;
    auto light = [&](int x, int y) {
        const ProgramPicture::Rgb c = p.at(x, y);
        return c.r + c.g + c.b;
    };
    std::array<int, 48> shades{};
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) ++shades[std::size_t(light(x, y) / 16)];
    const int ground = int(std::max_element(shades.begin(), shades.end()) - shades.begin()) * 16;
    int strokes = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) strokes += std::abs(light(x, y) - ground) > 150 ? 1 : 0;
    return strokes;
}

// The guest's save: the new game's record with ranking points not yet uploaded.
bool layGuestSave(const std::filesystem::path& file) {
    static const std::array<LQuestRow, kStageRowCount> quests = questCatalogue();
    LGameData data;
    data.quests = quests;
    resetGameRecord(data, true, false);
    data.record.rankingPoints = kGuestPoints;
    data.record.rankingUploadPending = 1;
    return writeProgramSave(file, data.record);
}

class RoomMenuRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }
    void TearDown() override {
        if (!HasFailure()) return;
        for (int who : {kHost, kGuest})
            if (party_.member(who).running()) party_.keepPicture(who, "last");
    }

    std::string at() {
        return "host in mode " + std::to_string(party_.mode(kHost)) + ", guest in mode " +
               std::to_string(party_.mode(kGuest)) + "; " + party_.error();
    }

    // The guest's search ends in an empty room list where A joins nothing; B leaves through
    // the exit to the matching menu.
    void findNoRoom(const std::string& search) {
        ASSERT_TRUE(party_.stepUntilMode(kGuest, kRoomList)) << at();
        ASSERT_TRUE(party_.step(100));
        EXPECT_LT(ink(party_.shown(kGuest), kFirstRoom), 500)
            << party_.keepPicture(kGuest, "list, " + search);
        ASSERT_TRUE(party_.tap(kGuest, "Return", 120));
        EXPECT_EQ(party_.mode(kGuest), kRoomList) << at();
        ASSERT_TRUE(party_.tap(kGuest, "Escape"));
        ASSERT_TRUE(party_.stepUntilMode(kGuest, kMatching)) << at();
        ASSERT_TRUE(party_.step(60));
    }

    ProgramParty party_{2};
};

TEST_F(RoomMenuRoad, APasswordRoomItsKickItsInvitationAndTheLeaderboards) {
    ASSERT_TRUE(party_.start(std::chrono::seconds(120), [&](int who) {
        return who != kGuest || layGuestSave(party_.saveFile(kGuest));
    })) << party_.error();
    ASSERT_TRUE(party_.walk(kHost, kToCoopMatching)) << at();
    ASSERT_TRUE(party_.walk(kGuest, kToCoopMatching)) << at();

    // The host's room, with its password.
    // The wishes as they stand; a room with a password asks for no further conditions.
    ASSERT_TRUE(party_.walk(kHost, kCreateWithPassword)) << at();
    ASSERT_TRUE(party_.step(100));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.stepUntilMode(kHost, kRoom))
        << at() << party_.keepPicture(kHost, "host's entry");

    // A search without a password, with the room search dialog's conditions as they stand,
    // is not offered the room; nor is one with a wrong password.
    ASSERT_TRUE(party_.walk(kGuest, kSearchWithoutPassword)) << at();
    ASSERT_TRUE(party_.step(100));
    ASSERT_TRUE(party_.tap(kGuest, "Return", 60));
    ASSERT_NO_FATAL_FAILURE(findNoRoom("no password"));
    ASSERT_TRUE(party_.walk(kGuest, kSearchWithWrongPassword)) << at();
    ASSERT_NO_FATAL_FAILURE(findNoRoom("wrong password"));

    // The right password finds the room, which the guest joins.
    ASSERT_TRUE(party_.walk(kGuest, kSearchWithPassword)) << at();
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kRoomList)) << at();
    ASSERT_TRUE(party_.step(100));
    EXPECT_GT(ink(party_.shown(kGuest), kFirstRoom), 1000)
        << party_.keepPicture(kGuest, "list, right password");
    ASSERT_TRUE(party_.tap(kGuest, "Return", 60));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kRoom))
        << at() << party_.keepPicture(kGuest, "joining");
    ASSERT_TRUE(party_.step(100));
    const int guestInSlot = ink(party_.shown(kHost), kSecondSlot);
    EXPECT_GT(guestInSlot, 1000) << party_.keepPicture(kHost, "room of two");

    // The host's own line on the kick list is refused with a notice that A closes; the guest
    // stays.
    ASSERT_TRUE(party_.walk(kHost, kOpenKickList)) << at();
    ASSERT_TRUE(party_.tap(kHost, "Up"));
    ASSERT_TRUE(party_.tap(kHost, "Up"));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.step(120));
    EXPECT_EQ(party_.mode(kGuest), kRoom) << at();

    // The guest's line: kicked, the guest's room closes and the network exit tells the guest the
    // host removed it from the room, in a message that waits for the guest; closed, the exit takes
    // it back to the matching menu. Its slot empties at the host.
    ASSERT_TRUE(party_.walk(kHost, kOpenKickList)) << at();
    ASSERT_TRUE(party_.tap(kHost, "Up"));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kNetExit)) << at();
    ASSERT_TRUE(party_.step(300));
    EXPECT_EQ(party_.mode(kGuest), kNetExit) << at();
    EXPECT_GT(ink(party_.shown(kGuest), kMessagePanel), 400)
        << party_.keepPicture(kGuest, "kicked");
    ASSERT_TRUE(party_.tap(kGuest, "Return", 20));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kMatching))
        << at() << party_.keepPicture(kGuest, "after the kick");
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));  // the host closes the kick's notice
    ASSERT_TRUE(party_.step(120));
    EXPECT_EQ(party_.mode(kHost), kRoom) << at();
    EXPECT_LT(ink(party_.shown(kHost), kSecondSlot), guestInSlot / 4)
        << party_.keepPicture(kHost, "after the kick");

    // The host invites the friends ("Invite Friends", the line above "Back"); the guest's
    // play modes offer "Join The Invitation", which leads through the invited lobbies into
    // the room.
    ASSERT_TRUE(party_.tap(kHost, "s", 30));
    ASSERT_TRUE(party_.tap(kHost, "Up"));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.walk(kGuest, kJoinTheInvitation))
        << at() << party_.keepPicture(kGuest, "invitation");
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kRoomList)) << at();
    ASSERT_TRUE(party_.step(100));
    ASSERT_TRUE(party_.tap(kGuest, "Return", 60));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kRoom))
        << at() << party_.keepPicture(kGuest, "joining the invitation");
    ASSERT_TRUE(party_.step(100));
    EXPECT_GT(ink(party_.shown(kHost), kSecondSlot), 1000)
        << party_.keepPicture(kHost, "room after the invitation");

    // The guest leaves ("Leave Lobby", the menu's first line): a room joined from an
    // invitation returns to the play modes. Their last row, the Leaderboards (one up from the
    // first), goes through the entry, which uploads the pending points, and the exit to the
    // ranking, whose world board shows the guest's row alone.
    ASSERT_TRUE(party_.tap(kGuest, "s", 30));
    ASSERT_TRUE(party_.tap(kGuest, "Left"));
    ASSERT_TRUE(party_.tap(kGuest, "Return", 30));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kPlayModes)) << at();
    ASSERT_TRUE(party_.step(60));
    const std::size_t beforeBoards = party_.reportCount(kGuest);
    ASSERT_TRUE(party_.tap(kGuest, "Up"));
    ASSERT_TRUE(party_.tap(kGuest, "Return", 30));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kRanking))
        << at() << party_.keepPicture(kGuest, "leaderboards");
    EXPECT_TRUE(party_.reportedSince(kGuest, beforeBoards, kNetEntry) &&
                party_.reportedSince(kGuest, beforeBoards, kNetExit))
        << at();
    ASSERT_TRUE(party_.step(200));
    const ProgramPicture board = party_.shown(kGuest);
    EXPECT_GT(ink(board, kFirstRankName), 300) << party_.keepPicture(kGuest, "board");
    EXPECT_LT(ink(board, kSecondRankName) * 4, ink(board, kFirstRankName))
        << party_.keepPicture(kGuest, "board");
    SaveRecord saved;
    ASSERT_TRUE(readProgramSave(party_.saveFile(kGuest), saved));
    EXPECT_EQ(saved.rankingPoints, kGuestPoints);
    EXPECT_EQ(saved.rankingUploadPending, 0);

    EXPECT_TRUE(party_.stopAll()) << party_.error();
}
}  // namespace room_menu_road_test
