// The colour a player picks on the character select is the colour he plays in: for each fighter
// and each colour the screen offers, the window shows the preview in that colour's palette, and
// the stage the character select's choice leads into shows the fighter in the same colours, not
// in his other colours'. Two players of one fighter in an internet room, whom the party built
// from the room colours apart, show two looks in the stage, each read on his own figure: the box
// round his character where the stage camera shows it in the window. Whole windows drawn by the
// application's own frame over the character files, the maps and the preview that the sample
// generator's own producers write, in every screen layout F5 reaches; the fighters of odd types
// are read in Japanese, the others in English (a fighter's windows are compared with each other,
// so each is read in one language).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/app/game_mode_table.h"
#include "game/objects/character.h"
#include "game/stage/stage_state.h"
#include "tests/game/menus/lower_display_fixture.h"
#include "tools/samplegen/sample_root.h"

namespace chosen_colours_test {

constexpr int kWindowWidth = 854, kWindowHeight = 480;
constexpr int kFighters = 10;
constexpr int kEveryFighterMedal = 4;
constexpr int kMostColours = 4;  // the character select offers types 1-4 four colours
// A window pixel shows a palette colour within this much on each channel (the stage's and the
// preview's characters are drawn from 4-bit channels, a palette colour's nearest of which lies up
// to 8.5 away); two windows differ at a pixel by more than that on a channel; a colour of one
// palette is its own beside another palette when none of that palette's colours lies within
// twice that.
constexpr int kShows = 9;
// The fewest pixels of a colour's own colours that show the fighter in it where two windows
// differ (the mage, the smallest, shows some twenty in the smallest layout).
constexpr int kSeen = 8;

// A window as read, in every screen layout F5 reaches.
using Window = std::vector<Pixel>;
using Reading = std::vector<Window>;  // by layout read

// The window's pixels a reading counts: true at those inside a box, x0 <= x < x1, y0 <= y < y1.
using Within = std::vector<bool>;
Within within(int x0, int y0, int x1, int y1) {
    Within in(std::size_t(kWindowWidth) * kWindowHeight, false);
    for (int y = std::max(y0, 0); y < std::min(y1, kWindowHeight); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, kWindowWidth); ++x)
            in[std::size_t(y) * kWindowWidth + std::size_t(x)] = true;
    return in;
}
// A party member as the window shows him: the colour the party gives him, and the box round his
// figure.
struct Figure {
    int colour = 0;
    Within pixels;
};

bool near(const Pixel& a, const Pixel& b, int tolerance) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
}

// The colours of one of the fighter's palettes that none of another's is near.
std::vector<Pixel> ownBeside(int type, int colour, int other) {
    const std::vector<Rgba> mine = playablePalette(type, colour),
                            theirs = playablePalette(type, other);
    std::vector<Pixel> own;
    for (std::size_t i = 1; i < mine.size(); ++i) {
        const Pixel c{mine[i].r, mine[i].g, mine[i].b};
        bool alone = mine[i].a == 255;
        for (std::size_t j = 1; j < theirs.size() && alone; ++j)
            alone = !near(c, {theirs[j].r, theirs[j].g, theirs[j].b}, 2 * kShows);
        if (alone) own.push_back(c);
    }
    return own;
}

// Where two windows differ, the pixels of the first that show one of the colours (of those the
// reading counts, when it counts some only).
int differingIn(const Window& window, const Window& other, const std::vector<Pixel>& colours,
                const Within* counted = nullptr) {
    int count = 0;
    for (std::size_t i = 0; i < window.size(); ++i) {
        if ((counted && !(*counted)[i]) || near(window[i], other[i], kShows)) continue;
        for (const Pixel& c : colours)
            if (near(window[i], c, kShows)) {
                ++count;
                break;
            }
    }
    return count;
}

// What a window shows of a colour beside another where it differs from the window of that other
// colour: the pixels of the colour's own colours, and of the other's.
struct Apart {
    int own = 0, others = 0;
};
Apart apart(int type, const Window& window, int colour, const Window& other, int otherColour,
            const Within* counted = nullptr) {
    return {differingIn(window, other, ownBeside(type, colour, otherColour), counted),
            differingIn(window, other, ownBeside(type, otherColour, colour), counted)};
}

}  // namespace chosen_colours_test

