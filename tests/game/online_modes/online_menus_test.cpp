// The network entry, exit and room modes through the menu context: the room's slots, menus, kick
// list and start rules over the netplay helpers of one machine whose mailbox status is set by
// hand, as the session scenes would; the entry's dialogs and the exit's gold, reachability check
// and next mode over the same helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/input/keyboard_snapshot.h"
#include "game/online_modes/net_entry_mode.h"
#include "game/online_modes/net_exit_mode.h"
#include "game/online_modes/net_room_mode.h"
#include "game/online_modes/room_members.h"
#include "game/online_modes/room_menu.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "support/netplay_machine.h"
#include "tests/game/menus/fake_menu_context.h"
#include "tests/game/online_modes/online_mode_fakes.h"

namespace {
namespace st = net_status;
using namespace netplay_test;
using Room = LGameMode_net_room;

// One machine in a room with the host and `guests`, its room mode started and at step 100.
struct RoomMachine {
    // The order of the set-up matters: the role, match size and room are in place before the mode
    // starts, and the status goes to kInRoom before the first update. The two updates then leave
    // the slots and lines filled, so a test can read them, or press a key, straight away.
    RoomMachine(std::uint64_t own, const std::vector<std::uint64_t>& guests, int matchSize,
                std::int32_t playType = kPlayOnlineBonus3, bool allReady = false)
        : machine(std::uint32_t(playType)) {
        PlayState& play = machine.data.play;
        play.matchSize = matchSize;
        play.roomRole = own == kHostId ? kRoomHost : kRoomGuest;
        // The capacity equals the match size because a guest's mode takes the room's capacity,
        // when it is within 2..4, as its own match size. With another value here, a guest built
        // for two players could turn into one of three.
        machine.session.room().setCapacity(std::uint8_t(matchSize));  // the lobby's member limit
        machine.joinRoom(own, guests, kCoopStage, 0);
        // This comes after joinRoom, since it walks the members that the join put in the room, and
        // before start, so that the mode finds everyone ready the first time it reads the room.
        if (allReady) setAllReady();
        machine.setStatus(st::kInRoom);
        mode.start();
        mode.update();
        mode.update();
    }
    // Raises the ready flag on each occupied entry; a user id of 0 marks an empty one. The member
    // is read into a local copy, so the change reaches the room only through updateMember. The
    // other flags are kept by or-ing the new one in.
    void setAllReady() {
        NetRoom& room = machine.session.room();
        for (int i = 0; i < NetRoom::kEntries; ++i) {
            NetRoomMember m = room.member(i);
            if (m.userId == 0) continue;
            m.flags |= net_member_flag::kRoomReady;
            room.updateMember(m.userId, m);
        }
        NetRoomMember own = room.own();  // the own entry is kept from the own record
        own.flags |= net_member_flag::kRoomReady;
        room.setOwnRecord(own);
    }
    // The key is held for exactly one update, so updates a test runs by itself afterwards see no
    // key. Two presses in a row give the mode two updates with no keyless one between them.
    void press(KeyBits key) {
        menu.keys = key;
        mode.update();
        menu.keys = 0;
    }

    // Members are built in the order they are declared: the host needs machine.data, and the mode
    // needs the netplay helpers, the menu and the host. Keep the mode last, so that it is built
    // after everything it is given and destroyed before it.
    Machine machine;
    FakeMenuContext menu;
    online_mode_fakes::Host host{machine.data};
    Room mode{machine.netplay, menu, host};
};

class OnlineMenus : public ::testing::Test {};

// The cases sit on both sides of each limit: 0 and below give no bars, 1 to 99 three, 100 to 349
// two, and 350 upwards one. In the slot view three bars are frame 30 and two are frame 29, while
// -1 means that no bars are drawn.
TEST_F(OnlineMenus, ConnectionBarsFollowThePing) {
    const struct {
        std::int32_t ping;
        int bars;
    } cases[] = {{-1, 0}, {0, 0}, {1, 3}, {99, 3}, {100, 2}, {349, 2}, {350, 1}, {5000, 1}};
    for (const auto& c : cases) EXPECT_EQ(connectionBars(c.ping), c.bars) << c.ping;

    RoomMemberRow other;
    other.present = 1;
    other.ping = 99;
    EXPECT_EQ(slotView(other, 1, 2, kPlayOnlineBonus2, true).connectionFrame, 30);
    other.ping = 100;
    EXPECT_EQ(slotView(other, 1, 2, kPlayOnlineBonus2, true).connectionFrame, 29);
    EXPECT_EQ(slotView(other, 1, 2, kPlayOnlineBonus2, false).connectionFrame, -1) << "local";
    // The copy keeps the ping of 100, which gave frame 29 for the other member. The -1 expected
    // for it therefore comes from the self mark and not from a ping that is not known.
    RoomMemberRow self = other;
    self.self = 1;
    EXPECT_EQ(slotView(self, 0, 2, kPlayOnlineBonus2, true).connectionFrame, -1);
    // The rate, like the bars, shows over the internet only, for every member.
    EXPECT_TRUE(slotView(self, 0, 2, kPlayOnlineBonus2, true).rateShown);
    EXPECT_FALSE(slotView(other, 1, 2, kPlayOnlineBonus2, false).rateShown);
}

// Two members in a room for three cover the three kinds of slot at once: 0 and 1 are taken, 2 is
// open because it is below the match size, and 3 is closed because it is not.
TEST_F(OnlineMenus, SlotsShowTheRoomTable) {
    RoomMachine room(kHostId, {kGuestId}, 3);
    ASSERT_EQ(room.mode.memberCount(), 2);
    const auto& slots = room.mode.slots();
    EXPECT_EQ(slots[0].name, u"Player");
    EXPECT_EQ(slots[0].characterLine, u"Chara3 Lv.20");
    EXPECT_EQ(slots[0].selfFrame, 10);
    EXPECT_EQ(slots[1].characterLine, u"Chara4 Lv.12");
    EXPECT_EQ(slots[1].selfFrame, 0);
    EXPECT_EQ(slots[0].rateText, u"  0.0%");
    EXPECT_EQ(slots[2].plateFrame, 15) << "open slot";
    EXPECT_EQ(slots[3].plateFrame, 25) << "closed slot";
    EXPECT_EQ(room.mode.kindText(), u"3P Bonus Quest");
    EXPECT_EQ(room.mode.playersLine(), u"2/3 Players");
    EXPECT_EQ(room.mode.countdownText(), u"120");
    const LNetRoomScreen& screen = room.mode.screen();
    EXPECT_EQ(screen.slotText(0), u"Player (you)\nChara3 Lv.20  Quest");
    EXPECT_EQ(screen.slotText(1), u"Player\nChara4 Lv.12");
    EXPECT_EQ(screen.slotText(2), u"-");
    EXPECT_EQ(screen.slotText(3), u"(closed)");
    // The members' rates in the rate digits, over the internet; an empty slot shows none.
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(screen.rateText(s)->text(), u"  0.0%") << "slot " << s;
        EXPECT_TRUE(screen.rateText(s)->visible()) << "slot " << s;
    }
    EXPECT_EQ(screen.rateText(2)->text(), u"");
    EXPECT_EQ(screen.countdown()->text(), u"120");
    EXPECT_TRUE(screen.countdown()->visible());
    // The rate is padded on the left to six characters with one decimal, so the digits keep their
    // columns: 7.53 becomes two spaces and 7.5%, and 100 fills the width exactly.
    EXPECT_EQ(rateText(7.53f), u"  7.5%");
    EXPECT_EQ(rateText(100.0f), u"100.0%");
}

