// The title, the quest select, the character select and the equipment drawn over the generated
// interface sheets and read back by pixels from an offscreen target: the title's picture, menu
// frame and first entry's label; the quest list's background, row backgrounds and the cleared
// quest's mark; the character screens' headers, list icons, level bars, hints and stat panel.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "game/anime/anime_sets.h"
#include "game/events/event_sample_sequences.h"
#include "game/menus/equip_mode.h"
#include "game/menus/quest_select.h"
#include "game/menus/select_chara_mode.h"
#include "game/menus/title_mode.h"
#include "game/save/progress.h"
#include "game/stage/stage_tables.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tests/game/stage/sheet_textures.h"
#include "tools/samplegen/modelist_sheet.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/ui_sheet.h"
#include "tools/samplegen/ui_sheet_layout.h"

using app_menus_test::AppMenus;

namespace {
class QuestFlowScreen : public MenuScreenTest {
protected:
    void SetUp() override {
        LGameMode_title::forgetRememberedMenu();
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sheet_ = drawUiSheet();
        modeList_ = drawModeListSheet();
        for (std::uint32_t language : {0u, 15u}) {
            sheets_.byId[223 + language] = textureOf(sheet_);
            sheets_.byId[226 + language] = textureOf(modeList_);
            sheets_.byId[229 + language] = textureOf(drawOptionSheet());
        }
        // The first sample quests only: the lists these screens are checked with hold the two
        // bonus quests and the one free-play quest, not the sample campaign's.
        for (int n = 0; n < kQuestCampaignFirst; ++n) {
            if (const LStageRow* row = stageRow(n))
                quests_[std::size_t(n)] = {row->questKind, 0, (row->flags & kStageListed) != 0};
        }
        save_.data.quests = quests_;
        save_.resetGameData(true);
    }
    std::array<int, 3> shown(int x, int y) const {
        const Rgba c = sheet_.at(x, y);
        return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }
    // The sheet rectangle (sx, sy, w, h) drawn one to one with its top left at (x, y): every
    // opaque sheet pixel whose neighbours share its colour shows that colour.
    ::testing::AssertionResult pictureDrawn(int x, int y, int sx, int sy, int w, int h) const {
        return pictureDrawn(sheet_, x, y, {sx, sy, w, h});
    }
    using MenuScreenTest::pictureDrawn;
    // Something is drawn over the picture (sheet top left sx, sy, drawn at the display's top
    // left) at (x, y).
    bool coveredAt(int x, int y, int sx, int sy) const {
        return !near(pixel(x, y), shown(sx + x, sy + y), 6);
    }
    LGameMode_equip* currentEquip() {
        return dynamic_cast<LGameMode_equip*>(app_->modeMachine().currentMode());
    }
    void runMode(int id, int steps) {
        app_->requestGameMode(id, 0);
        for (int i = 0; i < steps; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), id);
    }

    RgbaImage sheet_{1, 1}, modeList_{1, 1};
    std::array<LQuestRow, kStageRowCount> quests_{};
};
}  // namespace

TEST_F(QuestFlowScreen, TitlePictureMenuFrameAndLabel) {
    runMode(GAMEMODE_TITLE, 12);
    drawUpperDisplay();
    // The picture (set 59, frame 1) at the top left, under the bands and the faint glow.
    EXPECT_TRUE(pictureDrawn(20, 20, 512 + 20, 20, 100, 100)) << "title picture";
    // The top menu's frame (set 61, frame 1) at (107, 124), left of the labels and arrows.
    const AnimeSetFrame& frame = kAnimeSetTable[61].frames[1];
    EXPECT_TRUE(pictureDrawn(111, 130, frame.x + 4, frame.y + 6, 14, 60)) << "menu frame";
    // Single Play's label over the frame, centred on (203, 136); nothing over the picture
    // right of the menu.
    EXPECT_TRUE(coveredAt(203, 136, frame.x - 107, frame.y - 124)) << "Single Play's label";
    EXPECT_FALSE(coveredAt(310, 150, 512, 0)) << "right of the menu";
    EXPECT_TRUE(coveredAt(160, 220, 512, 0)) << "lower band";
}

