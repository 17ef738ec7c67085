// The matching top menu and an example room list drawn over the generated interface sheet with
// a message font whose glyphs are solid white blocks, read back by pixels from an offscreen
// target: the list backdrop at the display's top left, and the cursor row's texts standing apart
// from the highlight bar under them; and texts cut to their fields by that font's widths.
#include <map>
#include <memory>
#include <vector>

#include "game/app/game_mode_table.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/netplay/netplay.h"
#include "game/online_modes/matching_top_menu.h"
#include "game/online_modes/online_list_screen.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/online_modes/room_list_mode.h"
#include "game/stage/stage_tables.h"
#include "game/ui/fixed_text.h"
#include "support/netplay_machine.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tools/samplegen/ui_sheet.h"

namespace online_menus_screen_test {
constexpr std::uint32_t kUi = 223;
constexpr SheetRect kListCorner{2, 2, 14, 34}, kListBackdrop{512, 256, 320, 240};
constexpr int kFirstRowY = 56;
constexpr std::uint16_t kOgreDen = 20;
}  // namespace online_menus_screen_test

using namespace online_menus_screen_test;

class OnlineMenusScreen : public MenuScreenTest {
protected:
    void SetUp() override {
        LGameMode_matchingTopMenu::forgetRemembered();
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_);
        sheet_ = drawUiSheet();
        for (std::uint32_t language : {0u, 15u}) sheets_.byId[kUi + language] = textureOf(sheet_);
        font_ = makeBlockFont();
        ASSERT_TRUE(font_);
        pad_.keys = 0;
        previous_ = installedNetplay();
        machine_.netplay.setGameData(&save_.data);
        setInstalledNetplay(&machine_.netplay);
    }
    void TearDown() override {
        setInstalledNetplay(previous_);
        font_ = nullptr;
        MenuScreenTest::TearDown();
        LGameMode_matchingTopMenu::forgetRemembered();
    }
    void runMode(int id) {
        app_->requestGameMode(id, 0);
        enterMode(id);
        idle(40);
    }
    // The backdrop shows at the top left, and the cursor row's text from textX stands apart
    // from the bar, which shows at barX.
    void expectLegibleRow(int textX, int barX) {
        const SheetRect at{kListBackdrop.x + kListCorner.x, kListBackdrop.y + kListCorner.y,
                           kListCorner.width, kListCorner.height};
        EXPECT_TRUE(pictureDrawn(sheet_, kListCorner.x, kListCorner.y, at)) << "backdrop";
        const Pixel bar = pixel(barX, kFirstRowY + 8);
        EXPECT_GT(mostApart({textX, kFirstRowY, 24, 16}, bar), 24) << "the text on the bar";
        EXPECT_GT(pixelsNear({textX, kFirstRowY, 40, 16}, bar, 8), 40) << "the bar under it";
    }

    RgbaImage sheet_{1, 1};
    RRef<RFont> font_;
    netplay_test::Machine machine_;
    LNetplay* previous_ = nullptr;
};

TEST_F(OnlineMenusScreen, TheMatchingMenusFirstRowReadsOnItsBar) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    runMode(kModeMatchingTopMenu);
    drawUpperDisplay();
    expectLegibleRow(50, 200);
}

// Two rooms found: the first host's name and its stage's name read on the bar.
TEST_F(OnlineMenusScreen, TheRoomListsHostAndStageReadOnTheBar) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    std::vector<NetRoomEntry> rooms(2);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        rooms[i].kind = kRoomKind;
        rooms[i].stageId = kOgreDen;
        rooms[i].open = 1;
        rooms[i].gameMode = 34;
        rooms[i].memberLimit = 2;
        rooms[i].lobbyId = 100 + i;
        std::copy_n(u"Ada", 3, rooms[i].hostName.begin());
    }
    machine_.mailbox.postRooms(rooms);
    machine_.setStatus(net_status::kRoomList);
    runMode(LGameMode_net_roomList::kModeId);
    const auto* list = dynamic_cast<LGameMode_net_roomList*>(app_->modeMachine().currentMode());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rooms().size(), 2u);
    EXPECT_EQ(list->rooms()[0].label, stageRow(kOgreDen)->nameEn);
    drawUpperDisplay();
    expectLegibleRow(38, 120);
    const Pixel bar = pixel(120, kFirstRowY + 8);
    EXPECT_GT(mostApart({198, kFirstRowY, 24, 16}, bar), 24) << "the stage's name";
}

// A name wider than its field is cut to the longest start the font draws within it, and a
// surrogate pair is never split.
TEST_F(OnlineMenusScreen, TextsAreCutToTheirFieldsWidth) {
    LText256 text;
    constexpr std::u16string_view kName = u"ABCDEFGHIJK";
    for (const float width : {0.0f, 7.0f, 8.0f, 20.0f, 40.0f, 88.0f, 200.0f}) {
        const std::u16string_view cut = fitTextWidth(text, kName, width);
        ASSERT_TRUE(kName.starts_with(cut)) << width;
        if (!cut.empty()) EXPECT_LE(float(text.measureText(cut, 0).width), width);
        if (cut.size() < kName.size()) {
            EXPECT_GT(float(text.measureText(kName.substr(0, cut.size() + 1), 0).width), width);
        }
    }
    EXPECT_EQ(fitTextWidth(text, kName, 200.0f), kName) << "a name that fits stays whole";
    const std::u16string paired = u"AB\U0001F600C";
    for (const float width : {8.0f, 16.0f, 17.0f, 24.0f}) {
        const std::u16string_view cut = fitTextWidth(text, paired, width);
        ASSERT_FALSE(cut.empty());
        EXPECT_FALSE(cut.back() >= 0xD800 && cut.back() <= 0xDBFF) << width;
    }
}
