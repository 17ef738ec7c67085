/*
 * Keeps score boards in memory, best score first, and mirrors them to one file when a path is
 * given. The constructor fixes the set of boards and loads their stored scores; callers then name
 * a board by its handle. An upload moves the user's entry to its new row and saves all boards,
 * undoing the move if the save fails. Its binary searches need each board to be sorted, so loading
 * sorts and uploading keeps the order.
 */
#include "platform/lobby_boards.h"

#include "platform/steam_leaderboard_file.h"
#include "platform/steam_local.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

namespace platform::lobby {
namespace lobby_boards {
namespace fs = std::filesystem;
using steam::detail::isBetterScore;
using steam::detail::LeaderboardFile;
using steam::detail::sortBestFirst;
}  // namespace lobby_boards
using namespace lobby_boards;

// The boards must exist before load() runs, since it matches stored boards to them by name.
HostedBoards::HostedBoards(std::vector<std::string> names, fs::path file) : file_(std::move(file)) {
    for (std::string& name : names) boards_.push_back({std::move(name), {}});
    if (!file_.empty()) load();
}

// A handle is the board's index plus one, which leaves 0 to mean not found.
std::uint64_t HostedBoards::find(std::string_view name) const {
    for (std::size_t i = 0; i < boards_.size(); ++i) {
        if (boards_[i].name == name) return i + 1;
    }
    return 0;
}

const HostedBoards::Board* HostedBoards::boardOf(std::uint64_t board) const {
    return board == 0 || board > boards_.size() ? nullptr : &boards_[board - 1];
}

int HostedBoards::rowOf(const Board& board, std::uint64_t userId) const {
    return steam::detail::rowOfUser(board.scores, userId);
}

// Rows count from 0, both ends included, while the ranks returned count from 1. On a board of
// three scores, -2 to 5 becomes rows 0 to 2 with ranks 1 to 3. An empty board or a range past the
// end gives no rows.
std::vector<BoardRow> HostedBoards::rowsBetween(const Board& board, std::int64_t first,
                                                std::int64_t last) const {
    std::vector<BoardRow> rows;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(board.scores.size()) - 1);
    last = std::min<std::int64_t>(last, first + static_cast<std::int64_t>(kLobbyDownloadMax) - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const Score& s = board.scores[static_cast<std::size_t>(i)];
        rows.push_back({s.userId, static_cast<std::int32_t>(i + 1), s.score, s.details, s.persona});
    }
    return rows;
}

