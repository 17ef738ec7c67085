// The title and the quest select drawn over the generated interface sheet and read back by
// pixels from an offscreen target: the title's picture, menu frame and first entry's label, and
// the quest list's background, row backgrounds and the cleared quest's mark.
#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "game/anime/anime_sets.h"
#include "game/menus/quest_select.h"
#include "game/menus/title_mode.h"
#include "game/save/progress.h"
#include "game/stage/stage_tables.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/stage/sheet_textures.h"
#include "tools/samplegen/ui_sheet.h"

using app_menus_test::AppMenus;

namespace {
constexpr int kTargetWidth = 640, kTargetHeight = 480;

class QuestFlowScreen : public AppMenus {
protected:
    void SetUp() override {
        LGameMode_title::forgetRememberedMenu();
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sheet_ = drawUiSheet();
        effects_.sheet = textureOf(sheet_);
        setEffectTextureService(&effects_);
        for (int n = 0; n < kStageRowCount; ++n) {
            if (const LStageRow* row = stageRow(n))
                quests_[std::size_t(n)] = {row->questKind, 0, (row->flags & kStageListed) != 0};
        }
        save_.data.quests = quests_;
        save_.resetGameData(true);
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kTargetWidth, kTargetHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    void TearDown() override {
        if (framebuffer_) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(1, &colour_);
            glDisable(GL_SCISSOR_TEST);
        }
        AppMenus::TearDown();
        setEffectTextureService(nullptr);
    }

    // The upper display (screen 0, 400 x 240 at the target's top left) drawn into the target.
    void drawUpperDisplay() {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        context_.clear();
        const RDisplayRect r = context_.displayRect(0);
        context_.setScissorViewport(r.x0, kTargetHeight - r.y1, r.width(), r.height());
        context_.beginDisplay(0);
        for (int order = 0; order < k2dScreenCount; ++order) {
            R2dScreen* screen = app_->screen(order);
            if (screen && screen->displayIndex() == 0) screen->draw();
        }
        glFinish();
    }
    std::array<int, 3> pixel(int x, int y) const {
        std::uint8_t rgba[4] = {};
        glReadPixels(x, kTargetHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    std::array<int, 3> shown(int x, int y) const {
        const Rgba c = sheet_.at(x, y);
        return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }
    static bool near(std::array<int, 3> a, std::array<int, 3> b, int tolerance) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }
    // The sheet rectangle (sx, sy, w, h) drawn one to one with its top left at (x, y): every
    // opaque sheet pixel whose neighbours share its colour shows that colour.
    ::testing::AssertionResult pictureDrawn(int x, int y, int sx, int sy, int w, int h) const {
        int checked = 0;
        for (int py = 1; py + 1 < h; ++py)
            for (int px = 1; px + 1 < w; ++px) {
                if (!uniformAt(sheet_, sx + px, sy + py)) continue;
                ++checked;
                const std::array<int, 3> got = pixel(x + px, y + py);
                const std::array<int, 3> want = shown(sx + px, sy + py);
                if (!near(got, want, 10))
                    return ::testing::AssertionFailure()
                           << "at " << px << ", " << py << ": (" << got[0] << ", " << got[1] << ", "
                           << got[2] << ") instead of (" << want[0] << ", " << want[1] << ", "
                           << want[2] << ")";
            }
        if (checked < 2) return ::testing::AssertionFailure() << "only " << checked << " pixels";
        return ::testing::AssertionSuccess();
    }
    // Something is drawn over the picture (sheet top left sx, sy, drawn at the display's top
    // left) at (x, y).
    bool coveredAt(int x, int y, int sx, int sy) const {
        return !near(pixel(x, y), shown(sx + x, sy + y), 6);
    }
    void runMode(int id, int steps) {
        app_->requestGameMode(id, 0);
        for (int i = 0; i < steps; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), id);
    }

    RgbaImage sheet_{1, 1};
    SheetTextures effects_;
    std::array<LQuestRow, kStageRowCount> quests_{};
    GLuint framebuffer_ = 0, colour_ = 0;
};
}  // namespace

TEST_F(QuestFlowScreen, TitlePictureMenuFrameAndLabel) {
    runMode(GAMEMODE_TITLE, 12);
    drawUpperDisplay();
    // The picture (set 59, frame 1) at the top left, under the bands and the faint glow.
    EXPECT_TRUE(pictureDrawn(20, 20, 512 + 20, 20, 100, 100)) << "title picture";
    // The top menu's frame at (107, 124), left of the labels and arrows.
    EXPECT_TRUE(pictureDrawn(111, 130, 4, 518, 14, 60)) << "menu frame";
    // Single Play's label over the frame, centred on (203, 136); nothing over the picture
    // right of the menu.
    EXPECT_TRUE(coveredAt(203, 136, 0 - 107, 512 - 124)) << "Single Play's label";
    EXPECT_FALSE(coveredAt(310, 150, 512, 0)) << "right of the menu";
    EXPECT_TRUE(coveredAt(160, 220, 512, 0)) << "lower band";
}

TEST_F(QuestFlowScreen, QuestListBackgroundRowsAndClearedMark) {
    setQuestClearRecord(save_.data, 1, true, 1, 3725);
    save_.data.play.playType = kPlayBonusQuests;
    runMode(GAMEMODE_SELECT_QUEST, 6);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(2, 2, 514, 258, 14, 34)) << "list background";
    // Both rows of the bonus list have their row background, the third row none; the cleared
    // quest's mark stands at (28, 40).
    EXPECT_TRUE(coveredAt(100, 64, 512, 256)) << "second row";
    EXPECT_TRUE(pictureDrawn(90, 74, 602, 330, 20, 8)) << "no third row";
    EXPECT_TRUE(near(pixel(28 + 8, 40 + 8), shown(220 + 8, 600 + 8), 10)) << "cleared mark";
    EXPECT_FALSE(near(pixel(28 + 8, 56 + 8), shown(220 + 8, 600 + 8), 10)) << "no mark on row 2";
}
