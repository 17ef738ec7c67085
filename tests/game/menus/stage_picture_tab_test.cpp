// The stage panel's picture button as a player sees it: whole frames drawn by the application's
// own frame into a target of the window's size, in the screen layouts that show the lower display
// (1 below the main display, 3 beside it), over the data root the sample generator writes. KEY_L2
// (the button's key) turns the own panel into the fighter's picture: the window shows that
// fighter's picture where the panel places it, inside the lower display's inner ring and above
// the button; the second press brings the panel back. The button names what it shows next, in
// the player's language, readable on its pill.
#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/hud/hud_chara_param.h"
#include "game/shots/effect_texture_table.h"
#include "game/ui/rani_layer.h"
#include "tests/engine/graphics/offscreen_target.h"
#include "tests/game/menus/lower_panel_labels.h"
#include "tests/game/menus/sample_sheet_screen_fixture.h"
#include "tests/game/menus/stage_play_wiring.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/panel_picture.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/shared_palette.h"
#include "tools/samplegen/ui_sheet.h"

namespace stage_picture_tab_test {

constexpr std::uint32_t kUiSheet = 223;
// A 16:9 window of the landscape backdrop's size, where the stacked layout draws one to one.
constexpr int kWindowWidth = 854, kWindowHeight = 480;
constexpr int kLowerWidth = 320, kLowerHeight = 240;
constexpr int kLowerDisplay = 1;
constexpr int kPanelStage = 0x0010;
constexpr int kFighters = 10;
// The backdrop's inner ring lies 6 in from the display's edges; the button's picture starts at
// y 210.
constexpr int kInsideRing = 8, kButtonTop = 210;
// The button's pill, where its word stands, and the middle of the picture's name plate.
constexpr lower_panel_labels::LabelBox kButtonWord{"button", 92, 216, 228, 236};
constexpr lower_panel_labels::LabelBox kNameWord{
    "name", kPanelPictureNameLeft + 12, kPanelPictureNameTop + 3,
    kPanelPictureNameLeft + kPanelPictureNameWidth - 12,
    kPanelPictureNameTop + kPanelPictureNameHeight - 3};

struct WindowPicture {
    std::vector<Pixel> pixels;
    const Pixel& at(int x, int y) const {
        return pixels[std::size_t(y) * kWindowWidth + std::size_t(x)];
    }
};

// How much of a picture the window shows where the panel places it.
struct PictureReading {
    int checked = 0;  // places of the picture read
    int shown = 0;    // of those, the window shows the picture's colour
};

// The first quest stage whose row shows the character panel.
int panelStage() {
    for (int n = 1; n < kSaveStageCount; ++n)
        if (const LStageRow* row = stageRow(n); row && (row->flags & kPanelStage) != 0) return n;
    return -1;
}

class StagePictureTab : public SampleSheetScreenTest {
protected:
    // The application's own layouts and covers over a data root that holds, from its start, the
    // landscapes behind the displays and the panel's pictures, as the program loads them.
    StagePictureTab() {
        realScreens_ = true;
        startFiles_ = *suiteStartFiles_;
    }

    static void SetUpTestSuite() {
        drawSuiteSheets(
            {{kUiSheet, drawUiSheetIn(false)}, {kUiSheet + kJapaneseSheet, drawUiSheetIn(true)}});
        SampleRoot root;
        produceUi(root);
        producePanelPictures(root);
        suiteStartFiles_ = std::make_unique<std::map<std::string, std::vector<std::uint8_t>>>();
        for (const char* path :
             {"/spec_win/ui/background_app.rtex", "/spec_win/ui/background_disp_1.rtex",
              "/spec_win/lang_en/misc/ui_comm.rani", "/spec_win/lang_jp/misc/ui_comm.rani"})
            if (const std::vector<std::uint8_t>* bytes = root.find(path))
                (*suiteStartFiles_)[path] = *bytes;
        // The stage's files: the ten fighters', the slime's and the maps, which the stage loads
        // before it fades the displays in.
        stageFiles_ = std::make_unique<SampleRoot>();
        produceDescribedCharacter(*stageFiles_, voskDescription());
        for (int type = 2; type <= kFighters; ++type)
            produceDescribedCharacter(*stageFiles_, playableDescription(type));
        produceDescribedCharacter(*stageFiles_, slimeDescription());
        produceMaps(*stageFiles_);
    }
    static void TearDownTestSuite() {
        suiteStartFiles_.reset();
        stageFiles_.reset();
        SampleSheetScreenTest::TearDownTestSuite();
    }
    void SetUp() override {
        SampleSheetScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sheets_.sheetForLanguage = resolveEffectTextureId;
        for (const auto& [path, bytes] : stageFiles_->files()) writeData(path, bytes);
        play_.wire(*app_, menus_, *initial_);
        // The program's start preloads the shared animations through its own cache, which the
        // wiring installs only now.
        initial_->charaCache.loadSharedAnimations();
        // Every frame from here on is drawn into the window's target; the window's resize
        // handler gives the application its size.
        window_ = std::make_unique<OffscreenTarget>(kWindowWidth, kWindowHeight);
        app_->onResize(kWindowWidth, kWindowHeight);
    }
    void TearDown() override {
        window_.reset();
        if (app_) app_->stop();
        if (play_.netplay) play_.netplay->helpers().detach();
        play_.wiring.reset();
        SampleSheetScreenTest::TearDown();
    }