// The lower display's room line names the host's character (type 3 at level 20, chosen, not at
// random) once its record is in, and is not written again while the host keeps its choice.
TEST_F(OnlineMenus, TheRoomLineNamesTheHostsCharacter) {
    for (const std::uint64_t own : {kHostId, kGuestId}) {
        RoomMachine room(own, {kGuestId}, 2);
        // With the constructor's two updates this makes seven. A line written on each update would
        // leave several entries, and the comparison below allows exactly one.
        for (int i = 0; i < 5; ++i) room.mode.update();
        EXPECT_EQ(room.host.roomLines, (std::vector<std::array<int, 4>>{{1, 3, 20, 0}}))
            << (own == kHostId ? "host" : "guest");
    }
}

// A guest's match size is the member limit of the lobby it joined, as the room holds it; the host
// keeps its own, and a limit outside 2..4 is not taken.
TEST_F(OnlineMenus, AGuestTakesTheRoomsCapacityAsItsMatchSize) {
    const struct {
        const char* what;
        std::uint64_t own;
        std::uint8_t capacity;
        int matchSize;
        std::u16string players;
    } cases[] = {
        {"a guest of a three-player room", kGuestId, 3, 3, u"2/3 Players"},
        {"a guest of a four-player room", kGuestId, 4, 4, u"2/4 Players"},
        {"a guest of a room of one", kGuestId, 1, 2, u"2/2 Players"},
        {"the host", kHostId, 3, 2, u"2/2 Players"},
    };
    for (const auto& c : cases) {
        // The machine starts with a match size and a capacity of 2, so the capacity under test has
        // to be set after construction. The kRoomChanged status then makes the next update take
        // the new limit: for a guest with capacity 3 the size goes from 2 to 3 and slot 2 turns
        // from closed (25) to open (15).
        RoomMachine room(c.own, {kGuestId}, 2);
        room.machine.session.room().setCapacity(c.capacity);
        room.machine.setStatus(st::kRoomChanged);
        room.mode.update();
        EXPECT_EQ(room.machine.data.play.matchSize, c.matchSize) << c.what;
        EXPECT_EQ(room.mode.playersLine(), c.players) << c.what;
        EXPECT_EQ(room.mode.slots()[2].plateFrame, c.matchSize > 2 ? 15 : 25) << c.what;
    }
}

TEST_F(OnlineMenus, RankedRowsShowNoCharacterNameNorLevel) {
    for (const std::int32_t type : {kPlayVersusRanked, kPlayVersusFree, kPlayOnlineBonus2}) {
        RoomMachine room(kHostId, {kGuestId}, 2, type);
        // Both the row and the line made from it are read, because a ranked room keeps the level
        // out of the row itself (0) and does not merely leave it out of the text.
        const RoomMemberRow& row = room.mode.rows()[1];
        const std::u16string& line = room.mode.slots()[1].characterLine;
        if (type == kPlayVersusRanked) {
            EXPECT_EQ(row.level, 0);
            EXPECT_TRUE(line.empty()) << std::string(line.begin(), line.end());
        } else if (type == kPlayVersusFree) {
            EXPECT_EQ(line, u"Chara4") << "free versus: the name without the level";
        } else {
            EXPECT_EQ(line, u"Chara4 Lv.12");
        }
    }
}

