// The Steam stand-in's leaderboards: ranks, the download ranges, uploads and their stored file.
#include "platform/steam_leaderboards.h"
#include "platform/steam_api.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_leaderboard_file.h"

#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace steam = platform::steam;

namespace {
constexpr std::uint64_t kOwnId = 76561198000000500;

class StandInLeaderboards : public SteamStandInTest {
protected:
    void SetUp() override {
        SteamStandInTest::SetUp();
        name_ = steam::definedLeaderboards()[0];
        board_ = find(name_);
        ASSERT_NE(board_, 0u);
    }

    steam::LeaderboardHandle find(std::string_view name) {
        steam::LeaderboardHandle found = 0;
        auto handle = steam::registerCallback<steam::LeaderboardFindResult>(
            [&](const steam::LeaderboardFindResult& r) { found = r.board; });
        EXPECT_NE(steam::leaderboards()->findLeaderboard(name), 0u);
        steam::runCallbacks();
        steam::unregisterCallback(handle);
        return found;
    }

    // Downloads and reads every row back as (user id, rank).
    std::vector<std::pair<std::uint64_t, int>> download(steam::EntriesRequest request, int start,
                                                        int end) {
        steam::LeaderboardScoresDownloaded got{};
        auto handle = steam::registerCallback<steam::LeaderboardScoresDownloaded>(
            [&](const steam::LeaderboardScoresDownloaded& r) { got = r; });
        EXPECT_NE(steam::leaderboards()->downloadEntries(board_, request, start, end), 0u);
        steam::runCallbacks();
        steam::unregisterCallback(handle);
        std::vector<std::pair<std::uint64_t, int>> rows;
        for (int row = 0; row < got.entryCount; ++row) {
            steam::LeaderboardEntry entry{};
            EXPECT_TRUE(steam::leaderboards()->getDownloadedEntry(got.entries, row, entry, {}));
            rows.emplace_back(entry.userId, entry.globalRank);
        }
        return rows;
    }

    // Ten other users scoring 1000, 900, .. 100 (ids 1..10).
    void seedTen() {
        for (int i = 1; i <= 10; ++i) {
            ASSERT_TRUE(steam::setLeaderboardScoreForTesting(name_, i, 1100 - 100 * i, i));
        }
    }

    std::string_view name_;
    steam::LeaderboardHandle board_ = 0;
};
}  // namespace

TEST_F(StandInLeaderboards, FindsOnlyTheDefinedBoard) {
    EXPECT_EQ(find("NO_SUCH_BOARD"), 0u);
    steam::setLeaderboardIoFailureForTesting(true);
    EXPECT_EQ(find(name_), 0u);
}

TEST_F(StandInLeaderboards, ForcedUploadReplacesAndRanksAmongTheOthers) {
    seedTen();
    steam::LeaderboardScoreUploaded up{};
    auto handle = steam::registerCallback<steam::LeaderboardScoreUploaded>(
        [&](const steam::LeaderboardScoreUploaded& r) { up = r; });
    const std::int32_t detail[] = {7};
    steam::leaderboards()->uploadScore(board_, steam::UploadMethod::ForceUpdate, 650, detail);
    steam::runCallbacks();
    EXPECT_TRUE(up.success);
    EXPECT_EQ(up.globalRankNew, 5);  // after 1000, 900, 800, 700
    EXPECT_EQ(up.globalRankPrevious, 0);
    steam::leaderboards()->uploadScore(board_, steam::UploadMethod::KeepBest, 100, detail);
    steam::runCallbacks();
    EXPECT_FALSE(up.changed);
    steam::leaderboards()->uploadScore(board_, steam::UploadMethod::ForceUpdate, 100, detail);
    steam::runCallbacks();
    EXPECT_TRUE(up.changed);
    EXPECT_EQ(up.globalRankNew, 11) << "an equal score uploaded later ranks after";
    EXPECT_EQ(steam::leaderboards()->entryCount(board_), 11);
    steam::unregisterCallback(handle);
}

