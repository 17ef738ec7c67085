// The HUD drawn over the generated interface sheet and read back by pixels: the own gauge's
// frame and its hit-point bar cut at the character's hit points, the character panel's
// backdrop, bars, glyphs, icons and marks on the lower screen, and the overhead gauges' arrow.
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "engine/graphics/twod_gl_support.h"
#include "engine/scene/node.h"
#include "game/anime/anime_sets.h"
#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_gauges.h"
#include "game/hud/hud_head_gauges.h"
#include "game/hud/hud_quest_info.h"
#include "game/stage/sheet_textures.h"
#include "game/stage/stage_groups.h"
#include "game/ui/layer.h"
#include "hud_test_support.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

class HudScreen : public TwodGlTest {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    void SetUp() override {
        TwodGlTest::SetUp();
        if (IsSkipped()) return;
        sheet_ = drawUiSheet();
        effects_.sheet = textureOf(sheet_);
        setEffectTextureService(&effects_);
        clearHudWorld();
        setHudHost(&host_);
    }
    void TearDown() override {
        setHudHost(nullptr);
        clearHudWorld();
        setEffectTextureService(nullptr);
        TwodGlTest::TearDown();
    }
    void runFrame() {
        stepAllLayers();
        animateAllLayers(1.0f);
        drawFrame();
    }
    // A sheet pixel over the black clear colour.
    std::array<int, 3> shown(int x, int y) const {
        const Rgba c = sheet_.at(x, y);
        return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }
    // Display 1 alone over the whole framebuffer (its units 0..256 x 0..192); the other
    // displays shrink to the last pixel.
    void widenLowerScreen() {
        screens_ = {};
        context_.releaseAll();
        const RDisplayRect corner{255, 191, 256, 192};
        const std::array<RDisplayRect, 4> rects{{corner, {0, 0, 256, 192}, corner, corner}};
        context_.setUpDisplays(rects, nullptr);
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        screens_ = create2dScreens();
    }
    // Display 0 widened to the left so that its units 300..428 land in the framebuffer.
    void widenMainDisplayToTheLeft() {
        screens_ = {};
        context_.releaseAll();
        const std::array<RDisplayRect, 4> rects{
            {{-300, 0, 128, 96}, {128, 0, 256, 96}, {0, 96, 128, 192}, {128, 96, 256, 192}}};
        context_.setUpDisplays(rects, nullptr);
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        screens_ = create2dScreens();
    }
    // The sheet rectangle (sx, sy, w, h) drawn with its top left at (x, y): every opaque sheet
    // pixel whose neighbours share its colour (edges are filtered) shows that colour.
    ::testing::AssertionResult pictureDrawn(int display, int x, int y, int sx, int sy, int w,
                                            int h) const {
        int checked = 0;
        for (int py = 1; py + 1 < h; ++py)
            for (int px = 1; px + 1 < w; ++px) {
                if (!uniformAt(sheet_, sx + px, sy + py)) continue;
                ++checked;
                const std::array<int, 3> got = displayPixel(display, x + px, y + py);
                if (!near(got, shown(sx + px, sy + py), 8))
                    return ::testing::AssertionFailure()
                           << "at " << px << ", " << py << ": "
                           << near(got, shown(sx + px, sy + py), 8).message();
            }
        if (checked < 2) return ::testing::AssertionFailure() << "only " << checked << " pixels";
        return ::testing::AssertionSuccess();
    }
    // The sheet rectangle drawn with its top left at (x, y), for a picture without flat areas (an
    // item's outlined, shaded picture): at least three in four of its opaque pixels show their
    // colour, the others being edges the filter blends.
    ::testing::AssertionResult pictureMostlyDrawn(int display, int x, int y, int sx, int sy, int w,
                                                  int h) const {
        int opaque = 0, matching = 0;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                if (sheet_.at(sx + px, sy + py).a < 255) continue;
                ++opaque;
                matching +=
                    bool(near(displayPixel(display, x + px, y + py), shown(sx + px, sy + py), 8));
            }
        if (opaque < 8 || matching * 4 < opaque * 3)
            return ::testing::AssertionFailure() << matching << " of " << opaque << " pixels";
        return ::testing::AssertionSuccess();
    }
    // How many of the glyph's white stroke pixels (sheet rectangle at sx, sy) show bright.
    ::testing::AssertionResult glyphDrawn(int display, const LAnimeSprite& glyph, int sx,
                                          int sy) const {
        int strokes = 0, bright = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 8; ++x) {
                const Rgba c = sheet_.at(sx + x, sy + y);
                if (c.r < 250 || c.a < 255) continue;
                ++strokes;
                bright += displayPixel(display, int(glyph.x()) + x, int(glyph.y()) + y)[0] > 110;
            }
        if (strokes > 4 && bright == strokes) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << bright << " of " << strokes << " strokes shown";
    }

    RgbaImage sheet_{1, 1};
    SheetTextures effects_;
    TestHudHost host_;
};

}  // namespace

