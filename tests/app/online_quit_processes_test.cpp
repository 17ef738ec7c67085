// The online quit prompt as two players meet it, in two copies of the shipped program on one
// machine over a lobby directory the test serves on 127.0.0.1: the host creates a co-op room for
// the ogre ambush (the two-player free list's second quest), the guest joins it, both ready up
// and play the quest's stage. The guest's Start opens nothing. The host's Start shows "Abandon
// this quest?" over "Yes" and "No" on its screen; it answers "Yes" and is told that the host
// cannot end the session before the game has ended, closes the notice, and both play on, one
// world frame for frame (their traces' hashes agree). The ogre comes down the meadow and beats
// the guest, who stands idle; the fallen guest's A shows the prompt on the guest's screen, and
// its "Yes" takes the guest to the network exit while the host plays on in the stage. Every
// program steps only when the test says (the step gate), so every wait is counted in the
// programs' own steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/app/game_mode_table.h"
#include "game/events/event_sample_sequences.h"
#include "support/display_required.h"
#include "support/online_road_walks.h"
#include "support/program_driver.h"
#include "support/program_party.h"
#include "support/program_text_reading.h"

namespace online_quit_processes_test {

using namespace program_text_reading;
using Step = ProgramParty::MenuStep;
constexpr int kAny = ProgramParty::kAnyMode;
constexpr int kStage = GAMEMODE_STAGE, kQuests = GAMEMODE_SELECT_QUEST,
              kNetEntry = GAMEMODE_NET_INIT, kNetExit = GAMEMODE_NET_EXIT;
using online_road_walks::kRoomList;
constexpr int kHost = 0, kGuest = 1;

// The two-player free quests' list offers the co-op quest, then the ogre ambush: the host takes
// the second.
constexpr Step kAmbushToEntry[] = {
    {"Return", kQuests, 4}, {"Down", kAny, 1, 30}, {"Return", kNetEntry, 4}};
static_assert(kQuestOnlineAmbush > kQuestOnlineCoop[3], "listed after the co-op quest");

// The green of the hit-point gauge in the character panel at the screen's top left: how many of
// its pixels show: a full gauge some 4,000, an empty one none.
int hitPointGauge(const ProgramPicture& p) {
    return countNear(p, 90, 370, 20, 40, {30, 130, 60}, 30);
}
constexpr int kEmptyGauge = 20;

// In the 1280 x 720 window: the prompt's question panel across the screen's upper middle, its
// choices' words ("Yes" over "No") below it, and the host notice's two lines where the question
// was.
constexpr Box kQuestion{240, 1040, 250, 330}, kChoices{600, 700, 405, 500},
    kNotice{340, 940, 300, 400};
// Readable text pixels in a box that holds a line of text. A prompt's panel opened or closed
// over the question's or the notice's box (some 60,000 pixels) changes at least kPanel of them;
// the players and the foe moving, or a head gauge, change fewer than kNoPanel.
constexpr int kText = 400, kPanel = 24000, kNoPanel = 12000;
// The steps both play on after the notice, and the lock-step frames their traces must share.
constexpr long kPlayOnSteps = 600;
constexpr long kSharedFrames = 900;
// The steps both stand in the quest before the host's Start: its opening has ended, and the ogre,
// at the far end of the meadow, has not reached them. Then the steps the ogre may take to beat
// the idle guest (looked at every kGaugeLook steps), and the steps of the guest's fall after
// the last blow.
constexpr long kSettle = 600, kBeatenSteps = 1500, kGaugeLook = 50, kFallSteps = 180;
// The steps a key is held.
constexpr int kKeySteps = 4;
// The steps a guest's leave may take to reach the network exit.
constexpr long kLeaveSteps = 1200;

class OnlineQuitProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }

    std::string at() const { return party_.where(); }
    // The member holds the key for a few steps while the whole party steps (a lock-step game
    // runs no step of one member alone, and a step that cannot run loses the keys held on it);
    // then the party runs `after` steps.
    bool press(int member, const char* key, long after) {
        return party_.member(member).pressKeyAtNextFrame(key) && party_.step(kKeySteps) &&
               party_.member(member).releaseKeyAtNextFrame(key) && party_.step(after);
    }
    // Both into the ogre ambush together; then they stand in it `settle` steps.
    void meetAndPlay(long settle) {
        ASSERT_TRUE(online_road_walks::meetInCoopQuest(party_, kHost, kGuest, kAmbushToEntry));
        ASSERT_TRUE(party_.step(settle)) << at();
    }

    ProgramParty party_{2};
};

