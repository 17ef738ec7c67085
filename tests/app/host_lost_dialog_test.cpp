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
#include "support/program_text_reading.h"

namespace host_lost_dialog_test {

using namespace program_text_reading;
constexpr int kStage = GAMEMODE_STAGE, kNetExit = GAMEMODE_NET_EXIT;
using online_road_walks::kMatching, online_road_walks::kQuestToEntry;
constexpr int kHost = 0, kGuest = 1;
// The guest's steps from the host's end to the network exit: the lock-step's wait for a silent
// player (1,800 steps) and the scenes' way out, with room to spare.
constexpr long kLostSteps = 6000;

// The busy indicator's place: the screen's bottom right corner (menu point (376, 226) of the
// 400 x 240 screen, three window pixels to one).
constexpr Box kBusyCorner{1080, 1180, 630, 720};
// The message dialog's panel, across the window's middle, inside its frame.
constexpr Box kDialogText{260, 1020, 322, 398};

class HostLostDialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }
    // A host stopped dead answers no request to close: it is ended at once.
    void TearDown() override {
        if (party_.member(kHost).running()) party_.member(kHost).kill();
    }

    std::string at() const { return party_.where(); }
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

    // Both into the co-op quest together; both machines step one world for a while.
    void meetAndPlay() {
        ASSERT_TRUE(online_road_walks::meetInCoopQuest(party_, kHost, kGuest, kQuestToEntry));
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
