// The screens' rims: each screen a player reaches, drawn over the generated sheets and read from
// its pieces (each sprite's pixels from its quad and its texture's alpha), against six rules:
//  (a) a word or a mark drawn over a frame lies off the frame's border: the pixels of the frame's
//      pictures, as they draw them, near its drawn edge that differ from its face further in
//      (edge pieces and their glow, not the window's inside); a list row's words and marks
//      stand on the row's own bar; and a window's frame lies inside the display, its border
//      drawn on every side and off the border of the screen's backdrop;
//  (b) a list cursor stands level with the row it marks: the middle of its drawn pixels lies
//      within two pixels of the middle of the row's button, or where the row has none, of its
//      words;
//  (c) a text or badge is not see-through once its animation is still: the picture's own pixels
//      are opaque where they draw, and nothing of it is left showing half see-through;
//  (d) one panel's pieces are not drawn over part of another panel;
//  (e) a highlight changes a visible share of what it marks: of the pixels of the chosen button it
//      glows over, at the brightest moment of its pulse, a quarter or more show apart without it;
//  (f) a controller mark covers its own button only: no key's mark draws over the middle of
//      another key's mark (where that key's button is).
// Each row reaches one screen, finds the pieces the screen places (by the sheet frame they show,
// or for the settings' sheets by the place the screen gives them) and prints what it measures.
// The places themselves are the screens' own and are taken as they are; what is read is where the
// pictures draw around them. Accepted, as the screens place them: pixels past the display's edges
// (the level-up's labels from x -3, the windows reaching past the foot), and a picture drawn
// before a window that lies wholly inside it, which the window covers: the rules read only the
// display, and only marks drawn after the frame they cross. Two places leave no room for a
// picture to keep off a neighbour, and their rows hold the places instead: the character screens'
// corner mark across the description window's corner, and the quest select's icons and times past
// the end of the row bar that the room list shares.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/anime/anime_sets.h"
#include "game/hud/hud_gauges.h"
#include "game/hud/hud_host.h"
#include "game/hud/hud_quest_info.h"
#include "game/menus/quest_result_mode.h"
#include "game/save/progress.h"
#include "tests/game/menus/screen_reading_fixture.h"

namespace screen_rims_test {

// The stage's own gauge and quest line over a stage in play: an area of enemies to defeat with
// twelve alive and a minute left.
class StageHudHost final : public LHudHostOutsideStage {
public:
    bool stageModeExists() const override { return true; }
    LHudQuestState questState() const override {
        LHudQuestState q;
        q.stageState = 2;
        q.areaKind = 1;
        q.defeatTarget = 20;
        q.timerShown = true;
        q.timeLeft = 3600;
        return q;
    }
    int liveEnemyCount() const override { return 12; }
};

// An item worn in the first category: its list opens on it, and the stat panel shows.
void wearFirstItem(LGameData& d) {
    obtainItem(d, 13);
    setEquippedItem(d, 1, 0, 13);
}
// Every listed quest cleared in a minute and a bit: the quest list shows each row's clear time.
void clearEveryQuest(LGameData& d) {
    for (int n = 0; n < kStageRowCount; ++n)
        if (stageRow(n)) setQuestClearRecord(d, n, true, 1, 3725);
}

}  // namespace screen_rims_test

using namespace screen_rims_test;

class ScreenRims : public ScreenPiecesTest {
public:
    Measure optionsCursor();
    Measure titleArrows();
    Measure titleButtonsOnTheBorder();
    Measure singlePlayBoxOverTheBand();
    Measure questSelectCursorOnTheFrame();
    Measure questSelectRowsOffTheirBars();
    Measure charaSelectBackHint();
    Measure equipmentBackHint();
    Measure backHintOn(const ScreenCase& screen);
    Measure itemListPanels();
    Measure levelUpSign();
    Measure resultPrompts();
    Measure levelUpLabels();
    Measure settingsScreenGlow();
    Measure settingsSyncGlow();
    Measure faceButtonMarks();
    Measure shoulderMarks();
    Measure stageNumbers();
    Measure stageTargetBadge();
    Measure tutorialFirstLine();
    Measure moreBelowArrow();
    Measure descriptionWindowsInside();
    Measure messageWindowInside();

protected:
    static void SetUpTestSuite() {
        ScreenPiecesTest::SetUpTestSuite();
        SampleRoot root;
        produceQuestTargets(root);
        questTarget_ = std::make_unique<std::vector<std::uint8_t>>(
            *root.find("/spec_win/lang_en/misc/quest_target.rani"));
    }
    static void TearDownTestSuite() {
        questTarget_.reset();
        ScreenPiecesTest::TearDownTestSuite();
    }
    void SetUp() override {
        ScreenPiecesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        writeData("/spec_win/lang_en/misc/quest_target.rani", *questTarget_);
    }

