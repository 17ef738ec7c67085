// A guest whose host falls silent mid-quest, as two copies of the shipped program on one machine
// meet it over a lobby directory the test serves on 127.0.0.1: the host creates a co-op room,
// the guest finds and joins it, both ready up and play the quest's stage; then the host's process
// is stopped dead (its connections stay open, nothing more comes from it, as from a hung machine
// or a lost link). The guest's game waits for the silent host's inputs with the busy indicator
// showing, gives the host up, ends online play and tells the player why in a message that stays
// until the player closes it; only then does the guest go on to the matching menu. Every program
// steps only when the test says (the step gate), so every wait is counted in the programs' own
// steps.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "game/app/game_mode_table.h"
#include "support/display_required.h"
#include "support/online_road_walks.h"
#include "support/program_driver.h"
#include "support/program_party.h"

namespace host_lost_dialog_test {
using Step = ProgramParty::MenuStep;
constexpr int kAny = ProgramParty::kAnyMode;
constexpr int kStage = GAMEMODE_STAGE, kQuests = GAMEMODE_SELECT_QUEST,
              kNetEntry = GAMEMODE_NET_INIT, kNetExit = GAMEMODE_NET_EXIT;
using online_road_walks::kMatching, online_road_walks::kRoom, online_road_walks::kRoomList,
    online_road_walks::kToCoopMatching;
constexpr int kHost = 0, kGuest = 1;
// The steps a join into the host's game session, or a ready to the host, may take (a lost
// datagram waits for ENet's round-trip time-out, a long time in steps of an unloaded machine).
constexpr long kJoinSteps = 60000;
// The guest's steps from the host's end to the network exit: the lock-step's wait for a silent
// player (1,800 steps) and the scenes' way out, with room to spare.
constexpr long kLostSteps = 6000;

constexpr Step kCreate[] = {{"Down"}, {"Down"}, {"Return", kAny, 1, 60}};
constexpr Step kQuestToEntry[] = {{"Return", kQuests, 4}, {"Return", kNetEntry, 4}};
constexpr Step kJoin[] = {{"Return", kNetEntry, 4}};
constexpr Step kConfirm[] = {{"Return", kAny, 1, 60}};

// The room's member rows in the 1280 x 720 window: whether row `row` shows a member, and whether
// it shows the member ready.
bool rowShown(const ProgramPicture& p, int row) {
    const int top = 110 + 144 * row;
    return countNear(p, 200, 800, top, top + 110, {255, 255, 255}, 40) > 1000;
}
bool readyShown(const ProgramPicture& p, int row) {
    const int top = 180 + 144 * row;
    return countNear(p, 184, 226, top, top + 40, {110, 230, 120}, 8) > 200;
}

struct Box {
    int x0, x1, y0, y1;
};
// The busy indicator's place: the screen's bottom right corner (menu point (376, 226) of the
// 400 x 240 screen, three window pixels to one).
constexpr Box kBusyCorner{1080, 1180, 630, 720};
// The message dialog's panel, across the window's middle, inside its frame.
constexpr Box kDialogText{260, 1020, 322, 398};

// How many pixels of the box differ clearly between two pictures.
int changed(const ProgramPicture& a, const ProgramPicture& b, Box box) {
    if (a.width < box.x1 || b.width < box.x1 || a.height < box.y1 || b.height < box.y1) return -1;
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const ProgramPicture::Rgb p = a.at(x, y), q = b.at(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90 ? 1 : 0;
        }
    return count;
}

// WCAG relative luminance and contrast ratio.
double luminance(ProgramPicture::Rgb c) {
    const auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(ProgramPicture::Rgb a, ProgramPicture::Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text a player reads in the box: the box's most common colour is the ground it lies on, and
// enough pixels (the strokes) stand out from it by a contrast ratio of 4.5 or more.
int readableTextPixels(const ProgramPicture& p, Box b) {
    if (p.width < b.x1 || p.height < b.y1) return 0;
    std::array<int, 4096> counts{};
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const ProgramPicture::Rgb c = p.at(x, y);
            ++counts[std::size_t(c.r / 16 << 8 | c.g / 16 << 4 | c.b / 16)];
        }
    const int key = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    const ProgramPicture::Rgb ground{std::uint8_t((key >> 8) * 16 + 8),
                                     std::uint8_t((key >> 4 & 15) * 16 + 8),
                                     std::uint8_t((key & 15) * 16 + 8)};
    int text = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) text += contrast(p.at(x, y), ground) >= 4.5 ? 1 : 0;
    return text;
}

class HostLostDialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }
    // A host stopped dead answers no request to close: it is ended at once.
    void TearDown() override {
        if (party_.member(kHost).running()) party_.member(kHost).kill();
    }

    std::string at() {
        std::string where;
        for (int i = 0; i < party_.size(); ++i)
            where +=
                "member " + std::to_string(i) + " in mode " + std::to_string(party_.mode(i)) + ", ";
        return where + party_.error();
    }
    bool until(int member, int mode, long frames = 3000) {
        return party_.stepUntil(frames, [&] { return party_.mode(member) == mode; });
    }
    // The guest alone (the host is gone): its picture after one more step, drawn over its
    // raised window.
    ProgramPicture guestShows() {
        ProgramDriver& guest = party_.member(kGuest);
        guest.picture();
        guest.stepFrames(1);
        return guest.picture();
    }
    std::string keepGuestPicture(const ProgramPicture& p, const std::string& name) {
        const auto file = party_.member(kGuest).folder() / (name + ".ppm");
        ProgramDriver::writePicture(p, file);
        return " (guest in mode " + std::to_string(party_.mode(kGuest)) + ", picture " +
               file.string() + ")";
    }

    // Both to the matching menu; the host creates its co-op room, the guest finds and joins it,
    // both ready up and reach the quest's stage.
    void meetAndPlay() {
        const int both[] = {kHost, kGuest};
        ASSERT_TRUE(party_.walkTogether(both, kToCoopMatching)) << at();
        ASSERT_TRUE(party_.walk(kHost, kCreate)) << at();
        ASSERT_TRUE(party_.walk(kHost, kQuestToEntry)) << at();
        ASSERT_TRUE(party_.step(100));
        ASSERT_TRUE(party_.tap(kHost, "Return", 60));  // the wishes
        ASSERT_TRUE(party_.tap(kHost, "Return", 60));  // the room's conditions
        ASSERT_TRUE(until(kHost, kRoom)) << at();
        ASSERT_TRUE(party_.walk(kGuest, kJoin)) << at();
        ASSERT_TRUE(party_.step(100));
        ASSERT_TRUE(party_.walk(kGuest, kConfirm)) << at();  // the search's conditions
        ASSERT_TRUE(until(kGuest, kRoomList)) << at();
        ASSERT_TRUE(party_.step(100));
        ASSERT_TRUE(party_.walk(kGuest, kConfirm)) << at();  // the room on the cursor
        ASSERT_TRUE(until(kGuest, kRoom)) << at();
        ASSERT_TRUE(party_.stepUntil(kJoinSteps, [&] { return rowShown(party_.shown(kHost), 1); }))
            << at() << party_.keepPicture(kHost, "host's room");
        ASSERT_TRUE(party_.step(60));
        ASSERT_TRUE(party_.walk(kGuest, kConfirm)) << at();  // ready
        ASSERT_TRUE(
            party_.stepUntil(kJoinSteps, [&] { return readyShown(party_.shown(kHost), 1); }))
            << at() << party_.keepPicture(kHost, "host's room");
        ASSERT_TRUE(party_.tap(kHost, "Return", 1));
        ASSERT_TRUE(party_.stepUntil(6000, [&] {
            return party_.mode(kHost) == kStage && party_.mode(kGuest) == kStage;
        })) << at();
        // Into the quest: both machines step one world for a while.
        ASSERT_TRUE(party_.step(600)) << at();
    }

    ProgramParty party_{2};
};

