// Ranked versus between two copies of the shipped program, each with its own save (seeded with
// its ranking points) and lobby identity, over a lobby directory the test serves on 127.0.0.1
// with its leaderboards kept in a file: both players go from the title to ranked versus, the
// host creates a two-player room on the versus arena and the guest searches, finds it and joins,
// both ready up, and the set-up leads both into the arena. There the host defeats the guest.
// Meanwhile the directory's board has stopped taking scores, so both see the ranked result ask
// whether to retry the registration: the host answers Yes once the board is back and registers,
// the guest answers No and saves her points as pending, which her next visit to the
// Leaderboards registers. Everything is played in lockstep through the programs' step gates,
// both programs stepping side by side: every wait is a count of the programs' own frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "app/program_entry.h"
#include "game/online/session/net_session_status.h"
#include "game/online_modes/net_exit_mode.h"
#include "game/save/game_data.h"
#include "game/save/save_defaults.h"
#include "game/save/save_record.h"
#include "game/save/save_record_codec.h"
#include "platform/lobby_boards.h"
#include "support/display_required.h"
#include "support/message_font_ink.h"
#include "support/program_driver.h"
#include "support/program_fight.h"
#include "support/program_party.h"
#include "support/program_text_reading.h"

namespace rank_versus_road_test {

// The game modes the road passes (the program reports them).
constexpr int kTitle = 7, kStage = 8, kQuestSelect = 9, kCharacters = 10, kPlayModes = 17,
              kMatching = 18, kNetEntry = 19, kNetExit = 20, kRoomList = 21, kRoom = 22,
              kSetup = 23, kRanking = 24, kRankResult = 25;
// The leaderboard ranked versus registers on.
constexpr const char* kRankedBoard = "AMBRELLE_RANKED_VERSUS";
// The sample versus arena's stage row.
constexpr int kArenaStage = 270;
// The players' ranking points before the game: the host is to win against a stronger guest.
constexpr std::uint32_t kHostPoints = 500, kGuestPoints = 800;

// A player's save: the new game's record (over the program's quest catalogue, which opens the
// versus stages) with its ranking points, in English or Japanese.
bool writeSeededSave(const std::filesystem::path& file, std::uint32_t points,
                     bool japanese = false) {
    static const std::array<LQuestRow, kStageRowCount> quests = questCatalogue();
    LGameData data;
    data.quests = quests;
    resetGameRecord(data, true, japanese);
    data.record.rankingPoints = points;
    std::array<std::uint8_t, kSaveRecordBytes> bytes{};
    encodeSaveRecord(data.record, bytes);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// One player of the party: its program and its index.
struct Player {
    ProgramParty& party;
    int index;
    ProgramDriver& program() const { return party.member(index); }
    int mode() const { return program().progress().mode; }
};

class RankVersusRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }
    void TearDown() override {
        // What each showed last, beside its trace, for the report of a failed run.
        for (const Player* p : {&host_, &guest_})
            if (HasFailure() && p->program().running()) keepPicture(*p, "last");
    }

    // Starts the player's program over a new data root with its seeded save.
    void start(const Player& p, std::uint32_t points, bool japanese = false) {
        std::error_code ec;
        std::filesystem::remove(party_.traceFile(p.index), ec);
        ASSERT_TRUE(p.program().prepare()) << p.program().error();
        ASSERT_TRUE(writeSeededSave(party_.saveFile(p.index), points, japanese));
        ASSERT_TRUE(p.program().startAgain()) << p.program().error();
        ASSERT_TRUE(p.program().waitForWindow(std::chrono::seconds(120))) << p.program().error();
    }