    // What the glow changes of the display, at the brightest moment of its pulse (drawn at every
    // sixth step of one pulse), against the chosen button's pixels under it.
    Measure glowShare(float x, float y, const SheetCut& glowCut, const char* what) {
        int mostChanged = 0, area = 0;
        textures_.clear();
        for (int step = 0; step < 66; step += 6) {
            all_ = pieces();
            const Piece* glow = placedAt(x, y, &glowCut);
            if (!glow) return {0, 0.25, std::string(what) + " (no glow)", true};
            area = int(glow->on.size());
            RSprite* sprite = const_cast<RSprite*>(glow->sprite);
            const Picture with = draw(kBlack);
            const Picture without = drawWithout({sprite});
            int changed = 0;
            for (int i : glow->on)
                changed += channelDistance(with.pixels[std::size_t(i)],
                                           without.pixels[std::size_t(i)]) > 24;
            mostChanged = std::max(mostChanged, changed);
            idle(6);
        }
        char text[128];
        std::snprintf(text, sizeof text, "%s: %d of its %d pixels changed at the most", what,
                      mostChanged, area);
        return {area ? double(mostChanged) / area : 0.0, 0.25, text, true};
    }
    // Whether a key's mark covers another key's button: the marks of the keys' rows (their cursor
    // rows from the top, each showing its mark at the place) each drawn around its own button, a
    // mark that draws within 3 pixels of another mark's middle covers that mark's button. Prints
    // the most pixels two marks share too.
    Measure sharedMarks(int firstRow, int rows, float x, float y, const char* what) {
        std::vector<std::vector<int>> marks;
        reachScreen({"settings", kModeSettings, 0, ""});
        for (int i = 0; i < firstRow; ++i) pressKeys("D");
        for (int k = 0; k < rows; ++k) {
            idle(2);
            textures_.clear();
            all_ = pieces();
            const Piece* mark = placedAt(x, y);
            marks.push_back(mark ? mark->on : std::vector<int>{});
            pressKeys("D");
        }
        int covered = 0;
        std::size_t mostShared = 0;
        std::string which;
        for (std::size_t a = 0; a < marks.size(); ++a) {
            if (marks[a].empty()) return {999, 0, std::string(what) + ": a key shows no mark"};
            for (std::size_t b = 0; b < marks.size(); ++b) {
                if (a == b) continue;
                std::vector<int> shared;
                std::set_intersection(marks[a].begin(), marks[a].end(), marks[b].begin(),
                                      marks[b].end(), std::back_inserter(shared));
                mostShared = std::max(mostShared, shared.size());
                // The middle of b's drawn box.
                int x0 = kDisplayWidth, y0 = kDisplayHeight, x1 = -1, y1 = -1;
                for (int i : marks[b]) {
                    x0 = std::min(x0, i % kDisplayWidth), x1 = std::max(x1, i % kDisplayWidth);
                    y0 = std::min(y0, i / kDisplayWidth), y1 = std::max(y1, i / kDisplayWidth);
                }
                const float mx = (x0 + x1) / 2.0f, my = (y0 + y1) / 2.0f;
                const bool covers = std::any_of(marks[a].begin(), marks[a].end(), [&](int i) {
                    return std::abs(float(i % kDisplayWidth) - mx) <= 3 &&
                           std::abs(float(i / kDisplayWidth) - my) <= 3;
                });
                if (covers)
                    ++covered, which = "key " + std::to_string(a) + "'s mark covers key " +
                                       std::to_string(b) + "'s button";
            }
        }
        return {double(covered), 0,
                std::string(what) + ": " + std::to_string(covered) +
                    " marks over another key's button" + (covered ? " (" + which + ")" : "") +
                    "; two marks share " + std::to_string(mostShared) + " pixels at the most"};
    }