TEST_F(HostLostDialog, AGuestWhoseHostFallsSilentMidQuestSeesTheWaitThenIsToldTheHostHasLeft) {
    party_.holdAtStart();
    ASSERT_TRUE(party_.start()) << party_.error();
    ASSERT_NO_FATAL_FAILURE(meetAndPlay());
    ProgramDriver& guest = party_.member(kGuest);

    // The host's process stops dead (SIGSTOP: its sockets stay open, it sends nothing more). The
    // guest steps on the inputs it already holds, then waits: no indicator before the 30th
    // stalled step, the indicator from then on, over a picture that stands still.
    ASSERT_EQ(::kill(party_.member(kHost).pid(), SIGSTOP), 0);
    ASSERT_GE(guest.stepFrames(12), 0) << guest.error();
    const ProgramPicture early = guestShows();
    ASSERT_GE(guest.stepFrames(6), 0) << guest.error();
    const ProgramPicture stalled = guestShows();
    EXPECT_LT(changed(early, stalled, kBusyCorner), 50)
        << "an indicator before 30 stalled steps" << keepGuestPicture(early, "early")
        << keepGuestPicture(stalled, "stalled");
    ASSERT_GE(guest.stepFrames(60), 0) << guest.error();
    const ProgramPicture waiting = guestShows();
    EXPECT_GT(changed(early, waiting, kBusyCorner), 200)
        << "the busy indicator while the host is silent" << keepGuestPicture(early, "early")
        << keepGuestPicture(waiting, "waiting");
    EXPECT_EQ(guest.progress().mode, kStage);

    // The guest gives the silent host up and leaves online play through the network exit, which
    // tells why and waits for the player.
    long steps = 0;
    for (; steps < kLostSteps && guest.progress().mode != kNetExit; steps += 10)
        ASSERT_GE(guest.stepFrames(10), 0) << guest.error();
    ASSERT_EQ(guest.progress().mode, kNetExit) << keepGuestPicture(guestShows(), "lost");
    ASSERT_GE(guest.stepFrames(200), 0);
    const ProgramPicture told = guestShows();
    EXPECT_GT(readableTextPixels(told, kDialogText), 400)
        << "the host's departure, told" << keepGuestPicture(told, "told");
    ASSERT_GE(guest.stepFrames(300), 0);
    EXPECT_EQ(guest.progress().mode, kNetExit) << "the message waits for the player";
    ASSERT_GE(guest.holdKeyForFrames("Return", 3), 0);
    for (steps = 0; steps < 3000 && guest.progress().mode != kMatching; steps += 10)
        ASSERT_GE(guest.stepFrames(10), 0) << guest.error();
    EXPECT_EQ(guest.progress().mode, kMatching) << keepGuestPicture(guestShows(), "after");
    EXPECT_EQ(guest.stop(), 0);
}
}  // namespace host_lost_dialog_test
