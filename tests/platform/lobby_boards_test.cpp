// The directory's hosted leaderboards kept in memory, against a plain model of the rule: best
// points first, ties to the earlier upload; a forced upload replaces the user's score, a kept
// one leaves a better stored score (and only renames it). A board whose file cannot take an
// upload is left as it was.
#include "platform/lobby_boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace lobby = platform::lobby;

constexpr char kBoard[] = "AMBRELLE_RANKED_VERSUS";

struct ModelScore {
    std::int32_t points = 0;
    std::uint64_t order = 0;  // upload count at the score's upload
    std::string persona;
};

// The model's rows, best first, as (user, points, persona).
std::vector<lobby::BoardRow> modelRows(const std::map<std::uint64_t, ModelScore>& model) {
    std::vector<std::pair<std::uint64_t, ModelScore>> sorted(model.begin(), model.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second.points != b.second.points ? a.second.points > b.second.points
                                                  : a.second.order < b.second.order;
    });
    std::vector<lobby::BoardRow> rows;
    for (const auto& [user, s] : sorted) {
        rows.push_back({user, std::int32_t(rows.size() + 1), s.points, {s.points / 7}, s.persona});
    }
    return rows;
}

int rankIn(const std::vector<lobby::BoardRow>& rows, std::uint64_t user) {
    for (const lobby::BoardRow& row : rows) {
        if (row.userId == user) return row.rank;
    }
    return 0;
}

std::vector<lobby::BoardRow> allRows(const lobby::HostedBoards& boards, std::uint64_t board) {
    return boards.download(board, lobby::BoardRequest::Global, 1, lobby::kLobbyDownloadMax, 0,
                           [](std::uint64_t) { return false; });
}

using RowValues =
    std::tuple<std::uint64_t, std::int32_t, std::int32_t, std::vector<std::int32_t>, std::string>;

std::vector<RowValues> valuesOf(const std::vector<lobby::BoardRow>& rows) {
    std::vector<RowValues> out;
    for (const lobby::BoardRow& r : rows) {
        out.emplace_back(r.userId, r.rank, r.score, r.details, r.persona);
    }
    return out;
}

void expectSameRows(const std::vector<lobby::BoardRow>& got,
                    const std::vector<lobby::BoardRow>& want) {
    EXPECT_EQ(valuesOf(got), valuesOf(want));
}

// Seeded uploads of 60 users over few distinct points (many ties), forced and kept, each moving
// a user up, down, nowhere or onto the board; after each the board and both ranks match.
TEST(HostedBoards, UploadsKeepTheBoardInTheOrderOfItsRule) {
    lobby::HostedBoards boards({kBoard}, {});
    const std::uint64_t board = boards.find(kBoard);
    ASSERT_NE(board, 0u);
    std::map<std::uint64_t, ModelScore> model;
    std::mt19937 random(20261217);
    std::uint64_t uploads = 0;
    for (int n = 0; n < 1200; ++n) {
        SCOPED_TRACE(testing::Message() << "upload " << n);
        const std::uint64_t user = 1 + random() % 60;
        const std::int32_t points = std::int32_t(random() % 12) * 50 - 100;
        const bool force = random() % 3 != 0;
        const std::string persona = "P" + std::to_string(user) + "-" + std::to_string(n % 5);
        const std::vector<lobby::BoardRow> before = modelRows(model);
        const int previous = rankIn(before, user);
        const std::int32_t detail[] = {points / 7};
        const lobby::UploadOutcome out = boards.upload(board, user, force, points, detail, persona);
        const auto stored = model.find(user);
        const bool keeps = stored != model.end() && !force && stored->second.points >= points;
        if (keeps) {
            stored->second.persona = persona;
        } else {
            model[user] = {points, ++uploads, persona};
        }
        const std::vector<lobby::BoardRow> after = modelRows(model);
        ASSERT_TRUE(out.success);
        EXPECT_EQ(out.changed, !keeps);
        EXPECT_EQ(out.rankPrevious, previous);
        EXPECT_EQ(out.rankNew, rankIn(after, user));
        expectSameRows(allRows(boards, board), after);
        if (HasFailure()) return;
    }
    EXPECT_EQ(boards.entryCount(board), 60);
}

// A board kept in a file that cannot be written (its folder does not exist) refuses each upload
// and keeps its rows, their order and names as they were.
TEST(HostedBoards, AnUploadTheFileCannotTakeLeavesTheBoardAsItWas) {
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "no-such-folder" / "boards.bin";
    lobby::HostedBoards filed({kBoard}, file);
    const std::uint64_t board = filed.find(kBoard);
    const std::int32_t none[] = {0};
    for (const std::int32_t points : {300, 100, 200}) {
        const lobby::UploadOutcome out =
            filed.upload(board, std::uint64_t(points), true, points, none, "Kept");
        EXPECT_FALSE(out.success);
        EXPECT_FALSE(out.changed);
    }
    EXPECT_EQ(filed.entryCount(board), 0);
    // The same board with the rows in memory, then each kind of move refused.
    std::filesystem::create_directories(file.parent_path());
    for (const std::int32_t points : {300, 200, 100}) {
        ASSERT_TRUE(filed.upload(board, std::uint64_t(points), true, points, none, "Kept").success);
    }
    const std::vector<lobby::BoardRow> rows = allRows(filed, board);
    std::filesystem::remove_all(file.parent_path());
    struct Refused {
        std::uint64_t user;
        std::int32_t points;
    };
    for (const Refused r :
         {Refused{100, 400}, Refused{300, 50}, Refused{200, 200}, Refused{7, 250}}) {
        SCOPED_TRACE(testing::Message() << "user " << r.user << " points " << r.points);
        EXPECT_FALSE(filed.upload(board, r.user, true, r.points, none, "Other").success);
        expectSameRows(allRows(filed, board), rows);
    }
    // A kept better score takes the upload; only its new name is not kept.
    EXPECT_TRUE(filed.upload(board, 200, false, 100, none, "Other").success);
    expectSameRows(allRows(filed, board), rows);
}
}  // namespace