TEST_F(StandInLeaderboards, RangesGlobalAroundTheUserAndFriends) {
    seedTen();
    const std::int32_t detail[] = {3};
    steam::leaderboards()->uploadScore(board_, steam::UploadMethod::ForceUpdate, 450, detail);
    steam::runCallbacks();  // rank 7
    steam::setFriendPersonaNameForTesting(2, "Two");
    steam::setFriendPersonaNameForTesting(9, "Nine");
    using R = std::vector<std::pair<std::uint64_t, int>>;
    EXPECT_EQ(download(steam::EntriesRequest::Global, 1, 3), (R{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(download(steam::EntriesRequest::Global, 10, 20), (R{{9, 10}, {10, 11}}));
    EXPECT_EQ(download(steam::EntriesRequest::AroundUser, -1, 1), (R{{6, 6}, {kOwnId, 7}, {7, 8}}));
    EXPECT_EQ(download(steam::EntriesRequest::AroundUser, -10, 0).size(), 7u);
    EXPECT_EQ(download(steam::EntriesRequest::Friends, 0, 0), (R{{2, 2}, {kOwnId, 7}, {9, 10}}));
    steam::setUserForTesting(99, "Nobody");
    EXPECT_TRUE(download(steam::EntriesRequest::AroundUser, -1, 1).empty());
}

TEST_F(StandInLeaderboards, ScoresSurviveARestartAndADamagedFileIsKeptAside) {
    seedTen();
    restartStandIn();
    board_ = find(name_);
    EXPECT_EQ(steam::leaderboards()->entryCount(board_), 10);
    std::filesystem::path file = dataHome_ / "ambrelle/leaderboards";
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3);
    restartStandIn();
    board_ = find(name_);
    EXPECT_EQ(steam::leaderboards()->entryCount(board_), 0);
    EXPECT_TRUE(std::filesystem::exists(dataHome_ / "ambrelle/leaderboards.damaged"));
}

// Each damaged file is kept under a name of its own: a later one never replaces an earlier one.
TEST_F(StandInLeaderboards, EveryDamagedFileIsKeptUnderItsOwnName) {
    std::filesystem::path folder = dataHome_ / "ambrelle";
    const std::string damaged[] = {"first", "second damaged file", "third"};
    for (const std::string& bytes : damaged) {
        std::ofstream(folder / "leaderboards", std::ios::binary) << bytes;
        restartStandIn();
    }
    std::vector<std::string> kept;
    for (const char* name :
         {"leaderboards.damaged", "leaderboards.damaged.1", "leaderboards.damaged.2"}) {
        std::ifstream in(folder / name, std::ios::binary);
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(kept, std::vector<std::string>(std::begin(damaged), std::end(damaged)));
}

TEST(LeaderboardFile, RoundTripsAndRefusesEveryTruncationAndBadCount) {
    namespace d = steam::detail;
    d::LeaderboardFile file;
    file.boards.push_back({"BOARD", {{5, -3, 1, {1, 2}, "Rin"}, {6, 9, 2, {}, ""}}});
    const std::string bytes = d::encodeLeaderboardFile(file);
    auto back = d::decodeLeaderboardFile(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->boards.size(), 1u);
    EXPECT_EQ(back->boards[0].name, "BOARD");
    ASSERT_EQ(back->boards[0].scores.size(), 2u);
    EXPECT_EQ(back->boards[0].scores[0].score, -3);
    EXPECT_EQ(back->boards[0].scores[0].details, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(back->boards[0].scores[0].persona, "Rin");
    EXPECT_EQ(back->boards[0].scores[1].persona, "");
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(d::decodeLeaderboardFile(std::string_view(bytes).substr(0, n))) << n;
    }
    EXPECT_FALSE(d::decodeLeaderboardFile(bytes + "x")) << "trailing bytes";
    struct Case {
        std::size_t at;
        std::string field;  // little-endian bytes written over the file at `at`
    };
    const Case cases[] = {
        {0, "XLBD"},                               // magic
        {4, std::string("\x03\0\0\0", 4)},         // version
        {8, std::string("\x11\0\0\0", 4)},         // board count above 16
        {12, std::string("\0\0", 2)},              // empty name
        {12, std::string("\x41\0", 2)},            // name longer than 64
        {19, std::string("\xff\xff\xff\x7f", 4)},  // score count beyond the bytes
        {43, std::string("\x41\0", 2)},            // detail count above 64
        {53, std::string("\x81\0", 2)},            // persona longer than 128
    };
    for (const Case& c : cases) {
        std::string bad = bytes;
        bad.replace(c.at, c.field.size(), c.field);
        EXPECT_FALSE(d::decodeLeaderboardFile(bad)) << c.at;
    }
}

// A file written before the boards kept personas (version 1: no persona after the details) still
// loads, every persona empty, and without a persona it is written back as it was, so that a
// program that knows only version 1 still reads it.
TEST(LeaderboardFile, AFileWithoutPersonasStillLoads) {
    namespace d = steam::detail;
    auto u16 = [](std::string& out, std::uint16_t v) {
        out.append({char(v & 0xff), char(v >> 8)});
    };
    auto u32 = [&](std::string& out, std::uint32_t v) {
        u16(out, std::uint16_t(v));
        u16(out, std::uint16_t(v >> 16));
    };
    auto u64 = [&](std::string& out, std::uint64_t v) {
        u32(out, std::uint32_t(v));
        u32(out, std::uint32_t(v >> 32));
    };
    std::string bytes = "ALBD";
    u32(bytes, 1);  // version 1
    u32(bytes, 1);  // one board
    u16(bytes, 5);
    bytes += "BOARD";
    u32(bytes, 2);  // two scores: id, score, sequence, details
    u64(bytes, 5), u32(bytes, 40), u64(bytes, 1), u16(bytes, 1), u32(bytes, 7);
    u64(bytes, 6), u32(bytes, 30), u64(bytes, 2), u16(bytes, 0);
    auto back = d::decodeLeaderboardFile(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->boards.size(), 1u);
    ASSERT_EQ(back->boards[0].scores.size(), 2u);
    EXPECT_EQ(back->boards[0].scores[0].userId, 5u);
    EXPECT_EQ(back->boards[0].scores[0].details, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(back->boards[0].scores[1].score, 30);
    EXPECT_EQ(back->boards[0].scores[0].persona, "");
    EXPECT_EQ(d::encodeLeaderboardFile(*back), bytes);
}
