// A key the player holds on a menu, sent as the keyboard sends it: one X key press to the
// program's window, read through SDL's own events, held over a counted number of the program's
// frames (in lockstep, one fixed step each), then one release. The cursor moves on the first step
// the key is down, again 30 steps later and every 6 steps after that: a press of 2, 5 or 8 steps
// moves it one row and a press of 40 steps three rows, on the title, the list screens and a list
// dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "support/display_required.h"
#include "support/program_driver.h"

namespace menu_key_repeat_test {
using namespace std::chrono_literals;
using Rgb = ProgramPicture::Rgb;

constexpr Rgb kMenuGold{240, 200, 90};    // the title's cursor arrows
constexpr Rgb kCursorBlue{80, 140, 240};  // the list cursor's ball
constexpr int kKeyFrames = 3, kSettleFrames = 60, kLookFrames = 10;
// The title's rows are centred at 408 + 48 k on its first page; the lists' rows are 48 apart.
constexpr int kTitleFirstRow = 408, kRowPitch = 48, kTitleRows = 5;

// The centre line of the title's row whose left cursor arrow shows: the row with the most lines of
// gold at the arrow's place (the frame's foot crosses the last row's band in a few lines only).
std::optional<int> titleCursor(const ProgramPicture& p) {
    int best = -1, bestLines = 12;
    for (int row = 0; row < kTitleRows; ++row) {
        const int centre = kTitleFirstRow + kRowPitch * row;
        int lines = 0;
        for (int y = centre - 16; y < centre + 16; ++y)
            lines += countNear(p, 405, 455, y, y + 1, kMenuGold, 24) >= 3 ? 1 : 0;
        if (lines > bestLines) best = row, bestLines = lines;
    }
    if (best < 0) return std::nullopt;
    return kTitleFirstRow + kRowPitch * best;
}

// The cursor's ball of a list or of a list dialog: the lowest line of the column the ball moves
// along with ten of its pixels (its top may be cut by a dialog's edge).
struct BallColumn {
    int x0, x1;
    std::optional<int> operator()(const ProgramPicture& p) const {
        constexpr int y0 = 100, y1 = 520;
        std::optional<int> lowest;
        for (int y = y0; y < y1; ++y)
            if (countNear(p, x0, x1, y, y + 1, kCursorBlue, 60) >= 10) lowest = y;
        return lowest;
    }
};
// The list screens' ball left of their rows; the list dialog's inside its window, whose rows
// follow each other a line of the message font apart (16 units, 48 window pixels).
constexpr BallColumn kListBall{0, 140}, kDialogBall{470, 590};
constexpr int kDialogPitch = 48;

struct Hold {
    int frames;
    int rows;  // the rows the cursor moves
};
constexpr Hold kHolds[] = {{2, 1}, {5, 1}, {8, 1}, {40, 3}};

class MenuKeyRepeat : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
        program_.setHeldAtStart(true);
        ASSERT_TRUE(program_.start()) << program_.error();
        ASSERT_GE(program_.stepFrames(1), 0) << program_.error();
        ASSERT_TRUE(program_.waitForWindow(60s)) << program_.error();
    }
    void TearDown() override {
        if (program_.running()) EXPECT_EQ(program_.stop(), 0) << program_.error();
    }

    // A key tapped through the step gate, then the screen given time to settle.
    bool gateTap(const char* key) {
        return program_.holdKeyForFrames(key, kKeyFrames) >= 0 &&
               program_.stepFrames(kSettleFrames) >= 0;
    }
    // Taps the key until the screen shows, a few times at most.
    bool tapUntil(const char* key, const std::function<bool(const ProgramPicture&)>& shown,
                  int tries) {
        for (int i = 0; i < tries; ++i) {
            if (!gateTap(key)) return false;
            if (shown(program_.picture())) return true;
        }
        return false;
    }

    // Holds Down through the window for each case and counts the rows the cursor moved (the
    // cursor's line, `cursorLine`, moves `pitch` a row), then brings it back by taps of Up
    // through the gate.
    void holdDownOn(const char* screen,
                    const std::function<std::optional<int>(const ProgramPicture&)>& cursorLine,
                    int pitch) {
        for (const Hold& hold : kHolds) {
            SCOPED_TRACE(std::string(screen) + ", Down held " + std::to_string(hold.frames) +
                         " steps");
            const std::optional<int> before = cursorLine(program_.picture());
            ASSERT_TRUE(before) << "no cursor";
            ASSERT_GE(program_.holdWindowKeyForFrames("Down", hold.frames), 0) << program_.error();
            ASSERT_GE(program_.stepFrames(kLookFrames), 0) << program_.error();
            const ProgramPicture after = program_.picture();
            const std::optional<int> line = cursorLine(after);
            ASSERT_TRUE(line) << "no cursor";
            const int moved = int(std::lround(double(*line - *before) / pitch));
            if (moved != hold.rows) {
                const auto file =
                    ProgramDriver::testFolder() /
                    (std::string(screen) + "-" + std::to_string(hold.frames) + ".ppm");
                ProgramDriver::writePicture(after, file);
                ADD_FAILURE() << "moved " << moved << " rows, not " << hold.rows << " (picture in "
                              << file << ")";
            }
            for (int row = 0; row < moved; ++row) ASSERT_TRUE(gateTap("Up"));
            const std::optional<int> back = cursorLine(program_.picture());
            ASSERT_TRUE(back && std::abs(*back - *before) < pitch / 2)
                << "the cursor did not come back";
        }
    }

    ProgramDriver program_{ProgramDriver::testFolder()};
};

// The title's first page (five rows), the character list of the bonus quests, the first equipment
// slot's item list and its sort dialog (eight rows each).
TEST_F(MenuKeyRepeat, AHeldDownKeyMovesOneRowUpToHalfASecondOnTheTitleTheListsAndADialog) {
    ASSERT_TRUE(tapUntil(
        "Escape", [](const ProgramPicture& p) { return titleCursor(p) == kTitleFirstRow; }, 100))
        << "no title";
    holdDownOn("title", titleCursor, kRowPitch);

    // Single Play opens its page on Campaign; Bonus Quests is two rows down.
    ASSERT_TRUE(gateTap("Return") && gateTap("Down") && gateTap("Down"));
    // A list's first row: the ball's foot above the second row's band (from 230).
    auto listShown = [](const ProgramPicture& p) {
        const std::optional<int> foot = kListBall(p);
        return foot && *foot < 230;
    };
    ASSERT_TRUE(tapUntil("Return", listShown, 4)) << "no quest list";
    ASSERT_TRUE(tapUntil("Return", listShown, 4)) << "no character list";
    ASSERT_GE(program_.stepFrames(kSettleFrames), 0) << program_.error();
    holdDownOn("characters", kListBall, kRowPitch);

    // The equipment opens on Done; Down wraps to the first slot, whose item list Return opens.
    ASSERT_TRUE(gateTap("Return"));
    ASSERT_GE(program_.stepFrames(2 * kSettleFrames), 0) << program_.error();
    ASSERT_TRUE(tapUntil("Down", listShown, 2)) << "no equipment";
    ASSERT_TRUE(gateTap("Return"));
    holdDownOn("items", kListBall, kRowPitch);

    // X (the keyboard's S) opens the item list's sort dialog, its eight orders on the first.
    ASSERT_TRUE(tapUntil(
        "s", [](const ProgramPicture& p) { return kDialogBall(p).has_value(); }, 2))
        << "no sort dialog";
    holdDownOn("sort dialog", kDialogBall, kDialogPitch);
}
}  // namespace menu_key_repeat_test
