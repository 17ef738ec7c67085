// The character panel on the lower display as a player reads it, drawn over the generated
// interface sheet in every screen layout that shows that display (F5 cycles them) and read back
// where the layout places it: the own panel's numbers each have a word beside them and its touch
// button carries one, on the character select and in a stage; the party panels of an online
// versus stage stay on the display, each member's lines standing and reading on the member's
// plate.
#include <GL/glew.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/events/event_sample_sequences.h"
#include "game/hud/hud_chara_param.h"
#include "support/netplay_machine.h"
#include "tests/engine/graphics/offscreen_target.h"
#include "tests/game/menus/screen_reading_fixture.h"
#include "tests/game/menus/stage_play_wiring.h"
#include "tools/samplegen/character_kit.h"

namespace lower_display_pictures_test {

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

// A box of the lower display, x1 and y1 past it.
struct Band {
    const char* what;
    int x0, y0, x1, y1;
};

// Where the own panel places its numbers (the level at (56, 33), the hit points at (80, 51), the
// skill gauge at (233, 51)) and the six stats' bars left of their numbers (from (56, 80 + 12 i)
// and (204, 80 + 12 i), the numbers at x 137 and 285): the rows of each, left of it up to what
// stands before it, where its word stands.
constexpr Band kBesideTheNumbers[] = {
    {"level", 20, 33, 56, 44},         {"hit points", 40, 51, 80, 62},
    {"skill gauge", 192, 51, 233, 62}, {"vitality", 10, 78, 56, 89},
    {"piety", 10, 90, 56, 101},        {"attack", 10, 102, 56, 113},
    {"defence", 160, 78, 204, 89},     {"mind", 160, 90, 204, 101},
    {"speed", 160, 102, 204, 113},
};
// The middle of the touch button placed at (86, 210) (148 x 28 about the touch box from x 76 to
// 244), where its word stands.
constexpr Band kButtonMiddle{"touch button", 123, 214, 197, 234};

// The pixels of the band that read against its ground at 4.5:1 or more: a word's, not the
// panel's gradient or faint ring. The ground is the band's pixel of median luminance.
int wordPixels(const LowerPicture& p, const Band& b) {
    std::vector<Pixel> all;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) all.push_back(p.at(x, y));
    const auto luminance = [](const Pixel& c) {
        return 0.2126 * channelLuminance(c[0]) + 0.7152 * channelLuminance(c[1]) +
               0.0722 * channelLuminance(c[2]);
    };
    std::vector<Pixel> sorted = all;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2),
                     sorted.end(),
                     [&](const Pixel& a, const Pixel& c) { return luminance(a) < luminance(c); });
    const Pixel ground = sorted[sorted.size() / 2];
    return int(std::count_if(all.begin(), all.end(),
                             [&](const Pixel& c) { return contrastRatio(c, ground) >= 4.5; }));
}

}  // namespace lower_display_pictures_test

using namespace lower_display_pictures_test;

// The program's modes and stage play over the generated interface sheet, with the application's
// own screen layouts and covers.
class LowerDisplayPictures : public SampleSheetScreenTest {
protected:
    LowerDisplayPictures() { realScreens_ = true; }

