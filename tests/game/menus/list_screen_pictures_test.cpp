// The list screens' pictures where a player looks for them, read from the upper display over the
// generated sheets: each picture placed by its top left corner shows every opaque pixel of its
// sheet rectangle there (the headers, the corner marks over the description window, the gold's
// coin and glyphs); the faces of the quest list and the character lists are the faces the sheet
// draws for those characters, every listed type's among them; the title's key and language helps
// stand beside its menu; the room's header plate holds both header lines above the first plate.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/anime/anime_sets.h"
#include "game/save/progress.h"
#include "tests/game/menus/screen_reading_fixture.h"

namespace list_screen_pictures_test {

constexpr int kModeRoomList = 21, kModeRoom = 22;

// A frame of the built-in anime sets, drawn with its top left at (x, y).
struct PlacedFrame {
    const char* what;
    std::uint16_t set, frame;
    int x, y;
};
// A screen and the frames it places. The gold is 0 on a new save: its glyphs "0G" from (44, 8),
// each 8 wide less a pixel of spacing, beside the coin at (18, 8).
struct ScreenFrames {
    ScreenCase screen;
    std::vector<PlacedFrame> frames;
};

constexpr PlacedFrame kCornerMark{"corner mark over the window", 36, 2, 2, 168};
constexpr PlacedFrame kGoldDigit{"gold's 0", 76, 1, 44, 8};

const ScreenFrames kScreens[] = {
    {{"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, ""},
     {{"header", 72, 16, 148, 0}, kCornerMark, kGoldDigit}},
    {{"versus stage select", GAMEMODE_SELECT_QUEST, kPlayVersusFree, ""},
     {{"header", 72, 24, 148, 0}, kGoldDigit}},
    {{"quest select", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""}, {kGoldDigit}},
    {{"matching menu", kModeMatchingTopMenu, kPlayCoop, ""}, {kCornerMark, kGoldDigit}},
    {{"room list", kModeRoomList, kPlayCoop, "", Opening::Rooms}, {kCornerMark, kGoldDigit}},
    {{"room", kModeRoom, kPlayOnlineBonus3, "", Opening::Room},
     {kGoldDigit, {"gold's G", 76, 11, 51, 8}, {"gold's coin", 41, 7, 18, 8}}},
};

// Two quests' best times, by the heroine and by the second knight (type 10).
constexpr int kFirstBest = 1, kSecondBest = 10;
void twoBestTimes(LGameData& d) {
    int listed = 0;
    for (int n = 0; n < kStageRowCount; ++n)
        if (stageRow(n) && d.quests[std::size_t(n)].listed)
            setQuestClearRecord(d, n, true, listed++ % 2 ? kSecondBest : kFirstBest, 3725);
}
// Every type a character list may hold unlocked.
void everyTypeUnlocked(LGameData& d) {
    for (int type = 1; type <= kLastListedType; ++type) unlockCharacter(d, type, true, false);
}

}  // namespace list_screen_pictures_test

using namespace list_screen_pictures_test;

class ListScreenPictures : public ScreenReadingTest {
protected:
    // The frame's sheet rectangle drawn whole with its top left at (x, y): each of its opaque
    // pixels shows its colour (a glyph's strokes are too thin for pictureDrawn's uniform
    // neighbourhoods).
    ::testing::AssertionResult frameDrawn(std::uint16_t set, std::uint16_t frame, int x, int y) {
        const AnimeSetFrame* f = lookupAnimeFrame(set, frame);
        if (!f || f->textureId == 0) return ::testing::AssertionFailure() << "an empty frame";
        const RgbaImage& image = sheet(f->textureId);
        int checked = 0;
        for (int py = 0; py < f->height; ++py)
            for (int px = 0; px < f->width; ++px) {
                const Rgba c = image.at(f->x + px, f->y + py);
                if (c.a < 255) continue;
                ++checked;
                const Pixel got = pixel(x + px, y + py);
                if (!near(got, {c.r, c.g, c.b}, 24))
                    return ::testing::AssertionFailure()
                           << "at " << px << ", " << py << ": " << describe(got) << " instead of "
                           << describe({c.r, c.g, c.b});
            }
        if (checked < 2) return ::testing::AssertionFailure() << "only " << checked << " pixels";
        return ::testing::AssertionSuccess();
    }
    // The face the sheet draws for the type, with its top left at (x, y).
    ::testing::AssertionResult faceDrawn(int type, int x, int y) {
        return pictureDrawn(sheet(kModeList), x, y, charaIconRect(type));
    }
};

// Each picture shows whole where its screen places it, over what lies under it there.
TEST_F(ListScreenPictures, EachPictureShowsWhereItIsPlaced) {
    for (const ScreenFrames& c : kScreens) {
        SCOPED_TRACE(c.screen.name);
        reachScreen(c.screen);
        draw(kBlack);
        for (const PlacedFrame& f : c.frames)
            EXPECT_TRUE(frameDrawn(f.set, f.frame, f.x, f.y)) << f.what;
    }
}

// A quest's best time shows the face of the character who set it, the face the character lists
// show for that character: the heroine's and the second knight's.
TEST_F(ListScreenPictures, ABestTimeShowsItsCharactersListFace) {
    reachScreen({"quest select",
                 GAMEMODE_SELECT_QUEST,
                 kPlayBonusQuests,
                 "",
                 Opening::Mode,
                 {},
                 twoBestTimes});
    draw(kBlack);
    const LGameData& d = save_.data;
    int seen[2] = {0, 0};
    for (int r = 0; r < 8 && r < d.play.questListCount; ++r) {
        const int chara = d.record.bestTimeChara[std::size_t(d.play.questList[std::size_t(r)])];
        if (chara == 0) continue;
        SCOPED_TRACE("row " + std::to_string(r) + ", type " + std::to_string(chara));
        ++seen[chara == kSecondBest];
        EXPECT_TRUE(faceDrawn(chara, 32 + 236, 40 + 16 * r));
    }
    EXPECT_GT(seen[0], 0) << "no row of the heroine's";
    EXPECT_GT(seen[1], 0) << "no row of the second knight's";
}

// With every type unlocked, the last page of the character reset's list and of the versus
// character select shows each row's face: the types up to the last that a list may hold.
TEST_F(ListScreenPictures, EveryListedCharacterShowsItsFace) {
    const ScreenCase lists[] = {
        {"character reset", kModeOptionCharaReset, 0, "U", Opening::Mode, {}, everyTypeUnlocked},
        {"versus character select",
         GAMEMODE_SELECT_CHARA,
         kPlayVersusFree,
         "U",
         Opening::Mode,
         {},
         everyTypeUnlocked}};
    for (const ScreenCase& c : lists) {
        SCOPED_TRACE(c.name);
        reachScreen(c);
        draw(kBlack);
        const PlayState& play = save_.data.play;
        ASSERT_GT(play.charaListCount, 8);
        const int first = play.charaListCount - 8;
        EXPECT_EQ(play.charaList[std::size_t(play.charaListCount - 1)], kLastListedType);
        for (int r = 0; r < 8; ++r) {
            const int type = play.charaList[std::size_t(first + r)];
            SCOPED_TRACE("type " + std::to_string(type));
            EXPECT_TRUE(faceDrawn(type, 32, 40 + 16 * r - 2));
        }
    }
}

// The title shows its key help from (8, 145) and its language help from (283, 190), faded in:
// drawn with and without the help files, the display below the glow's top rows differs left of
// the menu frame (x 107-297) from x 8 and y 145, and right of it from y 190; the frame's sides
// stay as they were (its inside is not compared: the cursor's arrows sway there).
TEST_F(ListScreenPictures, TheTitlesHelpsStandBesideItsMenu) {
    const ScreenCase title{"title", GAMEMODE_TITLE, 0, ""};
    reachScreen(title);
    const Picture with = draw(kBlack);
    for (const char* path : {"ui/usekey.rtex", "ui/background_apphelp_en.rtex"})
        std::filesystem::remove(folder_ / "fsroot" / "spec_win" / path);
    reachScreen(title);
    const Picture without = draw(kBlack);
    TextBox left{kDisplayWidth, kDisplayHeight, -1, -1}, right = left, frame = left;
    for (int y = 100; y < kDisplayHeight; ++y)
        for (int x = 0; x < kDisplayWidth; ++x) {
            if (channelDistance(with.at(x, y), without.at(x, y)) <= 8 || (x > 115 && x < 289))
                continue;
            TextBox& b = x < 107 ? left : x > 297 ? right : frame;
            b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
        }
    EXPECT_LT(frame.x1, frame.x0) << "help pixels from " << frame.x0 << ", " << frame.y0 << " to "
                                  << frame.x1 << ", " << frame.y1 << " over the menu frame's sides";
    ASSERT_GE(left.x1, left.x0) << "no key help";
    EXPECT_GE(left.x0, 8);
    EXPECT_NEAR(left.y0, 145, 1);
    EXPECT_LT(left.x1, 107) << "the key help runs under the menu frame";
    ASSERT_GE(right.x1, right.x0) << "no language help";
    EXPECT_NEAR(right.y0, 190, 1);
    EXPECT_LT(right.x1, kDisplayWidth - 2);
}

// The room's header plate (anime 78 frame 1 at (104, 4)) holds the kind of game and the players
// from (112, 9) and (112, 26): every header pixel lies on the plate's face, above its bottom rim,
// and the first member plate's drawn pixels start below the plate.
TEST_F(ListScreenPictures, TheRoomsHeaderPlateHoldsBothLines) {
    reachScreen({"room", kModeRoom, kPlayOnlineBonus3, "", Opening::Room});
    const Picture shown = draw(kBlack);
    const Picture bare = drawWithoutTexts();
    const AnimeSetFrame* plate = lookupAnimeFrame(78, 1);
    ASSERT_NE(plate, nullptr);
    const int plateBottom = 4 + plate->height - 1;
    int lowest = -1, highest = kDisplayHeight;  // the header's text rows
    for (int y = 0; y < 34 + 8; ++y)            // above the first slot's texts
        for (int x = 104; x < 104 + plate->width; ++x)
            if (channelDistance(shown.at(x, y), bare.at(x, y)) > 24)
                lowest = std::max(lowest, y), highest = std::min(highest, y);
    ASSERT_GE(lowest, 0) << "no header text";
    EXPECT_GE(highest, 9);
    EXPECT_GE(lowest, 26) << "the players line above its place";
    // The plate's face ends two rows above its last row (its rim).
    EXPECT_LT(lowest, plateBottom - 1) << "the players line on or past the plate's bottom rim";
    // The first member plate's first drawn row, left of the header plate, where the backdrop
    // lies above it.
    int plateTop = kDisplayHeight;
    for (int y = 30; y < 34 + 44 && plateTop == kDisplayHeight; ++y)
        if (channelDistance(bare.at(40, y), bare.at(40, 30)) > 24) plateTop = y;
    EXPECT_GT(plateTop, plateBottom) << "the first member plate over the header plate";
}
