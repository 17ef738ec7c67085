// The matching top menu, an example room list, a room and the network entry drawn over the
// generated interface sheet (with the online pictures) and access picture, with a message font
// whose glyphs are solid white blocks, read back by pixels from an offscreen target: the list
// backdrop at the display's top left, the headers, tabs and hint, the room's plates, marks and
// list window, and the entry's access picture and spinner where they are placed; the cursor
// row's texts standing apart from the highlight bar under them; and texts cut to their fields by
// that font's widths.
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "game/app/game_mode_table.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/netplay/netplay.h"
#include "game/online_modes/matching_top_menu.h"
#include "game/online_modes/net_entry_mode.h"
#include "game/online_modes/net_room_mode.h"
#include "game/online_modes/online_list_screen.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/online_modes/room_list_mode.h"
#include "game/stage/stage_tables.h"
#include "game/ui/anime_layer.h"
#include "game/ui/fixed_text.h"
#include "game/ui/frame_layer.h"
#include "game/ui/vosk_dialog.h"
#include "support/netplay_machine.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tools/samplegen/online_sheet.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace online_menus_screen_test {
constexpr std::uint32_t kUi = 223, kOption = 229;
// The option sheet's X and A marks (anime 36 frames 6 and 7).
constexpr SheetRect kMenuMark{124, 292, 20, 18}, kReadyMark{148, 292, 20, 18};
constexpr SheetRect kListCorner{2, 2, 14, 34}, kListBackdrop{512, 256, 320, 240};
constexpr int kFirstRowY = 56;
constexpr std::uint16_t kOgreDen = 20;
constexpr int kModeRoom = 22;

// The description window's inside, clear of its rim and of the texts' first columns.
constexpr SheetRect kWindowGround{300, 200, 60, 20};
constexpr int kDescriptionX = 36, kDescriptionY = 184;

// How far apart two colours read: the ratio of their relative luminances, each raised by 0.05
// for the light around a screen; 1 for one colour, 21 for black and white. Text reads at 4.5.
double contrast(Pixel a, Pixel b) {
    const auto luminance = [](Pixel p) {
        const auto linear = [](int c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
    };
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

constexpr SheetRect rect(const SheetBox& b) {
    return {b.x, b.y, b.width, b.height};
}
// The search-again hint is placed at (100, 178); its pill stands lower in its picture.
constexpr SheetRect kPillOnScreen{100 + kSearchHintPill.x - kSearchHint.x,
                                  178 + kSearchHintPill.y - kSearchHint.y, kSearchHintPill.width,
                                  kSearchHintPill.height};
// The first rows of a picture: what stands on its lower rows is the screen's.
constexpr SheetRect topRows(const SheetBox& b, int rows) {
    return {b.x, b.y, b.width, rows};
}
}  // namespace online_menus_screen_test

using namespace online_menus_screen_test;

class OnlineMenusScreen : public MenuScreenTest {
protected:
    void SetUp() override {
        LGameMode_matchingTopMenu::forgetRemembered();
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        machine_.netplay.setGameData(&save_.data);
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, &machine_.netplay);
        // The fonts come after the online modes' wiring, as in the program's set-up.
        font_ = makeBlockFont();
        ASSERT_TRUE(font_);
        sheet_ = drawUiSheetIn(false);
        option_ = drawOptionSheet();
        for (std::uint32_t language : {0u, 15u}) {
            sheets_.byId[kUi + language] = textureOf(sheet_);
            sheets_.byId[kOption + language] = textureOf(option_);
        }
        pad_.keys = 0;
    }
    void TearDown() override {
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

    // Two rooms found, hosted by "Ada" on the ogre's den.
    void postTwoRooms() { postRooms(2); }
    void postRooms(std::size_t count) { machine_.postFoundRooms(count, kOgreDen); }
    // The colour most pixels of the rectangle show.
    Pixel commonest(SheetRect r) const {
        std::map<Pixel, int> seen;
        for (const Pixel& p : pixels(r)) ++seen[p];
        return std::max_element(seen.begin(), seen.end(),
                                [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    }
    // The rectangle holds at least `least` pixels of ink standing out from the ground, and
    // every one of them reads on it; the pixels of `beside`, a picture of its own standing
    // beside the words, are not read.
    void expectInkReads(SheetRect r, Pixel ground, int least, const char* what,
                        SheetRect beside = {}) const {
        int ink = 0;
        double faintest = 21.0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                const Pixel p = pixel(x, y);
                if (channelDistance(p, ground) <= 48 ||
                    (x >= beside.x && x < beside.x + beside.width && y >= beside.y &&
                     y < beside.y + beside.height))
                    continue;
                ++ink;
                faintest = std::min(faintest, contrast(p, ground));
            }
        EXPECT_GE(ink, least) << what;
        EXPECT_GE(faintest, 4.5) << what << " on (" << ground[0] << ", " << ground[1] << ", "
                                 << ground[2] << ")";
    }
    // A room of three with the host (this machine) and a guest.
    void openRoomOfThree() { openRoom(kPlayOnlineBonus3, 3); }
    // A room of the play type and size with the host (this machine) and a guest.
    void openRoom(int playType, int matchSize) {
        using namespace netplay_test;
        PlayState& play = save_.data.play;
        play.connectMode = kConnectInternet;
        play.playType = playType;
        play.matchSize = matchSize;
        play.roomRole = kRoomHost;
        machine_.joinRoom(kHostId, {kGuestId}, kCoopStage, 0);
        machine_.setStatus(net_status::kInRoom);
        runMode(kModeRoom);
    }
    std::vector<Pixel> pixels(SheetRect r) const {
        std::vector<Pixel> out;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) out.push_back(pixel(x, y));
        return out;
    }

    RgbaImage sheet_{1, 1}, option_{1, 1};
    RRef<RFont> font_;
    netplay_test::Machine machine_;
};

TEST_F(OnlineMenusScreen, TheMatchingMenusFirstRowReadsOnItsBar) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    runMode(kModeMatchingTopMenu);
    drawUpperDisplay();
    expectLegibleRow(50, 200);
}