    static void SetUpTestSuite() {
        drawSuiteSheets({{kUi, drawUiSheetIn(false)}});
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
    // Each sprite with the pixels its texture shows on the display.
    std::vector<Piece> piecesOf(const std::vector<RSprite*>& sprites) {
        std::vector<Piece> out;
        for (RSprite* sprite : sprites) {
            const GLuint name = sprite->texture()->glName();
            auto known = alpha_.find(name);
            if (known == alpha_.end()) known = alpha_.emplace(name, readTextureAlpha(name)).first;
            Piece p = pieceOf(*sprite, *sprite->screen(), known->second);
            p.sprite = sprite;
            p.texture = name;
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

// The own panel, on the character select (the chosen character's preview) and in a stage (the
// character's own, with the touch button that switches to the character's picture and back):
// beside each number the panel places, and left of each stat's bar, a word reads at 4.5:1 or
// more against the panel; in the stage the button's middle carries a word, both before and after
// KEY_L2 switches it.
TEST_F(LowerDisplayPictures, TheOwnPanelNamesItsNumbersAndItsButton) {
    const auto readWords = [](const LowerPicture& p) {
        for (const Band& b : kBesideTheNumbers)
            EXPECT_GE(wordPixels(p, b), 12) << "no word beside the " << b.what;
    };
    freshSave(kPlayBonusQuests);
    runMode(GAMEMODE_SELECT_CHARA);
    ASSERT_NE(panel(), nullptr);
    ASSERT_EQ(panel()->form(), LPanelForm::OwnOutside);
    {
        SCOPED_TRACE("character select");
        inEveryLayoutShowingIt(readWords);
    }

    const int stage = panelStage();
    ASSERT_GT(stage, 0);
    freshSave(kPlayBonusQuests);
    clearPartyList(save_.data.play);
    addLocalPartyEntry(save_.data, 0, 1, 0, 1.0f);
    app_->requestStageMode(stage);
    enterMode(GAMEMODE_STAGE);
    untilTheLowerDisplayShows();
    ASSERT_EQ(panel()->form(), LPanelForm::OwnInStage);
    SCOPED_TRACE("stage");
    inEveryLayoutShowingIt([&](const LowerPicture& p) {
        readWords(p);
        EXPECT_GE(wordPixels(p, kButtonMiddle), 40) << "no word on the button";
    });
    press(KEY_L2);
    idle(2);
    ASSERT_TRUE(panel()->pictureShown());
    inEveryLayoutShowingIt([&](const LowerPicture& p) {
        EXPECT_GE(wordPixels(p, kButtonMiddle), 40) << "no word on the button over the picture";
    });
}

// The versus arena at the guest of an internet room of two, which the arena's rule fades in at
// once: the party form's backdrop, the two members' plates with their rank boxes and the two
// empty slots' plates all show inside the lower display, nothing of them past its edges; each
// member's name line (from (48, 54 k + 24)) and hit-point bar (from (61, 54 k + 43)) stand on the
// member's plate (placed at (36, 54 k)), and the line reads on it at 4.5:1 or more.
TEST_F(LowerDisplayPictures, ThePartyPanelsStandOnTheDisplayAndTheLinesOnTheirPlates) {
    using namespace netplay_test;
    ASSERT_TRUE(stageRow(kQuestVersusArena) && (stageRow(kQuestVersusArena)->flags & kPanelStage));
    freshSave(kPlayVersusFree);
    machine_ = std::make_unique<Machine>(kPlayVersusFree);
    Machine& machine = *machine_;
    play_.netplay->helpers().attach(&machine.session, &machine.mailbox, &machine.view);
    save_.data.play.connectMode = kConnectInternet;
    online_.kind = kConnectInternet;  // the panel's rank boxes are internet play's
    machine.joinRoom(kGuestId, {kGuestId}, kQuestVersusArena, 0, 1);
    machine.setStatus(net_status::kPlaying);
    ASSERT_EQ(play_.netplay->helpers().buildPartyFromRoom(), net_result::kDone);
    app_->requestStageMode(kQuestVersusArena);
    enterMode(GAMEMODE_STAGE);
    untilTheLowerDisplayShows();
    ASSERT_EQ(panel()->form(), LPanelForm::PartyInStage);

    inEveryLayoutShowingIt([&](const LowerPicture& shown) {
        alpha_.clear();
        const std::vector<RSprite*> glyphSprites = lowerSprites(true);
        const std::vector<Piece> pictures = piecesOf(lowerSprites(false)),
                                 glyphs = piecesOf(glyphSprites);
        int past = 0, plates = 0;
        for (const Piece& p : pictures) past += pastTheLowerDisplay(p);
        EXPECT_EQ(past, 0) << "picture pixels past the lower display";
        // What lies under the name lines: the display drawn without its texts.
        const LowerPicture under = drawLowerWithout(glyphSprites);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE("member " + std::to_string(k));
            const float y0 = 54.0f * float(k);
            const auto placed = [&](const Piece& p, float x, float y) {
                return std::abs(p.anchorX - x) <= 0.5f && std::abs(p.anchorY - y) <= 0.5f;
            };
            const auto plate = std::find_if(pictures.begin(), pictures.end(),
                                            [&](const Piece& p) { return placed(p, 36, y0); });
            ASSERT_NE(plate, pictures.end()) << "no plate";
            ++plates;
            std::vector<bool> onPlate(std::size_t(kPixels), false);
            for (int i : plate->on) onPlate[std::size_t(i)] = true;
            int off = 0, line = 0;
            double lowest = 1e9;
            for (const Piece& p : pictures)
                if (placed(p, 61, y0 + 43))
                    for (int i : p.on) off += !onPlate[std::size_t(i)];
            for (const Piece& g : glyphs) {
                if (g.anchorY < y0 + 22 || g.anchorY > y0 + 26) continue;
                for (int i : g.on) {
                    ++line;
                    off += !onPlate[std::size_t(i)];
                    const int x = i % kDisplayWidth, y = i / kDisplayWidth;
                    if (x < kLowerWidth && y < kLowerHeight)
                        lowest = std::min(lowest, contrastRatio(shown.at(x, y), under.at(x, y)));
                }
            }
            EXPECT_GT(line, 60) << "no name line";
            EXPECT_EQ(off, 0) << "name line and bar pixels off the plate";
            EXPECT_GE(lowest, 4.5) << "the name line against the plate";
        }
        EXPECT_EQ(plates, 2);
    });
}
