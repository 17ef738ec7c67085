// The character panel on the lower display as a player reads it, drawn over the generated
// interface sheet in every screen layout that shows that display (F5 cycles them) and read back
// where the layout places it: the own panel's numbers each have a word beside them and its touch
// button carries one, on the character select and in a stage; the party panels of an online
// versus stage stay on the display, each member's lines standing and reading on the member's
// plate.
#include <algorithm>
#include <string>
#include <vector>

#include "game/events/event_sample_sequences.h"
#include "tests/game/menus/lower_display_fixture.h"

namespace lower_display_pictures_test {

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

class LowerDisplayPictures : public LowerDisplayScreenTest {};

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
