// Every menu screen a player reaches, drawn over the generated sheets as the default screen layout
// shows it, and read as a player reads it: no part of the upper display is left undrawn (drawn
// twice over two different clear colours, a pixel that changes shows the clear colour through),
// and each row's text reads against what lies under it by the contrast ratio of relative
// luminance: 4.5 for the white rows, selected or not, whatever the blinking highlight's alpha,
// and 3 for the rows greyed as unavailable. The message font's glyphs are solid blocks of the
// text's colour, so the pixels between them and around them are what lies under the text.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/menus/fake_stage_menu_host.h"
#include "tests/game/menus/screen_reading_fixture.h"

namespace screen_audit_test {

// A text colour the rows are drawn in, and the contrast it must keep.
struct Ink {
    const char* name;
    Pixel colour;
    double least;
};
// White first; then the greys of the rows greyed as unavailable (the lists' and the shop's).
constexpr Ink kInks[] = {{"white", {255, 255, 255}, 4.5},
                         {"grey", {128, 128, 128}, 3.0},
                         {"light grey", {160, 160, 160}, 3.0}};

// What one screen shows: its mode, the play type it is reached with, the keys pressed after it
// has faded in ('D' Down, 'A' confirm), the box in which its texts are read and how many of their
// pixels it shows at least at every moment (each glyph shows 60), and whether Down moves a cursor
// the player sees.
struct AuditCase {
    const char* name;
    int mode;
    int playType;
    const char* keys;
    TextBox texts;  // empty: the screen's texts are not read here
    int leastTextPixels;
    bool greyRows;  // rows greyed as unavailable may show
    bool cursor;
    bool descriptionWindow;  // shows the description window at its place
    bool preview;            // shows the character preview in the status panel
};

// The list rows' names (from x 50 on rows 16 pixels apart from y 40), left of the face icons.
constexpr TextBox listRows(int rows) {
    return {50, 38, 250, 38 + 16 * rows};
}

const AuditCase kScreens[] = {
    {"title", GAMEMODE_TITLE, 0, "", {107, 118, 297, 214}, 150, false, true, false, false},
    {"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, "", listRows(2), 60, true, true, true, false},
    {"quest select (bonus quests)", GAMEMODE_SELECT_QUEST, 2, "", listRows(8), 120, true, true,
     true, false},
    {"character select", GAMEMODE_SELECT_CHARA, 2, "", listRows(8), 100, true, false, true, true},
    {"equipment", GAMEMODE_EQUIP, 2, "", {}, 0, false, true, true, true},
    {"shop", kModeShop, 2, "", {50, 38, 258, 166}, 300, true, true, false, false},
    {"options", 15, 0, "", {}, 0, false, true, false, false},
    {"character reset", kModeOptionCharaReset, 0, "", listRows(8), 100, true, false, true, true},
    {"quest result", GAMEMODE_QUEST_RESULT, 2, "", {}, 0, false, false, false, false},
    {"level-up", GAMEMODE_LEVEL_UP, 2, "", {}, 0, false, false, false, false},
    {"options' reset question",
     15,
     0,
     "DDDDA",
     {140, 128, 260, 172},
     500,
     false,
     false,
     false,
     false},
};

// The description window's rim, where no other picture covers it: its top edge right of the
// list screens' ornament and its left edge below it (its picture's clear margin is the screen's).
constexpr TextBox kWindowRims[] = {{50, 172, 370, 178}, {12, 190, 24, 228}};
// The status panel of the character screens, and the heroine's preview colours.
constexpr TextBox kStatusPanel{260, 40, 396, 172};
constexpr Pixel kHeroineColours[] = {{170, 85, 34}, {51, 119, 221}, {255, 221, 170}, {119, 68, 34}};

// The lowest contrast of one ink's text pixels in the box against the pixels beside and above
// or below them (one pixel apart) that are not that ink: what lies under the text. 0 when the box
// shows no text.
struct Reading {
    int textPixels = 0;
    double lowest = 1e9;
    Pixel under{};
};
Reading readText(const Picture& p, const Ink& ink, int x0, int x1, int y0, int y1) {
    Reading r;
    auto isInk = [&](int x, int y) {
        const Pixel& c = p.at(x, y);
        for (int i = 0; i < 3; ++i)
            if (std::abs(c[std::size_t(i)] - ink.colour[std::size_t(i)]) > 6) return false;
        return true;
    };
    for (int y = std::max(y0, 2); y < std::min(y1, kDisplayHeight - 2); ++y)
        for (int x = std::max(x0, 2); x < std::min(x1, kDisplayWidth - 2); ++x) {
            if (!isInk(x, y)) continue;
            ++r.textPixels;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (isInk(x + dx, y + dy)) continue;
                    const Pixel& under = p.at(x + dx, y + dy);
                    const double c = contrastRatio(ink.colour, under);
                    if (c < r.lowest) r.lowest = c, r.under = under;
                }
        }
    return r;
}

}  // namespace screen_audit_test

using namespace screen_audit_test;

class ScreenAudit : public UpperDisplayTest {
protected:
    // The screen of the case, faded in, with its keys pressed.
    void reach(const AuditCase& c) {
        for (int i = 0; i < 8 && app_->subModeCount() > 0; ++i) press(KEY_B), idle(20);
        freshSave(c.playType);
        runMode(c.mode);
        toTheTopRow();
        for (const char* k = c.keys; *k; ++k) press(*k == 'D' ? KEY_DOWN : KEY_A);
        if (*c.keys) idle(30);
    }
};

// The whole upper display is drawn: drawn over magenta and over green no pixel differs, and none
// is left at the black the display is cleared to.
TEST_F(ScreenAudit, EveryScreenDrawsItsWholeDisplay) {
    for (const AuditCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        reach(c);
        const Picture overMagenta = draw({255, 0, 255}), overGreen = draw({0, 255, 0});
        int undrawn = 0, left = kDisplayWidth, top = kDisplayHeight, right = -1, bottom = -1;
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = 0; x < kDisplayWidth; ++x)
                if (channelDistance(overMagenta.at(x, y), overGreen.at(x, y)) > 8 ||
                    channelDistance(overMagenta.at(x, y), kBlack) <= 2) {
                    ++undrawn;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_EQ(undrawn, 0) << "pixels showing the clear colour, within x " << left << "-"
                              << right << ", y " << top << "-" << bottom;
    }
}

