/*
 * Drives the room search and room wish dialogs one update at a time, with a fake menu context
 * supplying the keys and a listener recording what the dialogs report. A test opens a dialog, runs
 * a first update, then presses keys and checks the cursor, the rows and the final report. Closing
 * takes two updates: the one that sees A or B returns 0, and the next returns 1. Choice dialogs
 * are collected by the context, and the test answers them itself through their listener.
 */
#include "game/menus/room_condition_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "tests/game/menus/fake_menu_context.h"

namespace {

struct SearchReport {
    bool cancelled;
    std::int32_t area, rank, players;
    friend bool operator==(const SearchReport&, const SearchReport&) = default;
};
struct WishReport {
    bool cancelled;
    std::int32_t skill, level, characters, style;
    friend bool operator==(const WishReport&, const WishReport&) = default;
};

class RoomDialogListener : public LDialogListener_net_dialogRoomSearch,
                           public LDialogListener_net_dialogRoomWish {
public:
    void onRoomSearch(bool c, std::int32_t a, std::int32_t r, std::int32_t p) override {
        search = SearchReport{c, a, r, p};
    }
    void onRoomWish(bool c, std::int32_t s, std::int32_t l, std::int32_t ch,
                    std::int32_t st) override {
        wish = WishReport{c, s, l, ch, st};
    }
    // Stays empty until a report arrives, so a missing report compares unequal to any expected
    // values.
    std::optional<SearchReport> search;
    std::optional<WishReport> wish;
};

class RoomConditionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The selections live outside the dialog, so they are cleared before and after a test to
        // keep one test's choices out of the next.
        resetRoomSelections();
        baseLayers_ = layerCount();
        baseBehaviors_ = layerBehaviorCount();
    }
    void TearDown() override {
        // The dialog must go before the counts are compared, since its own layers and behaviours
        // would otherwise count as left behind.
        dialog_.reset();
        resetRoomSelections();
        EXPECT_EQ(layerCount(), baseLayers_) << "layers left behind";
        EXPECT_EQ(layerBehaviorCount(), baseBehaviors_);
    }
    void openSearch(int role, int playType) {
        dialog_ =
            std::make_unique<LSubMode_net_dialogRoomSearch>(context_, role, playType, &listener_);
        ASSERT_EQ(dialog_->update(), 0);
    }
    int press(KeyBits key) {
        context_.keys = key;
        const int r = dialog_->update();
        // The key lasts for a single update; left set, the next bare update would see it again.
        context_.keys = 0;
        return r;
    }
    // Picks option `choice` of row 0 through its choice dialog, then confirms on the action row.
    void pickAreaAndConfirm(std::int32_t choice) {
        press(KEY_DOWN);  // wraps to row 0
        ASSERT_EQ(dialog_->cursor(), 0);
        press(KEY_A);
        ASSERT_FALSE(context_.dialogs.empty());
        context_.dialogs.back().listener->onResult(choice);
        press(KEY_UP);  // wraps to the action row
        press(KEY_A);
        ASSERT_EQ(dialog_->update(), 1);
    }

    FakeMenuContext context_;
    RoomDialogListener listener_;
    std::unique_ptr<LRoomConditionDialog> dialog_;
    std::size_t baseLayers_ = 0, baseBehaviors_ = 0;
};

}  // namespace

TEST_F(RoomConditionDialogTest, FreshVersusSearchStartsOnTheActionRow) {
    openSearch(0, 12);
    ASSERT_EQ(dialog_->rows().size(), 4u);
    EXPECT_EQ(dialog_->cursor(), 3);
    EXPECT_EQ(dialog_->cursorLayer()->position().y, 104.0f);
    press(KEY_A);
    EXPECT_EQ(dialog_->update(), 1);
    EXPECT_EQ(listener_.search, (SearchReport{false, 4, 2, 3})) << "Around Public, Anyone, Any";
}