TEST_F(HudScreen, OwnGaugeAndPanelDrawnFromTheSheet) {
    LHudChara me;
    me.level = 3, me.hp = me.lowerHp = 50, me.maxHp = 100, me.mp = 10, me.maxMp = 10;
    host_.slots[0] = makeHudChara(me);
    host_.stage = true;
    host_.stageFlags = 0x10;
    host_.quest.timerShown = true, host_.quest.timeLeft = 3600;

    LBgTask_gaugeSelf gauge;
    LBgTask_charaParam panel;
    LBgTask_questInfo info;
    gauge.setVisible(true);
    info.setVisible(true);
    gauge.update();
    panel.update();
    info.update();
    runFrame();

    constexpr std::array<int, 3> kBlack{0, 0, 0};
    ASSERT_NE(shown(6, 630), kBlack);
    ASSERT_NE(shown(245, 652), kBlack);
    ASSERT_NE(shown(102, 22), kBlack);
    // The frame (anime 44 frame 1, sheet (0, 600)) stands at (2, 0).
    EXPECT_TRUE(near(displayPixel(0, 2 + 6, 30), shown(6, 630), 8)) << "gauge frame";
    // The hit-point bar (sheet column 245 of row 650) from x 18, 45 long at half hit points.
    EXPECT_TRUE(near(displayPixel(0, 18 + 10, 9), shown(245, 652), 8)) << "hit-point bar";
    EXPECT_TRUE(near(displayPixel(0, 18 + 44, 9), shown(245, 652), 8)) << "bar end";
    EXPECT_FALSE(near(displayPixel(0, 18 + 50, 9), shown(245, 652), 8)) << "past the bar";

    // The lower screen: the own panel's backdrop (anime 54 frame 1, sheet (2, 2)) fills it.
    EXPECT_TRUE(near(displayPixel(1, 100, 20), shown(2 + 100, 2 + 20), 8)) << "panel backdrop";

    // The timer's glyphs stand from x 338 on the main display and show 1:00.
    ASSERT_EQ(info.timerText().text(), u" 1:00");
    ASSERT_FALSE(info.timerText().glyphs().empty());
    EXPECT_GE(info.timerText().glyphs().front()->x(), 338.0f);
}

// The quest line's timer at its place near the right edge of the main display, widened to the
// left.
TEST_F(HudScreen, QuestTimerDrawnAtItsPlace) {
    widenMainDisplayToTheLeft();

    host_.stage = true;
    host_.quest.timerShown = true, host_.quest.timeLeft = 3600;
    LBgTask_questInfo info;
    info.setVisible(true);
    info.update();
    runFrame();
    ASSERT_EQ(info.timerText().text(), u" 1:00");
    ASSERT_FALSE(info.timerText().glyphs().empty());

    // The first drawn glyph is the '1' (sheet (410, 267), 8 x 11): its white stroke shows bright
    // (the glyph's edges are filtered), the space before it does not.
    const LAnimeSprite& one = *info.timerText().glyphs().front();
    EXPECT_GE(one.x(), 338.0f);
    const int gx = int(one.x()), gy = int(one.y());
    int stroke = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 8; ++x) {
            if (sheet_.at(410 + x, 267 + y).r < 250 || sheet_.at(410 + x, 267 + y).a < 255)
                continue;
            ++stroke;
            EXPECT_GT(displayPixel(0, gx + x, gy + y)[0], 110) << "stroke " << x << ", " << y;
        }
    EXPECT_GT(stroke, 4);
    // The space before it shows the quest line's box, no stroke.
    EXPECT_LT(displayPixel(0, gx - 4, gy + 5)[0], 110) << "the leading space";
    EXPECT_TRUE(near(displayPixel(0, 300 + 30, 40), {0, 0, 0})) << "below the quest line";
}