    // Both programs run `frames` more frames, side by side (a lock-step game waits for both).
    bool stepBoth(int frames) {
        auto guest =
            std::async(std::launch::async, [&] { return guest_.program().stepFrames(frames); });
        const long host = host_.program().stepFrames(frames);
        return guest.get() >= 0 && host >= 0;
    }
    // Steps both until `done` holds, checked every `chunk` frames, within `limit` frames.
    template <class Done>
    bool stepBothUntil(Done done, int limit, int chunk = 10) {
        for (int f = 0; f < limit; f += chunk) {
            if (done()) return true;
            if (!stepBoth(chunk)) return false;
        }
        return done();
    }
    // The player holds the key for a few frames (through the step gate, so it is down for
    // exactly those frames), both programs stepping.
    bool press(const Player& p, const char* key, int frames = 3) {
        return hold(p, key, frames) && stepBoth(3);
    }
    // Presses the key until `done` holds, each press given `wait` frames.
    template <class Done>
    bool pressUntil(const Player& p, const char* key, Done done, int tries, int wait) {
        for (int i = 0; i < tries; ++i) {
            if (done()) return true;
            if (!press(p, key)) return false;
            if (stepBothUntil(done, wait)) return true;
        }
        return done();
    }
    // Presses the key until the player's mode becomes `mode`, each press given `wait` frames.
    bool pressUntilMode(const Player& p, const char* key, int mode, int tries, int wait) {
        return pressUntil(
            p, key, [&] { return p.mode() == mode; }, tries, wait);
    }
    // Presses the keys one after the other, each followed by `settle` frames.
    bool pressKeys(const Player& p, std::initializer_list<const char*> keys, int settle = 20) {
        for (const char* key : keys)
            if (!press(p, key) || !stepBoth(settle)) return false;
        return true;
    }
    // The player's window as it shows now: raised over the other's and drawn again first (a
    // program held at its gate draws nothing, so a raised window shows what lay on it).
    ProgramPicture shown(const Player& p) {
        p.program().picture();
        stepBoth(2);
        return p.program().picture();
    }
    void keepPicture(const Player& p, const std::string& name) {
        ProgramDriver::writePicture(shown(p),
                                    party_.traceFile(p.index).parent_path() / (name + ".ppm"));
    }
    // The player holds the key for `frames` frames through the step gate, both programs stepping.
    bool hold(const Player& p, const char* key, int frames) {
        return p.program().pressKeyAtNextFrame(key) && stepBoth(frames) &&
               p.program().releaseKeyAtNextFrame(key);
    }
    // The length of the player's own HP gauge at the top left, in pixels (273 when full).
    static int hpGauge(const ProgramPicture& p) {
        constexpr int kGaugeLeft = 94, kGaugeRow = 36;
        constexpr ProgramPicture::Rgb kGaugeGreen{30, 130, 60};
        int right = kGaugeLeft - 1;
        for (int x = kGaugeLeft; x < std::min(420, p.width) && kGaugeRow < p.height; ++x)
            if (near(p.at(x, kGaugeRow), kGaugeGreen, 0)) right = x;
        return right - (kGaugeLeft - 1);
    }
    static const char* opposite(const char* way) {
        return std::string(way) == "Left" ? "Right" : "Left";
    }
    // The host and the guest hold their keys over the same frames.
    bool holdBoth(const char* hostKey, const char* guestKey, int frames) {
        return host_.program().pressKeyAtNextFrame(hostKey) &&
               guest_.program().pressKeyAtNextFrame(guestKey) && stepBoth(frames) &&
               host_.program().releaseKeyAtNextFrame(hostKey) &&
               guest_.program().releaseKeyAtNextFrame(guestKey);
    }
    // The host's chain of four swings after stepping `away` frames back from the guest and
    // turning to her again: a body pressed against hers stands too close for the sword.
    bool chainAtTheGuest(const char* toGuest, int away) {
        if (!hold(host_, opposite(toGuest), away) || !hold(host_, toGuest, 2) || !stepBoth(8))
            return false;
        for (int swing = 0; swing < 4; ++swing)
            if (!hold(host_, "z", 3) || !stepBoth(5)) return false;
        return stepBoth(30);
    }
    // The round, the host winning unhurt. The players start on drawn sides, each shown the way
    // to the other by the arrow at the bottom of the field. The guest walks away to her wall and
    // stays there; over and over, the host walks up to her, steps back a little and strikes.
    // How far back is tried anew while the guest's own HP gauge shows no loss, until it is
    // empty. False with `seen` telling how far the fight came.
    bool defeatTheGuest(std::string& seen) {
        if (!stepBoth(240)) return false;  // the start's announcements
        // Each arrow once its player's screen shows it whole: a loaded machine may show a
        // screen still fading in.
        const char *toHost = nullptr, *toGuest = nullptr;
        stepBothUntil(
            [&] {
                toHost = ProgramFight::arrowWay(shown(guest_));
                toGuest = ProgramFight::arrowWay(shown(host_));
                return toHost && toGuest;
            },
            120);
        seen = std::string("the way to the host ") + (toHost ? toHost : "unshown") +
               ", to the guest " + (toGuest ? toGuest : "unshown");
        if (!toHost || !toGuest) return false;
        static constexpr int kStepsBack[] = {8, 14, 20, 26, 4};
        std::size_t back = 0;
        int gauge = hpGauge(shown(guest_));
        for (int chain = 0; chain < 40 && gauge > 0; ++chain) {
            if (!holdBoth(toGuest, opposite(toHost), 90) ||
                !chainAtTheGuest(toGuest, kStepsBack[back]))
                return false;
            const int now = hpGauge(shown(guest_));
            seen += "; chain " + std::to_string(chain) + " from " +
                    std::to_string(kStepsBack[back]) + " steps back: gauge " + std::to_string(now);
            if (now >= gauge) back = (back + 1) % std::size(kStepsBack);
            gauge = now;
        }
        return gauge == 0;
    }

