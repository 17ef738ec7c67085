// The online screens over the generated sheets of both languages, read as a player sees them: a
// member joining the host's room before its record arrives, the list screens' tab words on their
// tabs, the room's hint words with their keys, the room's X mark alike in both languages and the
// room list's row plates inside the display, these two in every screen layout.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/online_modes/net_room_mode.h"
#include "game/online_modes/room_members.h"
#include "game/ui/anime_text_layer.h"
#include "tests/game/menus/screen_reading_fixture.h"

namespace online_screens_fit_test {
constexpr int kModeRoom = 22;
constexpr Pixel kWordWhite{255, 255, 255};

// The room of three the host (this machine) opened, in the language.
ScreenCase roomCase(int language) {
    return inLanguage({"room", kModeRoom, kPlayOnlineBonus3, "", Opening::Room}, language);
}
// The same room before anyone joined it (the fixture's room holds a guest).
void hostOfThree(LGameData& d) {
    d.play.matchSize = 3;
    d.play.roomRole = kRoomHost;
}
ScreenCase emptyRoomCase(int language) {
    return inLanguage({"room", kModeRoom, kPlayOnlineBonus3, "", Opening::Mode, {}, hostOfThree},
                      language);
}
}  // namespace online_screens_fit_test

using namespace online_screens_fit_test;

class OnlineScreensFit : public ScreenPiecesTest {
protected:
    static void SetUpTestSuite() {
        ScreenReadingTest::SetUpTestSuite();
        loadMessageFont();
    }
    LGameMode_net_room* room() {
        return dynamic_cast<LGameMode_net_room*>(app_->modeMachine().currentMode());
    }
    // Runs the room's refresh as the session scenes' report of a changed table makes it.
    void roomChanged() {
        machine_.setStatus(net_status::kRoomChanged);
        idle(2);
        machine_.setStatus(net_status::kInRoom);
        idle(2);
    }
    // Calls read(layout, the upper display's rectangle in the target) in each screen layout that
    // shows the upper display, then goes back to the first layout; how many layouts it read.
    template <typename Read>
    int inEachLayoutShowingTheUpperDisplay(Read&& read) {
        int layouts = 0;
        for (int layout = 1; layout <= 4; ++layout) {
            SCOPED_TRACE("layout " + std::to_string(layout));
            app_->setScreenLayout(layout);
            idle(2);
            const RDisplayRect r = context_.displayRect(0);
            if (app_->services().screens->isDisplayHidden(layout, 0) || r.width() <= 0) continue;
            ++layouts;
            read(layout, r);
        }
        app_->setScreenLayout(1);
        idle(2);
        return layouts;
    }
};

// A guest joins the host's room: the host's table holds the guest's slot from the moment it
// joins, while its record comes a few seconds later. Until then the slot shows nothing of the
// guest's (no stand-in name, no character nor level of an empty record), the rate no one has yet
// (20.0%) and no ping; then the guest's name and character. Read from the rows, the slot's texts
// and the white of the block font's words on the slot's plate, in both languages.
class RoomRowsWhileJoining : public OnlineScreensFit {};

