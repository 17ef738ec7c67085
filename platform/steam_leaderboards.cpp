#include "platform/steam_leaderboards.h"

#include "platform/lobby_connect.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_leaderboard_file.h"
#include "platform/steam_local.h"
#include "platform/steam_matchmaking.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform::steam {
namespace {
namespace fs = std::filesystem;
using detail::LeaderboardFile;
using detail::StandIn;
using detail::standIn;

constexpr std::array<std::string_view, 1> kBoards = {"AMBRELLE_RANKED_VERSUS"};
constexpr std::size_t kMaxDownloadsKept = 16;

using StoredScore = LeaderboardFile::Score;

struct DownloadedRow {
    LeaderboardEntry entry;
    std::vector<std::int32_t> details;
};

// Guarded by the stand-in lock.
struct BoardState {
    fs::path file;
    std::array<std::vector<StoredScore>, kBoards.size()> boards;  // best first
    std::uint64_t nextSequence = 1;
    std::map<EntriesHandle, std::vector<DownloadedRow>> downloads;
    CallId nextCall = 1;
    EntriesHandle nextEntries = 1;
    bool ioFailure = false;
};

BoardState& state() {
    static BoardState s;
    return s;
}

int boardIndex(std::string_view name) {
    for (std::size_t i = 0; i < kBoards.size(); ++i) {
        if (kBoards[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<StoredScore>* boardOf(LeaderboardHandle board) {
    if (board == 0 || board > kBoards.size()) return nullptr;
    return &state().boards[board - 1];
}

// The stored score after an upload; true when it changed.
bool storeScore(std::vector<StoredScore>& board, std::uint64_t userId, UploadMethod method,
                std::int32_t score, std::span<const std::int32_t> details) {
    int row = detail::rowOfUser(board, userId);
    if (row >= 0 && method == UploadMethod::KeepBest && board[row].score >= score) return false;
    if (row < 0) {
        board.push_back(StoredScore{userId, 0, 0, {}});
        row = static_cast<int>(board.size() - 1);
    }
    StoredScore& stored = board[static_cast<std::size_t>(row)];
    stored.score = score;
    stored.sequence = state().nextSequence++;
    std::size_t kept = std::min(details.size(), kLeaderboardDetailsMax);
    stored.details.assign(details.begin(), details.begin() + static_cast<std::ptrdiff_t>(kept));
    detail::sortBestFirst(board);
    return true;
}

// Rows first..last (indices into the board, clamped), as downloaded rows.
std::vector<DownloadedRow> rowsBetween(const std::vector<StoredScore>& board, std::int64_t first,
                                       std::int64_t last) {
    std::vector<DownloadedRow> rows;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(board.size()) - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const StoredScore& s = board[static_cast<std::size_t>(i)];
        rows.push_back({{s.userId, static_cast<std::int32_t>(i + 1), s.score,
                         static_cast<std::int32_t>(s.details.size())},
                        s.details});
    }
    return rows;
}

std::vector<DownloadedRow> selectRows(const std::vector<StoredScore>& board, EntriesRequest request,
                                      std::int32_t start, std::int32_t end) {
    const StandIn& s = standIn();
    switch (request) {
        case EntriesRequest::Global:
            return rowsBetween(board, std::int64_t{start} - 1, std::int64_t{end} - 1);
        case EntriesRequest::AroundUser: {
            int own = detail::rowOfUser(board, s.userId);
            if (own < 0) return {};
            return rowsBetween(board, std::int64_t{own} + start, std::int64_t{own} + end);
        }
        case EntriesRequest::Friends: {
            std::vector<DownloadedRow> rows;
            for (std::size_t i = 0; i < board.size(); ++i) {
                std::uint64_t id = board[i].userId;
                if (id != s.userId && !s.friendNames.contains(id)) continue;
                auto one =
                    rowsBetween(board, static_cast<std::int64_t>(i), static_cast<std::int64_t>(i));
                rows.push_back(std::move(one.front()));
            }
            return rows;
        }
    }
    return {};
}

bool usable(const StandIn& s) {
    return detail::available(s, Interface::UserStats);
}

// Whether a call may start: the stand-in runs with its user stats and its user signed on.
bool callable() {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return usable(s) && s.loggedOn;
}

// With a directory named (AMBRELLE_LOBBY) the boards are the directory's, reached through the
// game's lobby client (null while the directory cannot be reached); otherwise they are the local
// store's. Called without the stand-in's lock.
std::optional<std::shared_ptr<lobby::LobbyClient>> hostedBoards() {
    if (!lobby::lobbyFromEnvironment()) return std::nullopt;
    return matchmaking();
}

// Renames the file to "<name>.damaged", or "<name>.damaged.<n>" with the first n whose name is
// free, so an earlier kept file is never replaced. Caller holds the lock.
void keepDamagedFile(const fs::path& file) {
    fs::path kept = file;
    kept += ".damaged";
    std::error_code error;
    for (int n = 1; fs::exists(kept, error) || error; ++n) {
        if (n > 100000) return;  // leave the file where it is rather than replace one
        kept = file;
        kept += ".damaged." + std::to_string(n);
    }
    fs::rename(file, kept, error);
}
}  // namespace

namespace detail {
bool loadLeaderboards(const fs::path& root) {
    BoardState& board = state();
    bool ioFailure = board.ioFailure;
    board = BoardState{};
    board.ioFailure = ioFailure;
    board.file = root / "leaderboards";
    std::ifstream in(board.file, std::ios::binary);
    if (!in) return true;  // no scores yet
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<LeaderboardFile> file = decodeLeaderboardFile(bytes);
    if (!file) {
        // Kept aside, never overwritten by the next upload nor by the next damaged file.
        keepDamagedFile(board.file);
        return true;
    }
    for (const LeaderboardFile::Board& stored : file->boards) {
        int index = boardIndex(stored.name);
        if (index < 0) continue;
        auto& scores = board.boards[static_cast<std::size_t>(index)];
        for (const StoredScore& score : stored.scores) {
            scores.push_back(score);
            board.nextSequence = std::max(board.nextSequence, score.sequence + 1);
        }
        detail::sortBestFirst(scores);
    }
    return true;
}

void clearLeaderboards() {
    bool ioFailure = state().ioFailure;
    state() = BoardState{};
    state().ioFailure = ioFailure;
}
}  // namespace detail

namespace {
bool saveBoards() {
    LeaderboardFile file;
    for (std::size_t i = 0; i < kBoards.size(); ++i) {
        LeaderboardFile::Board& board = file.boards.emplace_back();
        board.name = kBoards[i];
        board.scores = state().boards[i];
    }
    std::string bytes = detail::encodeLeaderboardFile(file);
    return detail::writeFileAtomically(state().file, bytes.data(), bytes.size());
}
}  // namespace

CallId Leaderboards::findLeaderboard(std::string_view name) {
    if (!callable()) return 0;
    if (auto hosted = hostedBoards()) return *hosted ? (*hosted)->findLeaderboard(name) : 0;
    LeaderboardFindResult result{};
    {
        auto& s = standIn();
        std::lock_guard guard(s.lock);
        if (!usable(s) || !s.loggedOn) return 0;
        result.call = state().nextCall++;
        result.ioFailure = state().ioFailure;
        int index = boardIndex(name);
        if (!result.ioFailure && index >= 0)
            result.board = static_cast<LeaderboardHandle>(index + 1);
    }
    postCallback(result);
    return result.call;
}

CallId Leaderboards::uploadScore(LeaderboardHandle board, UploadMethod method, std::int32_t score,
                                 std::span<const std::int32_t> details) {
    if (!callable()) return 0;
    if (auto hosted = hostedBoards())
        return *hosted ? (*hosted)->uploadScore(board, method, score, details) : 0;
    LeaderboardScoreUploaded result{};
    {
        auto& s = standIn();
        std::lock_guard guard(s.lock);
        std::vector<StoredScore>* scores = boardOf(board);
        if (!usable(s) || !s.loggedOn || !scores) return 0;
        result.call = state().nextCall++;
        result.board = board;
        result.score = score;
        result.ioFailure = state().ioFailure;
        if (!result.ioFailure) {
            int before = detail::rowOfUser(*scores, s.userId);
            std::vector<StoredScore> kept = *scores;
            result.changed = storeScore(*scores, s.userId, method, score, details);
            result.success = !result.changed || saveBoards();
            if (!result.success) *scores = std::move(kept);
            result.globalRankPrevious = before + 1;
            result.globalRankNew = detail::rowOfUser(*scores, s.userId) + 1;
        }
    }
    postCallback(result);
    return result.call;
}

CallId Leaderboards::downloadEntries(LeaderboardHandle board, EntriesRequest request,
                                     std::int32_t start, std::int32_t end) {
    if (!callable()) return 0;
    if (auto hosted = hostedBoards())
        return *hosted ? (*hosted)->downloadEntries(board, request, start, end) : 0;
    LeaderboardScoresDownloaded result{};
    {
        auto& s = standIn();
        std::lock_guard guard(s.lock);
        std::vector<StoredScore>* scores = boardOf(board);
        if (!usable(s) || !s.loggedOn || !scores) return 0;
        BoardState& st = state();
        result.call = st.nextCall++;
        result.board = board;
        result.ioFailure = st.ioFailure;
        if (!result.ioFailure) {
            std::vector<DownloadedRow> rows = selectRows(*scores, request, start, end);
            result.entryCount = static_cast<std::int32_t>(rows.size());
            result.entries = st.nextEntries++;
            if (st.downloads.size() >= kMaxDownloadsKept) st.downloads.erase(st.downloads.begin());
            st.downloads[result.entries] = std::move(rows);
        }
    }
    postCallback(result);
    return result.call;
}

bool Leaderboards::getDownloadedEntry(EntriesHandle entries, std::int32_t row,
                                      LeaderboardEntry& entry, std::span<std::int32_t> details) {
    if (auto hosted = hostedBoards())
        return *hosted && (*hosted)->getDownloadedEntry(entries, row, entry, details);
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    if (!usable(s)) return false;
    auto found = state().downloads.find(entries);
    if (found == state().downloads.end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size()) {
        return false;
    }
    const DownloadedRow& r = found->second[static_cast<std::size_t>(row)];
    entry = r.entry;
    std::size_t n = std::min(details.size(), r.details.size());
    std::copy_n(r.details.begin(), n, details.begin());
    return true;
}

std::int32_t Leaderboards::entryCount(LeaderboardHandle board) {
    if (auto hosted = hostedBoards()) return *hosted ? (*hosted)->entryCount(board) : 0;
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    std::vector<StoredScore>* scores = boardOf(board);
    if (!usable(s) || !scores) return 0;
    return static_cast<std::int32_t>(scores->size());
}

Leaderboards* leaderboards() {
    static Leaderboards instance;
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return usable(s) ? &instance : nullptr;
}

std::span<const std::string_view> definedLeaderboards() {
    return kBoards;
}

bool setLeaderboardScoreForTesting(std::string_view board, std::uint64_t userId, std::int32_t score,
                                   std::int32_t detail) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    int index = boardIndex(board);
    if (!s.started || index < 0) return false;
    std::int32_t details[] = {detail};
    storeScore(state().boards[static_cast<std::size_t>(index)], userId, UploadMethod::ForceUpdate,
               score, details);
    return saveBoards();
}

void setLeaderboardIoFailureForTesting(bool failure) {
    std::lock_guard guard(standIn().lock);
    state().ioFailure = failure;
}
}  // namespace platform::steam