TEST_F(OnlineQuitProcesses, TheHostIsToldToStayAndADefeatedGuestLeavesWhileTheHostPlaysOn) {
    party_.holdAtStart();
    ASSERT_TRUE(party_.start()) << party_.error();
    ASSERT_NO_FATAL_FAILURE(meetAndPlay(kSettle));
    ASSERT_EQ(party_.member(kHost).progress().stage, kQuestOnlineAmbush);

    // A guest's Start opens nothing: the prompt is the room host's. (The players' head gauges
    // may stand in the question's box, and the foe may come near: what a prompt shows is its panel
    // across the whole box, with words on it.)
    const ProgramPicture before = party_.shown(kGuest);
    ASSERT_TRUE(press(kGuest, "1", 30));
    const ProgramPicture guest = party_.shown(kGuest);
    EXPECT_LT(changed(before, guest, kQuestion), kNoPanel) << party_.keepPicture(kGuest, "guest");

    // The host's Start: "Abandon this quest?" over "Yes" and "No".
    const ProgramPicture playing = party_.shown(kHost);
    ASSERT_TRUE(press(kHost, "1", 30));
    const ProgramPicture prompt = party_.shown(kHost);
    EXPECT_GT(changed(playing, prompt, kQuestion), kPanel)
        << party_.keepPicture(kHost, "playing") << party_.keepPicture(kHost, "prompt");
    EXPECT_GT(readableTextPixels(prompt, kQuestion), kText) << party_.keepPicture(kHost, "prompt");
    EXPECT_GT(readableTextPixels(prompt, kChoices), kText) << party_.keepPicture(kHost, "prompt");

    // "Yes" (the cursor starts on "No"): the host notice takes the prompt's place, and the host
    // stays in the game.
    ASSERT_TRUE(press(kHost, "Up", 10));
    ASSERT_TRUE(press(kHost, "Return", 30));
    const ProgramPicture notice = party_.shown(kHost);
    EXPECT_GT(readableTextPixels(notice, kNotice), kText) << party_.keepPicture(kHost, "notice");
    EXPECT_GT(changed(prompt, notice, kNotice), kText)
        << "another text than the question" << party_.keepPicture(kHost, "notice");
    ASSERT_TRUE(press(kHost, "Return", 30));
    const ProgramPicture after = party_.shown(kHost);
    EXPECT_GT(changed(notice, after, kNotice), kPanel)
        << "the notice closed" << party_.keepPicture(kHost, "after");

    // Both play on, one world frame for frame.
    ASSERT_TRUE(party_.step(kPlayOnSteps)) << at();
    EXPECT_EQ(party_.mode(kHost), kStage);
    EXPECT_EQ(party_.mode(kGuest), kStage);

    // The ogre beats the guest, who stands idle: the hit-point gauge on the guest's screen
    // empties, and the guest falls.
    bool beaten = false;
    for (long s = 0; s <= kBeatenSteps && !beaten; s += kGaugeLook) {
        beaten = hitPointGauge(party_.shown(kGuest)) < kEmptyGauge;
        if (!beaten) ASSERT_TRUE(party_.step(kGaugeLook)) << at();
    }
    ASSERT_TRUE(beaten) << party_.keepPicture(kGuest, "standing");
    ASSERT_TRUE(party_.step(kFallSteps)) << at();

    // The defeated guest's A: the prompt on the guest's screen. "Yes" takes the guest out of the
    // game to the network exit, while the host plays on in the stage.
    const ProgramPicture fallen = party_.shown(kGuest);
    ASSERT_TRUE(press(kGuest, "Return", 30));
    const ProgramPicture asked = party_.shown(kGuest);
    EXPECT_GT(readableTextPixels(asked, kQuestion), kText) << party_.keepPicture(kGuest, "asked");
    EXPECT_GT(readableTextPixels(asked, kChoices), kText) << party_.keepPicture(kGuest, "asked");
    EXPECT_GT(changed(fallen, asked, kQuestion), kText)
        << "the question over the fallen guest" << party_.keepPicture(kGuest, "fallen")
        << party_.keepPicture(kGuest, "asked");
    ASSERT_TRUE(press(kGuest, "Up", 10));
    ASSERT_TRUE(press(kGuest, "Return", 1));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kNetExit, kLeaveSteps)) << at();
    EXPECT_EQ(party_.mode(kHost), kStage);
    EXPECT_EQ(party_.member(kHost).progress().stage, kQuestOnlineAmbush);

    // The host plays on alone.
    ASSERT_TRUE(party_.step(kPlayOnSteps)) << at();
    EXPECT_EQ(party_.mode(kHost), kStage);
    EXPECT_EQ(party_.mode(kGuest), kRoomList) << "the network exit returns to the room list";
    EXPECT_TRUE(party_.stopAll()) << party_.error();
    const std::vector<TracedFrame> host = ProgramParty::readTrace(party_.traceFile(kHost));
    const std::vector<TracedFrame> guestTrace = ProgramParty::readTrace(party_.traceFile(kGuest));
    EXPECT_GT(ProgramParty::sharedFrames(host, guestTrace), kSharedFrames);
}
}  // namespace online_quit_processes_test