TEST_F(OnlineMenus, TheStartNoticeBySideAndReadiness) {
    const struct {
        const char* what;
        std::uint64_t own;
        bool allReady;
        std::u16string text;
        bool sound;
    } cases[] = {
        {"guest, all ready", kGuestId, true, u"All players are ready. \nThe game is starting...",
         true},
        {"host, all ready", kHostId, true, u"All players are ready. \nThe game is starting...",
         true},
        {"guest, started by the host", kGuestId, false,
         u"Host has initiated the game.\nThe game is starting...", true},
        {"host, started from the menu", kHostId, false, u"The game is starting...", false},
    };
    for (const auto& c : cases) {
        RoomMachine room(c.own, {kGuestId}, 2, kPlayOnlineBonus2, c.allReady);
        // The set-up may already have played sounds. Emptying the list here makes the count below
        // that of the notice alone, which is silent only for a host who started the game from the
        // menu without everyone being ready.
        room.menu.sounds.clear();
        room.machine.setStatus(st::kWaitingReady);
        room.mode.update();
        ASSERT_EQ(room.host.notices.size(), 1u) << c.what;
        EXPECT_EQ(room.host.notices[0], c.text) << c.what;
        EXPECT_EQ(room.menu.sounds.size(), c.sound ? 1u : 0u) << c.what;
        // One update does all of this: it shows the notice, asks for mode 23, marks the game as
        // pending, adds one entry to the record's ring and saves once. A second save or mode
        // request in the same update would fail the case.
        EXPECT_EQ(room.machine.host.modes, std::vector<int>{23}) << c.what;
        EXPECT_EQ(room.machine.data.play.onlineGamePending, 1) << c.what;
        EXPECT_EQ(room.machine.data.record.ringCount, 1u) << c.what;
        EXPECT_EQ(room.host.saves, 1) << c.what;
        // Counted from the update that showed the notice, 60 more return 0, the next one is run
        // without a check, and the one after it returns 1 to end the mode.
        for (int s = 0; s < 60; ++s) EXPECT_EQ(room.mode.update(), 0) << c.what;
        room.mode.update();
        EXPECT_EQ(room.mode.update(), 1) << c.what << ": ends after the notice's wait";
    }
}

TEST_F(OnlineMenus, MenuTablesByRolePlayTypeAndMatchSize) {
    using V = std::vector<std::u16string>;
    const struct {
        bool host;
        std::int32_t type;
        int size;
        V lines;
        RoomMenuAction firstAction;
    } cases[] = {
        {true, kPlayOnlineBonus2, 2,
         V{u"Start Game", u"Kick Player", u"Delete Lobby", u"Invite Friends", u"Back"},
         kRoomMenuStartPlayersOnly},
        {true, kPlayOnlineBonus4, 4,
         V{u"Start Game (with CPUs)", u"Start Game (Players Only)", u"Kick Player", u"Delete Lobby",
           u"Invite Friends", u"Back"},
         kRoomMenuStartWithCpus},
        {true, kPlayVersusRanked, 2, V{u"Start Game", u"Kick Player", u"Delete Lobby", u"Back"},
         kRoomMenuStartPlayersOnly},
        {true, kPlayVersusRanked, 3,
         V{u"Start Game (with CPUs)", u"Start Game (Players Only)", u"Kick Player", u"Delete Lobby",
           u"Back"},
         kRoomMenuStartWithCpus},
        {false, kPlayVersusRanked, 3, V{u"Leave Lobby", u"Back"}, kRoomMenuLeave},
    };
    // The table depends on three things. From a match size of 3 the host's start line splits into
    // one with CPUs and one with players only; a ranked versus room has no invitation line; and a
    // guest gets the same two lines whatever the size. With two players the single start line
    // carries the players-only action.
    for (const auto& c : cases) {
        const auto table = roomMenuTable(c.host, c.type, c.size);
        EXPECT_EQ(roomMenuLines(table, false), c.lines) << c.type << " " << c.size;
        EXPECT_EQ(table[0].action, c.firstAction) << c.type << " " << c.size;
    }
    EXPECT_EQ(roomMenuLines(roomMenuTable(false, 8, 2), true), (V{u"部屋から出る", u"もどる"}));
}

TEST_F(OnlineMenus, KeyXOpensTheMenuOnBackAndBackingOutOfTheKickListLandsOnTheSecondLine) {
    // The two sizes give menus of different lengths: five lines for two players and six for three,
    // where the start line is split in two.
    for (const int size : {2, 3}) {
        RoomMachine room(kHostId, {kGuestId}, size);
        room.press(KEY_X);
        ASSERT_EQ(room.mode.state(), Room::kStateWindow);
        const int count = int(room.mode.windowLines().size());
        EXPECT_EQ(room.mode.windowCursor(), count - 1) << "on Back";
        const std::u16string shown = room.mode.screen().windowText();
        EXPECT_TRUE(shown.ends_with(u"\nBack")) << "the lines as they are, the cursor beside";
        room.press(KEY_DOWN);
        EXPECT_EQ(room.mode.windowCursor(), 0) << "a fresh press wraps";
        const int kickLine = size >= 3 ? 2 : 1;
        for (int i = 0; i < kickLine; ++i) room.press(KEY_DOWN);
        room.press(KEY_A);
        ASSERT_EQ(room.mode.windowKind(), Room::kKickWindow);
        EXPECT_EQ(room.mode.windowLines(),
                  (std::vector<std::u16string>{u"Player", u"Player", u"Back"}));
        EXPECT_EQ(room.mode.windowCursor(), 2) << "the kick list starts on Back";
        room.press(KEY_B);
        ASSERT_EQ(room.mode.windowKind(), Room::kMenuWindow);
        EXPECT_EQ(room.mode.windowLines()[std::size_t(room.mode.windowCursor())],
                  size >= 3 ? u"Start Game (Players Only)" : u"Kick Player");
    }
}