// Each text reads against what lies under it through the highlight's whole blink: the screen is
// drawn at every third step of its 60-step period.
TEST_F(ScreenAudit, EveryTextReadsThroughTheHighlightsBlink) {
    for (const AuditCase& c : kScreens) {
        const TextBox& b = c.texts;
        if (b.x1 <= b.x0) continue;
        SCOPED_TRACE(c.name);
        reach(c);
        int leastSeen = 1 << 30;  // text pixels in the phase that shows the fewest
        double lowest[std::size(kInks)] = {1e9, 1e9, 1e9};
        for (int phase = 0; phase < 60; phase += 3) {
            const Picture p = draw({0, 0, 0});
            int seen = 0;
            for (std::size_t i = 0; i < (c.greyRows ? std::size(kInks) : 1u); ++i) {
                const Ink& ink = kInks[i];
                const Reading r = readText(p, ink, b.x0, b.x1, b.y0, b.y1);
                seen += r.textPixels;
                if (r.textPixels == 0 || r.lowest >= lowest[i]) continue;
                lowest[i] = r.lowest;
                EXPECT_GE(r.lowest, ink.least)
                    << ink.name << " text over " << describe(r.under) << " at step " << phase;
            }
            leastSeen = std::min(leastSeen, seen);
            idle(3);
        }
        EXPECT_GE(leastSeen, c.leastTextPixels) << "text pixels shown";
        std::printf("[ screen   ] %s: lowest contrast", c.name);
        for (std::size_t i = 0; i < std::size(kInks); ++i)
            if (lowest[i] < 1e8) std::printf(" %.2f (%s)", lowest[i], kInks[i].name);
        std::printf("\n");
    }
}

// On every screen with a cursor, Down moves it where the player sees it: the screen drawn before
// and a whole blink period (60 steps, two of the arrow's sways) after the press differs.
TEST_F(ScreenAudit, DownMovesAVisibleCursor) {
    for (const AuditCase& c : kScreens) {
        if (!c.cursor) continue;
        SCOPED_TRACE(c.name);
        reach(c);
        const Picture before = draw({0, 0, 0});
        press(KEY_DOWN);  // two steps
        idle(58);
        const Picture after = draw({0, 0, 0});
        int changed = 0;
        for (std::size_t i = 0; i < before.pixels.size(); ++i)
            changed += channelDistance(before.pixels[i], after.pixels[i]) > 24;
        EXPECT_GT(changed, 40) << "pixels changed by Down";
    }
}

// Every screen's description window is framed alike: its rims show as the play-mode select's.
TEST_F(ScreenAudit, DescriptionWindowsShareOneFrame) {
    std::vector<Picture> windows;
    for (const AuditCase& c : kScreens) {
        if (!c.descriptionWindow) continue;
        SCOPED_TRACE(c.name);
        reach(c);
        windows.push_back(draw({0, 0, 0}));
        int apart = 0, lastX = -1, lastY = -1;
        for (const TextBox& b : kWindowRims)
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x)
                    if (channelDistance(windows.back().at(x, y), windows.front().at(x, y)) > 20)
                        ++apart, lastX = x, lastY = y;
        EXPECT_EQ(apart, 0) << "rim pixels unlike the first screen's, the last at " << lastX << ", "
                            << lastY;
    }
}

// The character screens show the heroine standing inside their status panel, nothing of her
// below its foot.
TEST_F(ScreenAudit, ThePreviewStandsInItsPanel) {
    for (const AuditCase& c : kScreens) {
        if (!c.preview) continue;
        SCOPED_TRACE(c.name);
        reach(c);
        const Picture p = draw({0, 0, 0});
        int inside = 0, below = 0;
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = kStatusPanel.x0; x < kStatusPanel.x1; ++x) {
                const bool heroine = std::any_of(
                    std::begin(kHeroineColours), std::end(kHeroineColours),
                    [&](const Pixel& h) { return channelDistance(p.at(x, y), h) <= 4; });
                if (!heroine) continue;
                if (y >= kStatusPanel.y1)
                    ++below;
                else if (y >= kStatusPanel.y0)
                    ++inside;
            }
        EXPECT_GT(inside, 400) << "pixels of her in the panel";
        EXPECT_EQ(below, 0) << "pixels of her below it";
    }
}

// The pause menu's rows stand on a panel over the veiled screen, and read on it.
TEST_F(ScreenAudit, ThePauseMenuStandsOnAPanel) {
    freshSave(2);
    runMode(GAMEMODE_TITLE);
    const Picture under = draw({0, 0, 0});
    FakeStageMenuHost host;
    auto menu = std::make_unique<LSubMode_pauseMenu>(host);
    ASSERT_EQ(menu->update(), 0);
    idle(2);
    const Picture shown = draw({0, 0, 0});
    const TextBox menuBox{116, 112, 284, 204};
    int covered = 0, area = 0;
    for (int y = menuBox.y0; y < menuBox.y1; ++y)
        for (int x = menuBox.x0; x < menuBox.x1; ++x, ++area) {
            Pixel veiled = under.at(x, y);
            for (int& v : veiled) v = v * (255 - 64) / 255;
            covered += channelDistance(shown.at(x, y), veiled) > 24;
        }
    EXPECT_GT(covered, area * 7 / 10) << "pixels of the menu's box unlike the veiled title";
    const Reading r = readText(shown, kInks[0], 150, 290, 140, 196);
    EXPECT_GT(r.textPixels, 600) << "the rows' names";
    EXPECT_GE(r.lowest, 4.5) << "white over " << describe(r.under);
    menu.reset();
    idle(2);
}

// A stage message's speaker, in the name's gold, reads on the name plate over the message window.
TEST_F(ScreenAudit, TheSpeakersNameReadsOnItsPlate) {
    freshSave(2);
    runMode(GAMEMODE_TITLE);
    LStageWorld world;
    LEventMessageOutput_screen screen(false, [] {});
    LEventMessageWindow window(screen);
    window.open(u"Guide Mira", u"Hello");
    idle(2);
    const Picture shown = draw({0, 0, 0});
    constexpr Ink kNameGold{"name gold", {236, 181, 81}, 4.5};
    const Reading r = readText(shown, kNameGold, 20, 200, 150, 190);
    EXPECT_GT(r.textPixels, 300) << "the name";
    EXPECT_GE(r.lowest, kNameGold.least) << "gold over " << describe(r.under);
    window.close();
    idle(2);
}

// The level-up's stat labels show whole inside the window in each language: each row's pale
// letters lie between the window's left rim (to x 10) and the row's frame (from x 36), none of
// them left of x 11.
TEST_F(ScreenAudit, TheLevelUpLabelsShowWhole) {
    sheets_.sheetForLanguage = resolveEffectTextureId;
    for (const int language : {kLanguageEnglish, kLanguageJapanese}) {
        SCOPED_TRACE(language == kLanguageJapanese ? "in Japanese" : "in English");
        app_->setLanguage(language);
        sheets_.japanese = language == kLanguageJapanese;
        freshSave(2);
        runMode(GAMEMODE_LEVEL_UP);
        const Picture p = draw({0, 0, 0});
        constexpr Pixel kLetters{230, 235, 250};
        for (int row = 0; row < 6; ++row) {
            int inside = 0, outside = 0;
            for (int y = 100 + 16 * row; y < 116 + 16 * row; ++y)
                for (int x = 0; x < 36; ++x)
                    (x < 11 ? outside : inside) += channelDistance(p.at(x, y), kLetters) <= 40;
            EXPECT_GT(inside, 20) << "row " << row << ": letters inside the window";
            EXPECT_EQ(outside, 0) << "row " << row << ": letters on the rim or past it";
        }
    }
    app_->setLanguage(kLanguageEnglish);
    sheets_.japanese = false;
}