    // The stage's own gauge and quest line shown over a screen, as in play, and read.
    template <class Read>
    Measure overTheStageHud(Read read) {
        open({"stage", GAMEMODE_TITLE, kPlayBonusQuests, ""});
        StageHudHost host;
        setHudHost(&host);
        Measure m;
        {
            LBgTask_gaugeSelf gauge;
            LBgTask_questInfo info;
            gauge.setVisible(true);
            info.setVisible(true);
            gauge.update();
            info.update();
            idle(2);
            textures_.clear();
            all_ = pieces();
            m = read();
        }
        setHudHost(nullptr);
        return m;
    }

    static inline std::unique_ptr<std::vector<std::uint8_t>> questTarget_;
    int language_ = kLanguageEnglish;  // the player's language of the case being measured
};

// ---- (b) the cursors ----

// The options' cursor (anime 32 frame 1, at (2, 197)) beside the Language row: its words (the
// backdrop's label and the language choices, anime 64 frames 12 and 13, placed at the row's y + 8)
// between its place (y 200) less 4 and the foot of its 20 rows.
Measure ScreenRims::optionsCursor() {
    open(inLanguage({"options", kModeOption, 0, "DDDDD"}, language_));
    const std::vector<const Piece*> cursor = showing({{32, 1}});
    return cursorLevel(cursor, wordsMiddleY(cursor, 196, 220), "words");
}

// The title's arrows (anime 60 frames 1 and 2) beside the chosen top entry's button (anime 61
// frame 2): the row is its picture, whose name the message font writes on it (the tests' block
// font stands where no real font's letters do, so the button is read, not the letters).
Measure ScreenRims::titleArrows() {
    open({"title", GAMEMODE_TITLE, 0, ""});
    const std::vector<const Piece*> entry = showing({{61, 2}});
    return cursorLevel(showing({{60, 1}, {60, 2}}), entry.empty() ? -1.0 : middleY(entry),
                       "button");
}

// ---- (a) words and marks on a frame's border ----

// The title's top and bottom entries (anime 61 frames 2 and 6) inside the menu frame's (anime 61
// frame 1) border.
Measure ScreenRims::titleButtonsOnTheBorder() {
    open({"title", GAMEMODE_TITLE, 0, ""});
    return borderUnder(showing({{61, 1}}), showing({{61, 2}, {61, 6}}),
                       "entry pixels on the menu frame's border");
}

// The quest select's cursor (anime 32 frame 1) clear of the list backdrop's (anime 72 frame 1)
// frame along the display's left edge.
Measure ScreenRims::questSelectCursorOnTheFrame() {
    open({"quest select", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""});
    return borderUnder(showing({{72, 1}}), showing({{32, 1}}),
                       "cursor pixels on the backdrop frame's border");
}

// Every quest cleared: each row but the cursor's shows its dark bar (anime 38) under its name, its
// face icon (anime 77, at x + 236) and its clear time (at x + 252): the pixels of the row's words
// and marks right of the name that lie off the row's bar over the bar's own span (a notch, a gap,
// a bar cut short under a mark), and the bars whose end is cut square (as tall in their last
// column as anywhere). Accepted: what stands right of the bar's end. The bar is also the room
// list's row picture, placed at x 180 and so 212 wide to end inside the display, which from x 32
// ends before the icon and the time: they stand on the list's face, past the bar's rounded end.
Measure ScreenRims::questSelectRowsOffTheirBars() {
    open({"quest select",
          GAMEMODE_SELECT_QUEST,
          kPlayBonusQuests,
          "D",
          Opening::Mode,
          {},
          clearEveryQuest});
    const std::vector<const Piece*> bars = showingSet(38);
    const std::vector<const Piece*> icons = showingSet(77);
    const std::vector<Piece> texts = glyphsIn({250, 38, 400, 170});
    int off = 0, rows = 0, past = 0, square = 0;
    for (const Piece* bar : bars) {
        if (bar->on.empty()) continue;
        ++rows;
        std::vector<int> column(std::size_t(kDisplayWidth), 0);
        for (int i : bar->on) ++column[std::size_t(i % kDisplayWidth)];
        square += column[std::size_t(bar->x1)] >= *std::max_element(column.begin(), column.end());
        std::vector<bool> under(std::size_t(kPixels), false);
        for (int i : bar->on) under[std::size_t(i)] = true;
        const auto count = [&](const Piece& p) {
            if (p.y0 < bar->y0 - 2 || p.y1 > bar->y1 + 2) return;
            for (int i : p.on) {
                if (i % kDisplayWidth > bar->x1)
                    ++past;
                else
                    off += !under[std::size_t(i)];
            }
        };
        for (const Piece* icon : icons) count(*icon);
        for (const Piece& t : texts) count(t);
    }
    return {rows ? double(off + square) : 999.0, 0,
            "icon and time pixels off their row's bar within its span " + std::to_string(off) +
                ", bars cut square " + std::to_string(square) + " of " + std::to_string(rows) +
                " (" + std::to_string(past) + " pixels right of the bars' ends, accepted)"};
}