TEST_F(RoomRowsWhileJoining, TheSlotShowsNothingOfTheMemberUntilItsRecordArrives) {
    constexpr int kSlot = 1, kSlotTop = 82;
    const SheetRect words{68, kSlotTop + 8, 200, 30};  // the name's and character's lines
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language ? "Japanese" : "English");
        machine_.session.room().reinit();
        machine_.joinRoom(netplay_test::kHostId, {}, netplay_test::kCoopStage, 0);
        machine_.setStatus(net_status::kInRoom);
        reachScreen(emptyRoomCase(language));
        ASSERT_NE(room(), nullptr);
        // The session scenes' join: the guest's entry without its record.
        ASSERT_TRUE(machine_.session.room().addMember(netplay_test::kGuestId, nullptr));
        roomChanged();
        {
            const RoomMemberRow& row = room()->rows()[kSlot];
            EXPECT_EQ(row.present, 1);
            EXPECT_EQ(row.name, u"");
            EXPECT_EQ(row.characterLabel, u"");
            EXPECT_FLOAT_EQ(row.disconnectRate, 20.0f);
            EXPECT_EQ(row.ping, -1);
            EXPECT_EQ(row.pingByte, 255);
            EXPECT_EQ(room()->screen().slotText(kSlot), u"\n");
            EXPECT_EQ(room()->screen().rateText(kSlot)->text(), u" 20.0%");
            drawUpperDisplay();
            EXPECT_EQ(pixelsNear(words, kWordWhite, 40), 0) << "words on the joining slot";
        }
        // The guest's record arrives.
        ASSERT_TRUE(machine_.session.room().updateMember(netplay_test::kGuestId,
                                                         netplay_test::memberRecord(4, 12)));
        roomChanged();
        const RoomMemberRow& row = room()->rows()[kSlot];
        EXPECT_EQ(row.name, u"Player");
        EXPECT_FALSE(row.characterLabel.empty());
        EXPECT_EQ(room()->screen().slotText(kSlot), u"Player\n" + row.characterLabel + u" Lv.12");
        EXPECT_EQ(room()->screen().rateText(kSlot)->text(), u"  0.0%");
        drawUpperDisplay();
        EXPECT_GT(pixelsNear(words, kWordWhite, 40), 150) << "the guest's name";
    }
}

// The list screens' tabs (anime 72 frame 18 on the matching menu, 17 on the room list, placed by
// their top left at (0, 42)): each word, its white strokes and their dark rim, stands inside its
// tab's orange plate (the picture's first 14 rows; its last two are clear), off the plate's top
// and bottom rows and its rounded ends, in both languages; a word cut at the picture's top would
// show on its top row. Read from the tab's own pixels as the display shows them: the word is
// where a row differs from the same row on the plate's straight part left of the word.
TEST_F(OnlineScreensFit, EachTabsWordStandsInsideItsTab) {
    // The plate's outer row at its top and at its bottom, its rim's edge; its straight part
    // starts kPlainX in from either end, where its rows show only the plate.
    constexpr int kPlateWidth = 128, kPlateHeight = 14, kRim = 1, kPlainX = 8;
    struct Tab {
        const char* name;
        int mode;
        Opening opening;
        std::uint16_t frame;
    };
    for (const Tab& t : {Tab{"matching menu", kModeMatchingTopMenu, Opening::Mode, 18},
                         Tab{"room list", LGameMode_net_roomList::kModeId, Opening::Rooms, 17}})
        for (const int language : {0, 1}) {
            SCOPED_TRACE(std::string(t.name) + (language ? " (Japanese)" : " (English)"));
            open(inLanguage({t.name, t.mode, kPlayCoop, "", t.opening}, language));
            const std::vector<const Piece*> tab = showing({{72, t.frame}});
            ASSERT_EQ(tab.size(), 1u) << "the tab";
            const Piece& p = *tab.front();
            const int left = int(std::lround(p.left)), top = int(std::lround(p.top));
            // The tab's pixels as the display shows them, and what its plate shows without the
            // word: each row's colour at the plate's straight part left of the word.
            std::vector<Pixel> shown(std::size_t(kPlateWidth * kPlateHeight), Pixel{-1, -1, -1});
            for (std::size_t k = 0; k < p.on.size(); ++k) {
                const int x = p.on[k] % kDisplayWidth - left, y = p.on[k] / kDisplayWidth - top;
                if (x >= 0 && x < kPlateWidth && y >= 0 && y < kPlateHeight)
                    shown[std::size_t(y * kPlateWidth + x)] = p.colours[k];
            }
            int ink = 0;
            TextBox extent{kPlateWidth, kPlateHeight, -1, -1};
            for (int y = 0; y < kPlateHeight; ++y)
                for (int x = kPlainX + 1; x < kPlateWidth - kPlainX - 1; ++x) {
                    const Pixel plain = shown[std::size_t(y * kPlateWidth + kPlainX)];
                    if (channelDistance(shown[std::size_t(y * kPlateWidth + x)], plain) <= 24)
                        continue;
                    ++ink;
                    extent = {std::min(extent.x0, x), std::min(extent.y0, y),
                              std::max(extent.x1, x), std::max(extent.y1, y)};
                }
            EXPECT_GT(ink, 60) << "the word";
            EXPECT_TRUE(extent.x0 > kPlainX + 1 && extent.x1 < kPlateWidth - kPlainX - 2 &&
                        extent.y0 >= kRim && extent.y1 < kPlateHeight - kRim)
                << "the word from (" << extent.x0 << ", " << extent.y0 << ") to (" << extent.x1
                << ", " << extent.y1 << ") of its tab";
        }
}