// The item list's sort pill and the description of the item under the cursor both read whole:
// the pill shows as its sheet draws it (nothing written over it), and no white of the description
// lies under it or runs up to its edges (the pill hides none of the text).
TEST_F(ScreenAudit, TheSortPillLeavesTheDescriptionWhole) {
    constexpr std::uint16_t kSortPill = 8;  // of the button marks, set 36
    const AnimeSetFrame& f = kAnimeSetTable[36].frames[kSortPill];
    const RgbaImage& marks = sheet(kOption);
    freshSave(2);
    obtainItem(save_.data, 13);  // worn in the first category: its list opens on it
    setEquippedItem(save_.data, 1, 0, 13);
    runMode(GAMEMODE_EQUIP);
    // From the exit row down to the first category, and its item list.
    press(KEY_DOWN);
    press(KEY_A);
    idle(30);
    const Picture p = draw({0, 0, 0});
    // The pill: the place where its opaque pixels show as the sheet draws them.
    std::vector<std::pair<int, int>> pillPixels;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (marks.at(f.x + x, f.y + y).a == 255) pillPixels.emplace_back(x, y);
    ASSERT_GT(pillPixels.size(), 200u);
    int bestX = -1, bestY = -1;
    std::size_t bestShown = 0;
    for (int y = 0; y + f.height <= kDisplayHeight; ++y)
        for (int x = 0; x + f.width <= kDisplayWidth; ++x) {
            std::size_t shown = 0;
            for (const auto& [px, py] : pillPixels) {
                const Rgba c = marks.at(f.x + px, f.y + py);
                if (channelDistance(p.at(x + px, y + py), {c.r, c.g, c.b}) > 24) break;
                ++shown;
            }
            if (shown > bestShown) bestShown = shown, bestX = x, bestY = y;
        }
    EXPECT_EQ(bestShown, pillPixels.size())
        << "the pill is not whole anywhere; most of it at " << bestX << ", " << bestY;
    // The description's white, in the window below the list, and none of it at the pill.
    const Reading description = readText(p, kInks[0], 20, 388, 178, kDisplayHeight);
    EXPECT_GT(description.textPixels, 60) << "the item's description";
    const Reading atPill =
        readText(p, kInks[0], bestX - 3, bestX + f.width + 3, bestY - 3, bestY + f.height + 3);
    int ownWhite = 0;  // the pill's own words
    for (const auto& [px, py] : pillPixels) {
        const Rgba c = marks.at(f.x + px, f.y + py);
        ownWhite += channelDistance({c.r, c.g, c.b}, kInks[0].colour) <= 6;
    }
    EXPECT_LE(atPill.textPixels, ownWhite + 4) << "white of the description at the pill";
}

// The level-up's cursor row lights inside its panel: right of the panel (which ends at x 388) the
// backdrop shows beside the selected first row as the sheet draws it, at every moment of the
// highlight's blink.
TEST_F(ScreenAudit, TheLevelUpHighlightEndsInsideItsPanel) {
    freshSave(2);
    runMode(GAMEMODE_LEVEL_UP);
    const RgbaImage& backdrop = sheet(kLevelUp);  // set 65 frame 1 at the sheet's top left
    constexpr TextBox kBesidePanel{388, 100, 400, 116};
    int apart = 0, lastX = -1, lastY = -1;
    for (int phase = 0; phase < 60; phase += 6) {
        const Picture p = draw({0, 0, 0});
        for (int y = kBesidePanel.y0; y < kBesidePanel.y1; ++y)
            for (int x = kBesidePanel.x0; x < kBesidePanel.x1; ++x) {
                const Rgba s = backdrop.at(x, y);
                if (channelDistance(p.at(x, y), {s.r, s.g, s.b}) > 24)
                    ++apart, lastX = x, lastY = y;
            }
        idle(6);
    }
    EXPECT_EQ(apart, 0) << "pixels beside the panel unlike the backdrop, the last at " << lastX
                        << ", " << lastY;
}

// ---------------------------------------------------------------------------------------------
// Frames, veils and the online rows: a veil darkens the whole display evenly, a list's highlight
// bar ends inside the frame the list stands in, the ranked result's panel shows each picture once
// and whole, and the online menus' rows read through their highlight's blink.

namespace screen_audit_test {

// A veil over a display cleared to white, and where the screen's own pictures may lie over it.
struct VeilCase {
    const char* name;
    int alpha;         // out of 255
    TextBox pictures;  // the screen's pictures over the veil; empty: none
};
constexpr VeilCase kVeils[] = {
    {"pause", 64, {0, 0, 288, 208}},  // the pause picture's panel and heading, from the top left
    {"quest failed", 128, {}},        // the message picture left out: the veil alone
};

// The screens over the list backdrop (set 72, frame 1; at (0, 1280) in the sheet), and its
// frame's right rim beside the rows.
constexpr const char* kListBackdropScreens[] = {"play-mode select", "quest select (bonus quests)"};
constexpr TextBox kListFrameRim{390, 38, 400, 166};
constexpr int kListBackdropSheetY = 1280;

// The ranked result's rows, between the outcome banner and the prompt, left and right of the
// labels and values.
constexpr TextBox kRankedRows{56, 80, 344, 214};

// The matching top menu's four rows, from the first at y 56, 16 pixels apart, below the tab
// whose label is the sheet's own picture.
constexpr TextBox kOnlineRows{40, 56, 380, 120};

}  // namespace screen_audit_test

// Over the title, outside the screen's own pictures, every pixel of the display is darkened by
// the veil's alpha: none left as it was, none darker.
TEST_F(ScreenAudit, TheVeilsDarkenTheWholeDisplayEvenly) {
    for (const VeilCase& c : kVeils) {
        SCOPED_TRACE(c.name);
        freshSave(2);
        runMode(GAMEMODE_TITLE);
        FakeStageMenuHost host;
        std::unique_ptr<LSubMode_pauseMenu> pause;
        std::unique_ptr<LQuestMessageLayers> message;
        if (c.alpha == 64) {
            pause = std::make_unique<LSubMode_pauseMenu>(host);
            ASSERT_EQ(pause->update(), 0);
        } else {
            message = std::make_unique<LQuestMessageLayers>(nullptr, 1, true);
        }
        idle(1);
        // The same moment of the title with the veil and without it.
        const RRef<LAnimeSprite>& veil = pause ? pause->veil() : message->veil();
        ASSERT_TRUE(veil);
        const Picture shown = draw({0, 0, 0});
        veil->setVisible(false);
        const Picture under = draw({0, 0, 0});
        veil->setVisible(true);
        int apart = 0, left = kDisplayWidth, top = kDisplayHeight, right = -1, bottom = -1;
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = 0; x < kDisplayWidth; ++x) {
                const TextBox& b = c.pictures;
                if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) continue;
                Pixel veiled = under.at(x, y);
                for (int& v : veiled) v = v * (255 - c.alpha) / 255;
                if (channelDistance(shown.at(x, y), veiled) <= 3) continue;
                ++apart;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        EXPECT_EQ(apart, 0) << "pixels unlike the veiled title, within x " << left << "-" << right
                            << ", y " << top << "-" << bottom;
        pause.reset();
        message.reset();
        idle(2);
    }
}

