// Ranked versus between two copies of the shipped program, each with its own save and lobby
// identity, over a lobby directory this test serves on 127.0.0.1: both players go from the title
// to ranked versus, the host creates a two-player room on the versus arena and the guest finds it
// and joins, both ready up, and the set-up leads into the arena. The host walks up to the idle
// guest and strikes until the guest falls; both programs log every lock-step frame's world hash
// and the logs agree. Each shows the ranked result's panel, registers its new points (the
// points rule applied to the two saves' starting points) on the directory's board and saves
// them with the rank it read. Everything is played in lockstep through the programs' step
// gates: every wait is a count of the programs' own frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "game/online_modes/ranking_points.h"
#include "game/save/game_data.h"
#include "game/save/save_defaults.h"
#include "game/save/save_record.h"
#include "game/save/save_record_codec.h"
#include "platform/lobby_directory.h"
#include "platform/lobby_memory_store.h"
#include "platform/lobby_server.h"
#include "platform/lobby_socket.h"
#include "support/display_required.h"
#include "support/program_driver.h"

namespace rank_versus_road_test {
namespace lobby = platform::lobby;
using Rgb = ProgramPicture::Rgb;

// The game modes the road passes (the program reports them).
constexpr int kTitle = 7, kStage = 8, kQuestSelect = 9, kCharacters = 10, kPlayModes = 17,
              kMatching = 18, kNetEntry = 19, kNetExit = 20, kRoomList = 21, kRoom = 22,
              kRankedResult = 25;
// The players' ranking points before the game: the host is to win against a stronger guest.
constexpr std::uint32_t kHostPoints = 500, kGuestPoints = 800;

// The directory's memory store, its boards guarded for the test's reads; uploads can be made to
// fail as a board that cannot be reached answers.
class RoadStore final : public lobby::MemoryLobbyStore {
public:
    RoadStore() : MemoryLobbyStore({"AMBRELLE_RANKED_VERSUS"}, {}) {}

    lobby::UploadOutcome upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                                std::int32_t score,
                                std::span<const std::int32_t> details) override {
        std::lock_guard guard(lock_);
        if (failing_) return {};
        return MemoryLobbyStore::upload(board, userId, forceUpdate, score, details);
    }
    std::vector<lobby::BoardRow> download(std::uint64_t board, lobby::BoardRequest request,
                                          std::int32_t start, std::int32_t end,
                                          std::uint64_t userId,
                                          const lobby::FriendSet& friends) override {
        std::lock_guard guard(lock_);
        return MemoryLobbyStore::download(board, request, start, end, userId, friends);
    }
    // The ranked board's rows, best first.
    std::vector<lobby::BoardRow> board() {
        return download(findBoard("AMBRELLE_RANKED_VERSUS"), lobby::BoardRequest::Global, 1, 100, 0,
                        lobby::FriendSet{});
    }
    void setFailing(bool failing) {
        std::lock_guard guard(lock_);
        failing_ = failing;
    }

private:
    std::mutex lock_;
    bool failing_ = false;
};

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

// "frame, hash" lines of a lock-step trace, by frame.
std::map<std::uint32_t, std::string> readTrace(const std::filesystem::path& file) {
    std::map<std::uint32_t, std::string> hashes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        hashes[std::uint32_t(std::strtoul(line.c_str(), nullptr, 10))] = line.substr(comma + 1);
    }
    return hashes;
}

// One player: the program, its folder, and what the test reads of it.
struct Player {
    explicit Player(const std::filesystem::path& folder) : folder(folder), program(folder) {}
    std::filesystem::path folder;
    ProgramDriver program;
    int mode() const { return program.progress().mode; }
    std::filesystem::path save() const { return folder / "data/ambrelle/cloud/vosk00/data.sav"; }
    std::filesystem::path trace() const { return folder / "trace.txt"; }
};

class RankVersusRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
        lobby::Directory::Options options;
        options.store = store_;
        directory_ = std::make_unique<lobby::Directory>(options);
        server_ = lobby::DirectoryServer::start(*directory_, {lobby::kLoopback, 0});
        ASSERT_NE(server_, nullptr);
    }
    void TearDown() override {
        // What each showed last, beside its files, for the report of a failed run.
        for (Player* p : {&host_, &guest_})
            if (HasFailure() && p->program.running())
                ProgramDriver::writePicture(p->program.picture(), p->folder / "last.ppm");
        for (Player* p : {&host_, &guest_}) p->program.stop();
        if (server_) server_->stop();
    }

    // Starts the player's program over a new data root with its seeded save, on the test's
    // directory, with its own frame trace; held at its step gate until the first step.
    void start(Player& p, std::uint32_t points) {
        const std::string lobbyAt = "127.0.0.1:" + std::to_string(server_->port());
        const std::string trace = p.trace().string();
        setenv("AMBRELLE_LOBBY", lobbyAt.c_str(), 1);
        setenv("AMBRELLE_NET_TRACE", trace.c_str(), 1);
        ASSERT_TRUE(p.program.prepare()) << p.program.error();
        ASSERT_TRUE(writeSeededSave(p.save(), points));
        ASSERT_TRUE(p.program.startAgain()) << p.program.error();
        unsetenv("AMBRELLE_LOBBY");
        unsetenv("AMBRELLE_NET_TRACE");
        ASSERT_TRUE(p.program.waitForWindow(std::chrono::seconds(120))) << p.program.error();
    }

    // Both programs run `frames` more frames, side by side (a lock-step game waits for both).
    bool stepBoth(int frames) {
        auto guest =
            std::async(std::launch::async, [&] { return guest_.program.stepFrames(frames); });
        const long host = host_.program.stepFrames(frames);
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
    // The player holds the key for a few frames, both programs stepping.
    bool press(Player& p, const char* key, int frames = 3) {
        if (!p.program.pressKey(key)) return false;
        const bool stepped = stepBoth(frames);
        return p.program.releaseKey(key) && stepped && stepBoth(3);
    }
    // Presses the key until the player's mode becomes `mode`, each press given `wait` frames.
    bool pressUntilMode(Player& p, const char* key, int mode, int tries, int wait) {
        for (int i = 0; i < tries; ++i) {
            if (p.mode() == mode) return true;
            if (!press(p, key)) return false;
            if (stepBothUntil([&] { return p.mode() == mode; }, wait)) return true;
        }
        return p.mode() == mode;
    }
    // Presses the keys one after the other, each followed by `settle` frames.
    bool pressKeys(Player& p, std::initializer_list<const char*> keys, int settle = 20) {
        for (const char* key : keys)
            if (!press(p, key) || !stepBoth(settle)) return false;
        return true;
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
    void toRankedMatching(Player& p) {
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

    std::shared_ptr<RoadStore> store_ = std::make_shared<RoadStore>();
    std::unique_ptr<lobby::Directory> directory_;
    std::unique_ptr<lobby::DirectoryServer> server_;
    Player host_{ProgramDriver::testFolder() / "host"};
    Player guest_{ProgramDriver::testFolder() / "guest"};
};

}  // namespace rank_versus_road_test

using namespace rank_versus_road_test;

TEST_F(RankVersusRoad, TheWinnerAndTheLoserRegisterTheirNewPointsAndSaveTheirRanks) {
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
    // Both ready: the room starts, the set-up leads into the arena.
    ASSERT_TRUE(pressKeys(guest_, {"Return"}, 60));
    ASSERT_TRUE(pressKeys(host_, {"Return"}, 60));
    ASSERT_TRUE(
        stepBothUntil([&] { return host_.mode() == kStage && guest_.mode() == kStage; }, 3000))
        << where();

    // The host walks right to the guest, who stands still, and strikes until the guest falls.
    const auto bothInResult = [&] {
        return host_.mode() == kRankedResult && guest_.mode() == kRankedResult;
    };
    for (int round = 0; round < 600 && !bothInResult(); ++round) {
        ASSERT_TRUE(host_.program.pressKey("Right"));
        ASSERT_TRUE(stepBoth(8));
        ASSERT_TRUE(host_.program.releaseKey("Right"));
        ASSERT_TRUE(host_.program.pressKey("z"));
        ASSERT_TRUE(stepBoth(4));
        ASSERT_TRUE(host_.program.releaseKey("z"));
        ASSERT_TRUE(stepBoth(8));
    }
    ASSERT_TRUE(bothInResult()) << where();
    FAIL() << "so far";
}
