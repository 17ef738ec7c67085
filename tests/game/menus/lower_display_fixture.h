// The lower display as a player sees it in the program's modes and stage play over the generated
// interface sheets (both languages' twins): the lower display's screens drawn where the current
// screen layout places it and read back, every layout that shows it reached by F5 as a player
// does, and the pictures and glyphs of its screens with the pixels each shows.
//
//   class MyPanel : public LowerDisplayScreenTest {};
//   TEST_F(MyPanel, Reads) { ...; inEveryLayoutShowingIt([&](const LowerPicture& p) { ... }); }
#pragma once

#include <GL/glew.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/hud/hud_chara_param.h"
#include "support/netplay_machine.h"
#include "tests/engine/graphics/offscreen_target.h"
#include "tests/game/menus/screen_reading_fixture.h"
#include "tests/game/menus/stage_play_wiring.h"
#include "tools/samplegen/character_kit.h"

namespace lower_display_reading {

constexpr int kLowerWidth = 320, kLowerHeight = 240;
// A target that holds the lower display wherever a layout places it (the widest, layout 3's, to
// x 770).
constexpr int kWideWidth = 832, kWideHeight = 512;
constexpr int kPanelStage = 0x0010;

// The lower display as drawn, 320 x 240, rows top first.
struct LowerPicture {
    std::vector<Pixel> pixels;
    const Pixel& at(int x, int y) const {
        return pixels[std::size_t(y) * kLowerWidth + std::size_t(x)];
    }
};

}  // namespace lower_display_reading

using namespace lower_display_reading;

// The program's modes and stage play over the generated interface sheet, with the application's
// own screen layouts and covers.
class LowerDisplayScreenTest : public SampleSheetScreenTest {
protected:
    LowerDisplayScreenTest() { realScreens_ = true; }

    static void SetUpTestSuite() {
        drawSuiteSheets({{kUi, drawUiSheetIn(false)}, {kUi + kJapaneseSheet, drawUiSheetIn(true)}});
        // The stage's files: the heroine's, the slime's and the maps, which the stage loads
        // before it fades the displays in.
        stageFiles_ = std::make_unique<SampleRoot>();
        produceDescribedCharacter(*stageFiles_, voskDescription());
        produceDescribedCharacter(*stageFiles_, slimeDescription());
        produceMaps(*stageFiles_);
    }
    static void TearDownTestSuite() {
        stageFiles_.reset();
        SampleSheetScreenTest::TearDownTestSuite();
    }
    void SetUp() override {
        SampleSheetScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The Japanese player sees the sheets' Japanese twins where the game picks them.
        sheets_.sheetForLanguage = resolveEffectTextureId;
        for (const auto& [path, bytes] : stageFiles_->files()) writeData(path, bytes);
        play_.wire(*app_, menus_, *initial_);
        wide_ = std::make_unique<OffscreenTarget>(kWideWidth, kWideHeight);
    }
    void TearDown() override {
        wide_.reset();
        if (app_) app_->stop();
        if (play_.netplay) play_.netplay->helpers().detach();
        machine_.reset();
        play_.wiring.reset();
        SampleSheetScreenTest::TearDown();
    }

    // The first quest stage whose row shows the character panel.
    static int panelStage() {
        for (int n = 1; n < kSaveStageCount; ++n)
            if (const LStageRow* row = stageRow(n); row && (row->flags & kPanelStage) != 0)
                return n;
        return -1;
    }
    // Plays into the stage as a player does, pressing A through its opening sequence's messages,
    // until the stage has faded the lower display in (at most ten seconds).
    void untilTheLowerDisplayShows() {
        const LScreenEffects& screens = *app_->services().screens;
        for (int i = 0; i < 300 && (screens.isCovered(1) || screens.isFading(1)); ++i) {
            press(KEY_A);
            idle(2);
        }
        ASSERT_FALSE(screens.isCovered(1) || screens.isFading(1)) << "the lower display covered";
    }
    const LBgTask_charaParam* panel() const {
        return dynamic_cast<const LBgTask_charaParam*>(app_->hudTask(LHudTask::CharaParam));
    }