using namespace chosen_colours_test;

// The fighters a suite reads, first to last: the four-colour fighters and the two-colour ones
// are suites of their own, which run beside each other.
struct Fighters {
    int first, last;
};

class ChosenColours : public LowerDisplayScreenTest, public testing::WithParamInterface<Fighters> {
protected:
    // The stage's and the character select's files as the sample generator's producers of the
    // characters and the maps write them (the preview comes with the sheets).
    static void SetUpTestSuite() {
        drawSuiteSheets({{kUi, drawUiSheetIn(false)}, {kUi + kJapaneseSheet, drawUiSheetIn(true)}});
        stageFiles_ = std::make_unique<SampleRoot>();
        const std::set<std::string> wanted = {"characters", "character preview", "maps"};
        for (const SampleProducer& producer : sampleProducers())
            if (wanted.count(producer.name)) producer.produce(*stageFiles_);
    }
    void SetUp() override {
        LowerDisplayScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Every frame from here on is drawn into the window's target; the window's resize
        // handler gives the application its size.
        window_ = std::make_unique<OffscreenTarget>(kWindowWidth, kWindowHeight);
        app_->onResize(kWindowWidth, kWindowHeight);
    }
    void TearDown() override {
        window_.reset();
        LowerDisplayScreenTest::TearDown();
    }

    std::vector<Pixel> readWindow() {
        window_->bind();
        return readTargetBox(0, 0, kWindowWidth, kWindowHeight, kWindowHeight);
    }
    // The window read in each of the four screen layouts, reached by F5; with figures, the
    // party's members as each shows them.
    Reading readEveryLayout(std::vector<std::vector<Figure>>* figures = nullptr) {
        Reading reading;
        for (int press = 0; press < 4; ++press) {
            pressF5();
            idle(10);
            reading.push_back(readWindow());
            if (figures) figures->push_back(partyFigures());
        }
        return reading;
    }
    // Each member of the party with a box round the figure of his player slot's character, as
    // the stage camera projects it onto the upper display's 400 x 240 (its body's width about
    // its feet, and its height up from them) and the current layout places that display in the
    // window; no farther than the display's own pixels (none when the slot has no character).
    std::vector<Figure> partyFigures() {
        std::vector<Figure> figures;
        RCameraNode* camera = stageCamera().camera();
        const RViewportRect upper = context_.windowViewport(0);
        const float across = float(upper.width) / 400, down = float(upper.height) / 240;
        for (int k = 0; k < save_.data.play.partyCount; ++k) {
            const PartyEntry& member = save_.data.play.party[std::size_t(k)];
            const LCharacter* c = asCharacter(lookupObject(playerSlotCharacter(member.order)));
            if (!c || !camera) {
                figures.push_back({member.colour, within(0, 0, 0, 0)});
                continue;
            }
            const float half = c->typeParam->bodyWidth / 2, height = c->typeParam->bodyHeight;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const float dx : {-half, half})
                for (const float dy : {0.0f, height}) {
                    const LScreenPoint p = worldToScreen(
                        *camera, {c->position.x + dx, c->position.y + dy, c->position.z});
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
            figures.push_back(
                {member.colour,
                 within(std::max(upper.x + int(std::floor(x0 * across)), upper.x),
                        std::max(upper.y + int(std::floor(y0 * down)), upper.y),
                        std::min(upper.x + int(std::ceil(x1 * across)), upper.x + upper.width),
                        std::min(upper.y + int(std::ceil(y1 * down)), upper.y + upper.height))});
        }
        return figures;
    }