// The list screens' highlight bar, at every moment of its blink, leaves their frame's right rim
// beside the rows as the backdrop draws it.
TEST_F(ScreenAudit, HighlightBarsEndInsideTheListFrame) {
    const RgbaImage& ui = sheet(kUi);
    for (const char* name : kListBackdropScreens) {
        const AuditCase& c =
            *std::find_if(std::begin(kScreens), std::end(kScreens),
                          [&](const AuditCase& s) { return std::string(s.name) == name; });
        SCOPED_TRACE(c.name);
        reach(c);
        int apart = 0, lastX = -1, lastY = -1;
        for (int phase = 0; phase < 60; phase += 6) {
            const Picture p = draw({0, 0, 0});
            const TextBox& b = kListFrameRim;
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x) {
                    const Rgba s = ui.at(x, kListBackdropSheetY + y);
                    if (channelDistance(p.at(x, y), {s.r, s.g, s.b}) > 24)
                        ++apart, lastX = x, lastY = y;
                }
            idle(6);
        }
        EXPECT_EQ(apart, 0) << "rim pixels unlike the backdrop's, the last at " << lastX << ", "
                            << lastY;
    }
}
// The ranked result's panel: the result sheet's pictures each shown once and whole, no list
// board's gold rim stacked down the rows, the "Next" prompt whole above the display's foot.
TEST_F(ScreenAudit, TheRankedResultShowsItsPanelWhole) {
    onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
    freshSave(13);
    runMode(GAMEMODE_NET_RANK_VERSUS_RESULT);
    idle(20);
    const Picture p = draw({0, 0, 0});
    constexpr Pixel kRimGold{240, 200, 90};
    int gold = 0, lastX = -1, lastY = -1;
    for (int y = kRankedRows.y0; y < kRankedRows.y1; ++y)
        for (int x = kRankedRows.x0; x < kRankedRows.x1; ++x)
            if (channelDistance(p.at(x, y), kRimGold) <= 40) ++gold, lastX = x, lastY = y;
    EXPECT_EQ(gold, 0) << "rim pixels among the rows, the last at " << lastX << ", " << lastY;
    // The prompt (81: 1, 64 x 18 at (304, 274) in the sheet) centred on (54, 226).
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(sheet(kResult), 54 - 32, 226 - 9, {304, 274, 64, 18}))
        << "the Next prompt";
}

// The matching top menu's rows, the highlighted one included, read through the bar's whole
// blink (alpha 1.0 down to 0.2): white text at 4.5, over the online sheet's list.
TEST_F(ScreenAudit, TheOnlineMenusRowsReadThroughTheHighlightsBlink) {
    onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
    freshSave(kPlayCoop);
    save_.data.play.connectMode = kConnectInternet;
    runMode(kModeMatchingTopMenu);
    double lowest = 1e9;
    int leastSeen = 1 << 30;
    for (int phase = 0; phase < 60; phase += 3) {
        const Picture p = draw({0, 0, 0});
        const Reading r =
            readText(p, kInks[0], kOnlineRows.x0, kOnlineRows.x1, kOnlineRows.y0, kOnlineRows.y1);
        leastSeen = std::min(leastSeen, r.textPixels);
        if (r.textPixels > 0 && r.lowest < lowest) {
            lowest = r.lowest;
            EXPECT_GE(r.lowest, kInks[0].least)
                << "white text over " << describe(r.under) << " at step " << phase;
        }
        idle(3);
    }
    EXPECT_GE(leastSeen, 120) << "text pixels shown";
    std::printf("[ screen   ] matching top menu: lowest contrast %.2f (white)\n", lowest);
}

// ---- The result's and the stage's texts where the screens place them ----

// A clear without a best time before it marks the clear time "New Record!" in yellow, beginning
// at x 280 on the clear time's line: the mark lies whole on the list panel (its rim kept clear)
// and reads on it.
TEST_F(ScreenAudit, TheNewRecordMarkLiesOnTheListPanel) {
    freshSave(2);
    save_.data.play.clearTime = 3725;
    save_.data.play.previousBestTime = 0;
    runMode(GAMEMODE_QUEST_RESULT);
    const Picture p = draw({0, 0, 0});
    const AnimeSetFrame& panel = kAnimeSetTable[80].frames[3];  // centred on (200, 144)
    const TextBox inside{200 - panel.width / 2 + 3, 144 - panel.height / 2 + 3,
                         200 + panel.width / 2 - 3, 144 + panel.height / 2 - 3};
    constexpr Ink kMarkYellow{"yellow", {255, 255, 0}, 4.5};
    const Reading whole = readText(p, kMarkYellow, 0, kDisplayWidth, 0, kDisplayHeight);
    const Reading onPanel = readText(p, kMarkYellow, inside.x0, inside.x1, inside.y0, inside.y1);
    EXPECT_GT(whole.textPixels, 400) << "the mark's pixels";
    EXPECT_EQ(onPanel.textPixels, whole.textPixels) << "pixels of the mark off the panel";
    EXPECT_GE(whole.lowest, kMarkYellow.least) << "yellow over " << describe(whole.under);
}

// A row of a character not yet unlocked shows no one in the status panel: the heroine's preview
// does not stay when the cursor leaves her row for a locked one.
TEST_F(ScreenAudit, ALockedRowShowsNoPreview) {
    auto heroinePixels = [](const Picture& p) {
        int n = 0;
        for (int y = kStatusPanel.y0; y < kDisplayHeight; ++y)
            for (int x = kStatusPanel.x0; x < kStatusPanel.x1; ++x)
                n += std::any_of(
                    std::begin(kHeroineColours), std::end(kHeroineColours),
                    [&](const Pixel& h) { return channelDistance(p.at(x, y), h) <= 4; });
        return n;
    };
    freshSave(2);
    runMode(GAMEMODE_SELECT_CHARA);
    ASSERT_GT(heroinePixels(draw({0, 0, 0})), 400) << "the heroine on her own row";
    press(KEY_DOWN);
    idle(4);
    const PlayState& play = save_.data.play;
    ASSERT_GE(play.charaListCount, 2);
    ASSERT_FALSE(isCharacterUnlocked(save_.data, play.charaList[1])) << "the second row is locked";
    EXPECT_EQ(heroinePixels(draw({0, 0, 0})), 0) << "pixels of her on a locked row";
}