// "Create a Lobby" asks for the quest type in a dialog that stands in front of the whole menu:
// none of the menu's white texts (its rows above, its description below) shows over the dialog's
// two windows. Looked at in each window's strip left of the dialog's own texts, where the dialog
// draws only its window (the list's strip away from the cursor's row).
TEST_F(OnlineMenusScreen, TheQuestTypeDialogStandsInFrontOfTheMenusTexts) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    runMode(kModeMatchingTopMenu);
    press(KEY_DOWN);
    press(KEY_DOWN);
    press(KEY_A);
    idle(10);
    const auto* dialog = top<LSubMode_vosk_dialog>();
    ASSERT_TRUE(dialog && dialog->messageFrame() && dialog->choiceFrame()) << "no quest types";
    drawUpperDisplay();
    constexpr Pixel kTextWhite{255, 255, 255};
    constexpr int kRim = 8;
    const auto strip = [&](const LFrameLayer& frame, float right) {
        const LVec3& centre = frame.position();
        const int left = int(centre.x - frame.width / 2) + kRim;
        const int top = int(centre.y - frame.height / 2) + kRim;
        return SheetRect{left, top, int(right) - left, int(frame.height) - 2 * kRim};
    };
    // The message starts at least 32 pixels right of its window's left edge.
    const LFrameLayer& message = *dialog->messageFrame();
    const float messageLeft = message.position().x - message.width / 2;
    EXPECT_EQ(pixelsNear(strip(message, messageLeft + 28), kTextWhite, 40), 0)
        << "the menu's rows over the message's window";
    // The choices start 38 pixels right of the cursor; the cursor's row is left out.
    const LFrameLayer& choices = *dialog->choiceFrame();
    const SheetRect list = strip(choices, dialog->cursorLayer()->position().x + 34);
    const int barY = int(dialog->barLayer()->position().y);
    int shown = 0;
    for (int y = list.y; y < list.y + list.height; ++y)
        if (y < barY - 14 || y > barY + 14)
            shown += pixelsNear({list.x, y, list.width, 1}, kTextWhite, 40);
    EXPECT_EQ(shown, 0) << "the menu's description over the list's window";
}

// Two rooms found: the first host's name and its stage's name read on the bar.
TEST_F(OnlineMenusScreen, TheRoomListsHostAndStageReadOnTheBar) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    postTwoRooms();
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

// The top banner and the menu's tab stand at (148, 0) and (0, 42), clear of the rows.
TEST_F(OnlineMenusScreen, TheMatchingMenusBannerAndTabStandAboveItsRows) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    runMode(kModeMatchingTopMenu);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(sheet_, 148, 0, topRows(kOnlineBanner, 30))) << "banner";
    EXPECT_TRUE(pictureDrawn(sheet_, 0, 42, topRows(kMatchingTab, 11))) << "tab";
}