// The title's glow fades in and out over the game's name only. While it brightens, the pixels
// of the display's rows below its picture (the sample's top 100) stay as they were, but for the
// menu's arrows, which move: a frame of the fade is redrawn only over the top of the display.
// Drawn whole, the fade took most of the processor time the idle title spent under a software
// rasteriser. (The title shows once its save notice is done, some 300 steps in here.)
TEST_F(QuestFlowScreen, TitleGlowFadesOnlyOverTheTopRows) {
    constexpr int kLitRows = 100, kWidth = 400, kHeight = 240;
    const SheetRect menu{100, 110, 206, 120};  // the menu's frame with its arrows either side
    auto upperPixels = [&] {
        drawUpperDisplay();
        std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
        glReadPixels(0, kTargetHeight - kHeight, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        return rgba;
    };
    runMode(GAMEMODE_TITLE, 320);
    const std::vector<std::uint8_t> before = upperPixels();
    for (int i = 0; i < 60; ++i) frame(1.0);
    const std::vector<std::uint8_t> after = upperPixels();
    int lit = 0, elsewhere = 0;
    for (int row = 0; row < kHeight; ++row)  // bottom up
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = (std::size_t(row) * kWidth + std::size_t(x)) * 4;
            if (std::equal(&before[at], &before[at + 3], &after[at])) continue;
            const int y = kHeight - 1 - row;
            const bool inMenu =
                x >= menu.x && x < menu.x + menu.width && y >= menu.y && y < menu.y + menu.height;
            if (y < kLitRows)
                ++lit;
            else if (!inMenu)
                ++elsewhere;
        }
    EXPECT_GT(lit, 5000);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(QuestFlowScreen, QuestListBackgroundRowsAndClearedMark) {
    setQuestClearRecord(save_.data, 1, true, 1, 3725);
    save_.data.play.playType = kPlayBonusQuests;
    runMode(GAMEMODE_SELECT_QUEST, 6);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(2, 2, 514, 258, 14, 34)) << "list background";
    // Both rows of the bonus list have their row background, the third row none; the cleared
    // quest's mark stands at (28, 40).
    EXPECT_TRUE(coveredAt(100, 64, 512, 256)) << "second row";
    EXPECT_TRUE(pictureDrawn(90, 74, 602, 330, 20, 8)) << "no third row";
    // The mark is small: each of its opaque pixels is read.
    const SheetBox& m = kClearedMark;
    auto markPixels = [&](int x, int y) {
        int opaque = 0, drawn = 0;
        for (int py = 0; py < m.height; ++py)
            for (int px = 0; px < m.width; ++px) {
                if (sheet_.at(m.x + px, m.y + py).a != 255) continue;
                ++opaque;
                drawn += near(pixel(x + px, y + py), shown(m.x + px, m.y + py), 10);
            }
        return std::pair{drawn, opaque};
    };
    const auto [onRow1, opaque] = markPixels(28, 40);
    EXPECT_GE(opaque, 20);
    EXPECT_EQ(onRow1, opaque) << "cleared mark";
    EXPECT_LT(markPixels(28, 56).first, opaque / 2) << "no mark on row 2";
}

// The character select of the bonus quests: its header, the heroine's list icon on the first row
// and a locked character's below it, the first row's level bar and the colour hint.
TEST_F(QuestFlowScreen, CharacterSelectHeaderIconsLevelBarAndColourHint) {
    save_.data.play.playType = kPlayBonusQuests;
    save_.data.play.chosenChara = 1;
    unlockCharacter(save_.data, 1, true, false);
    runMode(GAMEMODE_SELECT_CHARA, 6);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(modeList_, 148, 0, kCharaSelectHeader)) << "header";
    EXPECT_TRUE(pictureDrawn(modeList_, 32, 38, charaIconRect(1))) << "the heroine's icon";
    EXPECT_TRUE(pictureDrawn(modeList_, 32, 54, kUnknownIcon)) << "a locked character's icon";
    EXPECT_TRUE(pictureDrawn(modeList_, 176, 44, kLevelBarBack)) << "level bar";
    const auto* select = dynamic_cast<LGameMode_selectChara*>(app_->modeMachine().currentMode());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->levelText(0), u"L1");
    // The colour hint's pill is its label within a border, with no flat patch to compare: its top
    // and bottom border rows show as the sheet draws them, across the pill's middle.
    for (const int row : {0, kColourHint.height - 1})
        for (int column = 30; column < 60; column += 6) {
            const Rgba c = modeList_.at(kColourHint.x + column, kColourHint.y + row);
            EXPECT_TRUE(near(pixel(284 + column, 38 + row), {c.r, c.g, c.b}, 10))
                << "colour hint's border at " << column << ", " << row;
        }
    const SheetRect statusEdge{kStatusBackdrop.x + kStatusPanelInset, kStatusBackdrop.y + 30, 16,
                               40};
    EXPECT_TRUE(pictureDrawn(modeList_, 260 + kStatusPanelInset, 70, statusEdge))
        << "status backdrop";
}

// The equipment: its header, the second category's icon and the exit label; then the weapons'
// list with the unequip icon, the worn item's icon and the stat panel over the highlight bar.
TEST_F(QuestFlowScreen, EquipmentCategoriesThenTheItemListWithItsStatPanel) {
    LGameData& data = save_.data;
    data.play.playType = kPlayBonusQuests;
    data.play.chosenChara = 1;
    data.play.charaList[0] = 1;
    data.play.charaListCount = 1;
    unlockCharacter(data, 1, true, false);
    obtainItem(data, 14);
    setEquippedItem(data, 1, 0, 14);
    runMode(GAMEMODE_EQUIP, 6);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(modeList_, 148, 0, kEquipHeader)) << "header";
    EXPECT_TRUE(pictureDrawn(32, 56, 618, 880, 16, 16)) << "second category's icon";
    // The exit label by its middle at (118, 142).
    EXPECT_TRUE(pictureDrawn(modeList_, 118 - kExitLabel.width / 2, 142 - kExitLabel.height / 2,
                             kExitLabel))
        << "exit label";
    press(KEY_DOWN);
    press(KEY_A);
    ASSERT_EQ(currentEquip()->listMode(), LGameMode_equip::kItems);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(modeList_, 32, 40, kUnequipIcon)) << "unequip entry";
    EXPECT_TRUE(pictureDrawn(modeList_, 32, 72, equippedIconRect(0))) << "the worn mace";
    const SheetRect labels{kStatPanel.x, kStatPanel.y, 40, kStatPanel.height};
    EXPECT_TRUE(pictureDrawn(modeList_, 200, 34, labels)) << "stat panel";
}