// The room's hint words (right of the A mark, anime 36 frame 7 at (49, 222), and of the X mark,
// frame 6, which stands at x 132 in both languages) name in brackets the keyboard's key for their
// button in both languages, in the sample message font: each word's glyphs stand right of its
// mark and end before the next picture (the X mark, or the countdown's label at x 204). A word
// written smaller to fit stands on the same middle as the other, its glyphs at least 0.8 as tall.
TEST_F(OnlineScreensFit, EachRoomMarksWordNamesItsKeyBesideIt) {
    constexpr int kCountdownLabelX = 204, kMarkWidth = 20, kMenuMarkX = 132;
    useMessageFont();
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language ? "Japanese" : "English");
        open(roomCase(language));
        ASSERT_NE(room(), nullptr);
        EXPECT_EQ(room()->screen().readyWord(), language ? u"準備(X)" : u"Ready(X)");
        EXPECT_EQ(room()->screen().menuWord(), language ? u"メニュー(S)" : u"Menu(S)");
        const std::vector<const Piece*> readyMark = showing({{36, 7}}),
                                        menuMark = showing({{36, 6}});
        ASSERT_EQ(readyMark.size(), 1u);
        ASSERT_EQ(menuMark.size(), 1u);
        const int readyRight = int(std::lround(readyMark.front()->left)) + kMarkWidth,
                  menuLeft = int(std::lround(menuMark.front()->left)),
                  menuRight = menuLeft + kMarkWidth;
        EXPECT_EQ(menuLeft, kMenuMarkX) << "the X mark";
        // The words' glyph quads on the marks' rows, by the mark they follow: their columns' ink,
        // and their rows (a glyph's quad is as tall as the line at its size).
        TextBox ready{kDisplayWidth, kDisplayHeight, -1, -1},
            menu{kDisplayWidth, kDisplayHeight, -1, -1};
        for (const Piece& g : glyphsIn({0, 216, kDisplayWidth, kDisplayHeight})) {
            TextBox& word = g.x0 >= menuLeft ? menu : ready;
            word = {std::min(word.x0, g.x0), std::min(word.y0, int(std::lround(g.top))),
                    std::max(word.x1, g.x1), std::max(word.y1, int(std::lround(g.bottom)))};
        }
        EXPECT_GE(ready.x0, readyRight) << "the ready word from x " << ready.x0;
        EXPECT_LT(ready.x1, menuLeft) << "the ready word to x " << ready.x1;
        EXPECT_GE(menu.x0, menuRight) << "the menu word from x " << menu.x0;
        EXPECT_LT(menu.x1, kCountdownLabelX) << "the menu word to x " << menu.x1;
        const int readyHeight = ready.y1 - ready.y0, menuHeight = menu.y1 - menu.y0;
        EXPECT_GE(menuHeight * 5, readyHeight * 4)
            << "the menu word's line " << menuHeight << " high, the ready word's " << readyHeight;
        EXPECT_LE(std::abs((menu.y0 + menu.y1) - (ready.y0 + ready.y1)), 2)
            << "the menu word's line from y " << menu.y0 << " to " << menu.y1
            << ", the ready word's from " << ready.y0 << " to " << ready.y1;
    }
}