UploadOutcome HostedBoards::upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                                   std::int32_t score, std::span<const std::int32_t> details,
                                   std::string_view persona) {
    UploadOutcome out;
    if (!boardOf(board)) return out;
    Board& b = boards_[board - 1];
    const int before = rowOf(b, userId);
    // A user without an entry has a negative row; a row of -1 gives a previous rank of 0.
    out.rankPrevious = before + 1;
    out.success = true;
    // Cut before the comparison below, so an overlong name already stored in its cut form does not
    // count as a change and cause a save.
    persona = persona.substr(0, kLobbyPersonaMax);
    // Unless forced, an equal score does not replace the old one: 500 against a stored 500 keeps
    // its row, details and sequence.
    if (before >= 0 && !forceUpdate && b.scores[before].score >= score) {
        out.rankNew = out.rankPrevious;
        Score& kept = b.scores[static_cast<std::size_t>(before)];
        if (kept.persona != persona) {
            // A new name beside the kept score; a file that cannot take it keeps the old one.
            std::string old = std::exchange(kept.persona, std::string(persona));
            if (!save()) kept.persona = std::move(old);
        }
        return out;
    }
    // The entry takes the user's old place (or a new one at the end), then moves to its own
    // over the rows between: the newest upload comes after every equal score.
    const std::size_t n = std::min(details.size(), kLobbyDetailsMax);
    Score entry{userId,
                score,
                nextSequence_++,
                {details.begin(), details.begin() + n},
                std::string(persona)};
    std::vector<Score>& scores = b.scores;
    const std::size_t from = before >= 0 ? static_cast<std::size_t>(before) : scores.size();
    std::optional<Score> replaced;
    if (before >= 0)
        replaced = std::exchange(scores[from], std::move(entry));
    else
        scores.push_back(std::move(entry));
    // Taken after the push_back, which may move the vector's storage and invalidate earlier
    // iterators.
    const auto first = scores.begin();
    const auto moved = first + static_cast<std::ptrdiff_t>(from);
    std::size_t row = from;
    if (from > 0 && isBetterScore(*moved, *(moved - 1))) {
        // Moving up: the search finds the first row the entry beats. With 90, 70 and a last row
        // raised to 80, that is row 1, and the rotation gives 90, 80, 70.
        const auto at = std::upper_bound(first, moved, *moved, isBetterScore);
        std::rotate(at, moved, moved + 1);
        row = static_cast<std::size_t>(at - first);
    } else {
        // Staying or moving down, as after a forced lower score. With 90, 70, 50 and the first row
        // set to 60, the search stops at row 2; the rotation gives 70, 60, 50 and the entry ends
        // one row before that, at row 1.
        const auto at = std::upper_bound(moved + 1, scores.end(), *moved, isBetterScore);
        std::rotate(moved, moved + 1, at);
        row = static_cast<std::size_t>(at - first) - 1;
    }
    // Only a board kept in a file can fail to take the upload: then it is put back as it was.
    if (!save()) {
        // The reverse rotation brings the entry back to its starting row and the rows between to
        // theirs. Only then can the old score be restored there, or a new entry be removed from
        // the end.
        const auto low = first + static_cast<std::ptrdiff_t>(std::min(row, from));
        const auto high = first + static_cast<std::ptrdiff_t>(std::max(row, from));
        if (row < from)
            std::rotate(low, low + 1, high + 1);
        else
            std::rotate(low, high, high + 1);
        if (replaced)
            scores[from] = std::move(*replaced);
        else
            scores.pop_back();
        out.success = false;
        return out;
    }
    out.changed = true;
    out.rankNew = static_cast<std::int32_t>(row) + 1;
    return out;
}

std::int32_t HostedBoards::entryCount(std::uint64_t board) const {
    const Board* b = boardOf(board);
    return b ? static_cast<std::int32_t>(b->scores.size()) : 0;
}

// A missing or unreadable file leaves the boards empty.
void HostedBoards::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<LeaderboardFile> stored = steam::detail::decodeLeaderboardFile(bytes);
    if (!stored) {
        std::error_code error;
        // Moves a file that does not decode aside under an added ".damaged" suffix. A failed
        // rename is ignored, and the boards start empty either way.
        fs::rename(file_, fs::path(file_) += ".damaged", error);
        return;
    }
    for (const LeaderboardFile::Board& sb : stored->boards) {
        const std::uint64_t handle = find(sb.name);
        // A stored board that is not among the hosted names is skipped, and the next save writes
        // the file without it.
        if (handle == 0) continue;
        Board& b = boards_[handle - 1];
        for (const Score& s : sb.scores) {
            b.scores.push_back(s);
            // Keeps new uploads numbered after every loaded one: a stored sequence of 41 makes the
            // next at least 42.
            nextSequence_ = std::max(nextSequence_, s.sequence + 1);
        }
        sortBestFirst(b.scores);
    }
}

// Writes every board, not just the changed one. Without a file it reports success, so boards held
// in memory never undo an upload.
bool HostedBoards::save() const {
    if (file_.empty()) return true;
    LeaderboardFile file;
    for (const Board& b : boards_) {
        LeaderboardFile::Board& sb = file.boards.emplace_back();
        sb.name = b.name;
        sb.scores = b.scores;
    }
    const std::string bytes = steam::detail::encodeLeaderboardFile(file);
    return steam::detail::writeFileAtomically(file_, bytes.data(), bytes.size());
}
}  // namespace platform::lobby
