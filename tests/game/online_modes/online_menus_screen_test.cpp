// The matching top menu and an example room list drawn over the generated interface sheet with
// a message font whose glyphs are solid white blocks, read back by pixels from an offscreen
// target: the list backdrop at the display's top left, and the cursor row's texts standing apart
// from the highlight bar under them.
#include <map>
#include <memory>
#include <vector>

#include "game/app/game_mode_table.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/netplay/netplay.h"
#include "game/online_modes/matching_top_menu.h"
#include "game/online_modes/room_list_mode.h"
#include "game/stage/stage_tables.h"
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
