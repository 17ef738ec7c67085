// The level-up screen as a player reaches it: the program started over the sample root's
// interface, its language the one its save holds, the title, the options where the player may
// choose the other language, and a quest result whose experience gains a level, handing over to
// the level-up with the points to spend. The textures are the program's own effect texture
// cache's, read from the data root and loaded and released by the mode switches as the program
// does. Every frame is drawn by the application's own frame into a target of the window's size;
// the confirm prompt's picture, as the data root's sheet of the language shown draws it, must be
// seen whole at its place in every screen layout F5 reaches, before A pulses it and after.
#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/menus/level_up_mode.h"
#include "game/menus/option_mode.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/save/progress.h"
#include "game/save/save_record.h"
#include "game/shots/effect_texture_cache.h"
#include "game/shots/effect_texture_files.h"
#include "tests/engine/graphics/offscreen_target.h"
#include "tests/game/menus/menu_test_charas.h"
#include "tests/game/menus/screen_reading_fixture.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace level_up_as_played_test {

// A 16:9 window of the landscape backdrop's size.
constexpr int kWindowWidth = 854, kWindowHeight = 480;
constexpr int kUpperDisplay = 0, kLayouts = 4;
// The confirm prompt: its anime set's frame, placed by its top left.
constexpr std::uint16_t kPromptSet = 36, kPromptFrame = 1;
constexpr int kPromptX = 32, kPromptY = 210;
constexpr std::uint32_t kOptionSheet = 229;
// How far a window pixel may stand from the texel it shows.
constexpr int kTolerance = 24;

// What the window showed of the prompt in one layout: of its texels drawn opaque whose
// neighbours share their colour (left unchanged by the filtering that scales the display into the
// window), those the window shows.
struct PromptReading {
    int layout = 0;
    int checked = 0;
    int seen = 0;
    std::string miss;  // the first texel not seen, and what the window shows there
};

// The program's effect cache: the common interface sheet for both languages, any other id for
// the current one when it is not cached yet.
class ProgramEffects final : public LEffectCache {
public:
    explicit ProgramEffects(LEffectTextureCache& cache) : cache_(cache) {}
    void releaseAll() override { cache_.releaseEffectTextures(); }
    void preload(std::uint32_t id) override {
        if (id == kTexCommonUiSheet) {
            cache_.preloadEffectTexture(id, true);
            return;
        }
        if (!cache_.getEffectTexture(id, false, kTextureLanguageCurrent))
            cache_.preloadEffectTexture(id, false);
    }

private:
    LEffectTextureCache& cache_;
};

class LevelUpAsPlayed : public app_menus_test::AppMenus {
protected:
    // The sample root's interface as the program finds it at its start, and the program's effect
    // texture cache over it in place of the tests' stand-ins, from the application's set-up on.
    LevelUpAsPlayed() {
        realScreens_ = true;
        startFiles_ = *rootFiles_;
        effectCache_ = &programEffects_;
        setEffectTextureService(&textures_);
    }