    const LBgTask_charaParam* panel() const {
        return dynamic_cast<const LBgTask_charaParam*>(app_->hudTask(LHudTask::CharaParam));
    }

    // Plays into the first panel stage with the fighter, in the language, as a player does:
    // pressing A through its opening sequence's messages until the stage has faded the lower
    // display in (at most ten seconds).
    void playStage(int type, int language) {
        // From a stage the player leaves to the menus before the next one.
        if (app_->currentModeId() == GAMEMODE_STAGE) {
            app_->requestGameMode(GAMEMODE_SELECT_CHARA, 0);
            for (int i = 0; i < 300 && app_->currentModeId() != GAMEMODE_SELECT_CHARA; ++i) idle(1);
            ASSERT_EQ(app_->currentModeId(), GAMEMODE_SELECT_CHARA) << "the stage did not end";
        }
        app_->setLanguage(language);
        sheets_.japanese = language == 1;
        freshSave(kPlayBonusQuests);
        save_.data.play.chosenChara = type;
        clearPartyList(save_.data.play);
        addLocalPartyEntry(save_.data, 0, type, 0, 1.0f);
        app_->requestStageMode(panelStage());
        enterMode(GAMEMODE_STAGE);
        const LScreenEffects& screens = *app_->services().screens;
        for (int i = 0; i < 300 && (screens.isCovered(1) || screens.isFading(1)); ++i) {
            press(KEY_A);
            idle(2);
        }
        ASSERT_FALSE(screens.isCovered(1) || screens.isFading(1)) << "the lower display covered";
        ASSERT_NE(panel(), nullptr);
        ASSERT_EQ(panel()->form(), LPanelForm::OwnInStage);
        ASSERT_FALSE(panel()->pictureShown());
    }
    // F5 as the player presses it until the layout shows (at most one round of the four).
    void toLayout(int layout) {
        for (int i = 0; i < 4 && app_->screenLayout() != layout; ++i) pressF5();
        ASSERT_EQ(app_->screenLayout(), layout);
    }
    // The button's key held two steps, then the panel's sound and fade settle.
    void pressButtonKey() {
        press(KEY_L2);
        idle(8);
    }

    WindowPicture readWindow() {
        return WindowPicture{readTargetBox(0, 0, kWindowWidth, kWindowHeight, kWindowHeight)};
    }
    // The window's pixel at the middle of the lower display's pixel (x, y) in the current layout.
    Pixel lowerAt(const WindowPicture& shown, float x, float y) const {
        const RViewportRect vp = context_.windowViewport(kLowerDisplay);
        const float sx = float(vp.width) / float(kLowerWidth),
                    sy = float(vp.height) / float(kLowerHeight);
        return shown.at(vp.x + int(x * sx), vp.y + int(y * sy));
    }
    // The fighter's picture against the window: each place of the picture that stands in an
    // opaque area of one colour (its unit and the eight around it), read at its middle.
    PictureReading readPicture(const WindowPicture& shown, const RgbaImage& picture) const {
        constexpr int s = kPanelPicturePixelsPerUnit;
        const auto unitColour = [&](int ux, int uy) {
            return SharedPalette::rounded(picture.at(ux * s + s / 2, uy * s + s / 2));
        };
        PictureReading r;
        for (int uy = 1; uy + 1 < kPanelPictureHeight; ++uy)
            for (int ux = 1; ux + 1 < kPanelPictureWidth; ++ux) {
                const Rgba c = unitColour(ux, uy);
                if (c.a != 255) continue;
                bool even = true;
                for (int dy = -1; dy <= 1 && even; ++dy)
                    for (int dx = -1; dx <= 1 && even; ++dx)
                        even = unitColour(ux + dx, uy + dy) == c;
                if (!even) continue;
                ++r.checked;
                const Pixel got = lowerAt(shown, float(kPanelPictureLeft + ux) + 0.5f,
                                          float(kPanelPictureTop + uy) + 0.5f);
                r.shown += channelDistance(got, {c.r, c.g, c.b}) <= 12;
            }
        return r;
    }
    // The own panel's labels that the window does not show.
    std::string labelsMissing(const WindowPicture& shown) const {
        std::string missing;
        for (const lower_panel_labels::LabelBox& b : lower_panel_labels::labelBoxes(false))
            if (!lower_panel_labels::labelReads(
                    [&](int x, int y) { return lowerAt(shown, float(x), float(y)); }, b))
                missing += std::string(b.name) + "; ";
        return missing;
    }
    // The pixels of the box's word that read on its ground at 4.5:1 or more.
    int wordPixels(const WindowPicture& shown, const lower_panel_labels::LabelBox& b) const {
        return lower_panel_labels::wordPixels(
            [&](int x, int y) { return lowerAt(shown, float(x), float(y)); }, b, 4.5);
    }
    // The word's box as the window shows it.
    std::vector<Pixel> wordBox(const WindowPicture& shown,
                               const lower_panel_labels::LabelBox& b) const {
        std::vector<Pixel> out;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) out.push_back(lowerAt(shown, float(x), float(y)));
        return out;
    }