// Area codes by table: with "Friend" 0 -> 0, 4 -> 2; without it (play type 13) 0 -> 1.
TEST_F(RoomConditionDialogTest, AreaMapping) {
    // For example, {12, 4, 2}: under play type 12, picking the fifth area option must report area
    // code 2.
    struct Case {
        int playType;
        std::int32_t choice, area;
    };
    for (const Case& c :
         {Case{12, 0, 0}, Case{12, 4, 2}, Case{13, 0, 1}, Case{13, 3, 2}, Case{6, 3, 5}}) {
        resetRoomSelections();
        // Without this, a case that reported nothing would be checked against the previous case's
        // report.
        listener_.search.reset();
        openSearch(0, c.playType);
        pickAreaAndConfirm(c.choice);
        ASSERT_TRUE(listener_.search);
        EXPECT_EQ(listener_.search->area, c.area) << c.playType << " " << c.choice;
    }
    EXPECT_EQ(context_.dialogs.back().frameSkin, 28);
}

// The host's table reports 2 for "Open to All" and 0 for "Friends Only".
TEST_F(RoomConditionDialogTest, HostTableAndCancelledChoice) {
    openSearch(1, 12);
    ASSERT_EQ(dialog_->rows().size(), 2u);
    press(KEY_UP);
    press(KEY_A);
    ASSERT_EQ(context_.dialogs.size(), 1u);
    EXPECT_EQ(context_.dialogs[0].choices,
              (std::vector<std::u16string>{u"Friends Only", u"Open to All"}));
    // Index 1 is the place of "Open to All" in the list, not its code: the same option is reported
    // as 2 below.
    EXPECT_EQ(context_.dialogs[0].initialChoice, 1);
    // A result of -1 means the choice was cancelled, so the row keeps its value.
    context_.dialogs[0].listener->onResult(-1);
    press(KEY_DOWN);
    press(KEY_A);
    dialog_->update();
    EXPECT_EQ(listener_.search, (SearchReport{false, 2, 2, 3})) << "cancelling kept Open to All";
}

TEST_F(RoomConditionDialogTest, CancelReportsFixedValues) {
    openSearch(0, 7);
    EXPECT_EQ(press(KEY_B), 0);
    EXPECT_EQ(dialog_->update(), 1);
    EXPECT_EQ(listener_.search, (SearchReport{true, 2, 2, 3}));
    dialog_ = std::make_unique<LSubMode_net_dialogRoomWish>(context_, 8, &listener_);
    dialog_->update();
    press(KEY_B);
    EXPECT_EQ(dialog_->update(), 1);
    EXPECT_EQ(listener_.wish, (WishReport{true, 0, 0, 0, 0}));
}

// Versus wishes have two option rows: skill and preferred characters.
TEST_F(RoomConditionDialogTest, WishSelectionsReachTheListener) {
    dialog_ = std::make_unique<LSubMode_net_dialogRoomWish>(context_, 14, &listener_);
    dialog_->update();
    // From the action row at index 2, Left steps back to the characters row at index 1.
    press(KEY_LEFT);
    EXPECT_EQ(dialog_->cursor(), 1);
    press(KEY_A);
    context_.dialogs.back().listener->onResult(3);
    press(KEY_RIGHT);
    press(KEY_A);
    EXPECT_EQ(dialog_->update(), 1);
    EXPECT_EQ(listener_.wish, (WishReport{false, 0, 0, 3, 0}));
}

// A play type without a table gives a dialog without rows, which ignores A; B still cancels.
TEST_F(RoomConditionDialogTest, DialogWithoutRowsIgnoresConfirm) {
    const std::size_t before = layerCount();
    openSearch(0, 3);
    EXPECT_TRUE(dialog_->rows().empty());
    EXPECT_EQ(layerCount(), before) << "no window, cursor or bar";
    EXPECT_EQ(press(KEY_A), 0);
    // A confirm would show as 1 on the update after the key press, so this second update is what
    // proves A was ignored.
    EXPECT_EQ(dialog_->update(), 0);
    EXPECT_FALSE(listener_.search);
    press(KEY_B);
    EXPECT_EQ(dialog_->update(), 1);
    EXPECT_EQ(listener_.search, (SearchReport{true, 2, 2, 3}));
}
