// Each screen's pieces over the generated sheets, drawn as the default screen layout shows them,
// and read from the drawn pixels: a piece lies inside the panel or frame it belongs to, and no
// picture's pixels lie over a neighbouring panel, its border or its labels. Each case counts the
// pixels that break this (over a neighbour, or a neighbour's pixels missing) and prints them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/anime/anime_sets.h"
#include "game/app/language_setting.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/select_chara_mode.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/online_modes/room_list_mode.h"
#include "game/save/progress.h"
#include "tests/game/menus/sample_sheet_screen_fixture.h"
#include "tools/samplegen/level_up_sheet.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/result_sheet.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace screen_pieces_test {

constexpr std::uint32_t kUiSheetId = 223, kModeListSheetId = 226, kOptionSheetId = 229,
                        kLevelUpSheetId = 230, kResultSheetId = 233;
constexpr int kWidth = 400, kHeight = 240;

struct Box {
    int x0, y0, x1, y1;  // x1, y1 past the box
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The upper display's pixels as drawn.
struct Shot {
    std::vector<Pixel> pixels;
    const Pixel& at(int x, int y) const { return pixels[std::size_t(y) * kWidth + std::size_t(x)]; }
};

// A picture of an anime set's frame, where a screen places its top left.
struct Placed {
    std::uint16_t set, frame;
    int x, y;
};
const AnimeSetFrame& frameOf(const Placed& p) {
    return kAnimeSetTable[p.set].frames[p.frame];
}

}  // namespace screen_pieces_test

using namespace screen_pieces_test;

class ScreenPieces : public SampleSheetScreenTest {
public:
    // The cases: each reaches its screen and counts what breaks its rule.
    int charaSelectBar();
    int previews();
    int shopLabels();
    int levelUpLabels();
    int rewardRows();
    int rewardRowsInJapanese();
    int equipmentEdge();
    int backHintWord();
    int optionsLabel();
    int questWindowBorder();
    int roomListHint();

protected:
    static void SetUpTestSuite() {
        drawSuiteSheets({{kUiSheetId, drawUiSheetIn(false)},
                         {kModeListSheetId, drawModeListSheet()},
                         {kOptionSheetId, drawOptionSheet()},
                         {kLevelUpSheetId, drawLevelUpSheet()},
                         {kResultSheetId, drawResultSheet()}});
        loadMessageFont();
    }

    // The screen of the mode, faded in, over a new save that `prepare` may change.
    void reach(int mode, int playType, const std::function<void(LGameData&)>& prepare = {}) {
        for (int i = 0; i < 8 && app_->subModeCount() > 0; ++i) press(KEY_B), idle(20);
        app_->setLanguage(language_);
        freshSave(playType);
        if (prepare) prepare(save_.data);
        runMode(mode);
    }
    int language_ = kLanguageEnglish;  // the player's language the screens are reached in

