// The quest result's pages and the level-up screen drawn over the generated sheets and read back
// by pixels from an offscreen target: the result's backdrop, header, list panel and row icons (a
// twelve-entry list scrolled to its last top row shows the gold coin of an owned item found
// again), the experience bars before and after the quest, the rising level-up sign; the
// level-up's backdrop, panel, bars and raised values.
#include <map>
#include <span>
#include <vector>

#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "game/anime/anime_sets.h"
#include "game/menus/level_up_mode.h"
#include "game/menus/menu_item_table.h"
#include "game/menus/quest_result_mode.h"
#include "game/save/progress.h"
#include "tests/engine/graphics/offscreen_target.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tests/game/menus/menu_test_charas.h"
#include "tests/game/stage/sheet_textures.h"
#include "tools/samplegen/level_up_sheet.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/result_sheet.h"
#include "tools/samplegen/ui_sheet.h"

using app_menus_test::AppMenus;

namespace {
constexpr std::uint32_t kUiSheet = 223, kOptionSheet = 229, kLevelUpSheet = 230, kResultSheet = 233;

class ResultScreens : public MenuScreenTest {
protected:
    static void SetUpTestSuite() {
        images_ = new std::map<std::uint32_t, RgbaImage>{{kUiSheet, drawUiSheet()},
                                                         {kOptionSheet, drawOptionSheet()},
                                                         {kLevelUpSheet, drawLevelUpSheet()},
                                                         {kResultSheet, drawResultSheet()}};
    }
    static void TearDownTestSuite() {
        delete images_;
        images_ = nullptr;
    }
    void SetUp() override {
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [id, image] : *images_) sheets_.byId[id] = textureOf(image);
        LGameData& data = save_.data;
        data.play.playType = kPlayBonusQuests;
        data.play.chosenChara = kFighter;
        unlockCharacter(data, kFighter, true, false);
    }

    LGameData& data() { return save_.data; }
    SaveCharaRecord& fighter() { return *getSaveCharaRecord(data().record, kFighter); }
    template <class Mode>
    Mode* current() {
        return dynamic_cast<Mode*>(app_->modeMachine().currentMode());
    }
    template <class Pred>
    bool until(Pred pred, int steps = 120) {
        for (int i = 0; i < steps && !pred(); ++i) frame(1.0);
        return pred();
    }

    // The quest result at its items page, the page's entry done; null when it does not get there.
    LGameMode_questResult* openItemsPage() {
        app_->requestGameMode(GAMEMODE_QUEST_RESULT, 0);
        if (!until([&] { return app_->currentModeId() == GAMEMODE_QUEST_RESULT; }, 10))
            return nullptr;
        auto* result = current<LGameMode_questResult>();
        if (!result || !until([&] { return result->state() == 101; })) return nullptr;
        idle(30);
        return result;
    }

    static Pixel shown(std::uint32_t sheet, int x, int y) {
        const Rgba c = images_->at(sheet).at(x, y);
        return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }
    ::testing::AssertionResult looksLike(int x, int y, std::uint32_t sheet, int sx, int sy,
                                         int tolerance = 10) const {
        const Pixel got = pixel(x, y), want = shown(sheet, sx, sy);
        if (near(got, want, tolerance)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") instead of (" << want[0]
               << ", " << want[1] << ", " << want[2] << ")";
    }
    // The sheet rectangle (sx, sy, w, h) drawn one to one with its top left at (x, y): every
    // opaque sheet pixel whose neighbours share its colour shows that colour.
    ::testing::AssertionResult pictureDrawn(std::uint32_t sheet, int x, int y, int sx, int sy,
                                            int w, int h) const {
        return MenuScreenTest::pictureDrawn(images_->at(sheet), x, y, {sx, sy, w, h});
    }

    static std::map<std::uint32_t, RgbaImage>* images_;
};
std::map<std::uint32_t, RgbaImage>* ResultScreens::images_ = nullptr;

}  // namespace