TEST_F(OnlineMenus, KicksRefuseYourselfAndAChangedLine) {
    RoomMachine room(kHostId, {kGuestId, kThirdId}, 3);
    room.mode.openKickMenu(0);
    room.mode.onRoomMenuChoice(0);
    ASSERT_EQ(room.host.notices.size(), 1u);
    EXPECT_EQ(room.host.notices[0], u"You cannot kick yourself.");
    EXPECT_EQ(room.menu.sounds.back(), 4);
    EXPECT_EQ(room.mode.state(), Room::kStateNotice);
    EXPECT_EQ(room.machine.session.room().memberCount(), 3) << "the room is unchanged";
    room.press(KEY_A);
    EXPECT_EQ(room.mode.state(), Room::kStateRoom);

    room.mode.openKickMenu(0);
    room.mode.onRoomMenuChoice(3);  // "Back" is line 3; line 3 of members does not exist
    EXPECT_EQ(room.mode.windowKind(), Room::kMenuWindow);

    room.mode.openKickMenu(0);
    room.mode.onRoomMenuChoice(1);
    EXPECT_EQ(room.host.notices.back(), u"User was kicked from lobby:\nPlayer");
    EXPECT_EQ(room.menu.sounds.back(), 2);
}

TEST_F(OnlineMenus, TheGuestsMenuLeavesToTheExitWhichSearchesAgain) {
    RoomMachine room(kGuestId, {kGuestId}, 2);
    room.press(KEY_X);
    EXPECT_EQ(room.mode.windowLines(), (std::vector<std::u16string>{u"Leave Lobby", u"Back"}));
    // The menu opens on Back, and KEY_LEFT takes the cursor to the first line, here Leave Lobby.
    room.press(KEY_LEFT);
    room.press(KEY_A);
    EXPECT_EQ(room.machine.host.modes, std::vector<int>{20});
    EXPECT_EQ(room.mode.state(), Room::kStateLeave);
    LGameData& data = room.machine.data;
    // nextModeAfterNetExit also changes the play data, so it is called once and the fields are
    // read after it. A guest who left by choice gets mode 19 with the new search marked; a guest
    // whose room was ended by the session gets 18.
    EXPECT_EQ(nextModeAfterNetExit(data), 19);
    EXPECT_TRUE(data.play.net.researchPending) << "the entry searches with the same conditions";
    EXPECT_EQ(data.play.net.returnMode, kNoNetReturnMode);
}

// The session ends the room under the guest (in error, or left to the lobby exit when its host
// was killed): the room mode ends at once with the screens covered and goes to the exit,
// whatever window it had open. The abort forgets the room's search again, so the exit leads the
// guest to the matching menu.
TEST_F(OnlineMenus, ARoomTheSessionEndedGoesToTheExit) {
    for (const std::int32_t status : {st::kError, st::kLeftLobby})
        for (const bool menuOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << "status " << status << ", menu " << menuOpen);
            RoomMachine room(kGuestId, {kGuestId}, 2);
            if (menuOpen) room.press(KEY_X);
            // Checks that the set-up really gave the window state this case is about; otherwise a
            // key that was not taken would make the two menu cases the same.
            ASSERT_EQ(room.mode.windowOpen(), menuOpen);
            room.machine.setStatus(status);
            EXPECT_EQ(room.mode.update(), 1);
            EXPECT_EQ(room.machine.host.modes, std::vector<int>{20});
            EXPECT_TRUE(room.machine.host.covered);
            EXPECT_EQ(room.machine.host.busy, 0);
            EXPECT_EQ(nextModeAfterNetExit(room.machine.data), 18);
        }
}

TEST_F(OnlineMenus, WindowWidths) {
    // The rows follow from a 400 by 240 screen. The width is the text's plus 84, but at least 100:
    // 16 gives 100 and 17 gives 101. The window is centred, so 101 wide starts at 149.5. The text
    // starts at half of 400 less its width, which counts as 30 or more: 185 for 17, and 140 for
    // 120. The height adds 14 above and 14 below the text.
    const struct {
        float w, h, width, left, textX;
    } cases[] = {
        {6, 14, 100, 150, 185},   // one short line: the least width
        {16, 14, 100, 150, 185},  // the text placed as 30 units at least
        {17, 14, 101, 149.5f, 185},
        {120, 28, 204, 98, 140},
    };
    for (const auto& c : cases) {
        const RoomWindowLayout l = roomWindowLayout(c.w, c.h);
        EXPECT_EQ(l.width, c.width) << c.w;
        EXPECT_EQ(l.left, c.left) << c.w;
        EXPECT_EQ(l.textX, c.textX) << c.w;
        EXPECT_EQ(l.height, c.h + 28) << c.w;
        EXPECT_EQ(l.textY, (240 - (c.h + 28)) / 2 + 14) << c.w;
    }
}

TEST_F(OnlineMenus, AFullRoomStartsByItselfAfterItsWait) {
    // The two rounds stand on either side of the limit: after exactly kStartWaitSteps updates, not
    // counting the constructor's two, the host has not yet asked for the start, and one update
    // more makes it ask.
    for (const int extra : {0, 1}) {
        RoomMachine room(kHostId, {kGuestId}, 2);
        // Drops whatever request the set-up left in the mailbox, so that a start request found
        // after the loop was posted by the loop.
        room.machine.mailbox.clearRequest();
        for (int s = 0; s < Room::kStartWaitSteps + extra; ++s) room.mode.update();
        const bool started = room.machine.mailbox.request() == net_request::kStartGame;
        EXPECT_EQ(started, extra == 1) << "waited " << Room::kStartWaitSteps + extra;
        EXPECT_EQ(room.machine.data.play.computerAllies, extra == 1 ? 1 : 0);
    }
}

