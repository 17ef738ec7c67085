// What a player's keys do under a dialog of its own in online play, in two copies of the shipped
// program on one machine over a lobby directory the test serves on 127.0.0.1: the host and the
// guest meet in the online co-op quest, where the stage steps on under the host's quit prompt.
// Left held moves the host's heroine with no dialog open. Under the prompt the keys answer the
// prompt alone: Left held moves its cursor while the heroine stands where she stood on both
// screens, and the Return that answers "No" starts no attack, though it is held on after the
// prompt closed. Then Left moves her again. Both machines step one world throughout (their traces'
// hashes agree). Her place is read from the guest's screen (the guest's camera stands still) by the
// colours only the host's heroine shows, and from the host's screen by the sky: the host's camera
// follows her. Every program steps only when the test says (the step gate).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/display_required.h"
#include "support/online_road_walks.h"
#include "support/program_driver.h"
#include "support/program_fight.h"
#include "support/program_party.h"
#include "support/program_text_reading.h"

namespace dialog_input_processes_test {

using namespace program_text_reading;
constexpr int kHost = 0, kGuest = 1;

// In the 1280 x 720 window: the sky and the hills' ridge over the field, above where the prompt
// opens, and the prompt's question panel.
constexpr Box kSky{40, 1240, 110, 225}, kQuestion{240, 1040, 250, 330};
// A walk of 60 steps scrolls the host's camera across much of the sky strip and takes the
// heroine some 120 pixels across the guest's screen (less where a step waits for a peer's input
// too long and loses the keys held on it); standing, the strip keeps still and she stays within a
// few pixels. Her figure is some 30 pixels wide standing or walking, and twice that while she
// swings.
constexpr int kScrolled = 10000, kStillSky = 2000, kWalked = 24, kStill = 8, kSwing = 48;
// Readable pixels of the question, and how many change when its panel closes.
constexpr int kText = 400, kPanel = 24000;
// How far from where she stood the heroine is looked for on the guest's screen, in pixels.
constexpr int kReach = 160;
// The steps both stand in the quest before the test starts (its start over, its foes far off),
// a walk, the steps after a walk or a key for what it does, the steps Return is held, and how
// often the heroine is looked at meanwhile.
constexpr long kSettle = 200, kWalkSteps = 60, kAfterWalk = 10, kAfterKey = 30;
constexpr long kReturnSteps = 20, kLook = 4, kLooksAfterReturn = 4;
constexpr int kKeySteps = 4;
// Lock-step frames both traces must share.
constexpr long kSharedFrames = 400;

// The host's heroine on the guest's screen: her own colours (the guest's heroine wears her second
// colours), looked for within kReach of x.
FigureBox hostHeroine(const ProgramPicture& p, int x) {
    ProgramPicture near = p;
    for (int y = 0; y < near.height; ++y)
        for (int at = 0; at < near.width; ++at)
            if (at < x - kReach || at >= x + kReach)
                near.pixels[std::size_t(y) * std::size_t(near.width) + std::size_t(at)] = {1, 1, 1};
    return ProgramFight::fighterBox(near, heroineOwnColoursOnScreen());
}

class DialogInputProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }

    std::string at() const { return party_.where(); }
    // The host holds the key for `steps` steps while the whole party steps (a lock-step game runs
    // no step of one member alone); then the party runs `after` steps.
    bool hold(const char* key, long steps, long after) {
        ProgramDriver& host = party_.member(kHost);
        return host.pressKeyAtNextFrame(key) && party_.step(steps) &&
               host.releaseKeyAtNextFrame(key) && party_.step(after);
    }
    // Where the host's heroine stands on both screens: the centre of her figure on the guest's,
    // and the host's picture.
    struct Place {
        int x = 0;
        ProgramPicture host;
    };
    Place place(int near) {
        return {hostHeroine(party_.shown(kGuest), near).centre(), party_.shown(kHost)};
    }
    // Left held for a walk; the place before and after.
    std::pair<Place, Place> walkLeft(int near) {
        Place before = place(near);
        EXPECT_TRUE(hold("Left", kWalkSteps, kAfterWalk)) << at();
        return {before, place(before.x)};
    }
    void expectWalked(const std::pair<Place, Place>& walk, const char* when) {
        const auto& [before, after] = walk;
        EXPECT_GT(before.x - after.x, kWalked)
            << when << ": on the guest's screen" << party_.keepPicture(kGuest, when);
        EXPECT_GT(changed(before.host, after.host, kSky), kScrolled)
            << when << ": on the host's screen" << party_.keepPicture(kHost, when);
    }

    ProgramParty party_{2};
};