    // The result panel is drawn in a 400 x 240 design, three window pixels to one, beside the
    // window's 40-pixel side band; its texts are white, 14 design pixels high. The white pixels
    // of the text row at design y between design x0 and x1.
    static int panelText(const ProgramPicture& p, int x0, int x1, int y) {
        constexpr int kBand = 40, kScale = 3, kTextHeight = 14;
        return countNear(p, kBand + x0 * kScale, kBand + x1 * kScale, y * kScale,
                         (y + kTextHeight) * kScale, {255, 255, 255}, 24);
    }
    // The walnut pixels of the retry dialog's message box, over the panel's upper rows.
    static int dialogPanel(const ProgramPicture& p) {
        return countNear(p, 260, 1020, 210, 350, {114, 57, 52}, 24);
    }
    // The red pixels of the outcome banner, 160 x 24 design pixels centred on (200, 66).
    static int bannerRed(const ProgramPicture& p) {
        int red = 0;
        for (int y = 3 * 54; y < std::min(3 * 78, p.height); ++y)
            for (int x = 40 + 3 * 120; x < std::min(40 + 3 * 280, p.width); ++x) {
                const ProgramPicture::Rgb c = p.at(x, y);
                red += c.r > c.g + 80 && c.r > c.b + 80 ? 1 : 0;
            }
        return red;
    }

    // The player's save as its program left it.
    SaveRecord savedRecord(const Player& p) {
        SaveRecord record;
        EXPECT_TRUE(readProgramSave(party_.saveFile(p.index), record)) << party_.saveFile(p.index);
        return record;
    }
    // The directory's board stops taking scores, or takes them again: a folder in its file's
    // place makes every write of the board fail, and the directory then answers an upload as
    // failed, keeping the board as it was (it holds the boards in memory and writes them whole).
    void breakBoard() {
        std::error_code ec;
        std::filesystem::remove(party_.boardFile(), ec);
        ASSERT_TRUE(std::filesystem::create_directory(party_.boardFile(), ec)) << ec.message();
    }
    void mendBoard() {
        std::error_code ec;
        ASSERT_TRUE(std::filesystem::remove(party_.boardFile(), ec)) << ec.message();
    }
    // The ranked board's rows as the directory keeps them, best first.
    std::vector<platform::lobby::BoardRow> boardRows() {
        namespace lobby = platform::lobby;
        lobby::HostedBoards boards({kRankedBoard}, party_.boardFile());
        return boards.download(boards.find(kRankedBoard), lobby::BoardRequest::Global, 1, 10, 0,
                               [](std::uint64_t) { return false; });
    }

    // Whether the room shows its member row `row` (0 at the top) ready: the row's green tick.
    static bool readyShown(const ProgramPicture& p, int row) {
        const int top = 180 + 144 * row;
        return countNear(p, 184, 226, top, top + 40, {110, 230, 120}, 8) > 200;
    }
    // The player readies up in the room: one press, then looks for the tick on the own row
    // (`row`) for up to 300 steps; done too once the room has started. The tick can come late:
    // until the host's table reaches a guest, its room holds itself alone, on the first row. A
    // press again while a taken one is still on its way would take the ready back, so it is
    // pressed again only when no tick came in all that time.
    bool readyUp(const Player& p, int row) {
        constexpr int kLook = 30, kLooks = 10;
        for (int tries = 0; tries < 2; ++tries) {
            if (!press(p, "Return")) return false;
            for (int look = 0; look < kLooks; ++look) {
                if (!stepBoth(kLook)) return false;
                if (p.mode() != kRoom || readyShown(shown(p), row)) return true;
            }
        }
        return false;
    }