TEST_F(OnlineMenus, TheCountdownFallsFromTwoMinutesAndAMemberLeavingStopsIt) {
    RoomMachine room(kHostId, {kGuestId}, 2);
    // With the constructor's two updates this makes 63, and the count has gone from 120 to 118,
    // which fits 30 updates to a count. The netplay helpers must report the same number as the
    // text on the screen.
    for (int s = 0; s < 61; ++s) room.mode.update();
    EXPECT_EQ(room.mode.countdownText(), u"118");
    EXPECT_EQ(room.machine.netplay.getRoomCountdown(), 118);
    room.machine.session.room().removeMember(kGuestId, nullptr);
    // The departure reaches the mode as a changed room for one update, followed by the ordinary
    // in-room status. The room for two is then no longer full, so the timer goes to -1, which
    // means stopped, and the text returns to the full 120.
    room.machine.setStatus(st::kRoomChanged);
    room.mode.update();
    room.machine.setStatus(st::kInRoom);
    room.mode.update();
    EXPECT_EQ(room.mode.startTimer(), -1);
    EXPECT_EQ(room.mode.countdownText(), u"120");
}

TEST_F(OnlineMenus, AReadyFullRoomStartsAtOnceAndOneMemberIsRefused) {
    RoomMachine ready(kHostId, {kGuestId}, 2, kPlayOnlineBonus2, true);
    ready.machine.mailbox.clearRequest();
    // One update is enough when every member is ready, where a full room that is not ready first
    // waits for kStartWaitSteps.
    ready.mode.update();
    EXPECT_EQ(ready.machine.mailbox.request(), net_request::kStartGame);
    EXPECT_EQ(ready.machine.data.play.computerAllies, 1);

    RoomMachine alone(kHostId, {}, 3);
    alone.mode.openRoomMenu(0);
    alone.mode.onRoomMenuChoice(0);
    EXPECT_EQ(alone.host.notices, std::vector<std::u16string>{u"You need at least two players."});
    EXPECT_EQ(alone.menu.sounds.back(), 4);
}

TEST_F(OnlineMenus, KeyATogglesReady) {
    RoomMachine room(kGuestId, {kGuestId}, 2);
    room.press(KEY_A);
    EXPECT_TRUE(room.mode.ready());
    EXPECT_EQ(room.mode.slots()[1].readyFrame, 4);
    const LAnimeLayer& mark = *room.mode.screen().readyIcon(1);
    EXPECT_TRUE(mark.visible());
    EXPECT_EQ(mark.sprite()->position, 4) << "the ready mark";
    // The change is only queued at this point, as kind 16; sending it is left to the session
    // scenes. The screen shows the ready mark already, without waiting for that.
    EXPECT_EQ(room.machine.session.room().flags().queuedKind, 16);
    EXPECT_EQ(room.menu.sounds, std::vector<int>{10});
}

// The room reports a member change for one step (every ping round makes one): a key newly
// pressed on that step still counts.
TEST_F(OnlineMenus, AKeyPressedWhileTheMembersAreRedrawnIsTaken) {
    struct Case {
        KeyBits key;
        bool ready;
        bool window;
    };
    for (const Case& c : {Case{KEY_A, true, false}, Case{KEY_X, false, true}}) {
        RoomMachine room(kGuestId, {kGuestId}, 2);
        // The change is set up before the press, so the redraw and the key fall in the same
        // update. A mode that returned after redrawing would lose the key, since press clears it
        // straight afterwards.
        room.machine.setStatus(st::kRoomChanged);
        room.press(c.key);
        EXPECT_EQ(room.mode.ready(), c.ready) << "key " << c.key;
        EXPECT_EQ(room.mode.windowOpen(), c.window) << "key " << c.key;
    }
}

// The ready change waits in the room's queue until the session scenes send it; a redraw before
// then keeps the player's choice instead of the table's old state, and after it the table's.
TEST_F(OnlineMenus, AQueuedReadySurvivesARedrawBeforeItIsSent) {
    RoomMachine room(kGuestId, {kGuestId}, 2);
    room.press(KEY_A);
    ASSERT_EQ(room.machine.session.room().flags().queuedKind, 16);
    // The room's table does not yet have this player as ready, so a redraw that simply copied the
    // table would take the mark away again. While the change is queued, the player's own choice
    // has to win.
    room.machine.setStatus(st::kRoomChanged);
    room.mode.update();
    EXPECT_TRUE(room.mode.ready());
    EXPECT_EQ(room.mode.slots()[1].readyFrame, 4);
    // Plays the part of the session scenes' sending. It is asserted because, with the change still
    // queued, the checks below would only see the kept choice again and not the table's state.
    ASSERT_TRUE(room.machine.session.room().moveQueuedKind());
    room.mode.update();
    EXPECT_TRUE(room.mode.ready());
    EXPECT_EQ(room.mode.rows()[1].ready, 1);
    EXPECT_EQ(room.menu.sounds, std::vector<int>{10}) << "one sound for one change";
}

