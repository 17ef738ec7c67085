// The window as a player sees it in each screen layout: whole frames drawn by the application's
// own frame (every display of the layout in its draw order) into a target of the window's size,
// after the layout switches a player makes with F5 and after a start whose save holds the
// side-by-side layout. Where the layout shows the lower display (layouts 1 and 3), its part of the
// window must show what the display draws (the title's entry, the character panel with its
// labels), not the backdrop that lies around it.
#include <GL/glew.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/save/save_record.h"
#include "platform/input_backend.h"
#include "tests/engine/graphics/offscreen_target.h"
#include "tests/game/menus/lower_panel_labels.h"
#include "tests/game/menus/sample_sheet_screen_fixture.h"
#include "tests/game/menus/stage_play_wiring.h"
#include "tools/samplegen/modelist_sheet.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace composed_layouts_test {

constexpr std::uint32_t kUiSheet = 223, kModeListSheet = 226;
// A 16:9 window of the landscape backdrop's size, where the stacked layout draws one to one.
constexpr int kWindowWidth = 854, kWindowHeight = 480;
constexpr int kLowerWidth = 320, kLowerHeight = 240;
constexpr int kLowerDisplay = 1, kLowerBackdrop = 3;
constexpr Pixel kBlack{0, 0, 0};

// A picture of the window, rows top first.
struct WindowPicture {
    std::vector<Pixel> pixels;
    const Pixel& at(int x, int y) const {
        return pixels[std::size_t(y) * kWindowWidth + std::size_t(x)];
    }
};

// The bound target read back whole.
WindowPicture readWindow() {
    return WindowPicture{readTargetBox(0, 0, kWindowWidth, kWindowHeight, kWindowHeight)};
}

// What the window shows of the lower display in one layout.
struct LowerReading {
    int layout = 0;
    int pixels = 0;    // of the display's place in the window
    int drawn = 0;     // of those, the display alone draws other than black
    int apart = 0;     // of those, the window shows otherwise than the display alone draws them
    int backdrop = 0;  // of those, the window shows as the backdrop alone draws them
};

class ComposedLayouts : public SampleSheetScreenTest {
protected:
    // The application's own screen layouts and covers, and its landscapes behind the displays in
    // the data root it starts with, as the program loads them at its start.
    ComposedLayouts() {
        realScreens_ = true;
        startFiles_ = *backdrops_;
    }

    static void SetUpTestSuite() {
        drawSuiteSheets({{kUiSheet, drawUiSheetIn(false)}, {kModeListSheet, drawModeListSheet()}});
        SampleRoot root;
        produceUi(root);
        backdrops_ = std::make_unique<std::map<std::string, std::vector<std::uint8_t>>>();
        for (const char* path :
             {"/spec_win/ui/background_app.rtex", "/spec_win/ui/background_disp_1.rtex"})
            (*backdrops_)[path] = *root.find(path);
    }
    static void TearDownTestSuite() {
        backdrops_.reset();
        SampleSheetScreenTest::TearDownTestSuite();
    }
    void SetUp() override {
        SampleSheetScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play_.wire(*app_, menus_, *initial_);
        alone_ = std::make_unique<OffscreenTarget>(kWindowWidth, kWindowHeight);
        // Every frame from here on is drawn into the window's target, which so holds what the
        // window shows; the window's resize handler gives the application its size.
        window_ = std::make_unique<OffscreenTarget>(kWindowWidth, kWindowHeight);
        app_->onResize(kWindowWidth, kWindowHeight);
    }
    void TearDown() override {
        window_.reset();
        alone_.reset();
        if (app_) app_->stop();
        play_.wiring.reset();
        SampleSheetScreenTest::TearDown();
    }