    // Lets the mode's screen fade in before its first key.
    bool settle() { return stepBoth(60); }
    std::string where() const {
        return "host in mode " + std::to_string(host_.mode()) + ", guest in mode " +
               std::to_string(guest_.mode());
    }

    // From the boot logo to the matching menu of ranked versus: the title's Internet Play, the
    // play modes' Versus (Ranked Play) (two rows below Join The Invitation), the offered
    // character.
    void toRankedMatching(const Player& p) {
        ASSERT_TRUE(pressUntilMode(p, "Escape", kTitle, 60, 30)) << where();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(pressKeys(p, {"Down"}));
        ASSERT_TRUE(pressUntilMode(p, "Return", kPlayModes, 1, 120)) << where();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(pressKeys(p, {"Down", "Down"}));
        ASSERT_TRUE(pressUntilMode(p, "Return", kCharacters, 1, 120)) << where();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(pressUntilMode(p, "Return", kMatching, 4, 120)) << where();
        ASSERT_TRUE(settle());
    }

    // Both players from the title to ranked versus: the host creates a lobby for two (the
    // opponents' first choice) on the arena, the first versus stage; the guest searches with the
    // search dialog's filters as they stand, finds the host's room and joins it; both ready (the
    // room starts at once, long before the full room's start timer, 7,200 steps, would) and the
    // set-up leads both into the arena the host chose. The host plays in English or Japanese.
    void meetInTheArena(bool hostJapanese = false) {
        ASSERT_NO_FATAL_FAILURE(start(host_, kHostPoints, hostJapanese));
        ASSERT_NO_FATAL_FAILURE(start(guest_, kGuestPoints));
        ASSERT_NO_FATAL_FAILURE(toRankedMatching(host_));
        ASSERT_NO_FATAL_FAILURE(toRankedMatching(guest_));
        ASSERT_TRUE(pressKeys(host_, {"Down"}));
        ASSERT_TRUE(pressKeys(host_, {"Return"}, 60));
        ASSERT_TRUE(pressUntilMode(host_, "Return", kQuestSelect, 1, 120)) << where();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(pressUntilMode(host_, "Return", kNetEntry, 3, 120)) << where();
        ASSERT_TRUE(stepBothUntil([&] { return host_.mode() == kRoom; }, 1200)) << where();
        ASSERT_TRUE(pressUntilMode(guest_, "Return", kNetEntry, 1, 120)) << where();
        ASSERT_TRUE(stepBoth(120));
        ASSERT_TRUE(pressUntilMode(guest_, "Return", kRoomList, 4, 300)) << where();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(pressUntilMode(guest_, "Return", kRoom, 5, 300)) << where();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(readyUp(guest_, 1)) << where();
        ASSERT_TRUE(readyUp(host_, 0)) << where();
        const auto started = [](const Player& p) {
            return p.mode() == kSetup || p.mode() == kStage;
        };
        ASSERT_TRUE(stepBothUntil([&] { return started(host_) && started(guest_); }, 600))
            << where() << ": a ready was not heard";
        ASSERT_TRUE(
            stepBothUntil([&] { return host_.mode() == kStage && guest_.mode() == kStage; }, 6000))
            << where();
        EXPECT_EQ(host_.program().progress().stage, kArenaStage);
        EXPECT_EQ(guest_.program().progress().stage, kArenaStage);
    }

    // The host alone (the guest's program is gone): its window after one more step, and its
    // key held for a few steps.
    ProgramPicture hostShows() {
        host_.program().picture();
        host_.program().stepFrames(1);
        return host_.program().picture();
    }