TEST_F(OnlineMenus, PendingGoldIsCreditedUpToTheCap) {
    const struct {
        std::int32_t gold, pending, after;
        bool changed;
    } cases[] = {{99'999'998, 5, 99'999'999, true},
                 {10, 5, 15, true},
                 {99'999'999, 0, 99'999'999, false},
                 {2'000'000'000, 2'000'000'000, 99'999'999, true}};
    // The first case reaches 100,000,003 and is held at 99,999,999. In the last, the sum of
    // 4,000,000,000 does not fit in 32 bits, so the addition must not overflow before the cap is
    // applied. The pending gold ends at 0 in each case, and the data is marked unsaved only when
    // gold was pending.
    for (const auto& c : cases) {
        LGameData data;
        data.record.gold = c.gold;
        data.play.onlineGoldEarned = c.pending;
        EXPECT_EQ(creditPendingGold(data), c.changed) << c.gold;
        EXPECT_EQ(data.record.gold, c.after) << c.gold;
        EXPECT_EQ(data.play.onlineGoldEarned, 0);
        EXPECT_EQ(data.play.unsavedChanges, c.changed ? 1 : 0);
    }
}

// The entry of one machine at the service menu, stepped until it asks for a dialog or posts.
struct EntryMachine {
    EntryMachine(std::int32_t playType, int role, bool password)
        : machine(std::uint32_t(playType)) {
        PlayState& play = machine.data.play;
        play.roomRole = role;
        play.matchSize = 2;
        play.passwordFlag = password ? 1 : 0;
        // The number is set even when the flag is off. A room posted without a password must then
        // still carry -1, which shows that the flag decides and not the value left in the field.
        play.password = 4321;
        machine.setStatus(st::kServiceMenu);
        mode.start();
        // The loop has a limit because an entry that has asked for a dialog waits for the answer
        // and does not finish by itself. Twelve updates have to be enough to reach that dialog or
        // the post.
        for (int s = 0; s < 12 && !mode.done(); ++s) mode.update();
    }
    Machine machine;
    FakeMenuContext menu;
    online_mode_fakes::Host host{machine.data};
    LGameMode_net_init mode{machine.netplay, menu, host};
};

TEST_F(OnlineMenus, TheEntryAsksOnlyForTheConditionsItLacks) {
    using V = std::vector<std::u16string>;
    const struct {
        const char* what;
        std::int32_t type;
        int role;
        bool password;
        V dialogs;  // before any answer
    } cases[] = {
        {"a host without a password", kPlayOnlineBonus2, kRoomHost, false, V{u"wish"}},
        {"a host with a password", kPlayOnlineBonus2, kRoomHost, true, V{u"wish"}},
        {"a ranked versus host", kPlayVersusRanked, kRoomHost, false, V{}},
        {"a guest without a password", kPlayOnlineBonus2, kRoomGuest, false, V{u"search"}},
        {"a guest with a password", kPlayOnlineBonus2, kRoomGuest, true, V{}},
        {"a guest joining an invitation", kPlayJoinInvitation, kRoomGuest, false, V{}},
    };
    for (const auto& c : cases) {
        EntryMachine e(c.type, c.role, c.password);
        EXPECT_EQ(e.host.dialogs, c.dialogs) << c.what;
        if (!c.dialogs.empty() && c.dialogs[0] == u"wish") {
            // Answers the first dialog in place of the player. The four numbers are stored as the
            // room's wish in the same order, and the next update goes on to the search dialog, or
            // past it when a password is set.
            e.mode.onRoomWish(false, 1, 2, 3, 0);
            e.mode.update();
            EXPECT_EQ(e.machine.data.play.roomWish, (std::array<std::int32_t, 4>{1, 2, 3, 0}));
            // In the room this line reads 1, 3, 20, 0, with the host's character type and level in
            // the middle. No host's character is known at the entry, so those two places hold -1.
            EXPECT_EQ(e.host.roomLines, (std::vector<std::array<int, 4>>{{1, -1, -1, 0}}))
                << c.what << ": the lower display shows the conditions alone";
            EXPECT_EQ(e.host.dialogs.size(), c.password ? 1u : 2u)
                << c.what << ": the search dialog only without a password";
        }
        // Only an entry with no dialog left open has posted its conditions: either it asked for
        // nothing, or the wish was the only question because a password is set. The others are
        // still waiting for the search dialog, so their mailbox is not read.
        const bool posted = c.dialogs.empty() || c.password;
        if (!posted) continue;
        EXPECT_EQ(e.machine.session.room().role(),
                  c.role == kRoomHost ? NetRoom::kHost : NetRoom::kGuest)
            << c.what;
        const std::uint32_t attribute = e.machine.mailbox.ownRoom().attribute1;
        EXPECT_EQ(attribute, c.password ? 4321u : std::uint32_t(-1)) << c.what;
        // An invitation names its lobby: only the invited lobbies are searched, and the search
        // for the room's own conditions would not find it.
        EXPECT_EQ(e.machine.mailbox.ownRoom().invitedOnly, c.type == kPlayJoinInvitation ? 1 : 0)
            << c.what;
        if (c.type == kPlayVersusRanked) {
            EXPECT_EQ(e.host.boardsFake.downloads, 1) << "the own row is read first";
            EXPECT_EQ(e.machine.data.record.leaderboardRank, 7u);
        }
    }
}

