// Ranked versus between two copies of the shipped program, each with its own save (seeded with
// its ranking points) and lobby identity, over a lobby directory the test serves on 127.0.0.1:
// both players go from the title to ranked versus, the host creates a two-player room on the
// versus arena and the guest searches, finds it and joins, both ready up, and the set-up leads
// both into the arena, where both step one world. Everything is played in lockstep
// through the programs' step gates, both programs stepping side by side: every wait is a count
// of the programs' own frames.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "app/program_entry.h"
#include "game/save/game_data.h"
#include "game/save/save_defaults.h"
#include "game/save/save_record.h"
#include "game/save/save_record_codec.h"
#include "support/display_required.h"
#include "support/program_driver.h"
#include "support/program_party.h"

namespace rank_versus_road_test {

// The game modes the road passes (the program reports them).
constexpr int kTitle = 7, kStage = 8, kQuestSelect = 9, kCharacters = 10, kPlayModes = 17,
              kMatching = 18, kNetEntry = 19, kRoomList = 21, kRoom = 22, kSetup = 23;
// The sample versus arena's stage row.
constexpr int kArenaStage = 270;
// The players' ranking points before the game: the host is to win against a stronger guest.
constexpr std::uint32_t kHostPoints = 500, kGuestPoints = 800;

// A player's save: the new game's record (over the program's quest catalogue, which opens the
// versus stages) with its ranking points.
bool writeSeededSave(const std::filesystem::path& file, std::uint32_t points) {
    static const std::array<LQuestRow, kStageRowCount> quests = questCatalogue();
    LGameData data;
    data.quests = quests;
    resetGameRecord(data, true, false);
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
    void start(const Player& p, std::uint32_t points) {
        std::error_code ec;
        std::filesystem::remove(party_.traceFile(p.index), ec);
        ASSERT_TRUE(p.program().prepare()) << p.program().error();
        ASSERT_TRUE(writeSeededSave(party_.saveFile(p.index), points));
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
    // Presses the key until the player's mode becomes `mode`, each press given `wait` frames.
    bool pressUntilMode(const Player& p, const char* key, int mode, int tries, int wait) {
        for (int i = 0; i < tries; ++i) {
            if (p.mode() == mode) return true;
            if (!press(p, key)) return false;
            if (stepBothUntil([&] { return p.mode() == mode; }, wait)) return true;
        }
        return p.mode() == mode;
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

    ProgramParty party_{2};
    Player host_{party_, 0};
    Player guest_{party_, 1};
};

}  // namespace rank_versus_road_test

using namespace rank_versus_road_test;

TEST_F(RankVersusRoad, BothPlayersMatchInARankedRoomAndStepOneWorldInTheArena) {
    ASSERT_NO_FATAL_FAILURE(start(host_, kHostPoints));
    ASSERT_NO_FATAL_FAILURE(start(guest_, kGuestPoints));
    ASSERT_NO_FATAL_FAILURE(toRankedMatching(host_));
    ASSERT_NO_FATAL_FAILURE(toRankedMatching(guest_));

    // The host creates a lobby for two (the opponents' first choice) on the arena, the first
    // versus stage.
    ASSERT_TRUE(pressKeys(host_, {"Down"}));
    ASSERT_TRUE(pressKeys(host_, {"Return"}, 60));
    ASSERT_TRUE(pressUntilMode(host_, "Return", kQuestSelect, 1, 120)) << where();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(pressUntilMode(host_, "Return", kNetEntry, 3, 120)) << where();
    ASSERT_TRUE(stepBothUntil([&] { return host_.mode() == kRoom; }, 1200)) << where();
    // The guest searches with the search dialog's filters as they stand, finds the host's room
    // and joins it.
    ASSERT_TRUE(pressUntilMode(guest_, "Return", kNetEntry, 1, 120)) << where();
    ASSERT_TRUE(stepBoth(120));
    ASSERT_TRUE(pressUntilMode(guest_, "Return", kRoomList, 4, 300)) << where();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(pressUntilMode(guest_, "Return", kRoom, 5, 300)) << where();
    ASSERT_TRUE(settle());
    // Both ready: the room starts at once (long before the full room's start timer, 7,200
    // steps, would), and the set-up leads into the arena.
    ASSERT_TRUE(pressKeys(guest_, {"Return"}, 60));
    ASSERT_TRUE(pressKeys(host_, {"Return"}));
    const auto started = [](const Player& p) { return p.mode() == kSetup || p.mode() == kStage; };
    ASSERT_TRUE(stepBothUntil([&] { return started(host_) && started(guest_); }, 600))
        << where() << ": a ready was not heard";
    ASSERT_TRUE(
        stepBothUntil([&] { return host_.mode() == kStage && guest_.mode() == kStage; }, 6000))
        << where();
    // Both play the same stage, the arena the host chose.
    EXPECT_EQ(host_.program().progress().stage, kArenaStage);
    EXPECT_EQ(guest_.program().progress().stage, kArenaStage);

    // Both step one world in the arena: their traces agree frame for frame.
    ASSERT_TRUE(stepBoth(600));
    EXPECT_TRUE(party_.stopAll()) << party_.error();
    EXPECT_GT(ProgramParty::sharedFrames(ProgramParty::readTrace(party_.traceFile(0)),
                                         ProgramParty::readTrace(party_.traceFile(1))),
              500);
}