    // The host and the guest meet in the arena and play; mid-round the guest closes her window.
    // The host's game ends within the departure's steps and the network exit tells him why, in
    // the message dialog, in his language; the message waits for him, and once closed the exit
    // goes on to the quest list.
    void opponentClosesHerProgram(bool japanese) {
        // The message dialog's panel across the window's middle; the steps the host may take to
        // the exit, the game's end and the scenes' way out with room to spare.
        constexpr program_text_reading::Box kDialogText{260, 1020, 322, 398};
        constexpr long kDepartureSteps = 900;
        ASSERT_NO_FATAL_FAILURE(meetInTheArena(japanese));
        ASSERT_TRUE(stepBoth(400)) << "the start's announcements, then the round runs";
        ASSERT_EQ(host_.mode(), kStage);
        EXPECT_EQ(guest_.program().stop(), 0) << guest_.program().error();
        ProgramDriver& host = host_.program();
        long steps = 0;
        for (; steps < kDepartureSteps && host_.mode() != kNetExit; steps += 10)
            ASSERT_GE(host.stepFrames(10), 0) << host.error();
        std::printf("[ departure ] the host reached mode %d after %ld steps\n", host_.mode(),
                    steps);
        ASSERT_EQ(host_.mode(), kNetExit) << "the host still waits for the gone guest";
        ASSERT_GE(host.stepFrames(200), 0);
        const ProgramPicture told = hostShows();
        ProgramDriver::writePicture(told, party_.traceFile(0).parent_path() / "departure.ppm");
        const int readable = program_text_reading::readableTextPixels(told, kDialogText);
        std::printf("[ departure ] %d readable pixels in the dialog\n", readable);
        EXPECT_GT(readable, 300) << "the opponent's departure, told";
        ASSERT_NO_FATAL_FAILURE(expectWordsOfTheDeparture(told, kDialogText, japanese));
        ASSERT_GE(host.stepFrames(300), 0);
        EXPECT_EQ(host_.mode(), kNetExit) << "the message waits for the player";
        ASSERT_GE(host.holdKeyForFrames("Return", 3), 0);
        for (steps = 0; steps < 3000 && host_.mode() != kQuestSelect; steps += 10)
            ASSERT_GE(host.stepFrames(10), 0) << host.error();
        EXPECT_EQ(host_.mode(), kQuestSelect);
        EXPECT_EQ(host.stop(), 0);
    }

    // The words the message in the box spells: the columns its readable text spans in the window
    // are as many as the message font of the host's data root inks for the opponent's departure
    // in the host's language, at the window's scale (three window pixels to a display unit, as
    // the layout after set-up shows the display), within a column at either end. Every other
    // cause's words ink more than twice that slack more or less, so another message would not
    // pass.
    void expectWordsOfTheDeparture(const ProgramPicture& told, program_text_reading::Box box,
                                   bool japanese) {
        constexpr int kWindowScale = 3, kSlack = 2;
        const MessageFontInk font(host_.program().folder() / "fsroot");
        ASSERT_TRUE(font.valid()) << "the message font of " << host_.program().folder();
        const auto measured = [&](std::int32_t cause) {
            return font.inkWidth(netEndMessage(cause, japanese)) * kWindowScale /
                   MessageFontInk::kDisplayScale;
        };
        constexpr auto kDeparture = std::int32_t(NetPlayError::kOpponentLeft);
        const int want = measured(kDeparture);
        const program_text_reading::TextColumns read =
            program_text_reading::readableTextColumns(told, box);
        std::printf("[ departure ] the words span columns %d to %d (%d); the departure's: %d\n",
                    read.first, read.last, read.width(), want);
        EXPECT_NEAR(read.width(), want, kSlack) << "the words told are not the departure's";
        for (std::int32_t cause = 1; cause < 64; ++cause) {
            if (cause == kDeparture || netEndMessage(cause, japanese).empty()) continue;
            const int other = measured(cause);
            std::printf("[ departure ] cause %d's words measure %d\n", int(cause), other);
            EXPECT_GT(std::abs(other - want), 2 * kSlack)
                << "cause " << cause << "'s words measure " << other << ", as the departure's";
        }
    }

    ProgramParty party_{2};
    Player host_{party_, 0};
    Player guest_{party_, 1};
};

}  // namespace rank_versus_road_test

using namespace rank_versus_road_test;

