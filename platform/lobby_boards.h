// The leaderboards a lobby directory hosts: the boards it is configured with (a find never
// makes one), each a list of scores by user, best first, ties to the earlier upload. Uploads
// replace the stored score (force update) or keep a better one. With a file, every change is
// written to it atomically and the boards are read back from it at start. Not locked: the
// directory's lock guards it.
#pragma once

#include "platform/lobby_protocol.h"
#include "platform/steam_leaderboard_file.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::lobby {
enum class BoardRequest : std::uint8_t { Global = 0, AroundUser = 1, Friends = 2 };

struct UploadOutcome {
    bool success = false;
    bool changed = false;
    std::int32_t rankNew = 0;
    std::int32_t rankPrevious = 0;  // 0 when the user had no entry
};

class HostedBoards {
public:
    // `file` empty keeps the boards in memory only. A damaged file is set aside as
    // "<file>.damaged" and the boards start empty.
    HostedBoards(std::vector<std::string> names, std::filesystem::path file);
    // 1-based handle of the board, 0 when none has that name.
    std::uint64_t find(std::string_view name) const;
    // forceUpdate false keeps a higher stored score; the persona is kept beside the user's
    // score either way (cut to kLobbyPersonaMax bytes).
    UploadOutcome upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                         std::int32_t score, std::span<const std::int32_t> details,
                         std::string_view persona);
    // Rows of a download: ranks start..end (Global); start..end around the user's own row
    // (nothing when the user has no entry); or the user and `isFriend` users.
    template <class IsFriend>
    std::vector<BoardRow> download(std::uint64_t board, BoardRequest request, std::int32_t start,
                                   std::int32_t end, std::uint64_t userId,
                                   const IsFriend& isFriend) const;
    std::int32_t entryCount(std::uint64_t board) const;

private:
    // The stored form's scores, as the Steam stand-in's local store keeps them.
    using Score = steam::detail::LeaderboardFile::Score;
    struct Board {
        std::string name;
        std::vector<Score> scores;  // best first
    };
    const Board* boardOf(std::uint64_t board) const;
    int rowOf(const Board& board, std::uint64_t userId) const;
    std::vector<BoardRow> rowsBetween(const Board& board, std::int64_t first,
                                      std::int64_t last) const;
    void load();
    bool save() const;

    std::vector<Board> boards_;
    std::filesystem::path file_;
    std::uint64_t nextSequence_ = 1;
};

template <class IsFriend>
std::vector<BoardRow> HostedBoards::download(std::uint64_t board, BoardRequest request,
                                             std::int32_t start, std::int32_t end,
                                             std::uint64_t userId, const IsFriend& isFriend) const {
    const Board* b = boardOf(board);
    if (!b) return {};
    std::vector<BoardRow> rows;
    if (request == BoardRequest::Global) {
        rows = rowsBetween(*b, std::int64_t{start} - 1, std::int64_t{end} - 1);
    } else if (request == BoardRequest::AroundUser) {
        const int own = rowOf(*b, userId);
        if (own >= 0) rows = rowsBetween(*b, std::int64_t{own} + start, std::int64_t{own} + end);
    } else {
        for (std::size_t i = 0; i < b->scores.size() && rows.size() < kLobbyDownloadMax; ++i) {
            const std::uint64_t id = b->scores[i].userId;
            if (id != userId && !isFriend(id)) continue;
            auto one = rowsBetween(*b, static_cast<std::int64_t>(i), static_cast<std::int64_t>(i));
            rows.push_back(std::move(one.front()));
        }
    }
    return rows;
}
}  // namespace platform::lobby