// The room's X mark (anime 36 frame 6, placed at (132, 231): its picture covers x 132 to 151 and
// rows 222 to 239) shows the same in both languages, in every screen layout that shows the upper
// display: nothing of the corner mark's words, which the option sheet holds just left of the mark,
// shows in its frame. Read from the window's pixels whose middles lie in the mark's box; a pixel
// reads as the English one within 24 of each channel (a layout that scales the display blends the
// mark's edge with the sheet's column beside it, where the two languages' words leave faint rims).
TEST_F(OnlineScreensFit, TheRoomsXMarkShowsTheSameInBothLanguages) {
    constexpr int kX0 = 132, kX1 = 152, kY0 = 222, kY1 = 240, kSame = 24;
    std::map<int, std::vector<Pixel>> english;  // the mark's box by layout
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language ? "Japanese" : "English");
        open(roomCase(language));
        ASSERT_EQ(showing({{36, 6}}).size(), 1u) << "the X mark";
        const int layouts = inEachLayoutShowingTheUpperDisplay([&](int layout,
                                                                   const RDisplayRect& r) {
            drawDisplay(0);
            const std::vector<Pixel> shown =
                readTargetBox(r.x0, r.y0, r.width(), r.height(), kTargetHeight);
            std::vector<Pixel> mark;
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x) {
                    const float menuX = (float(x) + 0.5f) * float(kDisplayWidth) / float(r.width()),
                                menuY =
                                    (float(y) + 0.5f) * float(kDisplayHeight) / float(r.height());
                    if (menuX >= kX0 && menuX < kX1 && menuY >= kY0 && menuY < kY1)
                        mark.push_back(
                            shown[std::size_t(y) * std::size_t(r.width()) + std::size_t(x)]);
                }
            if (language == 0) {
                english[layout] = mark;
                return;
            }
            ASSERT_EQ(mark.size(), english[layout].size());
            int apart = 0, most = 0;
            for (std::size_t i = 0; i < mark.size(); ++i) {
                const int d = channelDistance(mark[i], english[layout][i]);
                apart += d > kSame, most = std::max(most, d);
            }
            EXPECT_EQ(apart, 0) << "of the mark's " << mark.size()
                                << " window pixels differ from the English room's, up to " << most;
        });
        EXPECT_GE(layouts, 2);
    }
}

// The room list's row plates (anime 38 frames 1 and 2, two rooms found: the first row under the
// cursor's bar, the second without) stand inside the display with a clear margin at its right
// edge, in both languages: none of their pixels lies past the display or in its last kMargin
// columns, in the first layout read by the pieces, and in every screen layout that shows the
// upper display by the window's pixels, which stay the same there with the plates hidden (and
// change elsewhere, where the plates show).
TEST_F(OnlineScreensFit, EachRoomListRowsPlateStandsInsideTheDisplay) {
    constexpr int kMargin = 4;
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language ? "Japanese" : "English");
        open(inLanguage(
            {"room list", LGameMode_net_roomList::kModeId, kPlayCoop, "", Opening::Rooms},
            language));
        const std::vector<const Piece*> plates = showing({{38, 1}, {38, 2}});
        ASSERT_EQ(plates.size(), 2u) << "the two rows' plates";
        for (const Piece* p : plates) {
            EXPECT_EQ(p->past, 0) << "pixels past the display, the plate at y " << p->top;
            EXPECT_LT(p->x1, kDisplayWidth - kMargin) << "the plate at y " << p->top;
        }
        const int layouts = inEachLayoutShowingTheUpperDisplay([&](int, const RDisplayRect& r) {
            const auto shown = [&] {
                drawDisplay(0);
                return readTargetBox(r.x0, r.y0, r.width(), r.height(), kTargetHeight);
            };
            const std::vector<Pixel> with = shown();
            for (const Piece* p : plates) const_cast<RSprite*>(p->sprite)->setVisible(false);
            updateUpperScreens();
            const std::vector<Pixel> without = shown();
            for (const Piece* p : plates) const_cast<RSprite*>(p->sprite)->setVisible(true);
            updateUpperScreens();
            int inMargin = 0, elsewhere = 0;
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x) {
                    const std::size_t i = std::size_t(y) * std::size_t(r.width()) + std::size_t(x);
                    if (channelDistance(with[i], without[i]) <= 4) continue;
                    const float menuX = (float(x) + 0.5f) * float(kDisplayWidth) / float(r.width());
                    ++(menuX >= float(kDisplayWidth - kMargin) ? inMargin : elsewhere);
                }
            EXPECT_EQ(inMargin, 0)
                << "plate pixels in the display's last " << kMargin << " columns";
            EXPECT_GT(elsewhere, 1000) << "the plates seen";
        });
        EXPECT_GE(layouts, 2);
    }
}