TEST_F(OnlineMenus, TheLeaderboardsEntryUploadsWhatIsPendingAndGoesToTheExit) {
    for (const bool pending : {false, true}) {
        Machine machine(kPlayLeaderboards);
        LGameData& data = machine.data;
        data.record.rankingUploadPending = pending ? 1 : 0;
        data.record.rankingPoints = 1234;
        data.record.rankTitleGrade = 3;
        FakeMenuContext menu;
        online_mode_fakes::Host host(data);
        LGameMode_net_init mode(machine.netplay, menu, host);
        machine.setStatus(st::kServiceMenu);
        mode.start();
        for (int s = 0; s < 20 && !mode.done(); ++s) mode.update();
        EXPECT_TRUE(mode.done()) << pending;
        EXPECT_EQ(machine.host.modes, std::vector<int>{20}) << pending;
        // The whole list is compared, so the points must be sent exactly once when an upload is
        // pending, and nothing may be sent when none is.
        EXPECT_EQ(host.boardsFake.uploads,
                  pending ? std::vector<std::int32_t>{1234} : std::vector<std::int32_t>{});
        EXPECT_EQ(data.record.rankingUploadPending, 0) << pending << ": nothing waits any more";
        EXPECT_EQ(nextModeAfterNetExit(data), 24);
    }
}

TEST_F(OnlineMenus, AGuestCancellingTheSearchGoesToTheExit) {
    // A guest with a password is asked nothing, so the constructor's updates have already posted
    // the search. No dialog is open that could take the KEY_B below instead of the search.
    EntryMachine e(kPlayOnlineBonus2, kRoomGuest, true);
    e.machine.setStatus(st::kSearching);
    e.menu.keys = KEY_B;
    e.mode.update();
    EXPECT_TRUE(e.mode.done());
    EXPECT_EQ(e.machine.host.modes, std::vector<int>{20});
    EXPECT_EQ(e.menu.sounds, std::vector<int>{3});
}

TEST_F(OnlineMenus, ARandomVersusPickDrawsOnlyUnlockedCharacters) {
    for (const bool everyone : {false, true}) {
        Machine machine(kPlayVersusFree);
        LGameData& data = machine.data;
        data.random = &machine.game.random;
        data.play.randomChara = 1;
        // The condition on everyone is part of the loop, so the first round unlocks nothing.
        // Character 1 is not unlocked here in either round, and yet it is the one drawn when
        // nothing else is available.
        for (int id = 2; everyone && id < 80; ++id) data.record.charasUnlocked.set(id);
        FakeMenuContext menu;
        online_mode_fakes::Host host(data);
        std::vector<int> seen;
        for (int i = 0; i < 40; ++i) {
            // The character is drawn in start, so each draw needs a new entry. All 40 share the
            // machine's random generator, which moves on between them.
            LGameMode_net_init mode(machine.netplay, menu, host);
            mode.start();
            seen.push_back(data.play.chosenChara);
            ASSERT_EQ(data.play.partyCount, 1);
            EXPECT_EQ(data.play.party[0].charaId, data.play.chosenChara);
            EXPECT_LT(data.play.chosenColour, data.play.chosenChara <= 4 ? 4 : 2);
        }
        const bool onlyFirst =
            std::all_of(seen.begin(), seen.end(), [](int id) { return id == 1; });
        EXPECT_EQ(onlyFirst, !everyone);
        // The loop above unlocked the ids up to 79, so 13, 54 and those from 62 upwards stay out
        // because the draw itself leaves them out, not because they are locked.
        for (const int id : seen) EXPECT_TRUE(id != 13 && id != 54 && id < 62) << id;
    }
}

// The exit of one offline machine after an online game, stepped to its end.
int runExit(LGameData& data, online_mode_fakes::Host& host, LNetplay& netplay) {
    LGameMode_net_exit exit(netplay, host);
    exit.start();
    // Gives the number of updates that returned 0 before the exit finished, so 0 means that it
    // ended on its first update. The result is -1 if 20 updates were not enough, which callers
    // have to check for.
    for (int s = 0; s < 20; ++s)
        if (exit.update() != 0) return s;
    return -1;
}

TEST_F(OnlineMenus, AFailedReachabilityCheckLeavesTheGameUnfinished) {
    for (const bool reachable : {false, true}) {
        Machine machine(kPlayOnlineBonus2);
        LGameData& data = machine.data;
        data.play.connectMode = kConnectOffline;
        data.play.roomRole = kRoomHost;
        data.play.onlineGamePending = 1;
        // Enters one started game in the record. It is the only one there, so the rate can only be
        // 0 or 100: a check that succeeds counts the game as finished, and one that fails leaves
        // it as a disconnection.
        markOnlineGameStarted(data);
        online_mode_fakes::Host host(data);
        host.reachable = reachable;
        ASSERT_GE(runExit(data, host, machine.netplay), 0);
        EXPECT_EQ(data.play.onlineGamePending, 0);
        EXPECT_EQ(data.record.disconnectRate, reachable ? 0.0f : 100.0f) << reachable;
        EXPECT_EQ(machine.host.modes, std::vector<int>{9}) << "a host's quest select";
        EXPECT_GE(host.saves, 1);
    }
}

// After a game broken off, the session exit leaves the session out of the lobby (status 20). The
// network exit keeps it for the next entry while a play type is left, and logs off and ends it
// when none is.
TEST_F(OnlineMenus, TheExitKeepsTheSessionForTheNextEntryWhileAPlayTypeIsLeft) {
    for (const std::int32_t type : {kPlayOnlineBonus2, kPlayNone}) {
        Machine machine(kPlayOnlineBonus2);
        machine.data.play.playType = type;
        machine.data.play.roomRole = kRoomGuest;
        machine.setStatus(st::kLeftLobby);
        // Without a live session at the start, finding none at the end would prove nothing for the
        // case with no play type.
        ASSERT_TRUE(machine.netplay.isNetSessionActive());
        online_mode_fakes::Host host(machine.data);
        LGameMode_net_exit exit(machine.netplay, host);
        exit.start();
        int steps = 0;
        for (; steps < 100 && exit.update() == 0; ++steps) {
            // The log-off scenes' end, as they would show it.
            if (machine.mailbox.request() == net_request::kCloseRoom)
                machine.setStatus(st::kLoggedOff);
        }
        ASSERT_LT(steps, 100) << type;
        EXPECT_EQ(machine.netplay.isNetSessionActive(), type != kPlayNone) << type;
    }
}