// Accepted: the corner mark (anime 36 frame 2, 18 rows high) stands where the character screens
// place it, at (2, 168), across the description window's (anime 35 frames 1-9) top edge at 172
// and left edge at 12: above the window it would cover the list's last row, inside it the
// description's first line. The row holds that placement, so that a change to either is seen:
// the mark's pixels on the window's border lie in its own 18 rows from y 168, and left of the
// list's names at x 50.
Measure ScreenRims::charaSelectBackHint() {
    return backHintOn({"character select", GAMEMODE_SELECT_CHARA, kPlayBonusQuests, ""});
}
Measure ScreenRims::equipmentBackHint() {
    return backHintOn({"equipment", GAMEMODE_EQUIP, kPlayBonusQuests, ""});
}
Measure ScreenRims::backHintOn(const ScreenCase& screen) {
    open(screen);
    const std::vector<const Piece*> window = showing(kDescriptionWindow), mark = showing({{36, 2}});
    if (window.empty() || mark.empty()) return {999, 0, "no corner mark or window"};
    int top = kDisplayHeight;
    for (const Piece* w : window) top = std::min(top, w->y0);
    const Piece& m = *mark.front();
    const bool placed = m.y0 >= 168 && m.y1 < 168 + 18 && m.x1 < 50 && m.y0 < top && m.y1 > top;
    const Measure on = borderUnder(window, mark, "corner mark pixels on the window's border");
    return {placed ? 0.0 : 999.0, 0,
            std::to_string(int(on.value)) + " " + on.what + "; the mark at y " +
                std::to_string(m.y0) + "-" + std::to_string(m.y1) + " across the window's top at " +
                std::to_string(top) + (placed ? " as placed" : ", not as placed")};
}

// The quest result's prompts (anime 81 frames 1 and 2 at (54, 226) and (118, 226)) clear of the
// experience panel's (anime 80 frame 4) border and of each other's, in both languages' words.
Measure ScreenRims::resultPrompts() {
    int onPanel = 0, onEachOther = 0;
    bool missing = false;
    for (const int language : {kLanguageEnglish, kLanguageJapanese}) {
        open(inLanguage({"quest result", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, "A"}, language));
        const std::vector<const Piece*> next = showing({{81, 1}}), back = showing({{81, 2}});
        std::vector<const Piece*> both = next;
        both.insert(both.end(), back.begin(), back.end());
        std::string last;
        onPanel += onBorder(showing({{80, 4}}), both, &last);
        onEachOther += overlap(next, back);
        missing = missing || next.empty() || back.empty();
    }
    return {missing ? 999.0 : double(onPanel + onEachOther), 0,
            "prompt pixels on the experience panel's border " + std::to_string(onPanel) +
                ", on each other " + std::to_string(onEachOther)};
}

// The level-up's stat labels (anime 67 frames 2-7 at (-3, y)) clear of the panel's (anime 65
// frame 2 at (12, 0)) border; their columns past the display's left edge are the screen's places.
Measure ScreenRims::levelUpLabels() {
    open(inLanguage({"level-up", GAMEMODE_LEVEL_UP, kPlayBonusQuests, ""}, language_));
    return borderUnder(showing({{65, 2}}),
                       showing({{67, 2}, {67, 3}, {67, 4}, {67, 5}, {67, 6}, {67, 7}}),
                       "label pixels on the panel's border");
}