    // Free Play's character select with every fighter unlocked and the cursor on the fighter,
    // in the language: R pressed as the player does until the colour shows, the quest chosen
    // before being the first that shows the character panel.
    void chooseOnCharacterSelect(int type, int colour, int language) {
        leaveStage();
        if (HasFatalFailure()) return;
        app_->setLanguage(language);
        sheets_.japanese = language == kLanguageJapanese;
        freshSave(kPlayFreePlay);
        for (int t = 1; t <= kFighters; ++t) unlockCharacter(save_.data, t, true, false);
        // Entered from the title with the medal that lists every fighter, the knights too.
        save_.data.record.medals.set(kEveryFighterMedal);
        app_->setTitleEntry(true);
        save_.data.play.chosenChara = type;
        save_.data.play.chosenColour = 0;
        save_.data.play.chosenStage = panelStage();
        runMode(GAMEMODE_SELECT_CHARA);
        // As many steps for every colour, so that what moves on the screen stands alike: Y, which
        // the screen passes over, then R to the colour.
        for (int c = 0; c < kMostColours; ++c) {
            press(c < kMostColours - colour ? KEY_Y : KEY_R);
            idle(4);
        }
        idle(10);
    }
    // A confirms the choice and then the equipment as it is, as the player does, into the
    // first stage that shows the character panel (the quest chosen before), played until its
    // lower display shows.
    void playChosen() {
        press(KEY_A);
        for (int i = 0; i < 300 && app_->currentModeId() != GAMEMODE_EQUIP; ++i) idle(1);
        ASSERT_EQ(app_->currentModeId(), GAMEMODE_EQUIP) << "the choice was not confirmed";
        for (int i = 0; i < 20 && app_->currentModeId() == GAMEMODE_EQUIP; ++i) {
            idle(30);
            press(KEY_A);
        }
        for (int i = 0; i < 600 && app_->currentModeId() != GAMEMODE_STAGE; ++i) idle(1);
        ASSERT_EQ(app_->currentModeId(), GAMEMODE_STAGE) << "the equipment led elsewhere";
        untilTheLowerDisplayShows();
        idle(30);
    }

    // Two players of the fighter, each having chosen his first colour, meet in an internet co-op
    // room, this machine the guest; the party built from the room goes into the stage, played on
    // this machine alone (the lock-step's start would wait for a peer it does not have).
    void playPartyOfTwo(int type, int language) {
        using namespace netplay_test;
        const int stage = panelStage();
        ASSERT_GT(stage, 0);
        leaveStage();
        app_->setLanguage(language);
        sheets_.japanese = language == kLanguageJapanese;
        freshSave(kPlayOnlineBonus2);
        if (machine_) play_.netplay->helpers().detach();
        machine_ = std::make_unique<Machine>();
        Machine& machine = *machine_;
        play_.netplay->helpers().attach(&machine.session, &machine.mailbox, &machine.view);
        NetRoomMember host = memberRecord(type, 20), guest = memberRecord(type, 12);
        host.colour = guest.colour = 0;
        enterCoopRoomAsGuest(machine, save_.data, questRows_, stage, host, guest);
        ASSERT_EQ(play_.netplay->helpers().buildPartyFromRoom(), net_result::kDone);
        LGameData& data = save_.data;
        ASSERT_EQ(data.play.partyCount, 2);
        ASSERT_NE(data.play.party[0].colour, data.play.party[1].colour);
        data.play.connectMode = kConnectOffline;
        app_->requestStageMode(stage);
        enterMode(GAMEMODE_STAGE);
        untilTheLowerDisplayShows();
        idle(30);
    }
    void leaveStage() {
        if (app_->currentModeId() != GAMEMODE_STAGE) return;
        app_->requestGameMode(GAMEMODE_SELECT_CHARA, 0);
        for (int i = 0; i < 300 && app_->currentModeId() != GAMEMODE_SELECT_CHARA; ++i) idle(1);
        ASSERT_EQ(app_->currentModeId(), GAMEMODE_SELECT_CHARA) << "the stage did not end";
    }

    std::unique_ptr<OffscreenTarget> window_;
    std::vector<LQuestRow> questRows_;  // the online room's quest kinds
};

