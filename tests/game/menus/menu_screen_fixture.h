// The menu screens drawn under Mesa: the generated sheets handed out by effect texture id, the
// upper display drawn into an offscreen target, and its pixels compared with the sheets'.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/threads/thread_id.h"
#include "engine/graphics/font.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "game/anime/anime_sets.h"
#include "tests/engine/graphics/offscreen_target.h"
#include "tests/engine/graphics/text_layout_fixture.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/stage/sheet_textures.h"
#include "tools/samplegen/modelist_sheet.h"

using Pixel = std::array<int, 3>;

// The generated sheets by effect texture id; with japanese and the game's choice of a sheet by
// language given, the Japanese twin the game draws in a sheet's place.
class SheetsById final : public PickedEffectTextures {
public:
    std::map<std::uint32_t, RRef<RTexture>> byId;
    bool japanese = false;
    std::uint32_t (*sheetForLanguage)(std::uint32_t id, std::int32_t language,
                                      bool online) = nullptr;

    // The id of the sheet drawn for an anime frame's effect texture id.
    std::uint32_t resolved(std::uint32_t id) const {
        return japanese && sheetForLanguage ? sheetForLanguage(id, 1, false) : id;
    }

private:
    RRef<RTexture> pick(std::uint32_t id) const override {
        const auto found = byId.find(resolved(id));
        return found != byId.end() ? found->second : nullptr;
    }
};

// The block font's file: every character the sample message font holds, as solid blocks of the
// text's colour (ASCII and the narrow marks 6 x 10 advancing 8 pixels, kana, kanji and the
// full-width forms 10 x 10 advancing 11), written once.
const std::vector<std::uint8_t>& blockFontFile();

// The tests' font: solid blocks, so that the pixels between and around them are what lies under
// the text.
inline RRef<RFont> makeBlockFont() {
    const std::vector<std::uint8_t>& bytes = blockFontFile();
    RRef<RMemBlock> image = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), image->data());
    RRef<RFont> font = makeRef<RFont>();
    // The page's texture is made at once on this thread, the thread that draws.
    const auto drawingThread = mainThreadId();
    setMainThreadId(currentThreadId());
    const bool read = font->initFromMemfs(image);
    setMainThreadId(drawingThread);
    return read ? font : nullptr;
}

class MenuScreenTest : public app_menus_test::AppMenus {
protected:
    static constexpr int kTargetWidth = 640, kTargetHeight = 480;

    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setEffectTextureService(&sheets_);
        target_ = std::make_unique<OffscreenTarget>(kTargetWidth, kTargetHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    void TearDown() override {
        target_.reset();
        glDisable(GL_SCISSOR_TEST);
        AppMenus::TearDown();
        setEffectTextureService(nullptr);
    }

    // The upper display (screen 0, 400 x 240 at the target's top left) drawn into the target.
    void drawUpperDisplay() { drawDisplay(0); }
    // The screens of one display (but skipped) drawn into the target where the screen layout
    // puts it.
    void drawDisplay(int display, const R2dScreen* skipped = nullptr) {
        target_->bind();
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        context_.clear();
        const RDisplayRect r = context_.displayRect(display);
        context_.setScissorViewport(r.x0, kTargetHeight - r.y1, r.width(), r.height());
        context_.beginDisplay(display);
        for (int order = 0; order < k2dScreenCount; ++order) {
            R2dScreen* screen = app_->screen(order);
            if (screen && screen->displayIndex() == display && screen != skipped) screen->draw();
        }
        glFinish();
    }
    Pixel pixel(int x, int y) const {
        std::uint8_t rgba[4] = {};
        glReadPixels(x, kTargetHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // The largest difference of the two colours' channels.
    static int channelDistance(Pixel a, Pixel b) {
        int most = 0;
        for (std::size_t i = 0; i < 3; ++i) most = std::max(most, std::abs(a[i] - b[i]));
        return most;
    }
    // The most any pixel of the rectangle differs from the colour.
    int mostApart(SheetRect r, Pixel from) const {
        int most = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                most = std::max(most, channelDistance(pixel(x, y), from));
        return most;
    }
    // Pixels of the rectangle near the colour.
    int pixelsNear(SheetRect r, Pixel colour, int tolerance) const {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) count += near(pixel(x, y), colour, tolerance);
        return count;
    }
    static bool near(Pixel a, Pixel b, int tolerance) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }
    // The sheet rectangle r drawn one to one with its top left at (x, y): every opaque sheet pixel
    // whose neighbours share its colour shows that colour.
    ::testing::AssertionResult pictureDrawn(const RgbaImage& sheet, int x, int y,
                                            const SheetRect& r) const {
        int checked = 0;
        for (int py = 1; py + 1 < r.height; ++py)
            for (int px = 1; px + 1 < r.width; ++px) {
                if (!uniformAt(sheet, r.x + px, r.y + py)) continue;
                ++checked;
                const Pixel got = pixel(x + px, y + py);
                const Rgba c = sheet.at(r.x + px, r.y + py);
                if (!near(got, {c.r, c.g, c.b}, 10))
                    return ::testing::AssertionFailure()
                           << "at " << px << ", " << py << ": (" << got[0] << ", " << got[1] << ", "
                           << got[2] << ") instead of (" << c.r << ", " << c.g << ", " << c.b
                           << ")";
            }
        if (checked < 2) return ::testing::AssertionFailure() << "only " << checked << " pixels";
        return ::testing::AssertionSuccess();
    }

    SheetsById sheets_;
    std::unique_ptr<OffscreenTarget> target_;
};