// ---- Every screen a player reaches from a new save, read whole ----
//
// Each screen is reached as a player reaches it (the program's own menus, hosts and covers; the
// online screens over one netplay machine, as the online modes' tests reach them) and read from its
// drawn pixels. Its texts: the screen drawn with its glyphs and without them tells the pixels the
// texts show from what lies under them; each pixel inside a glyph keeps 4.5:1 (3:1 when greyed as
// unavailable) against what lies under it and beside it, at every third step of a blink period
// (the bars' 1.0 to 0.2 and the settings glow's 0.5 to 1.0 both run within it); a text fading in
// or out (a blinking prompt) or a screen fading is not read. The sheets' own words (their white
// pixels) under a see-through highlight keep 4.5:1 against the pixels beside them. Its pictures:
// each sprite's pixels are found from its quad and the alpha of the texture it samples, so that a
// picture's whole extent is known, past the display's edges and under what covers it. Where a
// piece is placed (its anchor) decides which panel it belongs to, so the screens' own places are
// taken as they are; what is counted is only where the pictures spread around those places.

namespace screen_audit_test {

constexpr int kModeRoom = 22;
// The shop open (its notice seen) and restocked: the equipment shows the shop hint and the
// restock badge.
void openTheShop(LGameData& d) {
    setMedalFlag(d, 7, true);
    clearMedalFlagNew(d, 7);
    d.play.shopRestock = 1;
}
// The screens in four groups, each a suite of its own, so that they are read beside each other.
// Every screen whose words differ by language (its texts, or its sheets' words) is read in
// Japanese too, over its sheets' Japanese twins: where each of its pictures spreads, and the
// contrast of its Japanese texts, whose kana and kanji the block font writes full-width.
const ScreenCase kTitleAndMenus[] = {
    {"boot logo", GAMEMODE_BOOT_LOGO, 0, ""},
    {"title", GAMEMODE_TITLE, 0, ""},
    {"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, ""},
    {"quest select (campaign)", GAMEMODE_SELECT_QUEST, kPlayCampaign, ""},
    {"quest select (bonus quests)", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""},
    {"quest select (free play)", GAMEMODE_SELECT_QUEST, kPlayFreePlay, ""},
    {"character select", GAMEMODE_SELECT_CHARA, kPlayBonusQuests, ""},
    {"equipment", GAMEMODE_EQUIP, kPlayBonusQuests, ""},
    {"equipment's item list", GAMEMODE_EQUIP, kPlayBonusQuests, "DA"},
    {"shop", kModeShop, kPlayBonusQuests, ""},
    inLanguage({"character select in Japanese", GAMEMODE_SELECT_CHARA, kPlayBonusQuests, ""},
               kLanguageJapanese),
    inLanguage({"equipment with the shop in Japanese",
                GAMEMODE_EQUIP,
                kPlayBonusQuests,
                "",
                Opening::Mode,
                {},
                openTheShop},
               kLanguageJapanese),
    inLanguage({"equipment's item list in Japanese", GAMEMODE_EQUIP, kPlayBonusQuests, "DA"},
               kLanguageJapanese),
    inLanguage({"shop in Japanese", kModeShop, kPlayBonusQuests, ""}, kLanguageJapanese),
    inLanguage({"title in Japanese", GAMEMODE_TITLE, 0, ""}, kLanguageJapanese),
    inLanguage({"play-mode select in Japanese", GAMEMODE_SELECT_PLAYMODE, 0, ""},
               kLanguageJapanese),
    inLanguage(
        {"quest select (bonus quests) in Japanese", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""},
        kLanguageJapanese),
    inLanguage({"quest select (campaign) in Japanese", GAMEMODE_SELECT_QUEST, kPlayCampaign, ""},
               kLanguageJapanese),
};
const ScreenCase kOptionsAndResults[] = {
    {"options", kModeOption, 0, ""},
    {"options' reset question", kModeOption, 0, "DDDD|A"},
    {"character reset", kModeOptionCharaReset, 0, ""},
    {"settings", kModeSettings, 0, "D"},
    {"settings' key rows", kModeSettings, 0, "DDDD"},
    {"quest result", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, ""},
    {"quest result's second page", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, "A"},
    {"quest result's third page", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, "AA"},
    {"level-up", GAMEMODE_LEVEL_UP, kPlayBonusQuests, ""},
    inLanguage({"character reset in Japanese", kModeOptionCharaReset, 0, ""}, kLanguageJapanese),
    inLanguage(
        {"quest result's second page in Japanese", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, "A"},
        kLanguageJapanese),
    inLanguage({"options in Japanese", kModeOption, 0, ""}, kLanguageJapanese),
    inLanguage({"options' reset question in Japanese", kModeOption, 0, "DDDD|A"},
               kLanguageJapanese),
    inLanguage({"settings in Japanese", kModeSettings, 0, "D"}, kLanguageJapanese),
    inLanguage({"settings' key rows in Japanese", kModeSettings, 0, "DDDD"}, kLanguageJapanese),
    inLanguage({"quest result in Japanese", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, ""},
               kLanguageJapanese),
    inLanguage(
        {"quest result's third page in Japanese", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, "AA"},
        kLanguageJapanese),
    inLanguage({"level-up in Japanese", GAMEMODE_LEVEL_UP, kPlayBonusQuests, ""},
               kLanguageJapanese),
};
const ScreenCase kOnlineScreens[] = {
    {"matching menu", kModeMatchingTopMenu, kPlayCoop, ""},
    {"matching menu's quest types", kModeMatchingTopMenu, kPlayCoop, "DD|A"},
    {"network entry", GAMEMODE_NET_INIT, kPlayOnlineBonus2, "", Opening::NetEntry},
    {"room list", LGameMode_net_roomList::kModeId, kPlayCoop, "", Opening::Rooms},
    {"room list with no room", LGameMode_net_roomList::kModeId, kPlayCoop, "", Opening::NoRooms},
    {"room", kModeRoom, kPlayOnlineBonus3, "", Opening::Room},
    {"room's menu", kModeRoom, kPlayOnlineBonus3, "|X", Opening::Room},
    {"ranked result", GAMEMODE_NET_RANK_VERSUS_RESULT, kPlayVersusRanked, ""},
    {"ranking", GAMEMODE_NET_RANKING, kPlayLeaderboards, "", Opening::Ranking},
    inLanguage({"matching menu in Japanese", kModeMatchingTopMenu, kPlayCoop, ""},
               kLanguageJapanese),
    inLanguage({"matching menu's quest types in Japanese", kModeMatchingTopMenu, kPlayCoop, "DD|A"},
               kLanguageJapanese),
    inLanguage(
        {"room list in Japanese", LGameMode_net_roomList::kModeId, kPlayCoop, "", Opening::Rooms},
        kLanguageJapanese),
    inLanguage({"room list with no room in Japanese", LGameMode_net_roomList::kModeId, kPlayCoop,
                "", Opening::NoRooms},
               kLanguageJapanese),
    inLanguage({"room in Japanese", kModeRoom, kPlayOnlineBonus3, "", Opening::Room},
               kLanguageJapanese),
    inLanguage({"room's menu in Japanese", kModeRoom, kPlayOnlineBonus3, "|X", Opening::Room},
               kLanguageJapanese),
    inLanguage(
        {"ranked result in Japanese", GAMEMODE_NET_RANK_VERSUS_RESULT, kPlayVersusRanked, ""},
        kLanguageJapanese),
    inLanguage(
        {"ranking in Japanese", GAMEMODE_NET_RANKING, kPlayLeaderboards, "", Opening::Ranking},
        kLanguageJapanese),
};
const ScreenCase kOverTheScreens[] = {
    {"busy indicator", GAMEMODE_TITLE, 0, "|", Opening::Busy},
    {"tutorial's message window",
     GAMEMODE_TITLE,
     kPlayTutorial,
     "|",
     Opening::Message,
     {-6, 168, 406, 248}},
    {"time over", GAMEMODE_TITLE, kPlayBonusQuests, "|", Opening::TimeOver},
    {"pause", GAMEMODE_TITLE, kPlayBonusQuests, "|", Opening::Pause},
    inLanguage({"pause in Japanese", GAMEMODE_TITLE, kPlayBonusQuests, "|", Opening::Pause},
               kLanguageJapanese),
    {"pause's confirmation", GAMEMODE_TITLE, kPlayBonusQuests, "|DA", Opening::Pause},
    {"retry question", GAMEMODE_TITLE, kPlayBonusQuests, "|", Opening::Retry},
    inLanguage({"pause's confirmation in Japanese", GAMEMODE_TITLE, kPlayBonusQuests, "|DA",
                Opening::Pause},
               kLanguageJapanese),
    inLanguage(
        {"retry question in Japanese", GAMEMODE_TITLE, kPlayBonusQuests, "|", Opening::Retry},
        kLanguageJapanese),
    {"online quit prompt", GAMEMODE_TITLE, kPlayOnlineBonus3, "|", Opening::NetQuit},
    {"saving notice", kModeOption, 0, "|", Opening::Notice},
    {"message dialog", GAMEMODE_TITLE, 0, "|", Opening::MessageBox},
    inLanguage({"online quit prompt in Japanese", GAMEMODE_TITLE, kPlayOnlineBonus3, "|",
                Opening::NetQuit},
               kLanguageJapanese),
    inLanguage({"saving notice in Japanese", kModeOption, 0, "|", Opening::Notice},
               kLanguageJapanese),
    inLanguage({"message dialog in Japanese", GAMEMODE_TITLE, 0, "|", Opening::MessageBox},
               kLanguageJapanese),
    {"message dialog's list", GAMEMODE_TITLE, 0, "|", Opening::MessageList},
    {"invitation popups", GAMEMODE_TITLE, 0, "|", Opening::Invitation},
    {"room search dialog", GAMEMODE_TITLE, kPlayVersusFree, "|", Opening::RoomSearch},
    inLanguage({"room search dialog in Japanese", GAMEMODE_TITLE, kPlayVersusFree, "|",
                Opening::RoomSearch},
               kLanguageJapanese),
    {"kick list", kModeRoom, kPlayOnlineBonus3, "|XDDDA", Opening::Room},
};

using ScreenGroup = std::span<const ScreenCase>;

// The relative luminance of each channel value, once.
const std::array<double, 256>& channelLuminances() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int c = 0; c < 256; ++c) t[std::size_t(c)] = channelLuminance(c);
        return t;
    }();
    return table;
}
double quickContrast(const Pixel& a, const Pixel& b) {
    const auto& l = channelLuminances();
    const auto lum = [&](const Pixel& p) {
        return 0.2126 * l[std::size_t(p[0])] + 0.7152 * l[std::size_t(p[1])] +
               0.0722 * l[std::size_t(p[2])];
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Rows greyed as unavailable are drawn in a neutral grey.
bool greyed(const Pixel& p) {
    const int most = std::max({p[0], p[1], p[2]}), least = std::min({p[0], p[1], p[2]});
    return most - least <= 8 && most >= 96 && most <= 200;
}

// Where a screen's pictures stand against its panels, in pixels, each count with the last place
// found: pieces that cross from a panel they are not placed on onto its body (over a neighbour),
// pieces placed on a panel that cross its edge (off their panel), cover its frame's rim, or are
// drawn under it (hidden), what opens over the screen off its own windows, and pictures past the
// display's edges.
struct Placement {
    int over = 0, off = 0, rim = 0, hidden = 0, offWindow = 0, past = 0;
    std::string last, lastPast;
    int outOfPlace() const { return over + off + rim + hidden + offWindow; }
};
// glyphs: the pixels of the texts that opened over the screen.
Placement placementOf(const std::vector<Piece>& pieces, const std::vector<int>& glyphs) {
    Placement r;
    const std::vector<Panel> panels = panelsOf(pieces);
    for (const Piece& a : pieces) {
        if (a.layer) continue;
        // What opens over the screen may reach past the display by the frame it is placed in.
        const int past = a.over ? a.past - a.pastInFrame : a.past;
        if (past > 0 && a.anchorX >= 0 && a.anchorX < kDisplayWidth && a.anchorY >= 0 &&
            a.anchorY < kDisplayHeight) {
            r.past += past;
            r.lastPast = placeOf(a);
        }
        for (const Panel& g : panels) {
            if (std::find(g.members.begin(), g.members.end(), &a) != g.members.end()) continue;
            // What opens over the screen covers it, and is read by its texts on its windows.
            if (a.over || g.over) continue;
            // A piece placed past the display's left edge whose pixels run from that edge onto
            // the panel (the level-up's stat labels, 3 pixels left of the display, beside a panel
            // that begins at x 12 and whose ground the backdrop carries on to the edge) stands on
            // the panel as it reaches that edge.
            const bool fromEdge = a.anchorX < 0 && a.x0 <= 0 && a.x1 >= g.x0 &&
                                  a.anchorY >= float(g.y0) && a.anchorY <= float(g.y1);
            const int left = fromEdge ? 0 : g.x0;
            int onBody = 0, onRim = 0, onFace = 0, off = 0;
            for (int i : a.on) {
                const int x = i % kDisplayWidth, y = i / kDisplayWidth;
                const std::uint8_t m = g.mask[std::size_t(i)];
                onBody += m == 1, onRim += m == 2, onFace += m == 3;
                off += x < left - 2 || x > g.x1 + 2 || y < g.y0 - 2 || y > g.y1 + 2;
            }
            // A few pixels are a swaying arrow's or a filtered edge's.
            if (onBody + onRim + onFace < 4) continue;
            const bool placedOn = fromEdge || g.holds(a.anchorX, a.anchorY);
            // A piece whose quad lies wholly inside a framed window drawn after it is hidden by
            // the screen's own places and drawing order, whatever either picture shows.
            const bool framed = std::any_of(g.members.begin(), g.members.end(),
                                            [](const Piece* m) { return !isPanelBody(*m); });
            const bool inside = framed && a.left >= float(g.x0) && a.right <= float(g.x1 + 1) &&
                                a.top >= float(g.y0) && a.bottom <= float(g.y1 + 1);
            if (a.order < g.order) {
                if (placedOn && g.over == a.over && !inside)
                    r.hidden += onBody + onRim + onFace, r.last = placeOf(a) + " under " + boxOf(g);
            } else if (placedOn && off >= 4) {
                r.off += off, r.last = placeOf(a) + " off " + boxOf(g);
            } else if (placedOn) {
                if (onRim >= 4) r.rim += onRim, r.last = placeOf(a) + " on the rim of " + boxOf(g);
            } else if (off >= 4 && onBody >= 4) {
                r.over += onBody, r.last = placeOf(a) + " over " + boxOf(g);
            }
        }
    }
    // What opens over the screen stands on its own windows, when it has any.
    std::vector<const Panel*> windows;
    for (const Panel& g : panels)
        if (g.over) windows.push_back(&g);
    // A picture placed on one of them, not a piece of a window itself (a list window's cursor),
    // stays within its frame.
    std::set<const Piece*> framing;
    for (const Panel& g : panels) framing.insert(g.members.begin(), g.members.end());
    for (const Piece& a : pieces) {
        if (!a.over || a.layer || framing.count(&a)) continue;
        for (const Panel* w : windows) {
            if (!w->holds(a.anchorX, a.anchorY)) continue;
            int off = 0;
            for (int i : a.on) {
                const int x = i % kDisplayWidth, y = i / kDisplayWidth;
                off += x < w->x0 || x > w->x1 || y < w->y0 || y > w->y1;
            }
            if (off > 0) r.offWindow += off, r.last = placeOf(a) + " off " + boxOf(*w);
        }
    }
    if (!windows.empty()) {
        int last = -1;
        for (int i : glyphs) {
            const int x = i % kDisplayWidth, y = i / kDisplayWidth;
            if (std::none_of(windows.begin(), windows.end(), [&](const Panel* w) {
                    return x >= w->x0 && x <= w->x1 && y >= w->y0 && y <= w->y1;
                }))
                ++r.offWindow, last = i;
        }
        if (last >= 0)
            r.last = "text over the screen at " + std::to_string(last % kDisplayWidth) + ", " +
                     std::to_string(last / kDisplayWidth) + ", off its windows";
    }
    return r;
}

}  // namespace screen_audit_test

class EveryScreenAudit : public ScreenReadingTest, public testing::WithParamInterface<ScreenGroup> {
protected:
    static void SetUpTestSuite() {
        ScreenReadingTest::SetUpTestSuite();
        loadMessageFont();
    }
    // The texts' glyphs, each with its place in drawing order.
    std::vector<Piece> glyphPieces() {
        const GLuint page = font_->data()->firstPage()->glName();
        const TextureAlpha alpha = readTextureAlpha(page);
        std::vector<Piece> out;
        for (const auto& [sprite, order] : upperSprites()) {
            if (!sprite->texture() || sprite->texture()->glName() != page) continue;
            Piece p = pieceOf(*sprite, *sprite->screen(), alpha);
            p.order = order, p.sprite = sprite, p.over = !own_.count(sprite);
            out.push_back(std::move(p));
        }
        return out;
    }
};

// Every screen's texts read through their highlight's blink, and its pictures stay on their own
// panels and on the display. Each screen's lowest contrast and its pixels over neighbouring
// panels and past the display are printed.
TEST_P(EveryScreenAudit, EveryScreenReadsAndKeepsItsPicturesInPlace) {
    for (const ScreenCase& c : GetParam()) {
        SCOPED_TRACE(c.name);
        reachScreen(c);
        if (HasFatalFailure()) return;
        textures_.clear();
        const std::vector<Piece> all = pieces();
        const Placement placement =
            placementOf(all, opensOver(c.keys) ? glyphPixels(true) : std::vector<int>{});
        const TextFit fit = textFitOf(panelsOf(all), glyphPieces(), all);
        // The pixels the texts show: inside their glyphs, where the display differs without them.
        const Picture shown = draw(kBlack);
        const Picture bare = drawWithoutTexts();
        std::vector<bool> text(std::size_t(kPixels), false);
        for (int i : glyphPixels())
            text[std::size_t(i)] =
                channelDistance(shown.pixels[std::size_t(i)], bare.pixels[std::size_t(i)]) > 24;
        // A window opened over the screen covers the screen's own texts under it: its frame,
        // tinted see-through as the room's list window is (224 of 255), lets them show faintly,
        // but they are not read there; the window's own texts are.
        if (opensOver(c.keys)) {
            std::vector<bool> overText(std::size_t(kPixels), false);
            for (int i : glyphPixels(true)) overText[std::size_t(i)] = true;
            for (const Panel& w : panelsOf(all)) {
                if (!w.over) continue;
                for (int y = w.y0; y <= w.y1; ++y)
                    for (int x = w.x0; x <= w.x1; ++x) {
                        const std::size_t i = std::size_t(y * kDisplayWidth + x);
                        if (!overText[i]) text[i] = false;
                    }
            }
        }
        std::vector<int> inside;  // text pixels whose four neighbours are text too
        for (int y = 1; y + 1 < kDisplayHeight; ++y)
            for (int x = 1; x + 1 < kDisplayWidth; ++x) {
                const int i = y * kDisplayWidth + x;
                if (text[std::size_t(i)] && text[std::size_t(i - 1)] && text[std::size_t(i + 1)] &&
                    text[std::size_t(i - kDisplayWidth)] && text[std::size_t(i + kDisplayWidth)])
                    inside.push_back(i);
            }
        // The pixels of what opens over the screen: drawn over its highlights, not words under
        // them.
        std::vector<bool> overScreen(std::size_t(kPixels), false);
        for (const Piece& p : all)
            if (p.over && !p.layer)
                for (int i : p.on) overScreen[std::size_t(i)] = true;
        double lowest = 1e9, lowestGrey = 1e9, lowestWord = 1e9;
        std::string whereLowest, whereLowestGrey, whereLowestWord;
        highlightPieces_.clear();
        for (int step = 0; step < 63; step += 3) {
            if (app_->services().screens->isFading(0)) {  // a screen fading is not read
                idle(3);
                continue;
            }
            const Picture now = draw(kBlack);
            const Picture under = drawWithoutTexts();
            const std::vector<bool> fading = fadingTexts();
            for (int i : inside) {
                const Pixel& ink = now.pixels[std::size_t(i)];
                // A text fading in or out at this step (a blinking prompt), or covered, is not
                // read.
                if (fading[std::size_t(i)] ||
                    channelDistance(ink, under.pixels[std::size_t(i)]) <= 24)
                    continue;
                double least = 1e9;
                Pixel against{};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Pixel& u = under.pixels[std::size_t(i + dy * kDisplayWidth + dx)];
                        const double r = quickContrast(ink, u);
                        if (r < least) least = r, against = u;
                    }
                const bool grey = greyed(ink);
                double& low = grey ? lowestGrey : lowest;
                if (least < low) {
                    low = least;
                    (grey ? whereLowestGrey : whereLowest) =
                        describe(ink) + " over " + describe(against) + " at " +
                        std::to_string(i % kDisplayWidth) + ", " +
                        std::to_string(i / kDisplayWidth) + ", step " + std::to_string(step);
                }
            }
            // The sheets' own words under a see-through highlight: the pixels it covers that show
            // white without it, against the pixels beside them, both as drawn with it.
            for (const auto& [sprite, covered] : highlights()) {
                const Picture without = drawWithout({sprite});
                const auto word = [&](int i) {
                    const Pixel& p = without.pixels[std::size_t(i)];
                    return std::min({p[0], p[1], p[2]}) >= 240 && !text[std::size_t(i)];
                };
                for (int i : covered->on) {
                    const int x = i % kDisplayWidth, y = i / kDisplayWidth;
                    if (x < 1 || y < 1 || x + 1 >= kDisplayWidth || y + 1 >= kDisplayHeight ||
                        !word(i) || overScreen[std::size_t(i)])
                        continue;
                    const Pixel& ink = now.pixels[std::size_t(i)];
                    // The word's ground: the pixel within two of it, not of a word, that shows
                    // farthest from its white without the highlight.
                    const Pixel& white = without.pixels[std::size_t(i)];
                    double apart = 1;
                    Pixel ground = white;
                    for (int gy = std::max(y - 2, 0); gy <= std::min(y + 2, kDisplayHeight - 1);
                         ++gy)
                        for (int gx = std::max(x - 2, 0); gx <= std::min(x + 2, kDisplayWidth - 1);
                             ++gx) {
                            const Pixel& g = without.pixels[std::size_t(gy * kDisplayWidth + gx)];
                            if (word(gy * kDisplayWidth + gx) || quickContrast(white, g) <= apart)
                                continue;
                            apart = quickContrast(white, g), ground = g;
                        }
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int j = i + dy * kDisplayWidth + dx;
                            if (word(j)) continue;
                            // On a ground that reads apart from it, the word's antialiased rim
                            // (a blend of its white and that ground, lighter than the ground) is
                            // the word's own: the word is read against its ground.
                            if (apart >= 4.5 &&
                                quickContrast(ground, without.pixels[std::size_t(j)]) > 1.25)
                                continue;
                            const double r = quickContrast(ink, now.pixels[std::size_t(j)]);
                            if (r >= lowestWord) continue;
                            lowestWord = r;
                            whereLowestWord = describe(ink) + " beside " +
                                              describe(now.pixels[std::size_t(j)]) + " at " +
                                              std::to_string(x) + ", " + std::to_string(y) +
                                              ", step " + std::to_string(step);
                        }
                }
            }
            idle(3);
        }
        EXPECT_GE(lowestWord, 4.5) << "a sheet's words under a highlight " << whereLowestWord;
        if (!inside.empty()) {
            EXPECT_GE(lowest, 4.5) << "text " << whereLowest;
            EXPECT_GE(lowestGrey, 3.0) << "greyed text " << whereLowestGrey;
        }
        EXPECT_EQ(placement.outOfPlace(), 0)
            << "pixels over a neighbouring panel " << placement.over << ", off their panel "
            << placement.off << ", on a frame's rim " << placement.rim
            << ", hidden under their panel " << placement.hidden
            << ", off the windows over the screen " << placement.offWindow
            << "; the last: " << placement.last;
        EXPECT_EQ(placement.past, 0) << "pixels past the display; the last: " << placement.lastPast;
        EXPECT_EQ(fit.offPanel(), 0)
            << "text pixels off the panel they are written on " << fit.off << ", on its rim "
            << fit.rim << ", past the display " << fit.past << "; the farthest, by " << fit.farthest
            << " pixels: " << fit.last;
        const auto figure = [](double r) {
            return r > 1e8 ? std::string("-") : std::to_string(r).substr(0, 4);
        };
        std::printf(
            "[ screen   ] %s: lowest contrast %s (greyed rows %s, sheet words under a "
            "highlight %s) over %zu text pixels; pixels over neighbours %d (over %d, off "
            "%d, rim %d, hidden %d, off windows %d), past the display %d; text pixels off their "
            "panel %d (on its rim %d, past the display %d, the farthest by %d)\n",
            c.name, figure(std::min(lowest, lowestWord)).c_str(), figure(lowestGrey).c_str(),
            figure(lowestWord).c_str(), inside.size(), placement.outOfPlace(), placement.over,
            placement.off, placement.rim, placement.hidden, placement.offWindow, placement.past,
            fit.off, fit.rim, fit.past, fit.farthest);
    }
}

