// Every menu screen drawn over the generated sheets and the generated character preview, with a
// message font whose glyphs are solid white blocks, and read back by pixels from an offscreen
// target: each screen's backdrop lies at the display's top left, the cursor row's name reads
// apart from its highlight bar, the character screens show the previewed character, and the
// title shows the entry's name and description on the lower display where the layout shows it.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/title_mode.h"
#include "game/save/progress.h"
#include "game/stage/stage_tables.h"
#include "tests/game/menus/sample_sheet_screen_fixture.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/result_sheet.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace menu_screen_pixels_test {
constexpr std::uint32_t kUiSheet = 223, kModeListSheet = 226, kOptionSheet = 229,
                        kResultSheet = 233;

}  // namespace menu_screen_pixels_test

using namespace menu_screen_pixels_test;

class MenuScreenPixels : public SampleSheetScreenTest {
protected:
    static void SetUpTestSuite() {
        drawSuiteSheets({{kUiSheet, drawUiSheet()},
                         {kModeListSheet, drawModeListSheet()},
                         {kOptionSheet, drawOptionSheet()},
                         {kResultSheet, drawResultSheet()}});
    }
    void SetUp() override {
        SampleSheetScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        freshSave();
        ASSERT_EQ(font_->id(), 1);
    }
    // A new save for the bonus quests' play type.
    void freshSave() { SampleSheetScreenTest::freshSave(kPlayBonusQuests); }

    static Pixel shown(std::uint32_t id, int x, int y) {
        const Rgba c = sheet(id).at(x, y);
        return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }
    // Pixels of the rectangle that differ from the sheet picture drawn with its sheet point
    // (sx, sy) at the display's (x0, y0).
    int pixelsOff(SheetRect r, std::uint32_t id, int x0, int y0, int sx, int sy) const {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                count += channelDistance(pixel(x, y), shown(id, sx + x - x0, sy + y - y0)) > 40;
        return count;
    }
};

namespace menu_screen_pixels_test {
constexpr Pixel kWhite{255, 255, 255}, kNameGold{255, 192, 0};
// Where the status backdrop (its sheet rectangle's top left) lies on the character screens.
constexpr int kStatusX = 260, kStatusY = 40;
// A part of the display where nothing covers the backdrop: on the list screens left of the
// gold, on the character screens between the gold and the header, and on the character reset,
// whose caption stands in that corner, right of the header.
constexpr SheetRect kListCorner{2, 2, 14, 34}, kCharaGap{96, 4, 40, 24},
    kRightOfHeader{264, 4, 60, 24};
constexpr SheetRect kListBackdrop{512, 256, 320, 240};

struct PixelScreen {
    const char* name;
    int mode;
    std::uint32_t sheet;
    SheetRect backdrop;  // its rectangle on the sheet, drawn from the display's top left
    SheetRect clear;     // where nothing covers it
    int rowY;            // the cursor row's top; -1: the screen has no highlight bar
    int textX;           // where the cursor row's name starts
    int barX;            // a point of the bar right of the row's texts
};

constexpr PixelScreen kPixelScreens[] = {
    {"title", 7, kUiSheet, {512, 0, 320, 240}, {20, 20, 100, 100}, -1, 0, 0},
    {"play-mode select", 17, kUiSheet, kListBackdrop, kListCorner, 40, 50, 200},
    {"quest select", 9, kUiSheet, kListBackdrop, kListCorner, 40, 50, 250},
    {"character select", 10, kUiSheet, kListBackdrop, kCharaGap, 40, 50, 150},
    {"equipment", 13, kUiSheet, kListBackdrop, kCharaGap, -1, 0, 0},
    {"shop", 14, kUiSheet, kListBackdrop, kCharaGap, 40, 50, 180},
    {"options", 15, kOptionSheet, {0, 0, 400, 240}, {330, 4, 60, 20}, -1, 0, 0},
    {"character reset", 16, kUiSheet, kListBackdrop, kRightOfHeader, 40, 50, 150},
    {"quest result", 11, kResultSheet, {0, 0, 400, 240}, {2, 2, 44, 14}, -1, 0, 0},
};
}  // namespace menu_screen_pixels_test