// The own gauge's hit and skill points (glyph anime 50, from (72, 1) and (72, 17)) clear of the
// gauge frame's (anime 44 frame 1 at (2, 0)) border.
Measure ScreenRims::stageNumbers() {
    return overTheStageHud([this] {
        return borderUnder(showing({{44, 1}}), showingSet(50),
                           "number pixels on the gauge frame's border");
    });
}

// The quest line's target badge (a round picture of its own file at (324, 23)) on its frame (anime
// 44 frame 2 at (116, 0)): its pixels on the frame's border, off the frame, or past the display.
Measure ScreenRims::stageTargetBadge() {
    return overTheStageHud([this] {
        const std::vector<const Piece*> frame = showing({{44, 2}});
        std::vector<bool> inside(std::size_t(kPixels), false);
        for (const Piece* f : frame)
            for (int i : f->on) inside[std::size_t(i)] = true;
        Measure m{999, 0, "the badge not found"};
        for (const Piece& p : all_) {
            // The badge is the quest line's one picture of a texture of its own, not a sheet's.
            if (!p.over || frame.empty() ||
                std::any_of(sheets_.byId.begin(), sheets_.byId.end(),
                            [&](const auto& s) { return s.second->glName() == p.texture; }))
                continue;
            int off = p.past;
            for (int i : p.on) off += !inside[std::size_t(i)];
            const int onRim = onBorder(frame, {&p});
            m = {double(off + onRim), 0,
                 "badge pixels on the frame's border " + std::to_string(onRim) +
                     ", off it or past the display " + std::to_string(off) +
                     "; its drawn top at y " + std::to_string(p.y0)};
        }
        return m;
    });
}

// The tutorial's first line (from (40, 184)) below the guide's name plate (anime 35 frames 11-13,
// 32 high centred at y 172): the line's pixels on the plate.
Measure ScreenRims::tutorialFirstLine() {
    open({"tutorial", GAMEMODE_TITLE, kPlayTutorial, "|", Opening::Message, {-6, 168, 406, 248}});
    const std::vector<Piece> line = glyphsIn({36, 176, 400, 200}, true);
    const std::vector<const Piece*> plate = showing({{35, 11}, {35, 12}, {35, 13}});
    const int on = overlap(plate, pointers(line));
    return {plate.empty() || line.empty() ? 999.0 : double(on), 0,
            "first line pixels on the name plate (" + std::to_string(line.size()) + " glyphs)"};
}