    // Whether the current layout shows the lower display.
    bool lowerDisplayShown() const {
        const RViewportRect vp = context_.windowViewport(kLowerDisplay);
        return !app_->services().screens->isDisplayHidden(app_->screenLayout(), kLowerDisplay) &&
               vp.width > 0 && vp.height > 0;
    }
    // The screens of one display alone, drawn where the window shows the display, read back.
    WindowPicture displayAlone(int display) {
        alone_->bind();
        context_.clear();
        const RViewportRect vp = context_.windowViewport(display);
        context_.setScissorViewport(vp.x, kWindowHeight - vp.y - vp.height, vp.width, vp.height);
        context_.beginDisplay(display);
        for (int order = 0; order < k2dScreenCount; ++order)
            if (R2dScreen* screen = app_->screen(order);
                screen && screen->displayIndex() == display)
                screen->draw();
        WindowPicture p = readWindow();
        window_->bind();
        return p;
    }
    // The window's last frame against the lower display drawn alone, over the display's place.
    LowerReading readLowerDisplay(const WindowPicture& shown) {
        const WindowPicture alone = displayAlone(kLowerDisplay),
                            backdrop = displayAlone(kLowerBackdrop);
        const RViewportRect vp = context_.windowViewport(kLowerDisplay);
        LowerReading r;
        r.layout = app_->screenLayout();
        for (int y = vp.y; y < vp.y + vp.height; ++y)
            for (int x = vp.x; x < vp.x + vp.width; ++x) {
                ++r.pixels;
                r.drawn += alone.at(x, y) != kBlack;
                const bool apart = channelDistance(shown.at(x, y), alone.at(x, y)) > 8;
                r.apart += apart;
                r.backdrop += apart && channelDistance(shown.at(x, y), backdrop.at(x, y)) <= 8;
            }
        return r;
    }
    // The own panel's labels beside its numbers as the window shows them, read as the elements'
    // audit reads the lower display drawn alone: the boxes without one.
    std::string labelsMissing(const WindowPicture& shown) {
        const RViewportRect vp = context_.windowViewport(kLowerDisplay);
        const float sx = float(vp.width) / float(kLowerWidth),
                    sy = float(vp.height) / float(kLowerHeight);
        const auto pixelAt = [&](int x, int y) {
            return shown.at(vp.x + int(float(x) * sx), vp.y + int(float(y) * sy));
        };
        std::string missing;
        for (const lower_panel_labels::LabelBox& b : lower_panel_labels::labelBoxes(false))
            if (!lower_panel_labels::labelReads(pixelAt, b)) missing += std::string(b.name) + "; ";
        return missing;
    }
    // Expects the window to show the lower display as drawn alone, its pixels counted.
    void expectShown(const LowerReading& r, const char* where) {
        std::printf(
            "[ composed ] %s, layout %d: %d of %d pixels apart from the display's own, "
            "%d of them the backdrop's (%d drawn)\n",
            where, r.layout, r.apart, r.pixels, r.backdrop, r.drawn);
        EXPECT_GE(r.drawn, 500) << where << ": the display draws next to nothing";
        EXPECT_EQ(r.apart, 0) << where << ", layout " << r.layout
                              << ": the window does not show the lower display there";
    }

    // Presses F5 through the four layouts twice, reading the window in each that shows the
    // lower display; with panel, the character panel's labels too.
    void readEveryLayout(const char* where, bool panel) {
        std::set<int> read;
        for (int press = 0; press < 8; ++press) {
            pressF5();
            if (!lowerDisplayShown()) continue;
            const WindowPicture shown = readWindow();
            expectShown(readLowerDisplay(shown), where);
            if (panel)
                EXPECT_EQ(labelsMissing(shown), "")
                    << where << ", layout " << app_->screenLayout() << ": labels not seen";
            read.insert(app_->screenLayout());
        }
        EXPECT_EQ(read, (std::set<int>{1, 3})) << where;
    }

    // The program's start over a stored save holding the screen layout.
    void startWithSavedLayout(int layout) {
        SaveRecord record;
        record.screenLayout = std::uint8_t(layout);
        startFromStoredSave(record);
    }

    app_menus_test::StagePlayWiring play_;
    std::unique_ptr<OffscreenTarget> alone_, window_;
    static inline std::unique_ptr<std::map<std::string, std::vector<std::uint8_t>>> backdrops_;
};

// At the title, F5 from the layout after start: the entry's name and description on the lower
// display, beside the upper display in layout 3 and below it in layout 1.
TEST_F(ComposedLayouts, TheTitlesEntryShowsInEveryLayoutF5Reaches) {
    freshSave(kPlayBonusQuests);
    runMode(GAMEMODE_TITLE);
    ASSERT_EQ(app_->screenLayout(), 2);
    readEveryLayout("title", false);
}

// The character select's own panel, each of its numbers with its label beside it as the window
// shows them.
TEST_F(ComposedLayouts, TheCharacterPanelShowsInEveryLayoutF5Reaches) {
    freshSave(kPlayBonusQuests);
    runMode(GAMEMODE_SELECT_CHARA);
    readEveryLayout("character select", true);
}

// A save that holds the side-by-side layout: the start applies it, and the title's lower display
// and the character panel show beside the upper display.
TEST_F(ComposedLayouts, AStartInTheSideBySideLayoutShowsTheLowerDisplay) {
    startWithSavedLayout(3);
    ASSERT_EQ(app_->screenLayout(), 3);
    freshSave(kPlayBonusQuests);
    runMode(GAMEMODE_TITLE);
    ASSERT_TRUE(lowerDisplayShown());
    expectShown(readLowerDisplay(readWindow()), "title after the start");
    runMode(GAMEMODE_SELECT_CHARA);
    const WindowPicture shown = readWindow();
    expectShown(readLowerDisplay(shown), "character select after the start");
    EXPECT_EQ(labelsMissing(shown), "") << "labels not seen";
}

}  // namespace composed_layouts_test