// Twelve found items (the first one found again, so the last row is its gold): the items page's
// backdrop, header and list panel, the first row's category icon; scrolled right twice the list
// stands at top row 7 with only the up arrow, and its last row shows the gold coin.
TEST_F(ResultScreens, ItemsPageScrollsTwelveRowsToTopSeven) {
    for (int id = 13; id < 24; ++id) data().questOutcome.foundItems.push_back(id);
    data().questOutcome.foundItems.push_back(13);
    LGameMode_questResult* result = openItemsPage();
    ASSERT_NE(result, nullptr);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(kResultSheet, 0, 0, 0, 0, 48, 18)) << "backdrop";
    EXPECT_TRUE(pictureDrawn(kResultSheet, 84, 22, 4, 244 + 3, 66, 20)) << "header";
    EXPECT_TRUE(pictureDrawn(kResultSheet, 56, 149, 42, 580 + 100, 70, 60)) << "list panel";
    // The list panel keeps its whole 372 x 190 picture, centred on (200, 144).
    EXPECT_TRUE(pictureDrawn(kResultSheet, 14, 49, 0, 580, 24, 6)) << "panel's top left";
    EXPECT_TRUE(pictureDrawn(kResultSheet, 362, 233, 348, 580 + 184, 24, 6)) << "bottom right";
    EXPECT_TRUE(looksLike(134 + 8, 55 + 8, kUiSheet, 600 + 8, 880 + 8)) << "weapon icon";
    const LQuestResultPages& pages = *result->pages();
    EXPECT_FALSE(pages.upArrow().visible());
    EXPECT_TRUE(pages.downArrow().visible());

    press(KEY_RIGHT);
    press(KEY_RIGHT);
    ASSERT_EQ(result->list().top(), 7);
    EXPECT_TRUE(pages.upArrow().visible());
    EXPECT_FALSE(pages.downArrow().visible());
    drawUpperDisplay();
    EXPECT_TRUE(looksLike(134 + 8, 55 + 64 + 8, kUiSheet, 690 + 8, 880 + 8)) << "gold coin";
    EXPECT_TRUE(looksLike(134 + 8, 55 + 8, kUiSheet, 600 + 8, 880 + 8)) << "row of item 20";
}

// The row icons follow the installed item table's categories: a table that makes the first
// sword a helmet shows the helmet's icon on its row, and the herb, a consumable, has none.
TEST_F(ResultScreens, ItemRowIconsComeFromTheItemTablesCategories) {
    const std::span<const LItemRow> installed = menuItemRows();
    std::vector<LItemRow> rows(installed.begin(), installed.end());
    rows[13].equipCategory = 3;
    setItemTable(rows);
    data().questOutcome.foundItems = {13, kItemHerb};
    LGameMode_questResult* result = openItemsPage();
    ASSERT_NE(result, nullptr);
    drawUpperDisplay();
    installMenuItemTable();
    EXPECT_TRUE(looksLike(134 + 8, 55 + 8, kUiSheet, 654 + 8, 880 + 8)) << "the helmet's icon";
    for (int icon = 0; icon < 7; ++icon)
        EXPECT_FALSE(looksLike(134 + 8, 71 + 8, kUiSheet, 600 + 18 * icon + 8, 880 + 8))
            << "the herb's row shows icon " << icon + 1;
}

// 20 experience on top of 10 at level 1 (a span of 50): the start bar covers the first fifth of
// the bar's 168 pixels, the experience bar reaches three fifths, and the well shows beyond.
TEST_F(ResultScreens, RewardsPageBarsShowTheExperienceBeforeAndAfter) {
    fighter().experience = 10;
    data().questOutcome = {20, 50, {}, {}};
    app_->requestGameMode(GAMEMODE_QUEST_RESULT, 0);
    ASSERT_TRUE(until([&] { return app_->currentModeId() == GAMEMODE_QUEST_RESULT; }, 10));
    auto* result = current<LGameMode_questResult>();
    ASSERT_TRUE(until([&] { return result->state() == 101; }));
    press(KEY_A);
    ASSERT_TRUE(until([&] { return result->state() == 201 && !result->tally().counting(); }));
    idle(12);
    drawUpperDisplay();
    EXPECT_TRUE(looksLike(122 + 20, 206, kResultSheet, 306, 352)) << "start bar";
    EXPECT_TRUE(looksLike(122 + 80, 206, kResultSheet, 326, 352)) << "experience bar";
    EXPECT_TRUE(looksLike(122 + 130, 206, kResultSheet, 42 + 130, 468 + 12)) << "the well";
    EXPECT_TRUE(pictureDrawn(kResultSheet, 22, 217, 304, 274, 64, 18)) << "next prompt";
}