TEST_F(DialogInputProcesses, TheHostsPromptTakesItsKeysAwayFromItsHeroine) {
    party_.holdAtStart();
    ASSERT_TRUE(party_.start()) << party_.error();
    ASSERT_TRUE(online_road_walks::meetInCoopQuest(party_, kHost, kGuest,
                                                   online_road_walks::kQuestToEntry));
    ASSERT_TRUE(party_.step(kSettle)) << at();
    const FigureBox first =
        ProgramFight::fighterBox(party_.shown(kGuest), heroineOwnColoursOnScreen());
    ASSERT_GT(first.count, 0) << party_.keepPicture(kGuest, "start");

    // With no dialog, Left walks her.
    const auto control = walkLeft(first.centre());
    expectWalked(control, "no dialog");

    // Start opens the prompt; Left held under it moves its cursor, not her.
    ASSERT_TRUE(hold("1", kKeySteps, kAfterKey)) << at();
    const ProgramPicture prompt = party_.shown(kHost);
    ASSERT_GT(readableTextPixels(prompt, kQuestion), kText) << party_.keepPicture(kHost, "prompt");
    const auto [asked, stood] = walkLeft(control.second.x);
    EXPECT_LE(std::abs(stood.x - asked.x), kStill)
        << "on the guest's screen" << party_.keepPicture(kGuest, "under the prompt");
    EXPECT_LT(changed(asked.host, stood.host, kSky), kStillSky)
        << "on the host's screen" << party_.keepPicture(kHost, "under the prompt");

    // Down takes the cursor back to "No"; Return answers it and is held on past the prompt's
    // close: she never swings.
    ASSERT_TRUE(hold("Down", kKeySteps, kKeySteps)) << at();
    ASSERT_TRUE(party_.member(kHost).pressKeyAtNextFrame("Return"));
    std::vector<int> widths;
    for (long s = 0; s < kReturnSteps + kLook * kLooksAfterReturn; s += kLook) {
        if (s == kReturnSteps) ASSERT_TRUE(party_.member(kHost).releaseKeyAtNextFrame("Return"));
        ASSERT_TRUE(party_.step(kLook)) << at();
        const FigureBox her = hostHeroine(party_.shown(kGuest), stood.x);
        widths.push_back(her.right - her.left);
    }
    for (std::size_t look = 0; look < widths.size(); ++look)
        EXPECT_LT(widths[look], kSwing) << "step " << (look + 1) * kLook << " of the answer"
                                        << party_.keepPicture(kGuest, "answered");
    EXPECT_GT(changed(prompt, party_.shown(kHost), kQuestion), kPanel)
        << "the prompt closed" << party_.keepPicture(kHost, "answered");

    // With the prompt gone, Left walks her again.
    expectWalked(walkLeft(stood.x), "after the prompt");

    EXPECT_TRUE(party_.stopAll()) << party_.error();
    const std::vector<TracedFrame> host = ProgramParty::readTrace(party_.traceFile(kHost));
    const std::vector<TracedFrame> guest = ProgramParty::readTrace(party_.traceFile(kGuest));
    EXPECT_GT(ProgramParty::sharedFrames(host, guest), kSharedFrames);
}
}  // namespace dialog_input_processes_test