TEST_F(RankVersusRoad, BothPlayersMatchInARankedRoomAndPlayARoundToTheBoard) {
    ASSERT_NO_FATAL_FAILURE(meetInTheArena());
    ASSERT_NO_FATAL_FAILURE(breakBoard());

    // The host defeats the guest; both machines stepped one world.
    std::string fight;
    ASSERT_TRUE(defeatTheGuest(fight)) << fight;
    ASSERT_TRUE(stepBothUntil(
        [&] { return host_.mode() == kRankResult && guest_.mode() == kRankResult; }, 3000))
        << where() << "; " << fight;
    // Both registrations fail and each asks whether to retry, on "No". The guest answers No:
    // her panel shows without a rank, her points wait for the next visit. Once the board is
    // back the host answers Yes: his points are registered, the board read back and his panel
    // shown. Each panel waits for a key.
    ASSERT_TRUE(stepBoth(300));
    const ProgramPicture hostDialog = shown(host_), guestDialog = shown(guest_);
    ProgramDriver::writePicture(hostDialog, party_.traceFile(0).parent_path() / "retry.ppm");
    ProgramDriver::writePicture(guestDialog, party_.traceFile(1).parent_path() / "retry.ppm");
    EXPECT_GT(dialogPanel(hostDialog), 60000) << "the host's retry dialog";
    EXPECT_GT(dialogPanel(guestDialog), 60000) << "the guest's retry dialog";
    ASSERT_TRUE(pressKeys(guest_, {"Return"}, 300));
    EXPECT_EQ(guest_.mode(), kRankResult) << "No leads to the panel, which waits for a key";
    ASSERT_NO_FATAL_FAILURE(mendBoard());
    ASSERT_TRUE(pressKeys(host_, {"Up", "Return"}, 300));
    EXPECT_EQ(host_.mode(), kRankResult);
    EXPECT_EQ(boardRows().size(), 1u) << "the host's retry registered his points alone";
    const ProgramPicture hostPanel = shown(host_), guestPanel = shown(guest_);
    ProgramDriver::writePicture(hostPanel, party_.traceFile(0).parent_path() / "result.ppm");
    ProgramDriver::writePicture(guestPanel, party_.traceFile(1).parent_path() / "result.ppm");
    EXPECT_LT(dialogPanel(hostPanel), 10000) << "the host's dialog closed";
    EXPECT_LT(dialogPanel(guestPanel), 10000) << "the guest's dialog closed";
    EXPECT_GT(bannerRed(hostPanel), 2000) << "the win's red banner";
    EXPECT_LT(bannerRed(guestPanel), 100) << "the loss's grey banner";
    for (const ProgramPicture* panel : {&hostPanel, &guestPanel}) {
        // The nickname, class, rank, points and character rows: each label ends at x 128 and
        // its value begins at x 140, white on the dark panel. Without a known rank the guest's
        // class, rank and points are a "-" alone, up to x 150.
        for (const int y : {94, 110, 134, 150, 190}) {
            SCOPED_TRACE(y);
            const bool dash = panel == &guestPanel && y != 94 && y != 190;
            EXPECT_GT(panelText(*panel, 104, 128, y), 100) << "the label's end";
            EXPECT_EQ(panelText(*panel, 129, 139, y), 0) << "the gap";
            EXPECT_GT(panelText(*panel, 140, 150, y), dash ? 10 : 30) << "the value's start";
            if (dash) EXPECT_EQ(panelText(*panel, 151, 270, y), 0) << "the dash's end";
        }
    }
    // The win rates after one ranked game: "100.0%" for the host, "  0.0%" for the guest, from
    // x 312 on the record's row and on the character's.
    for (const int y : {150, 190}) {
        EXPECT_GT(panelText(hostPanel, 312, 318, y), 30) << y;
        EXPECT_EQ(panelText(guestPanel, 312, 318, y), 0) << y;
    }
    // Both confirm; each saves and leaves through the network exit.
    for (const Player* p : {&host_, &guest_})
        ASSERT_TRUE(pressUntil(
            *p, "Return", [&] { return p->mode() != kRankResult; }, 8, 200))
            << where();
    ASSERT_TRUE(stepBoth(120));
    for (const Player* p : {&host_, &guest_}) {
        const std::vector<ProgramProgress> reports = p->program().progressReports();
        EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const ProgramProgress& r) {
            return r.mode == kNetExit;
        })) << p->index;
    }
    // The guest's save keeps her new points with their upload pending and her rank unknown.
    const SaveRecord guestBefore = savedRecord(guest_);
    EXPECT_EQ(guestBefore.rankingPoints, 664u);
    EXPECT_EQ(guestBefore.rankingUploadPending, 1);
    EXPECT_EQ(guestBefore.rankKnown, 0);
    EXPECT_EQ(guestBefore.leaderboardRank, 0u);
    // The guest goes back to the play modes, where the cursor stayed on ranked versus, and
    // opens the Leaderboards, their last row: the entry registers her pending points, and the
    // ranking follows.
    ASSERT_TRUE(pressUntilMode(guest_, "Escape", kPlayModes, 6, 120)) << where();
    ASSERT_TRUE(settle());
    const std::size_t beforeBoards = guest_.program().progressReports().size();
    ASSERT_TRUE(pressKeys(guest_, {"Down", "Down", "Down"}));
    ASSERT_TRUE(pressUntilMode(guest_, "Return", kNetEntry, 1, 120)) << where();
    ASSERT_TRUE(stepBothUntil([&] { return guest_.mode() == kRanking; }, 1200)) << where();
    const std::vector<ProgramProgress> boardsRoad = guest_.program().progressReports();
    EXPECT_TRUE(std::any_of(boardsRoad.begin() + std::ptrdiff_t(beforeBoards), boardsRoad.end(),
                            [](const ProgramProgress& r) { return r.mode == kNetExit; }));
    ASSERT_TRUE(stepBoth(200));
    EXPECT_TRUE(party_.stopAll()) << party_.error();
    EXPECT_GT(ProgramParty::sharedFrames(ProgramParty::readTrace(party_.traceFile(0)),
                                         ProgramParty::readTrace(party_.traceFile(1))),
              1500);

    // The points by the ranking rule from the two saves' starting points (500 and 800), two
    // players: the host won unhurt having defeated one (health 1, place 1): f = (800 - 500) / 20
    // = 15, g = 1000 / 500 = 2, gain (1 x 50 + 20 + 1 x 10 + 15) x 2 = 190; the guest lost
    // first (place 0, base 50): f = -15, g = 800 / 1000, loss (50 + 20 + 15) x 0.8 x 2 = 136.
    const SaveRecord host = savedRecord(host_), guest = savedRecord(guest_);
    EXPECT_EQ(host.rankingPoints, 690u);
    EXPECT_EQ(guest.rankingPoints, 664u);
    EXPECT_EQ(host.versusCounters[kVersusRankedWins], 1u);
    EXPECT_EQ(guest.versusCounters[kVersusRankedLosses], 1u);
    // Registered: nothing is left to upload. The host read the board back after his retry,
    // when it held his row alone: rank 1 of 1 entry. The guest's rank stays unknown: the
    // Leaderboards entry registers without reading her row.
    for (const SaveRecord* record : {&host, &guest}) EXPECT_EQ(record->rankingUploadPending, 0);
    EXPECT_EQ(host.rankKnown, 1);
    EXPECT_EQ(host.leaderboardRank, 1u);
    EXPECT_EQ(host.leaderboardEntries, 1u) << "the directory's count of entries";
    EXPECT_EQ(guest.rankKnown, 0);
    // The directory's board holds both new scores, the winner's first, each with its grade.
    const std::vector<platform::lobby::BoardRow> rows = boardRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].score, 690);
    EXPECT_EQ(rows[1].score, 664);
    EXPECT_NE(rows[0].userId, rows[1].userId);
    EXPECT_EQ(rows[0].details, std::vector<std::int32_t>{host.rankTitleGrade});
    EXPECT_EQ(rows[1].details, std::vector<std::int32_t>{guest.rankTitleGrade});
}

// Mid-round the guest closes her program's window. The host's game hears her leave the lobby and
// ends at once, long before the lock-step's wait for a silent player (1,800 steps), and the
// network exit tells the host that his opponent left, in a message that waits for him; closed,
// the exit goes on to the quest list.
TEST_F(RankVersusRoad, AnOpponentWhoClosesHerProgramMidRoundIsToldToTheHost) {
    opponentClosesHerProgram(false);
}

// The same departure told to a host who plays in Japanese.
TEST_F(RankVersusRoad, AnOpponentWhoClosesHerProgramMidRoundIsToldToAJapaneseHost) {
    opponentClosesHerProgram(true);
}