// 130 experience from level 1: right after the first level-up the sign stands over the
// experience panel nearly opaque; 60 steps later it is gone.
TEST_F(ResultScreens, RewardsPageShowsTheLevelUpSignForSixtySteps) {
    data().questOutcome = {130, 0, {}, {}};
    app_->requestGameMode(GAMEMODE_QUEST_RESULT, 0);
    ASSERT_TRUE(until([&] { return app_->currentModeId() == GAMEMODE_QUEST_RESULT; }, 10));
    auto* result = current<LGameMode_questResult>();
    ASSERT_TRUE(until([&] { return result->state() == 101; }));
    press(KEY_A);
    ASSERT_TRUE(until([&] { return result->tally().level() == 2; }));
    frame(1.0);
    const LAnimeLayer& sign = result->pages()->levelUpSign();
    ASSERT_TRUE(sign.visible());
    // The sign's picture (80: 5) is centred on its place; its plate lies in the picture's foot.
    const AnimeSetFrame& f = kAnimeSetTable[80].frames[5];
    const int x = int(sign.position().x), y = int(sign.position().y);
    EXPECT_NEAR(sign.position().y, 186.0f + 10.0f * (58.0f / 60.0f) - float(f.height) / 2.0f, 0.5f);
    const int plateX = 8, plateY = f.height - 6;
    drawUpperDisplay();
    EXPECT_TRUE(looksLike(x + plateX, y + plateY, kResultSheet, f.x + plateX, f.y + plateY, 24))
        << "sign";
    idle(60);
    EXPECT_FALSE(result->levelUpSignShown());
    EXPECT_FALSE(sign.visible());
    drawUpperDisplay();
    EXPECT_FALSE(looksLike(x + plateX, y + plateY, kResultSheet, f.x + plateX, f.y + plateY, 24))
        << "sign gone";
}

// Five points: the backdrop beside the panel, the panel, the second row's bar as long as its
// value; two points added to it show in the raised colour after the bar and in the raised
// glyphs, and the points left go down to 3.
TEST_F(ResultScreens, LevelUpRowsShowTheirBarsAndRaisedValues) {
    fighter().statPoints = 5;
    app_->requestGameMode(GAMEMODE_LEVEL_UP, 0);
    ASSERT_TRUE(until([&] { return app_->currentModeId() == GAMEMODE_LEVEL_UP; }, 10));
    auto* levelUp = current<LGameMode_levelUp>();
    ASSERT_TRUE(until([&] { return levelUp->state() == 100; }));
    idle(30);
    const int piety = levelUp->board().row(1).value;
    ASSERT_GT(piety, 0);
    ASSERT_LT(piety, 150);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(kLevelUpSheet, 0, 0, 0, 0, 12, 98)) << "backdrop";
    EXPECT_TRUE(pictureDrawn(kLevelUpSheet, 32, 60, 20, 244 + 60, 60, 30)) << "panel";
    EXPECT_TRUE(looksLike(38 + piety, 124, kLevelUpSheet, 206, 542)) << "opening value's bar";
    EXPECT_TRUE(looksLike(38 + 2 * piety + 4, 124, kLevelUpSheet, 10, 506)) << "empty well";

    press(KEY_DOWN);
    press(KEY_RIGHT);
    press(KEY_RIGHT);
    press(KEY_DOWN);
    ASSERT_EQ(levelUp->board().row(1).value, piety + 2);
    idle(2);
    drawUpperDisplay();
    EXPECT_TRUE(looksLike(38 + 2 * piety + 2, 124, kLevelUpSheet, 254, 542)) << "added points";
    EXPECT_TRUE(looksLike(38 + piety, 124, kLevelUpSheet, 206, 542)) << "opening value's bar";
    const LLevelUpScreen& screen = *levelUp->screen();
    ASSERT_FALSE(screen.valueText(1).glyphs().empty());
    EXPECT_EQ(screen.valueText(1).glyphs().back()->animeId, 68) << "raised glyphs";
    ASSERT_FALSE(screen.valueText(0).glyphs().empty());
    EXPECT_EQ(screen.valueText(0).glyphs().back()->animeId, 69) << "unchanged glyphs";
    EXPECT_EQ(screen.pointsText().text(), u"   3");
}