// For each fighter: each colour the character select offers, chosen there and played into the
// stage, and a party of two of him built from an internet room played into the stage, each read
// in every screen layout. Where the window of one choice differs from that of another, it shows
// the chosen colour's own colours and few of the other's: in the preview, and in the stage. On
// each party member's figure, where the party's window differs from the window of the fighter
// alone in the other member's colour, it shows the member's own colours and few of the other's:
// the two players look apart.
TEST_P(ChosenColours, TheStageShowsTheColourThePreviewShowed) {
    for (int type = GetParam().first; type <= GetParam().last; ++type) {
        const int count = playableColourCount(type);
        std::vector<Reading> preview, stage;
        for (int colour = 0; colour < count; ++colour) {
            const int language = type % 2;
            SCOPED_TRACE("fighter " + std::to_string(type) + ", colour " + std::to_string(colour) +
                         (language ? ", Japanese" : ", English"));
            chooseOnCharacterSelect(type, colour, language);
            if (HasFatalFailure()) return;
            ASSERT_EQ(save_.data.play.chosenChara, type);
            preview.push_back(readEveryLayout());
            playChosen();
            if (HasFatalFailure()) return;
            ASSERT_GT(save_.data.play.partyCount, 0);
            EXPECT_EQ(save_.data.play.party[0].colour, colour);
            stage.push_back(readEveryLayout());
        }
        const int partyLanguage = type % 2;
        {
            SCOPED_TRACE("fighter " + std::to_string(type) + ", a party of two" +
                         (partyLanguage ? ", Japanese" : ", English"));
            playPartyOfTwo(type, partyLanguage);
            if (HasFatalFailure()) return;
        }
        std::vector<std::vector<Figure>> figures;
        const Reading party = readEveryLayout(&figures);
        for (std::size_t layout = 0; layout < 4; ++layout) {
            for (int colour = 0; colour < count; ++colour)
                for (int other = 0; other < count; ++other) {
                    if (other == colour) continue;
                    SCOPED_TRACE("fighter " + std::to_string(type) + ", colour " +
                                 std::to_string(colour) + " beside " + std::to_string(other) +
                                 ", layout read " + std::to_string(layout));
                    const Apart p = apart(type, preview[std::size_t(colour)][layout], colour,
                                          preview[std::size_t(other)][layout], other);
                    const Apart s = apart(type, stage[std::size_t(colour)][layout], colour,
                                          stage[std::size_t(other)][layout], other);
                    std::printf(
                        "[ colours  ] fighter %d, colour %d beside %d, layout read %zu: "
                        "preview %d (%d of the other's), stage %d (%d)\n",
                        type, colour, other, layout, p.own, p.others, s.own, s.others);
                    EXPECT_GE(p.own, kSeen) << "the preview does not show the colour";
                    EXPECT_GE(p.own, 2 * p.others) << "the preview shows the other colour";
                    EXPECT_GE(s.own, kSeen) << "the stage does not show the colour";
                    EXPECT_GE(s.own, 2 * s.others) << "the stage shows the other colour";
                }
            ASSERT_EQ(figures[layout].size(), 2u);
            for (std::size_t k = 0; k < 2; ++k) {
                const int colour = figures[layout][k].colour;
                const int alone = figures[layout][1 - k].colour;
                SCOPED_TRACE("fighter " + std::to_string(type) + ", a party of two, colour " +
                             std::to_string(colour) + ", layout read " + std::to_string(layout));
                const Apart shown =
                    apart(type, party[layout], colour, stage[std::size_t(alone)][layout], alone,
                          &figures[layout][k].pixels);
                std::printf(
                    "[ party    ] fighter %d, colour %d, layout read %zu: %d (%d of the "
                    "other's)\n",
                    type, colour, layout, shown.own, shown.others);
                EXPECT_GE(shown.own, kSeen) << "the member does not show his colour";
                EXPECT_GE(shown.own, 2 * shown.others) << "the member shows the other colour";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FourColours, ChosenColours, testing::Values(Fighters{1, 4}));
INSTANTIATE_TEST_SUITE_P(TwoColours, ChosenColours, testing::Values(Fighters{5, kFighters}));