// The room list's tab at (0, 42) and its search-again hint placed at (100, 178), whose pill
// stands on the description window below its text.
TEST_F(OnlineMenusScreen, TheRoomListsTabAndHintStandWherePlaced) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    postTwoRooms();
    runMode(LGameMode_net_roomList::kModeId);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(sheet_, 148, 0, topRows(kOnlineBanner, 30))) << "banner";
    EXPECT_TRUE(pictureDrawn(sheet_, 0, 42, topRows(kRoomListTab, 11))) << "tab";
    EXPECT_TRUE(pictureDrawn(sheet_, kPillOnScreen.x, kPillOnScreen.y, rect(kSearchHintPill)))
        << "hint";
}

// The words under the lists read on the description window: the chosen entry's description, a
// found room's stage description and difficulty line, and the text for no rooms.
TEST_F(OnlineMenusScreen, TheDescriptionsReadOnTheirWindow) {
    struct Case {
        const char* screen;
        int mode;
        int rooms;
        std::vector<SheetRect> lines;  // each with at least 100 pixels of ink
    };
    const SheetRect description{kDescriptionX, kDescriptionY, 220, 36};
    const Case cases[] = {
        {"matching menu", kModeMatchingTopMenu, 0, {description}},
        {"room list", LGameMode_net_roomList::kModeId, 2, {description, {244, 184, 128, 14}}},
        {"no rooms", LGameMode_net_roomList::kModeId, 0, {description}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        save_.data.play.connectMode = kConnectInternet;
        save_.data.play.playType = kPlayCoop;
        postRooms(std::size_t(c.rooms));
        runMode(c.mode);
        drawUpperDisplay();
        const Pixel ground = commonest(kWindowGround);
        // The room list's search hint stands at the window's foot, right of the words.
        const SheetRect hint =
            c.mode == LGameMode_net_roomList::kModeId ? kPillOnScreen : SheetRect{};
        for (const SheetRect& line : c.lines) expectInkReads(line, ground, 100, "the words", hint);
        app_->requestGameMode(GAMEMODE_BOOT_LOGO, 0);
        enterMode(GAMEMODE_BOOT_LOGO);
    }
}

// With no rooms found, the search-again hint and the text for no rooms stand apart, both whole:
// the hint's pill shows every pixel of its picture and no white of the text falls in its box.
TEST_F(OnlineMenusScreen, TheSearchHintStandsClearOfTheNoRoomsText) {
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    postRooms(0);
    runMode(LGameMode_net_roomList::kModeId);
    drawUpperDisplay();
    const SheetRect& pill = kPillOnScreen;
    EXPECT_TRUE(pictureDrawn(sheet_, pill.x, pill.y, rect(kSearchHintPill))) << "the hint";
    // Below the corner mark drawn over the window's corner (from y 168 to 185), whose words are
    // white too.
    int left = 400, right = -1, top = 240, bottom = -1;
    for (int y = 186; y < 240; ++y)
        for (int x = 30; x < 388; ++x)
            if (near(pixel(x, y), {255, 255, 255}, 12)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "no text";
    EXPECT_EQ(left, kDescriptionX) << "the text from its origin";
    const bool apart = right < pill.x || left >= pill.x + pill.width || bottom < pill.y ||
                       top >= pill.y + pill.height;
    EXPECT_TRUE(apart) << "text (" << left << ", " << top << ") - (" << right << ", " << bottom
                       << ") over the hint at (" << pill.x << ", " << pill.y << ")";
}

// A room of three with the host (this machine) and a guest: the members' plates, the open and
// the closed slot, the self mark, the ready marks, the guest's connection bars, the header
// plate, the countdown's label and the A and X marks stand where placed; X opens the list window
// over them.
TEST_F(OnlineMenusScreen, TheRoomsPlatesAndMarksStandInTheirSlots) {
    openRoomOfThree();
    drawUpperDisplay();
    const int slotTop[4] = {34, 82, 130, 178};
    const SheetBox plates[4] = {kMemberPlate, kMemberPlate, kOpenPlate, kClosedPlate};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        // The plate's part between the connection bars and the slot's texts from x 68.
        const SheetRect left{plates[s].x + 24, plates[s].y, 12, 24};
        EXPECT_TRUE(pictureDrawn(sheet_, 32 + 24, slotTop[s], left)) << "plate";
    }
    EXPECT_TRUE(pictureDrawn(sheet_, 5, 34 + 12, {328, 448, 16, 16})) << "self mark";
    for (const int y : {34, 82})
        EXPECT_TRUE(pictureDrawn(sheet_, 46, y + 25, {kMarksX + 20, kMarksY, 18, 16}))
            << "not ready, at " << y;
    EXPECT_TRUE(pictureDrawn(sheet_, 39, 82 + 7, {kBarsX, kBarsY, 16, 16})) << "guest's bars";
    EXPECT_FALSE(pictureDrawn(sheet_, 39, 34 + 7, {kBarsX, kBarsY, 16, 16})) << "none for self";
    EXPECT_TRUE(
        pictureDrawn(sheet_, 104 + 150, 4,
                     {kRoomHeaderPlate.x + 150, kRoomHeaderPlate.y, 10, kRoomHeaderPlate.height}))
        << "header plate";
    // The label's hourglass and word; its pill goes on under the countdown's number.
    EXPECT_TRUE(pictureDrawn(
        sheet_, 204, 215,
        {kCountdownLabel.x, kCountdownLabel.y, kCountdownWordWidth, kCountdownLabel.height}))
        << "countdown label";
    EXPECT_TRUE(pictureDrawn(option_, 49, 222, kReadyMark)) << "the A mark";
    EXPECT_TRUE(pictureDrawn(option_, 132, 222, kMenuMark)) << "the X mark";

    const auto* room = dynamic_cast<LGameMode_net_room*>(app_->modeMachine().currentMode());
    ASSERT_NE(room, nullptr);
    const std::vector<Pixel> before = pixels({0, 0, 400, 240});
    press(KEY_X);
    idle(2);
    ASSERT_TRUE(room->windowOpen());
    const RoomWindowLayout& l = room->windowLayout();
    const SheetRect leftEdge{int(l.left) + 2, int(l.top) + 10, 6, int(l.height) - 20};
    std::vector<Pixel> under;
    for (int y = leftEdge.y; y < leftEdge.y + leftEdge.height; ++y)
        for (int x = leftEdge.x; x < leftEdge.x + leftEdge.width; ++x)
            under.push_back(before[std::size_t(y * 400 + x)]);
    drawUpperDisplay();
    const std::vector<Pixel> framed = pixels(leftEdge);
    int changed = 0;
    for (std::size_t i = 0; i < under.size(); ++i) changed += !near(under[i], framed[i], 12);
    EXPECT_GT(changed, int(under.size()) * 3 / 4) << "the window's frame";
}

// The host's room menu of a room for two, its five lines (Start Game, Kick Player, Delete Lobby,
// Invite Friends, Back) measured with the window text's font (the block font: 8 a character),
// read from the drawn pixels: the lines' ink lies inside the window's frame, 14 apart from the
// text's origin, 42 from the frame's sides; the cursor stands at (text x - 30, text y + 14 x
// line) beside its line. With the cursor on the first line, nothing the window drew lies outside
// its frame.
TEST_F(OnlineMenusScreen, TheRoomMenusLinesAndCursorStandInsideItsFrame) {
    openRoom(kPlayOnlineBonus2, 2);
    drawUpperDisplay();
    const std::vector<Pixel> before = pixels({0, 0, 400, 240});
    press(KEY_X);
    idle(12);  // the X mark's pulse ends
    const auto* room = dynamic_cast<LGameMode_net_room*>(app_->modeMachine().currentMode());
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->windowOpen());
    ASSERT_EQ(room->windowLines().size(), 5u);
    const RoomWindowLayout& l = room->windowLayout();
    const SheetRect frame{int(std::lround(l.left)), int(std::lround(l.top)),
                          int(std::lround(l.width)), int(std::lround(l.height))};
    const auto inFrame = [&](int x, int y) {
        return x >= frame.x && x < frame.x + frame.width && y >= frame.y &&
               y < frame.y + frame.height;
    };
    constexpr Pixel kInk{255, 255, 255};
    // The window's lines: white where the room showed none. Their extent and the rows they fill.
    const auto readLines = [&](int& outside, PixelBox& ink, std::vector<int>& rows) {
        drawUpperDisplay();
        const std::vector<Pixel> after = pixels({0, 0, 400, 240});
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 400; ++x) {
                const std::size_t i = std::size_t(y * 400 + x);
                if (!near(after[i], kInk, 10) || near(before[i], kInk, 10)) continue;
                outside += !inFrame(x, y);
                ink.add(x, y);
                if (rows.empty() || rows.back() != y) rows.push_back(y);
            }
    };
    int outside = 0;
    PixelBox ink;
    std::vector<int> rows;
    readLines(outside, ink, rows);
    EXPECT_EQ(outside, 0) << "the lines' ink outside the frame (" << frame.x << ", " << frame.y
                          << ") " << frame.width << " x " << frame.height;
    // Each line's glyphs stand 10 rows high from its pen: five bands from the text's origin,
    // 14 apart.
    std::vector<int> tops;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i] != rows[i - 1] + 1) tops.push_back(rows[i]);
    ASSERT_EQ(tops.size(), 5u) << "lines";
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(tops[i] - tops[0], 14 * int(i));
    EXPECT_GE(tops[0], int(l.textY)) << "the first line from the text's origin";
    EXPECT_LE(tops[0], int(l.textY) + 3);
    EXPECT_NEAR(ink.x0, l.textX, 1.0f) << "the lines from the text's origin";
    // The widest line, "Invite Friends", in the block font: the frame 84 wider, centred on it.
    EXPECT_NEAR(ink.x0 - frame.x, 42, 2);
    EXPECT_NEAR(frame.x + frame.width - 1 - ink.x1, 42, 4);
    // The cursor beside "Back", as the menu opens, then beside the first line.
    const SheetRect cursorPicture{512 + 68, 800, 32, 32};
    EXPECT_TRUE(pictureDrawn(sheet_, int(l.textX) - 30, int(l.textY) + 14 * 4, cursorPicture))
        << "the cursor beside \"Back\"";
    press(KEY_LEFT);
    idle(1);
    ASSERT_EQ(room->windowCursor(), 0);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(sheet_, int(l.textX) - 30, int(l.textY), cursorPicture))
        << "the cursor beside the first line";
    PixelBox changedOutside;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 400; ++x)
            if (!inFrame(x, y) && !near(pixel(x, y), before[std::size_t(y * 400 + x)], 12))
                changedOutside.add(x, y);
    EXPECT_TRUE(changedOutside.empty())
        << "the window's pixels outside its frame, from (" << changedOutside.x0 << ", "
        << changedOutside.y0 << ") to (" << changedOutside.x1 << ", " << changedOutside.y1 << ")";
}