    static void SetUpTestSuite() {
        SampleRoot root;
        for (auto produce :
             {produceUi, produceOptionSheet, produceLevelUpSheet, produceResultSheet})
            produce(root);
        rootFiles_ = std::make_unique<std::map<std::string, std::vector<std::uint8_t>>>();
        for (const auto& [path, bytes] : root.files()) (*rootFiles_)[path] = bytes;
    }
    static void TearDownTestSuite() { rootFiles_.reset(); }
    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Every frame from here on is drawn into the window's target, which so holds what the
        // window shows; the window's resize handler gives the application its size.
        window_ = std::make_unique<OffscreenTarget>(kWindowWidth, kWindowHeight);
        app_->onResize(kWindowWidth, kWindowHeight);
    }
    void TearDown() override {
        window_.reset();
        if (app_) app_->stop();
        AppMenus::TearDown();
        setEffectTextureService(nullptr);
    }

    // The program's start over a save that holds the language: the first mode loads it through
    // the program's save service, as the program's start does.
    void startInLanguage(int language) {
        SaveRecord record;
        record.language = std::uint8_t(language);
        startFromStoredSave(record);
        ASSERT_EQ(app_->language(), language) << "the save's language";
    }
    // Runs the mode until its screen has faded in.
    void runMode(int id) {
        app_->requestGameMode(id, 0);
        enterMode(id);
        idle(40);
    }
    // The options from the title: the language row, Right to the other language, and B back to
    // the title, which the options leave for.
    void chooseInOptions(int language) {
        runMode(GAMEMODE_TITLE);
        runMode(kModeOption);
        auto* option = dynamic_cast<LGameMode_option*>(app_->modeMachine().currentMode());
        ASSERT_NE(option, nullptr);
        for (int i = 0; i < kOptionRowCount && option->cursor() != LGameMode_option::kLanguage; ++i)
            press(KEY_DOWN);
        ASSERT_EQ(option->cursor(), LGameMode_option::kLanguage);
        press(KEY_RIGHT);
        ASSERT_EQ(option->editedLanguage(), language);
        press(KEY_B);
        for (int i = 0; i < 300 && app_->currentModeId() != GAMEMODE_TITLE; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), GAMEMODE_TITLE) << "the options lead back to the title";
        ASSERT_EQ(app_->language(), language);
        idle(40);
    }
    // A campaign quest won with Vosk, its experience gaining a level: the quest result's pages
    // with A, which hand over to the level-up with the points the level gave.
    void winAQuest() {
        LGameData& d = save_.data;
        save_.resetGameData(true);
        d.play.playType = kPlayCampaign;
        d.play.chosenChara = kFighter;
        d.play.charaList[0] = kFighter;
        d.play.charaListCount = 1;
        unlockCharacter(d, kFighter, true, false);
        d.questOutcome.experience = levelStartExperience(2) + 1;
        pad_.keys = 0;
        runMode(GAMEMODE_QUEST_RESULT);
        for (int i = 0; i < 60 && app_->currentModeId() != GAMEMODE_LEVEL_UP; ++i) {
            press(KEY_A);
            idle(10);
        }
        ASSERT_EQ(app_->currentModeId(), GAMEMODE_LEVEL_UP) << "the result hands over";
        auto* levelUp = dynamic_cast<LGameMode_levelUp*>(app_->modeMachine().currentMode());
        ASSERT_NE(levelUp, nullptr);
        for (int i = 0; i < 120 && levelUp->state() != 100; ++i) frame(1.0);
        idle(40);
        ASSERT_EQ(levelUp->state(), 100);
        ASSERT_GT(levelUp->board().points(), 0) << "points to spend";
    }

    // The prompt's frame as the data root's sheet of the language shown draws it.
    void readPromptPicture() {
        const AnimeSetFrame* f = lookupAnimeFrame(kPromptSet, kPromptFrame);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->textureId, kOptionSheet);
        frame_ = *f;
        const std::uint32_t id = resolveEffectTextureId(kOptionSheet, app_->language(), false);
        LEffectTextureFiles files([] { return 0; }, [] { return false; });
        const RRef<RTexture> sheet = files.loadFile(kEffectTexturePaths[id]);
        ASSERT_TRUE(sheet) << "the data root's sheet " << id;
        sheet->upload();
        sheet_ = screen_reading::readTextureAlpha(sheet->glName());
        window_->bind();
        ASSERT_GE(sheet_.width, frame_.x + frame_.width);
    }
    // Whether the sheet's texel is opaque and its eight neighbours share its colour.
    bool uniformTexel(int x, int y) const {
        const auto at = [&](int tx, int ty) { return std::size_t(ty * sheet_.width + tx); };
        if (sheet_.alpha[at(x, y)] < 255) return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::size_t n = at(x + dx, y + dy);
                if (sheet_.alpha[n] < 255 ||
                    channelDistance(sheet_.colour[n], sheet_.colour[at(x, y)]) > 2)
                    return false;
            }
        return true;
    }
    static int channelDistance(const Pixel& a, const Pixel& b) {
        int most = 0;
        for (std::size_t i = 0; i < 3; ++i) most = std::max(most, std::abs(a[i] - b[i]));
        return most;
    }
    // The window's last frame at the prompt's place, where the layout shows the upper display.
    PromptReading readPrompt() {
        window_->bind();
        const std::vector<Pixel> shown =
            readTargetBox(0, 0, kWindowWidth, kWindowHeight, kWindowHeight);
        const RViewportRect vp = context_.windowViewport(kUpperDisplay);
        const float sx = float(vp.width) / float(Picture::kWidth),
                    sy = float(vp.height) / float(Picture::kHeight);
        PromptReading r;
        r.layout = app_->screenLayout();
        for (int ty = 1; ty + 1 < frame_.height; ++ty)
            for (int tx = 1; tx + 1 < frame_.width; ++tx) {
                const int x = frame_.x + tx, y = frame_.y + ty;
                if (!uniformTexel(x, y)) continue;
                ++r.checked;
                const int wx = vp.x + int((float(kPromptX + tx) + 0.5f) * sx),
                          wy = vp.y + int((float(kPromptY + ty) + 0.5f) * sy);
                const Pixel want = sheet_.colour[std::size_t(y * sheet_.width + x)];
                const Pixel got = shown[std::size_t(wy * kWindowWidth + wx)];
                if (channelDistance(got, want) <= kTolerance) {
                    ++r.seen;
                } else if (r.miss.empty()) {
                    r.miss = "texel (" + std::to_string(tx) + ", " + std::to_string(ty) + ") " +
                             screen_reading::describe(want) + " shows " +
                             screen_reading::describe(got);
                }
            }
        return r;
    }
    // Reads the prompt in each of the four layouts F5 goes through.
    void expectPromptInEveryLayout(const char* when) {
        std::set<int> read;
        for (int press = 0; press < kLayouts; ++press) {
            const PromptReading r = readPrompt();
            std::printf("[ level-up ] %s, layout %d: %d of %d prompt texels seen%s%s\n", when,
                        r.layout, r.seen, r.checked, r.miss.empty() ? "" : "; ", r.miss.c_str());
            EXPECT_GE(r.checked, 20) << when << ": the prompt's picture draws next to nothing";
            EXPECT_EQ(r.seen, r.checked) << when << ", layout " << r.layout << ": " << r.miss;
            read.insert(r.layout);
            pressF5();
        }
        EXPECT_EQ(read.size(), std::size_t(kLayouts)) << when;
    }

    // The whole way: the start in one language, the options' choice of the other (when it
    // differs), the won quest, and the prompt before A pulses it and after, once the question of
    // the points left is answered "Back".
    void playTo(int startLanguage, int shownLanguage) {
        ASSERT_NO_FATAL_FAILURE(startInLanguage(startLanguage));
        if (shownLanguage != startLanguage) ASSERT_NO_FATAL_FAILURE(chooseInOptions(shownLanguage));
        ASSERT_NO_FATAL_FAILURE(winAQuest());
        ASSERT_NO_FATAL_FAILURE(readPromptPicture());
        expectPromptInEveryLayout("before the pulse");
        auto* levelUp = dynamic_cast<LGameMode_levelUp*>(app_->modeMachine().currentMode());
        press(KEY_A);
        idle(20);  // the pulse runs 10 steps
        ASSERT_GT(app_->subModeCount(), 0) << "the question of the points left";
        press(KEY_B);
        for (int i = 0; i < 60 && app_->subModeCount() > 0; ++i) frame(1.0);
        idle(10);
        ASSERT_EQ(levelUp->state(), 100) << "Back stays on the screen";
        expectPromptInEveryLayout("after the pulse");
    }

    LEffectTextureFiles files_{[this] { return app_ && app_->language() == 1 ? 1 : 0; },
                               [this] {
                                   const LOnlineSession* online =
                                       app_ ? app_->services().online : nullptr;
                                   return online && online->connectionKind() != 0;
                               },
                               1.0f};
    LEffectTextureCache textures_{files_};
    ProgramEffects programEffects_{textures_};
    std::unique_ptr<OffscreenTarget> window_;
    AnimeSetFrame frame_{};
    screen_reading::TextureAlpha sheet_;
    static inline std::unique_ptr<std::map<std::string, std::vector<std::uint8_t>>> rootFiles_;
};

TEST_F(LevelUpAsPlayed, EnglishFromTheStart) {
    playTo(kLanguageEnglish, kLanguageEnglish);
}

TEST_F(LevelUpAsPlayed, JapaneseFromTheStart) {
    playTo(kLanguageJapanese, kLanguageJapanese);
}

TEST_F(LevelUpAsPlayed, JapaneseChosenInTheOptions) {
    playTo(kLanguageEnglish, kLanguageJapanese);
}

TEST_F(LevelUpAsPlayed, EnglishChosenInTheOptions) {
    playTo(kLanguageJapanese, kLanguageEnglish);
}

}  // namespace level_up_as_played_test
