// The title left alone in the shipped program, which plays its music through the dummy audio
// output: while the music plays the title waits out its 4,800 menu steps and only then returns
// to the boot logo. The program's own report of its steps and modes does the counting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/display_required.h"
#include "support/program_driver.h"

namespace program_title_test {
using namespace std::chrono_literals;

constexpr int kBootLogo = 5, kTitle = 7;
// The title's menu waits 4,800 steps; its fade-in before the menu and its fade-out after add a
// few dozen. Had the music ended early, the wait would have ended within 120 steps of that.
constexpr long kIdleSteps = 4800, kFadesAtMost = 200;

// The first report of the mode at or after the step; step -1 when there is none.
ProgramProgress firstOf(const std::vector<ProgramProgress>& reports, int mode, long from) {
    for (const ProgramProgress& p : reports)
        if (p.mode == mode && p.step >= from) return p;
    return {};
}

TEST(ProgramTitle, LeftIdleWhileItsMusicPlaysItReturnsToTheLogoAfter4800Steps) {
    if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    ProgramDriver program(ProgramDriver::testFolder());
    ASSERT_TRUE(program.start()) << program.error();
    // Only the program's reports are read: its frames need not be drawn.
    ASSERT_TRUE(program.watchWindow(false)) << program.error();
    ASSERT_TRUE(program.waitForWindow(60s)) << program.error();
    // Escape skips the logo and the movie; on the title's first page it does nothing.
    long title = -1;
    for (int tap = 0; tap < 100 && title < 0 && program.running(); ++tap) {
        ASSERT_TRUE(program.tapKey("Escape")) << program.error();
        title = firstOf(program.progressReports(), kTitle, 0).step;
    }
    ASSERT_GE(title, 0) << "no title";

    // No key from here on: the wait ends with the boot logo, within a bound in steps.
    long logo = -1;
    while (logo < 0 && program.running() && program.progress().step < title + kIdleSteps + 600) {
        std::this_thread::sleep_for(100ms);
        logo = firstOf(program.progressReports(), kBootLogo, title).step;
    }
    ASSERT_GE(logo, 0) << "the title did not return to the boot logo by step "
                       << program.progress().step;
    EXPECT_GE(logo - title, kIdleSteps);
    EXPECT_LE(logo - title, kIdleSteps + kFadesAtMost);
    EXPECT_EQ(program.stop(), 0) << program.error();
}
}  // namespace program_title_test