    app_menus_test::StagePlayWiring play_;
    std::unique_ptr<OffscreenTarget> window_;
    static inline std::unique_ptr<std::map<std::string, std::vector<std::uint8_t>>>
        suiteStartFiles_;
    static inline std::unique_ptr<SampleRoot> stageFiles_;
};

// Each fighter in turn: the first press shows that fighter's own picture, its part standing
// inside the display's inner ring and above the button, and the window shows it there in layouts
// 1 and 3 (not the bare backdrop); the second press brings the own panel and its labels back.
TEST_F(StagePictureTab, TheButtonShowsTheFightersPictureAndBringsThePanelBack) {
    for (int type = 1; type <= kFighters; ++type) {
        SCOPED_TRACE("fighter " + std::to_string(type));
        const RgbaImage picture = drawPanelPicture(type, false);
        playStage(type, 0);
        if (HasFatalFailure()) return;
        for (const int layout : {1, 3}) {
            SCOPED_TRACE("screen layout " + std::to_string(layout));
            toLayout(layout);
            pressButtonKey();
            ASSERT_TRUE(panel()->pictureShown());
            // The picture's one part stands inside the ring and above the button.
            const LRaniLayer8888* layer = panel()->picture();
            EXPECT_TRUE(layer && layer->rani()) << "the panel's picture has no data";
            if (layer && layer->part(0)->texture()) {
                const RSprite& part = *layer->part(0);
                EXPECT_GE(part.x(), kInsideRing);
                EXPECT_GE(part.y(), kInsideRing);
                EXPECT_LE(part.x() + part.scaleX() * part.rect()[2], kLowerWidth - kInsideRing);
                EXPECT_LE(part.y() + part.scaleY() * part.rect()[3], kButtonTop);
            }
            const PictureReading on = readPicture(readWindow(), picture);
            std::printf("[ picture  ] fighter %d, layout %d: %d of %d places show the picture\n",
                        type, layout, on.shown, on.checked);
            EXPECT_GE(on.checked, 2000);
            EXPECT_GE(on.shown, on.checked * 95 / 100) << "the window does not show the picture";

            pressButtonKey();
            ASSERT_FALSE(panel()->pictureShown());
            const WindowPicture back = readWindow();
            EXPECT_EQ(labelsMissing(back), "") << "the panel is not back";
            EXPECT_LE(readPicture(back, picture).shown, on.checked / 10) << "the picture stays";
        }
    }
}

// The words the player reads on the lower display in the player's language: the button's,
// "Picture" over the panel and "Status" over the picture, and over the picture the fighter's name
// on its plate. In Japanese they are other words than the English ones, and each reads on its
// ground at 4.5:1 or more, in layouts 1 and 3; the Japanese picture shows as the English one does.
TEST_F(StagePictureTab, TheWordsReadInThePlayersLanguage) {
    std::map<std::tuple<int, bool, std::string>, std::vector<Pixel>> english;
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Japanese");
        const RgbaImage picture = drawPanelPicture(1, language == 1);
        playStage(1, language);
        if (HasFatalFailure()) return;
        for (const int layout : {1, 3}) {
            SCOPED_TRACE("screen layout " + std::to_string(layout));
            toLayout(layout);
            for (const bool pictureShown : {false, true}) {
                SCOPED_TRACE(pictureShown ? "over the picture" : "over the panel");
                if (pictureShown) pressButtonKey();
                ASSERT_EQ(panel()->pictureShown(), pictureShown);
                const WindowPicture shown = readWindow();
                std::vector<lower_panel_labels::LabelBox> words = {kButtonWord};
                if (pictureShown) {
                    words.push_back(kNameWord);
                    const PictureReading on = readPicture(shown, picture);
                    EXPECT_GE(on.shown, on.checked * 95 / 100) << "the picture does not show";
                }
                for (const lower_panel_labels::LabelBox& b : words) {
                    SCOPED_TRACE(b.name);
                    const int reading = wordPixels(shown, b);
                    std::printf("[ words    ] language %d, layout %d, %s: %d pixels at 4.5:1\n",
                                language, layout, b.name, reading);
                    EXPECT_GE(reading, 40) << "the word does not read on its ground";
                    const std::vector<Pixel> word = wordBox(shown, b);
                    const auto key = std::tuple{layout, pictureShown, std::string(b.name)};
                    if (language == 0) {
                        english[key] = word;
                        continue;
                    }
                    const std::vector<Pixel>& other = english[key];
                    ASSERT_EQ(other.size(), word.size());
                    int apart = 0;
                    for (std::size_t i = 0; i < word.size(); ++i)
                        apart += channelDistance(word[i], other[i]) > 60;
                    EXPECT_GE(apart, 40) << "the Japanese word is the English one";
                }
            }
            pressButtonKey();
            ASSERT_FALSE(panel()->pictureShown());
        }
    }
}

}  // namespace stage_picture_tab_test