// The room's two members: each one's name and character line read on its plate, whose rim
// starts 7 rows below the slot's top; the lines stand 11 apart from 8 rows below it (the block
// font's glyphs 2 rows lower).
TEST_F(OnlineMenusScreen, TheRoomsMembersReadOnTheirPlates) {
    openRoomOfThree();
    drawUpperDisplay();
    for (const int top : {34, 82}) {
        SCOPED_TRACE(top);
        const Pixel plate = commonest({300, top + 12, 40, 8});
        expectInkReads({68, top + 10, 90, 10}, plate, 150, "the name");
        expectInkReads({68, top + 21, 90, 10}, plate, 150, "the character line");
    }
}

// While the entry waits for the service, the access picture's plate stands at (160, 204) -
// (300, 228) and the spinner turns at (348, 200).
TEST_F(OnlineMenusScreen, TheEntrysAccessPictureAndSpinnerShowWhileItWaits) {
    SampleRoot root;
    produceAccessPicture(root);
    writeData("/spec_win/lang_en/misc/access_pic.rani",
              *root.find("/spec_win/lang_en/misc/access_pic.rani"));
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayOnlineBonus2;
    save_.data.play.roomRole = kRoomGuest;
    machine_.setStatus(net_status::kLeaving);
    runMode(GAMEMODE_NET_INIT);
    const auto* entry = dynamic_cast<LGameMode_net_init*>(app_->modeMachine().currentMode());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->spinnerShown());
    ASSERT_TRUE(entry->accessPicture() && entry->accessPicture()->rani()) << "the picture's file";
    drawUpperDisplay();
    const auto plateBlue = [](Pixel p) { return p[2] > p[0] + 15 && p[2] > 35 && p[0] < 90; };
    const auto count = [&](SheetRect r, auto&& test) {
        int n = 0;
        for (const Pixel& p : pixels(r)) n += test(p);
        return n;
    };
    EXPECT_GT(count({180, 206, 110, 20}, plateBlue), 110 * 20 / 3) << "the plate";
    EXPECT_EQ(count({160, 190, 140, 12}, plateBlue), 0) << "nothing above it";
    EXPECT_EQ(count({160, 230, 140, 10}, plateBlue), 0) << "nor below it";
    const Pixel gem{230, 230, 120};
    EXPECT_GT(pixelsNear({300, 160, 100, 80}, gem, 60), 200) << "the spinner";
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