// Each screen's backdrop lies at the display's top left, and the cursor row's name, white
// blocks, stands apart from the highlight bar under it.
TEST_F(MenuScreenPixels, BackdropAtTheTopLeftAndTheCursorRowReadsOnItsBar) {
    for (const PixelScreen& c : kPixelScreens) {
        SCOPED_TRACE(c.name);
        freshSave();
        runMode(c.mode);
        drawUpperDisplay();
        const SheetRect& b = c.backdrop;
        const SheetRect at{b.x + c.clear.x, b.y + c.clear.y, c.clear.width, c.clear.height};
        EXPECT_TRUE(pictureDrawn(sheet(c.sheet), c.clear.x, c.clear.y, at)) << "backdrop";
        if (c.rowY < 0) continue;
        const Pixel bar = pixel(c.barX, c.rowY + 8);
        EXPECT_GT(mostApart({c.textX, c.rowY, 40, 16}, bar), 24) << "the name on the bar";
        EXPECT_GT(pixelsNear({c.textX, c.rowY, 40, 16}, bar, 8), 40) << "the bar under the name";
    }
}

// The character select, the equipment and the character reset show the heroine over the lower
// part of the status backdrop, standing on the description window.
TEST_F(MenuScreenPixels, CharacterScreensShowThePreviewedCharacter) {
    for (int mode : {int(GAMEMODE_SELECT_CHARA), int(GAMEMODE_EQUIP), kModeOptionCharaReset}) {
        SCOPED_TRACE(mode);
        freshSave();
        runMode(mode);
        drawUpperDisplay();
        const int drawn = pixelsOff({300, 110, 90, 62}, kModeListSheet, kStatusX, kStatusY,
                                    kStatusBackdrop.x, kStatusBackdrop.y);
        EXPECT_GT(drawn, 300) << "pixels of the preview over the status backdrop";
    }
}

// The character reset's cursor row: the heroine's list icon over the highlight bar, her name in
// gold centred on x 328 over the status backdrop, and both lines of the description from x 36.
TEST_F(MenuScreenPixels, CharacterResetRowNameAndDescription) {
    runMode(kModeOptionCharaReset);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(sheet(kModeListSheet), 32, 38, charaIconRect(1)))
        << "face over the bar";
    const SheetRect nameBand{260, 48, 136, 16};
    int left = 400, right = -1;
    for (int y = nameBand.y; y < nameBand.y + nameBand.height; ++y)
        for (int x = nameBand.x; x < nameBand.x + nameBand.width; ++x)
            if (near(pixel(x, y), kNameGold, 40))
                left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left) << "no gold name";
    EXPECT_NEAR((left + right + 1) / 2.0, 328.0, 4.0);
    // The description's two lines (10 pixels apart from y 184), each from x 36.
    for (int y : {190, 200}) {
        int first = -1;
        for (int x = 0; x < 80 && first < 0; ++x)
            if (near(pixel(x, y), kWhite, 12)) first = x;
        EXPECT_GE(first, 36) << "line at " << y;
        EXPECT_LE(first, 40) << "line at " << y;
    }
}

// In the screen layouts that show the lower display (1 and 3) the title shows the entry under
// the cursor there: its name centred at y 80 and its description from (34, 102).
TEST_F(MenuScreenPixels, TitleShowsTheEntryOnTheLowerDisplay) {
    for (int layout : {1, 3}) {
        SCOPED_TRACE(layout);
        app_->setScreenLayout(layout);
        runMode(GAMEMODE_TITLE);
        drawDisplay(1);
        const RDisplayRect r = context_.displayRect(1);
        ASSERT_EQ(r.width(), 320);
        int left = 320, right = -1, description = 0;
        for (int y = 76; y < 96; ++y)
            for (int x = 0; x < 320; ++x)
                if (near(pixel(r.x0 + x, r.y0 + y), kWhite, 12))
                    left = std::min(left, x), right = std::max(right, x);
        for (int y = 100; y < 116; ++y)
            for (int x = 34; x < 300; ++x)
                description += near(pixel(r.x0 + x, r.y0 + y), kWhite, 12);
        ASSERT_GE(right, left) << "no name";
        EXPECT_NEAR((left + right + 1) / 2.0, 160.0, 4.0) << "the name centred";
        EXPECT_GT(description, 600) << "the first line of the description";
        app_->requestGameMode(GAMEMODE_BOOT_LOGO, 0);
        enterMode(GAMEMODE_BOOT_LOGO);
    }
}