// The description window (anime 35 frames 1-9, 376 x 72 about (200, 208), reaching 4 rows past
// the display's foot) on every screen that shows it: its pictures' pixels past the display, and
// those over the border of the screen's backdrop (the first picture drawn over the whole display,
// whose gold frame runs along the display's edges).
Measure ScreenRims::descriptionWindowsInside() {
    const ScreenCase screens[] = {
        {"character select", GAMEMODE_SELECT_CHARA, kPlayBonusQuests, ""},
        {"equipment", GAMEMODE_EQUIP, kPlayBonusQuests, ""},
        {"character reset", kModeOptionCharaReset, 0, ""},
        {"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, ""},
        {"quest select", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""},
        {"shop", kModeShop, kPlayBonusQuests, ""},
        {"matching menu", kModeMatchingTopMenu, kPlayCoop, ""},
        {"room list", LGameMode_net_roomList::kModeId, kPlayCoop, "", Opening::Rooms},
    };
    int past = 0, onBackdrop = 0;
    std::string where;
    for (const ScreenCase& c : screens) {
        open(c);
        const std::vector<const Piece*> window = showing(kDescriptionWindow);
        const auto backdrop = std::find_if(all_.begin(), all_.end(), [](const Piece& p) {
            return p.left <= 0 && p.top <= 0 && p.right >= kDisplayWidth &&
                   p.bottom >= kDisplayHeight;
        });
        if (window.empty() || backdrop == all_.end())
            return {999, 0, std::string("no window or backdrop on the ") + c.name};
        const int before = past + onBackdrop;
        for (const Piece* w : window) past += w->past;
        onBackdrop += onBorder({&*backdrop}, window);
        if (past + onBackdrop > before) where += std::string(" ") + c.name;
    }
    return {double(past + onBackdrop), 0,
            "window pixels past the display " + std::to_string(past) +
                ", on the backdrop's border " + std::to_string(onBackdrop) +
                (where.empty() ? "" : " (on the" + where + ")")};
}

// The tutorial's message window (anime 35 frames 1-9, 412 x 80 about (200, 208), reaching 6
// columns past either side of the display and 8 rows past its foot): its pictures' pixels past
// the display; the sides of its drawn box (within 4 pixels of its left, right and bottom edges)
// where its border shows no pixel; and its lines (from (40, 184)) on its border, the speaker's
// name (from (34, 165)) on the name plate's (anime 35 frames 11-13).
Measure ScreenRims::messageWindowInside() {
    open({"tutorial", GAMEMODE_TITLE, kPlayTutorial, "|", Opening::Message, {-6, 168, 406, 248}});
    std::vector<const Piece*> window;
    for (const Piece* p : showing(kDescriptionWindow))
        if (p->over) window.push_back(p);
    const std::vector<const Piece*> plate = showing({{35, 11}, {35, 12}, {35, 13}});
    const std::vector<Piece> lines = glyphsIn({0, 182, kDisplayWidth, kDisplayHeight}, true);
    const std::vector<Piece> name = glyphsIn({0, 150, kDisplayWidth, 182}, true);
    if (window.empty() || plate.empty() || lines.empty() || name.empty())
        return {999, 0, "no message window, plate, line or name"};
    int past = 0, x0 = kDisplayWidth, x1 = -1, y1 = -1;
    for (const Piece* w : window) {
        past += w->past;
        x0 = std::min(x0, w->x0), x1 = std::max(x1, w->x1), y1 = std::max(y1, w->y1);
    }
    const std::vector<bool> border = borderOf(window);
    bool left = false, right = false, foot = false;
    for (int y = 0; y < kDisplayHeight; ++y)
        for (int x = 0; x < kDisplayWidth; ++x) {
            if (!border[std::size_t(y * kDisplayWidth + x)]) continue;
            left = left || x <= x0 + 4;
            right = right || x >= x1 - 4;
            foot = foot || y >= y1 - 4;
        }
    const int missing = !left + !right + !foot;
    const int onRims = onBorder(window, pointers(lines)) + onBorder(plate, pointers(name));
    return {double(past + missing + onRims), 0,
            "window pixels past the display " + std::to_string(past) + ", sides without border " +
                std::to_string(missing) + ", line and name pixels on a border " +
                std::to_string(onRims)};
}

// The lists' more-below arrow (anime 34 frame 2 at (134, 176)) stands on the description
// window's face below its top border (y 172 to 175), drawn after the window: its pixels on the
// window's border, or 999 when it is drawn under the window.
Measure ScreenRims::moreBelowArrow() {
    open({"quest select", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""});
    const std::vector<const Piece*> window = showing(kDescriptionWindow);
    const std::vector<const Piece*> arrow = showing({{34, 2}});
    int last = -1;
    for (const Piece* w : window) last = std::max(last, w->order);
    const bool over = !arrow.empty() && arrow.front()->order > last;
    const Measure on = borderUnder(window, arrow, "arrow pixels on the window's border");
    return {over ? on.value : 999.0, 0,
            on.what + (over ? "" : "; the arrow drawn under the window")};
}

// ---- (c) a badge left see-through, (a) and where it rises ----

// The rewards page's level-up sign (anime 80 frame 5, centred on (210, 186 + 10 a) while a runs
// from 1 to 0 over 60 steps) after a level-up: its pixels on the experience panel's (anime 80
// frame 4 at (200, 206)) border at the start and the end of its rise; the share of its picture's
// drawn pixels that the picture itself leaves see-through; and once its 60 steps have run,
// whether it still shows.
Measure ScreenRims::levelUpSign() {
    open({"quest result",
          GAMEMODE_QUEST_RESULT,
          kPlayBonusQuests,
          "",
          Opening::Mode,
          {},
          gainALevel});
    press(KEY_A);  // to the rewards page, whose count-up starts
    const auto* result =
        dynamic_cast<const LGameMode_questResult*>(app_->modeMachine().currentMode());
    if (!result || !result->pages()) return {999, 0, "no quest result"};
    for (int i = 0; i < 600 && !result->pages()->levelUpSign().visible(); ++i) idle(1);
    int onBorderMost = 0, seeThrough = 0, drawn = 0;
    for (const int wait : {1, 48}) {
        idle(wait);
        textures_.clear();
        all_ = pieces();
        const std::vector<const Piece*> sign = showing({{80, 5}});
        if (sign.empty()) return {999, 0, "no level-up sign after the count"};
        onBorderMost = std::max(onBorderMost, onBorder(showing({{80, 4}}), sign));
        seeThrough = sign.front()->seeThrough, drawn = int(sign.front()->on.size());
    }
    idle(12);
    textures_.clear();
    all_ = pieces();
    const bool stillShown = !showing({{80, 5}}).empty();
    const bool seeThroughPicture = drawn == 0 || seeThrough * 10 > drawn;
    char what[192];
    std::snprintf(what, sizeof what,
                  "sign pixels on the panel's border at the most %d; %d of its %d pixels "
                  "see-through in its picture; after its 60 steps it %s",
                  onBorderMost, seeThrough, drawn, stillShown ? "still shows" : "is gone");
    return {double(onBorderMost) + (seeThroughPicture || stillShown ? 1000.0 : 0.0), 0, what};
}

// ---- (d) a panel over another ----

// The equipment's item list: the stat panel (anime 72 frame 22 at (200, 34)) over the status
// backdrop (anime 72 frame 6 at (260, 40)), and the character's name (from y 50, centred on x
// 328) over the stat panel, in both languages' words.
Measure ScreenRims::itemListPanels() {
    int panels = 0, nameOver = 0, namePixels = 0;
    bool missing = false;
    for (const int language : {kLanguageEnglish, kLanguageJapanese}) {
        open(inLanguage({"equipment's item list",
                         GAMEMODE_EQUIP,
                         kPlayBonusQuests,
                         "DA",
                         Opening::Mode,
                         {},
                         wearFirstItem},
                        language));
        const std::vector<const Piece*> status = showing({{72, 6}}), stats = showing({{72, 22}});
        const std::vector<Piece> name = glyphsIn({270, 46, 390, 66});
        for (const Piece& letter : name) namePixels += int(letter.on.size());
        panels += overlap(status, stats), nameOver += overlap(stats, pointers(name));
        missing = missing || status.empty() || stats.empty() || name.empty();
    }
    return {missing ? 999.0 : double(panels + nameOver), 0,
            "stat panel pixels over the status backdrop " + std::to_string(panels) +
                ", name pixels over the stat panel " + std::to_string(nameOver) + " (of " +
                std::to_string(namePixels) + ")"};
}

// The title's single-play page: its menu frame (anime 62 frame 1 at (107, 134)) over the title's
// lower band (anime 59 frame 3 at (0, 212)).
Measure ScreenRims::singlePlayBoxOverTheBand() {
    open({"single play", GAMEMODE_TITLE, 0, "A"});
    const std::vector<const Piece*> box = showing({{62, 1}}), band = showing({{59, 3}});
    return {box.empty() || band.empty() ? 999.0 : double(overlap(band, box)), 0,
            "menu frame pixels over the lower band"};
}

// ---- (e) a highlight that shows ----

// The settings' chosen Window button (row 7 at (426, 164)) under its glow (row 8: 1628, 42,
// 162 x 56 of the cursor sheet), in the settings' 1200 x 720 units.
Measure ScreenRims::settingsScreenGlow() {
    open({"settings' screen row", kModeSettings, 0, "D"});
    return glowShare(426 / 3.0f, 164 / 3.0f, {1628, 42, 162, 56}, "Window glow");
}
// The chosen Off button (row 13 at (326, 220)) under its glow (row 14: 1528, 170, 112 x 56).
Measure ScreenRims::settingsSyncGlow() {
    open({"settings' sync row", kModeSettings, 0, "DD"});
    return glowShare(326 / 3.0f, 220 / 3.0f, {1528, 170, 112, 56}, "Off glow");
}

// ---- (f) a mark for each button ----

// The key rows A, B, X and Y (rows 3-6) show their marks at (1042, 405).
Measure ScreenRims::faceButtonMarks() {
    return sharedMarks(3, 4, 1042 / 3.0f, 405 / 3.0f, "A, B, X and Y marks");
}
// The key rows R and L (rows 7 and 8) show theirs at (701, 320).
Measure ScreenRims::shoulderMarks() {
    return sharedMarks(7, 2, 701 / 3.0f, 320 / 3.0f, "R and L marks");
}

namespace screen_rims_test {

struct RimCase {
    const char* name;
    Measure (ScreenRims::*measure)();
    int language = kLanguageEnglish;  // the player's, for the measures that read a sheet's words
};

}  // namespace screen_rims_test

TEST_F(ScreenRims, EveryScreenKeepsItsRims) {
    const RimCase cases[] = {
        {"options: cursor level with Language (b)", &ScreenRims::optionsCursor},
        {"options in Japanese: cursor level with Language (b)", &ScreenRims::optionsCursor,
         kLanguageJapanese},
        {"title: arrows level with the chosen entry (b)", &ScreenRims::titleArrows},
        {"title: entries inside the menu frame's border (a)", &ScreenRims::titleButtonsOnTheBorder},
        {"quest select: cursor off the gold frame (a)", &ScreenRims::questSelectCursorOnTheFrame},
        {"quest select: icons and clear times on their row's bar, over its span (a)",
         &ScreenRims::questSelectRowsOffTheirBars},
        {"accepted: character select's back hint across the window's corner, as placed",
         &ScreenRims::charaSelectBackHint},
        {"accepted: equipment's back hint across the window's corner, as placed",
         &ScreenRims::equipmentBackHint},
        {"quest result: prompts off the level panel and each other (a)",
         &ScreenRims::resultPrompts},
        {"level-up: stat labels off the panel's border (a)", &ScreenRims::levelUpLabels},
        {"level-up in Japanese: stat labels off the panel's border (a)", &ScreenRims::levelUpLabels,
         kLanguageJapanese},
        {"stage: HP and MP numbers off the gauge's border (a)", &ScreenRims::stageNumbers},
        {"stage: target badge inside the quest line (a)", &ScreenRims::stageTargetBadge},
        {"tutorial: first line below the name plate (a)", &ScreenRims::tutorialFirstLine},
        {"quest result: LEVEL UP! off the panel's border (a), opaque and gone once still (c)",
         &ScreenRims::levelUpSign},
        {"equipment's item list: stat panel and name off the status panel, in both languages (d)",
         &ScreenRims::itemListPanels},
        {"single play: menu box off the title's lower band (d)",
         &ScreenRims::singlePlayBoxOverTheBand},
        {"settings: Screen row's glow shows (e)", &ScreenRims::settingsScreenGlow},
        {"settings: Vertical Sync row's glow shows (e)", &ScreenRims::settingsSyncGlow},
        {"settings: A, B, X and Y marks apart (f)", &ScreenRims::faceButtonMarks},
        {"settings: L and R marks apart (f)", &ScreenRims::shoulderMarks},
        {"quest select: more-below arrow over the description window, off its border (a)",
         &ScreenRims::moreBelowArrow},
        {"every description window inside the display, off the backdrop's frame (a)",
         &ScreenRims::descriptionWindowsInside},
        {"tutorial: message window inside the display, its rims drawn, its texts off them (a)",
         &ScreenRims::messageWindowInside},
    };
    for (const RimCase& c : cases) {
        SCOPED_TRACE(c.name);
        language_ = c.language;
        const Measure m = (this->*c.measure)();
        const char* side = m.least ? "at least" : "at most";
        std::printf("[ rims     ] %s: %.3f (%s %.3f) - %s\n", c.name, m.value, side, m.bound,
                    m.what.c_str());
        EXPECT_TRUE(m.keeps()) << m.value << ", not " << side << " " << m.bound << ": " << m.what;
    }
}