// Every screen's texts as the sample message font writes them, the glyphs' own shapes and line
// pitch as a player sees them: each line stands on the picture it is written on (a panel, a band,
// a plate, the backdrop), none of its glyphs' pixels across that picture's edge or over another
// picture drawn over it, nor off its panel, on its frame's rim or past the display.
TEST_P(EveryScreenAudit, EveryTextStandsOnWhatItIsWrittenOnInTheMessageFont) {
    for (const ScreenCase& c : GetParam()) {
        SCOPED_TRACE(c.name);
        useMessageFont();
        reachScreen(c);
        if (HasFatalFailure()) return;
        textures_.clear();
        const std::vector<Piece> all = pieces();
        const TextFit fit = textFitOf(panelsOf(all), glyphPieces(), all);
        EXPECT_EQ(fit.count(), 0) << "text pixels off the panel they are written on " << fit.off
                                  << ", on its rim " << fit.rim << ", past the display " << fit.past
                                  << ", over another picture than their ground " << fit.overOther
                                  << ", across their ground's edge " << fit.acrossEdge
                                  << "; the farthest, by " << fit.farthest
                                  << " pixels: " << fit.last
                                  << "; the last over or across: " << fit.lastOver;
        std::printf(
            "[ screen   ] %s in the message font: text pixels off their panel %d (on its rim %d, "
            "past the display %d, over another picture %d, across their ground's edge %d)\n",
            c.name, fit.off, fit.rim, fit.past, fit.overOther, fit.acrossEdge);
    }
}

INSTANTIATE_TEST_SUITE_P(TitleAndMenus, EveryScreenAudit,
                         testing::Values(ScreenGroup(kTitleAndMenus)));
INSTANTIATE_TEST_SUITE_P(OptionsAndResults, EveryScreenAudit,
                         testing::Values(ScreenGroup(kOptionsAndResults)));
INSTANTIATE_TEST_SUITE_P(Online, EveryScreenAudit, testing::Values(ScreenGroup(kOnlineScreens)));
INSTANTIATE_TEST_SUITE_P(OverTheScreens, EveryScreenAudit,
                         testing::Values(ScreenGroup(kOverTheScreens)));