TEST_F(OnlineMenus, TheExitPicksTheNextModeByPlayType) {
    const struct {
        std::int32_t type;
        bool cleared, invitation;
        std::int32_t returnMode;
        int mode;
    } cases[] = {
        {kPlayNone, false, false, kNoNetReturnMode, 7},
        {kPlayOnlineBonus2, true, false, kNoNetReturnMode, 11},
        {kPlayOnlineBonus2, false, true, 19, 17},
        {kPlayVersusFree, false, false, 13, 13},
        {kPlayVersusFree, false, false, kNoNetReturnMode, 18},
        {kPlayLeaderboards, false, false, kNoNetReturnMode, 24},
        {kPlayCampaign, false, false, kNoNetReturnMode, 10},
    };
    for (const auto& c : cases) {
        LGameData data;
        data.play.playType = c.type;
        data.play.roomRole = kRoomGuest;
        // The search-again flag starts raised in each case, so finding it down afterwards shows
        // that the call cleared it. The cases also show an order: an invitation leads to 17
        // although a return mode of 19 is set, while free versus takes its return mode of 13 and
        // falls back to 18 without one.
        data.play.net = {c.invitation, true, c.returnMode, c.cleared};
        EXPECT_EQ(nextModeAfterNetExit(data), c.mode) << c.type;
        EXPECT_FALSE(data.play.net.researchPending) << c.type;
        EXPECT_FALSE(data.play.net.questCleared);
        EXPECT_EQ(data.play.net.returnMode, kNoNetReturnMode);
    }
}

// KEY_A pulses the ready mark and KEY_X the menu mark: the pressed key's mark stands at 1.1 and
// shrinks back to 1.0 over 10 steps; the other mark stays at 1.0.
TEST_F(OnlineMenus, ThePressedKeysMarkPulses) {
    for (const KeyBits key : {KEY_A, KEY_X}) {
        SCOPED_TRACE(key);
        // The behaviours are kept in one list outside the room, so those left by an earlier test
        // or round would be stepped here too. They are deleted again at the end of the round,
        // before the room and its layers are destroyed.
        deleteAllLayerBehaviors();
        RoomMachine room(kGuestId, {kGuestId}, 2);
        room.press(key);
        const LNetRoomScreen& screen = room.mode.screen();
        const LLayer& pressed = key == KEY_A ? *screen.readyMark() : *screen.menuMark();
        const LLayer& other = key == KEY_A ? *screen.menuMark() : *screen.readyMark();
        stepLayerBehaviors();
        EXPECT_GT(pressed.scale().x, 1.05f);
        EXPECT_GT(pressed.scale().y, 1.05f);
        // With the step above this makes eleven, one more than the pulse lasts, so the mark must
        // be back at its own size.
        for (int i = 0; i < 10; ++i) stepLayerBehaviors();
        EXPECT_FLOAT_EQ(pressed.scale().x, 1.0f);
        EXPECT_FLOAT_EQ(other.scale().x, 1.0f);
        deleteAllLayerBehaviors();
    }
}
// A keyboard player reads on the room screen which key does what: the word beside each pad mark
// names, in brackets, one of the keyboard's keys that give the mark's button, in both languages.
TEST_F(OnlineMenus, TheMarksWordsNameTheKeyboardsKeys) {
    // The keys the keyboard reader gives a button, as its label lists them ("Return / X").
    const auto keyboardKeys = [](KeyBits button) {
        std::vector<std::u16string> keys;
        const std::u16string_view label = keyboardKeyLabel(button);
        // For the label "Return / X" the separator is found at 6, which gives Return and moves on
        // to 9; there none is found, the end is taken as the length 10, and X is the last key. An
        // empty label gives one empty key, which namesAKey passes over.
        for (std::size_t at = 0; at <= label.size();) {
            const std::size_t end = std::min(label.find(u" / ", at), label.size());
            keys.emplace_back(label.substr(at, end - at));
            at = end + 3;
        }
        return keys;
    };
    const auto namesAKey = [&](const std::u16string& word, KeyBits button) {
        const std::vector<std::u16string> keys = keyboardKeys(button);
        return std::any_of(keys.begin(), keys.end(), [&](const std::u16string& key) {
            // The brackets are part of the search, so a short key such as X is not taken as found
            // merely because the word contains that letter.
            return !key.empty() && word.find(u"(" + key + u")") != std::u16string::npos;
        });
    };
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        RoomMachine room(kGuestId, {kGuestId}, 2);
        room.menu.jp = japanese;
        // The constructor has already written the words in the fake's first language, so one more
        // update is needed for the screen to take up the new one.
        room.mode.update();
        const LNetRoomScreen& screen = room.mode.screen();
        EXPECT_TRUE(namesAKey(screen.readyWord(), KEY_A)) << "the A mark's word";
        EXPECT_TRUE(namesAKey(screen.menuWord(), KEY_X)) << "the X mark's word";
    }
}
}  // namespace
