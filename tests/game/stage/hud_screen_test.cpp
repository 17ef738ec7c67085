// The HUD drawn over the generated interface sheet and read back by pixels: the own gauge's
// frame and its hit-point bar cut at the character's hit points, and the character panel's
// backdrop and bar on the lower screen.
#include <gtest/gtest.h>

#include "engine/graphics/twod_gl_support.h"
#include "game/anime/anime_sets.h"
#include "game/stage/hud_chara_param.h"
#include "game/stage/hud_gauges.h"
#include "game/stage/hud_quest_info.h"
#include "game/ui/layer.h"
#include "hud_test_support.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

class SheetTextures final : public LEffectTextureService {
public:
    RRef<RTexture> sheet;
    RRef<RTexture> preloadEffectTexture(std::uint32_t id, bool) override { return pick(id); }
    RRef<RTexture> getEffectTexture(std::uint32_t id, bool, std::int32_t) override {
        return pick(id);
    }
    void releaseEffectTextureUse(std::uint32_t) override {}
    std::int32_t language() const override { return 0; }
    bool onlinePlayActive() const override { return false; }

private:
    RRef<RTexture> pick(std::uint32_t id) const { return id == 223 || id == 238 ? sheet : nullptr; }
};

RRef<RTexture> textureOf(const RgbaImage& image) {
    RRef<RTexture> texture = makeRef<RTexture>();
    const auto w = std::uint16_t(image.width()), h = std::uint16_t(image.height());
    texture->create(w, h, w, h, 1, 1);
    std::uint8_t* pixels = texture->lockPixels();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba c = image.at(x, y);
            std::uint8_t* p = pixels + y * texture->rowPitch() + x * 4;
            p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
        }
    texture->unlockPixels(pixels);
    return texture;
}

class HudScreen : public TwodGlTest {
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

// The quest line's timer at its place near the right edge of the main display: display 0 is
// widened to the left so that its units 300..428 land in the test's framebuffer.
TEST_F(HudScreen, QuestTimerDrawnAtItsPlace) {
    screens_ = {};
    context_.releaseAll();
    const std::array<RDisplayRect, 4> rects{
        {{-300, 0, 128, 96}, {128, 0, 256, 96}, {0, 96, 128, 192}, {128, 96, 256, 192}}};
    context_.setUpDisplays(rects, nullptr);
    context_.setShadersEnabled(true);
    context_.setUpDefaults();
    screens_ = create2dScreens();

    host_.stage = true;
    host_.quest.timerShown = true, host_.quest.timeLeft = 3600;
    LBgTask_questInfo info;
    info.setVisible(true);
    info.update();
    runFrame();
    ASSERT_EQ(info.timerText().text(), u" 1:00");
    ASSERT_FALSE(info.timerText().glyphs().empty());

    // The first drawn glyph is the '1' (sheet (410, 267), 8 x 11): its white stroke shows bright
    // (the glyph's edges are filtered), the space before it stays dark.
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
    EXPECT_TRUE(near(displayPixel(0, gx - 4, gy + 5), {0, 0, 0})) << "the leading space";
    EXPECT_TRUE(near(displayPixel(0, 300 + 30, 40), {0, 0, 0})) << "below the quest line";
}