    // Cycles the four screen layouts by F5 and reads the lower display in each that shows it; at
    // least the two that place it beside or below the main display (1 and 3) are read.
    void inEveryLayoutShowingIt(const std::function<void(const LowerPicture&)>& read) {
        std::set<int> seen;
        for (int press = 0; press < 4; ++press) {
            pressF5();
            const int layout = app_->screenLayout();
            const RDisplayRect r = context_.displayRect(1);
            if (app_->services().screens->isDisplayHidden(layout, 1) || r.width() == 0 ||
                r.height() == 0)
                continue;
            SCOPED_TRACE("screen layout " + std::to_string(layout));
            EXPECT_EQ(r.width(), kLowerWidth);
            EXPECT_EQ(r.height(), kLowerHeight);
            read(drawLower());
            seen.insert(layout);
        }
        EXPECT_TRUE(seen.count(1) && seen.count(3)) << "layouts read: " << seen.size();
    }
    // The lower display's screens drawn where the current layout places the display, read back.
    LowerPicture drawLower() {
        wide_->bind();
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        context_.clear();
        const RDisplayRect r = context_.displayRect(1);
        context_.setScissorViewport(r.x0, kWideHeight - r.y1, r.width(), r.height());
        context_.beginDisplay(1);
        for (int order = 0; order < k2dScreenCount; ++order)
            if (R2dScreen* screen = app_->screen(order); screen && screen->displayIndex() == 1)
                screen->draw();
        return LowerPicture{readTargetBox(r.x0, r.y0, kLowerWidth, kLowerHeight, kWideHeight)};
    }

    // The visible sprites of the lower display's screens, in drawing order: the message font's
    // glyphs, or the pictures.
    std::vector<RSprite*> lowerSprites(bool glyphs) {
        std::vector<RSprite*> out;
        const GLuint page = font_->data()->firstPage()->glName();
        for (int s = 0; s < k2dScreenCount; ++s) {
            R2dScreen* screen = app_->screen(s);
            if (!screen || screen->displayIndex() != 1) continue;
            for (R2dRenderObject* o : screen->entries()) {
                if (!o->isVisible()) break;
                auto* sprite = o->isSprite() ? static_cast<RSprite*>(o) : nullptr;
                if (sprite && sprite->texture() && sprite->firstVertex() != kNoSlot &&
                    (sprite->texture()->glName() == page) == glyphs)
                    out.push_back(sprite);
            }
        }
        return out;
    }
    // Each sprite with the pixels its texture shows on the display, and its place in the list
    // (its drawing order, for lists in drawing order).
    std::vector<Piece> piecesOf(const std::vector<RSprite*>& sprites) {
        std::vector<Piece> out;
        for (int order = 0; order < int(sprites.size()); ++order) {
            RSprite* sprite = sprites[std::size_t(order)];
            const GLuint name = sprite->texture()->glName();
            auto known = alpha_.find(name);
            if (known == alpha_.end()) known = alpha_.emplace(name, readTextureAlpha(name)).first;
            Piece p = pieceOf(*sprite, *sprite->screen(), known->second);
            p.sprite = sprite;
            p.texture = name;
            p.order = order;
            if (!p.on.empty() || p.past > 0) out.push_back(std::move(p));
        }
        return out;
    }
    // The lower display drawn without the sprites.
    LowerPicture drawLowerWithout(const std::vector<RSprite*>& hidden) {
        const auto show = [&](bool visible) {
            for (RSprite* g : hidden) g->setVisible(visible);
            for (int s = 0; s < k2dScreenCount; ++s)
                if (R2dScreen* screen = app_->screen(s); screen && screen->displayIndex() == 1)
                    screen->update(0.0f);
        };
        show(false);
        LowerPicture p = drawLower();
        show(true);
        return p;
    }
    // The drawn pixels of the piece that lie past the lower display's edges (the pieces' pixels
    // are found over the main display's 400 columns).
    static int pastTheLowerDisplay(const Piece& p) {
        int past = p.past;
        for (int i : p.on) past += i % kDisplayWidth >= kLowerWidth;
        return past;
    }

    app_menus_test::StagePlayWiring play_;
    std::unique_ptr<netplay_test::Machine> machine_;
    std::unique_ptr<OffscreenTarget> wide_;
    std::map<GLuint, TextureAlpha> alpha_;
    static inline std::unique_ptr<SampleRoot> stageFiles_;
};