// The own panel's bars from their places, each cut at its value, the level's glyphs and the
// first item row's icon.
TEST_F(HudScreen, OwnPanelContentsDrawnAtTheirPlaces) {
    widenLowerScreen();
    LHudChara me;
    me.typeId = 1, me.level = 37, me.hp = me.lowerHp = 50, me.maxHp = 100, me.mp = 10;
    me.maxMp = 10;
    me.stats = {10, 10, 10, 10, 80, 10};  // Vitality 80: half of 160
    me.equipment = {13, 0, 0, 0, 0};
    host_.slots[0] = makeHudChara(me);
    host_.saved.experience = 5;  // the test host's progress: a half
    host_.stage = true;
    host_.stageFlags = 0x10;
    LBgTask_charaParam panel;
    panel.update();
    runFrame();

    struct Bar {
        const char* name;
        int x, y, length, sheetY;
    };
    const Bar bars[] = {
        {"hit points", 44, 65, 48, 650},
        {"experience", 80, 37, 87, 690},
        {"vitality", 56, 80, 38, 700},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        const std::array<int, 3> colour = shown(245, b.sheetY + 2);
        EXPECT_TRUE(near(displayPixel(1, b.x + 2, b.y + 2), colour, 8)) << "start";
        EXPECT_TRUE(near(displayPixel(1, b.x + b.length - 2, b.y + 2), colour, 8)) << "end";
        EXPECT_FALSE(near(displayPixel(1, b.x + b.length + 3, b.y + 2), colour, 8)) << "past it";
    }
    const LAnimeTextLayer& level = *panel.panel(0).levelText;
    ASSERT_EQ(level.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(level.glyphs()[0]->x(), 56.0f);
    // Set 57's glyphs " 0123456789/": the 3 is its entry 4, the 7 its entry 8.
    const AnimeSetFrame& three = kAnimeSetTable[57].frames[4];
    const AnimeSetFrame& seven = kAnimeSetTable[57].frames[8];
    EXPECT_TRUE(glyphDrawn(1, *level.glyphs()[0], three.x, three.y)) << "the 3";
    EXPECT_TRUE(glyphDrawn(1, *level.glyphs()[1], seven.x, seven.y)) << "the 7";
    // Row 0's icon (anime 41 frame 1, sheet (600, 880)) at (26, 125).
    EXPECT_TRUE(pictureMostlyDrawn(1, 26, 125, 600, 880, 16, 16)) << "icon";
}

// The party form: a plate per member, the down member's revival bar at half length with its
// countdown and the disconnected mark, the next member's hit-point bar.
TEST_F(HudScreen, PartyPanelsDrawnAtTheirPlaces) {
    widenLowerScreen();
    host_.stage = true;
    host_.stageFlags = 0x10;
    host_.play = 7;
    host_.members = {{true, 0, 0, 0, 1, 10, u"Me"}, {false, 0, 0, 0, 22, 3, u"Aki"}};
    host_.disconnected[0] = true;
    LHudChara down, other;
    down.typeId = 1, down.hp = down.lowerHp = 0, down.maxHp = 100, down.reviveTimer = 900;
    other.typeId = 22, other.hp = other.lowerHp = 25, other.maxHp = 100;
    host_.slots[0] = makeHudChara(down);
    host_.slots[1] = makeHudChara(other);
    LBgTask_charaParam panel;
    ASSERT_EQ(panel.form(), LPanelForm::PartyInStage);
    panel.update();
    runFrame();

    // Slot 1's plate (anime 54 frame 6) at (36, 54): its part above the hit-point bar's trough
    // and inside the test's 256 columns.
    const AnimeSetFrame& plate = kAnimeSetTable[54].frames[6];
    EXPECT_TRUE(pictureDrawn(1, 36, 54, plate.x, plate.y, 256 - 36, 40)) << "plate";
    const std::array<int, 3> revive = shown(245, 702), hp = shown(245, 652);
    EXPECT_TRUE(near(displayPixel(1, 61 + 58, 43 + 2), revive, 8)) << "revival bar";
    EXPECT_FALSE(near(displayPixel(1, 61 + 64, 43 + 2), revive, 8)) << "past the revival bar";
    EXPECT_TRUE(near(displayPixel(1, 61 + 28, 54 + 43 + 2), hp, 8)) << "hit-point bar";
    EXPECT_FALSE(near(displayPixel(1, 61 + 34, 54 + 43 + 2), hp, 8)) << "past the bar";
    // The disconnected mark (anime 58 frame 8, sheet (346, 384)) at (2, 36).
    EXPECT_TRUE(pictureDrawn(1, 2, 36, 346, 384, 16, 16)) << "mark";
    const LAnimeTextLayer& countdown = *panel.panel(0).countdownText;
    ASSERT_EQ(countdown.text(), u"16");
    ASSERT_EQ(countdown.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(countdown.glyphs()[0]->x(), 184.0f);
    EXPECT_TRUE(glyphDrawn(1, *countdown.glyphs()[0], 402 + 8 * 1, 267)) << "the 1";
    EXPECT_TRUE(glyphDrawn(1, *countdown.glyphs()[1], 402 + 8 * 6, 267)) << "the 6";
}

// The arrow toward an off-screen enemy and the marker its sprite is made with each show their own
// picture alone: the four corners (8 x 8) of each picture drawn show the black the display is
// cleared to, nothing of a neighbouring picture of the sheet. The left arrow (set 52 frame 1)
// stands at x 0; the right one (frame 2) at x 336, the main display widened to the left; the
// marker (set 53 frame 1) at (0, 0), shown as the sprite is made.
TEST_F(HudScreen, ArrowAndMarkerShowTheirOwnPicturesAlone) {
    const auto cornersDrawn = [&](int x, int y, int w, int h) {
        int drawn = 0;
        for (const auto& [cx, cy] :
             {std::pair{x, y}, {x + w - 8, y}, {x, y + h - 8}, {x + w - 8, y + h - 8}})
            for (int py = cy; py < cy + 8; ++py)
                for (int px = cx; px < cx + 8; ++px)
                    drawn += !near(displayPixel(0, px, py), {0, 0, 0}, 8);
        return drawn;
    };
    struct Case {
        const char* name;
        float enemyX;  // off the left or the right edge; none: the marker as made
        std::uint16_t set, frame;
    };
    const Case cases[] = {
        {"left arrow", -40, 52, 1}, {"marker", 0, 53, 1}, {"right arrow", 460, 52, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.frame == 2) widenMainDisplayToTheLeft();
        clearHudWorld();
        LHudChara me, enemy;
        me.hp = me.maxHp = 10;
        enemy.hp = enemy.maxHp = 10;
        host_.slots[0] = makeHudChara(me, 60, 60);
        if (c.set == 52) stageGroups().add(LStageGroup::Enemies, makeHudChara(enemy, c.enemyX, 10));
        LHeadGaugeSet gauges;
        gauges.attachNodes(nullptr, effects_.sheet);
        ASSERT_NE(gauges.arrowSprite(), nullptr);
        if (c.set == 52)
            gauges.step();
        else
            gauges.arrowSprite()->setVisible(true);
        runFrame();
        ASSERT_TRUE(gauges.arrowSprite()->isVisible());
        const AnimeSetFrame& f = kAnimeSetTable[c.set].frames[c.frame];
        const int x = int(gauges.arrowSprite()->x()), y = int(gauges.arrowSprite()->y());
        EXPECT_EQ(x, c.frame == 2 ? 400 - f.width : 0);
        EXPECT_TRUE(pictureMostlyDrawn(0, x, y, f.x, f.y, f.width, f.height)) << "its picture";
        EXPECT_EQ(cornersDrawn(x, y, f.width, f.height), 0) << "pixels drawn in its corners";
    }
}

// The arrow toward an enemy off the left edge stands at x 0, y 28, cut from set 52 frame 1.
TEST_F(HudScreen, OffScreenArrowDrawnAtTheLeftEdge) {
    LHudChara me, enemy;
    me.hp = me.maxHp = 10;
    enemy.hp = enemy.maxHp = 10;
    host_.slots[0] = makeHudChara(me, 60, 60);
    stageGroups().add(LStageGroup::Enemies, makeHudChara(enemy, -40, 10));
    LHeadGaugeSet gauges;
    gauges.attachNodes(nullptr, effects_.sheet);
    ASSERT_NE(gauges.arrowSprite(), nullptr);
    EXPECT_FALSE(gauges.arrowSprite()->isVisible());
    gauges.step();
    runFrame();
    ASSERT_TRUE(gauges.arrowSprite()->isVisible());
    EXPECT_FLOAT_EQ(gauges.arrowSprite()->x(), 0.0f);
    EXPECT_FLOAT_EQ(gauges.arrowSprite()->y(), 28.0f);
    EXPECT_TRUE(pictureDrawn(0, 0, 28, 426, 114, 64, 32));
}