    // The upper display as drawn now.
    Shot shot() {
        drawUpperDisplay();
        std::vector<std::uint8_t> rgba(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, kTargetHeight - kHeight, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        Shot p;
        p.pixels.resize(std::size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* c = &rgba[(std::size_t(kHeight - 1 - y) * kWidth + x) * 4];
                p.pixels[std::size_t(y) * kWidth + x] = {c[0], c[1], c[2]};
            }
        return p;
    }
    // The same screen drawn at every sixth step of the highlights' 60-step blink.
    std::vector<Shot> blink() {
        std::vector<Shot> shots;
        for (int phase = 0; phase < 60; phase += 6) shots.push_back(shot()), idle(6);
        return shots;
    }
    // The pixels of the placed picture inside the box (only those whose sheet pixel passes
    // `only`, when given) that some shot does not show as the sheet draws them: what other
    // pictures cover of it. Only opaque sheet pixels are read, and without `only` only those amid
    // their like (a filtered edge takes colour from beside it); `read` counts them.
    static int covered(const std::vector<Shot>& shots, std::uint32_t sheetId, const Placed& at,
                       const Box& box, const std::function<bool(const Rgba&)>& only = {},
                       int* read = nullptr) {
        const RgbaImage& s = sheet(sheetId);
        const AnimeSetFrame& f = frameOf(at);
        int count = 0;
        for (int py = 1; py + 1 < f.height; ++py)
            for (int px = 1; px + 1 < f.width; ++px) {
                const int x = at.x + px, y = at.y + py;
                if (x < 0 || x >= kWidth || y < 0 || y >= kHeight || !box.holds(x, y)) continue;
                const Rgba c = s.at(f.x + px, f.y + py);
                if (c.a != 255 || (only && !only(c))) continue;
                bool uniform = true;
                for (int dy = -1; dy <= 1 && !only; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Rgba n = s.at(f.x + px + dx, f.y + py + dy);
                        uniform = uniform && n.a == 255 &&
                                  channelDistance({n.r, n.g, n.b}, {c.r, c.g, c.b}) <= 16;
                    }
                if (!uniform) continue;
                if (read) ++*read;
                count += std::any_of(shots.begin(), shots.end(), [&](const Shot& p) {
                    return channelDistance(p.at(x, y), {c.r, c.g, c.b}) > 24;
                });
            }
        return count;
    }
    // The box of the placed picture's opaque pixels on the display.
    static Box drawnBoxOf(std::uint32_t sheetId, const Placed& at) {
        const RgbaImage& s = sheet(sheetId);
        const AnimeSetFrame& f = frameOf(at);
        Box b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (int py = 0; py < f.height; ++py)
            for (int px = 0; px < f.width; ++px)
                if (s.at(f.x + px, f.y + py).a == 255) {
                    b.x0 = std::min(b.x0, at.x + px), b.x1 = std::max(b.x1, at.x + px + 1);
                    b.y0 = std::min(b.y0, at.y + py), b.y1 = std::max(b.y1, at.y + py + 1);
                }
        return b;
    }
    // Pixels of the box whose colour differs from the reference column's in their row: a band
    // along a window's edge shows the same rows everywhere unless something lies over it.
    static int unlikeTheColumn(const Shot& p, const Box& band, int referenceX) {
        int count = 0;
        for (int y = band.y0; y < band.y1; ++y)
            for (int x = band.x0; x < band.x1; ++x)
                count += channelDistance(p.at(x, y), p.at(referenceX, y)) > 24;
        return count;
    }
    // The runs of rows of the box that hold ink, top first: their first and last rows.
    static std::vector<std::pair<int, int>> inkLines(const Shot& p, const Box& b,
                                                     const std::function<bool(Pixel)>& ink) {
        std::vector<std::pair<int, int>> runs;
        int top = -1;
        for (int y = b.y0; y <= b.y1; ++y) {
            bool any = false;
            for (int x = b.x0; x < b.x1 && y < b.y1; ++x) any = any || ink(p.at(x, y));
            if (any && top < 0) top = y;
            if (!any && top >= 0) runs.emplace_back(top, y - 1), top = -1;
        }
        return runs;
    }
};

namespace screen_pieces_test {

bool pale(const Rgba& c) {
    return c.r > 180 && c.g > 180 && c.b > 180;
}
bool white(Pixel p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// One screen piece: how the screen is reached and what is counted, which must be 0.
struct PieceCase {
    const char* name;
    int (ScreenPieces::*count)();
    const char* what;
};

}  // namespace screen_pieces_test

// The character select's highlight bar (to x 287) and the status backdrop (anime 72 frame 6 at
// (260, 40)): the backdrop's pixels left of x 300, below the colour hint on its top rim, show as
// drawn through the bar's blink, the cursor on each row from the second.
int ScreenPieces::charaSelectBar() {
    reach(GAMEMODE_SELECT_CHARA, 2);
    int count = 0, read = 0;
    for (int row = 1; row < 8; ++row) {
        press(KEY_DOWN);
        count +=
            covered(blink(), kModeListSheetId, {72, 6, 260, 40}, {255, 54, 300, 172}, {}, &read);
    }
    EXPECT_GT(read, 7 * 500) << "backdrop pixels read";
    return count;
}

// The previews of the playable types stand inside their panel's border: no pixel of the preview
// (what hiding it changes, right of the list) lies outside the status backdrop's drawn box, two
// pixels in.
int ScreenPieces::previews() {
    constexpr int kPreviewSideX = 288;  // right of the list's blinking bar
    const Box panel = drawnBoxOf(kModeListSheetId, {72, 6, 260, 40});
    const Box inside{panel.x0 + 2, panel.y0 + 2, panel.x1 - 2, panel.y1 - 2};
    int outside = 0, previewed = 0;
    for (int type = 1; type <= 10; ++type) {
        reach(GAMEMODE_SELECT_CHARA, 2, [&](LGameData& d) {
            unlockCharacter(d, type, true, false);
            d.play.chosenChara = type;
        });
        auto* select = dynamic_cast<LGameMode_selectChara*>(app_->modeMachine().currentMode());
        // Types the play type's list leaves out are not previewed here.
        if (!select || !select->preview() || select->preview()->animation != 10 * type) continue;
        ++previewed;
        const Shot shown = shot();
        select->preview()->setVisible(false);
        idle(60);  // a whole period of the bar's blink and the arrows' sway
        const Shot hidden = shot();
        select->preview()->setVisible(true);
        int own = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = kPreviewSideX; x < kWidth; ++x)
                if (channelDistance(shown.at(x, y), hidden.at(x, y)) > 24)
                    own += !inside.holds(x, y);
        if (own) std::printf("[ pieces   ]   type %d: %d pixels off its panel\n", type, own);
        outside += own;
    }
    EXPECT_GE(previewed, 8) << "types previewed";
    return outside;
}

// The shop's stat panel (anime 72 frame 22 at (260, 34)): its labels' pale letters show as drawn
// while the cursor's bar (to x 282) passes every row beside them.
int ScreenPieces::shopLabels() {
    reach(kModeShop, 2);
    int count = 0, read = 0;
    for (int row = 0; row < 8; ++row) {
        count += covered(blink(), kModeListSheetId, {72, 22, 260, 34}, {0, 0, kWidth, kHeight},
                         pale, &read);
        press(KEY_DOWN);
    }
    EXPECT_GT(read, 8 * 100) << "label pixels read";
    return count;
}

// The level-up's stat labels lie on the window, inside its left rim (x 8 to 10): left of the
// panel's picture (anime 65 frame 2 at (12, 0)), where the backdrop holds the window's left end,
// beside the rows just above and below the labels, the window's ground shows as in the picture's
// own columns (x 16); and beside the labels' rows the rim shows as it does above them (y 60).
int ScreenPieces::levelUpLabels() {
    reach(GAMEMODE_LEVEL_UP, 2);
    const Shot p = shot();
    int count = 0;
    for (const Box& band : {Box{11, 92, 16, 100}, Box{11, 197, 16, 205}})
        count += unlikeTheColumn(p, band, 16);
    for (int y = 100; y < 196; ++y)
        for (int x = 8; x < 11; ++x) count += channelDistance(p.at(x, y), p.at(x, 60)) > 24;
    return count;
}

// The quest result's rewards page with the sample message font: each row's label line begins on
// its amount's top row and its coin's middle is the amount's, within a pixel (label lines from
// y 152, amounts at 152 and 168, coins at (98, 154) and (98, 170)). Counts the pixels they
// stand apart beyond that.
int ScreenPieces::rewardRows() {
    useMessageFont();
    reach(GAMEMODE_QUEST_RESULT, 2);
    press(KEY_A);  // to the rewards page
    idle(60);
    const Shot p = shot();
    const auto labels = inkLines(p, {118, 146, 250, 190}, white);
    const auto amounts = inkLines(p, {260, 146, 301, 190}, white);
    const auto coins = inkLines(p, {98, 146, 114, 190}, [](Pixel c) {
        return c[0] > 150 && c[1] > 120 && c[2] < 140;  // the coins' gold
    });
    font_ = makeBlockFont();
    if (labels.size() != 2 || amounts.size() != 2 || coins.size() != 2) {
        ADD_FAILURE() << labels.size() << " label lines, " << amounts.size() << " amounts, "
                      << coins.size() << " coins";
        return 99;
    }
    // The label's letters begin on the amount's top row; the coin's middle is the amount's (whose
    // digits and "G" stand on the line without descenders).
    int apart = 0;
    for (std::size_t row = 0; row < 2; ++row) {
        const double amountMiddle = (amounts[row].first + amounts[row].second) / 2.0;
        const double coinMiddle = (coins[row].first + coins[row].second) / 2.0;
        const int labelOff = std::abs(labels[row].first - amounts[row].first);
        const int coinOff = int(std::floor(std::abs(coinMiddle - amountMiddle)));
        std::printf(
            "[ pieces   ]   row %zu: label from y %d, amount from y %d (middle %.1f), coin "
            "middle %.1f\n",
            row + 1, labels[row].first, amounts[row].first, amountMiddle, coinMiddle);
        apart += (labelOff > 1 ? labelOff : 0) + (coinOff > 1 ? coinOff : 0);
    }
    return apart;
}
// The same rows in Japanese, whose labels' kana and kanji stand on the line as the English
// letters do.
int ScreenPieces::rewardRowsInJapanese() {
    language_ = kLanguageJapanese;
    const int apart = rewardRows();
    language_ = kLanguageEnglish;
    return apart;
}

// The equipment's shop hint (anime 72 frame 8 at (123, 175)) and restock badge (72: 11 at
// (98, 158), bobbing a pixel) stand clear of the description window's top edge (y 172): the
// edge's rows show beside them as they do right of them, through the badge's bob.
int ScreenPieces::equipmentEdge() {
    reach(GAMEMODE_EQUIP, 2, [](LGameData& d) {
        setMedalFlag(d, 7, true);
        d.play.shopRestock = 1;
    });
    press(KEY_A);  // the shop's notice
    idle(20);
    int count = 0;
    for (const Shot& p : blink())
        count = std::max(count, unlikeTheColumn(p, {90, 172, 370, 179}, 230));
    return count;
}

// The back hint (anime 36 frame 2 at (2, 168)) says what it does beside its "(Z)": its words
// span twice the 14 pixels of the "(Z)" alone.
int ScreenPieces::backHintWord() {
    constexpr int kLeastSpan = 28;
    reach(GAMEMODE_EQUIP, 2);
    const Shot p = shot();
    int left = kWidth, right = -1;
    for (int y = 168; y < 186; ++y)
        for (int x = 2; x < 60; ++x)
            if (white(p.at(x, y))) left = std::min(left, x), right = std::max(right, x);
    const int span = right - left + 1;
    return std::max(0, kLeastSpan - span);
}

// The options' "Language" label, where the backdrop (anime 63 frame 1) writes it left of the
// language marks: no pixel of the corner hint (anime 36 frame 2 at (2, 219)) within two pixels
// of its letters.
int ScreenPieces::optionsLabel() {
    reach(15, 0);
    const RgbaImage& s = sheet(kOptionSheetId);
    // The label's letters: the backdrop's pale pixels on the language row, left of the marks.
    Box letters{kWidth, kHeight, -1, -1};
    for (int y = 206; y < 232; ++y)
        for (int x = 3; x < 130; ++x)
            if (pale(s.at(x, y)))
                letters = {std::min(letters.x0, x), std::min(letters.y0, y),
                           std::max(letters.x1, x + 1), std::max(letters.y1, y + 1)};
    const Box around{letters.x0 - 2, letters.y0 - 2, letters.x1 + 2, letters.y1 + 2};
    const Shot p = shot();
    int count = 0;
    for (int y = around.y0; y < around.y1; ++y)
        for (int x = around.x0; x < around.x1; ++x) {
            const Rgba c = s.at(x, y);
            count += channelDistance(p.at(x, y), {c.r, c.g, c.b}) > 24;
        }
    return count;
}

// The quest select's description window (376 x 72 about (200, 208), past the display's foot)
// shows its bottom border: columns of the display's last eight rows that show the window's
// light rim, of the 320 from x 40.
int ScreenPieces::questWindowBorder() {
    reach(GAMEMODE_SELECT_QUEST, 2);
    const Shot p = shot();
    int missing = 0;
    for (int x = 40; x < 360; ++x) {
        bool rim = false;
        for (int y = kHeight - 8; y < kHeight; ++y)
            rim = rim || channelDistance(p.at(x, y), {235, 215, 170}) <= 40;
        missing += !rim;
    }
    return missing;
}

// The room list's X hint (anime 72 frame 26 at (100, 178)) in front of the description window
// stands clear of the window's bottom border: the border's rows beside it show as right of it.
int ScreenPieces::roomListHint() {
    onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
    reach(LGameMode_net_roomList::kModeId, kPlayCoop);
    const Shot p = shot();
    return unlikeTheColumn(p, {96, 236, 180, 240}, 260);
}

TEST_F(ScreenPieces, EachPieceStandsInsideItsPanel) {
    const PieceCase cases[] = {
        {"character select: highlight bar over the status backdrop", &ScreenPieces::charaSelectBar,
         "pixels covered"},
        {"character select: previews inside their panel", &ScreenPieces::previews,
         "pixels outside"},
        {"shop: stat panel's labels clear of the highlight bar", &ScreenPieces::shopLabels,
         "label pixels covered"},
        {"level-up: stat labels on their panel", &ScreenPieces::levelUpLabels,
         "pixels beside the labels unlike the window's ground or rim"},
        {"quest result: rewards page's rows in line", &ScreenPieces::rewardRows, "pixels apart"},
        {"quest result: rewards page's rows in line in Japanese",
         &ScreenPieces::rewardRowsInJapanese, "pixels apart"},
        {"equipment: shop hint and badge clear of the window's top edge",
         &ScreenPieces::equipmentEdge, "edge pixels covered"},
        {"equipment: back hint's word", &ScreenPieces::backHintWord, "pixels short"},
        {"options: corner hint clear of the Language label", &ScreenPieces::optionsLabel,
         "pixels crowding"},
        {"quest select: description window's bottom border in view",
         &ScreenPieces::questWindowBorder, "columns without it"},
        {"room list: X hint clear of the window's bottom border", &ScreenPieces::roomListHint,
         "border pixels covered"},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = (this->*c.count)();
        std::printf("[ pieces   ] %s: %d %s\n", c.name, n, c.what);
        EXPECT_EQ(n, 0) << c.what;
    }
}
