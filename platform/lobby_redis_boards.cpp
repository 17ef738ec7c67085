// The Redis store's leaderboards: a sorted set per board whose scores order by points, then by
// the earlier upload (see the upload script), with each entry's details beside it (hash
// "<board>:d") and its user's persona at the last upload (hash "<board>:p"; an entry stored
// before personas were kept has none and reads as an empty name).
#include "platform/lobby_redis_scripts.h"
#include "platform/lobby_redis_store.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::lobby {
namespace lobby_redis_boards {
// A stored score is (points + 2^31) * 2^21 plus a remainder below 2^21 that orders equal points.
// The offset makes the lowest int32 zero, and 2^32 point values times 2^21 end at 2^53, up to
// which a double holds every integer exactly.
constexpr double kSequenceUnit = 2097152.0;       // 2^21
constexpr double kPointsOffset = 2147483648.0;    // 2^31
constexpr double kScoreEnd = 9007199254740992.0;  // 2^53

// Undoes the packing: 2^52 / 2^21 is 2^31, less the offset gives 0 points, and any remainder is
// lost in the floor. The range check keeps the result within int32.
std::optional<std::int32_t> pointsOf(const redisReply* reply) {
    auto text = redis::textOf(reply, 32);
    if (!text) return std::nullopt;
    double score = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), score);
    // Written as !(score >= 0) so that a NaN is refused too.
    if (error != std::errc{} || end != text->data() + text->size() || !(score >= 0) ||
        score >= kScoreEnd)
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::floor(score / kSequenceUnit)) -
                                     static_cast<std::int64_t>(kPointsOffset));
}

// Four bytes per value, lowest first: 258 becomes 02 01 00 00. Values past kLobbyDetailsMax are
// dropped, which keeps the text within the bound `unpackDetails` accepts.
std::string packDetails(std::span<const std::int32_t> details) {
    std::string out;
    for (std::size_t i = 0; i < details.size() && i < kLobbyDetailsMax; ++i) {
        const auto v = static_cast<std::uint32_t>(details[i]);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>(v >> (8 * b)));
    }
    return out;
}

std::optional<std::vector<std::int32_t>> unpackDetails(const redisReply* reply) {
    // An entry without stored details has an empty list, whereas a malformed one gives nothing and
    // costs the entry its row in `boardRows`.
    if (redis::isNil(reply)) return std::vector<std::int32_t>();
    auto text = redis::textOf(reply, kLobbyDetailsMax * 4);
    if (!text || text->size() % 4 != 0) return std::nullopt;
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < text->size(); i += 4) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b)
            v |= std::uint32_t{static_cast<unsigned char>((*text)[i + b])} << (8 * b);
        out.push_back(static_cast<std::int32_t>(v));
    }
    return out;
}

// The persona beside an entry. None stored (an entry from before personas were kept), one above
// the bound or one that is not text reads as an empty name: the score stays on the board.
std::string personaOf(const redisReply* reply) {
    auto text = redis::isNil(reply) ? std::nullopt : redis::textOf(reply, kLobbyPersonaMax);
    return text ? std::string(*text) : std::string();
}

// A nil reply, which ZREVRANK gives for a user not on the board, yields nothing. The value is
// passed on as the server sent it; `download` turns 0-based ranks into 1-based ones itself.
std::optional<std::int32_t> rankOf(const redisReply* reply) {
    auto v = redis::integerOf(reply);
    if (!v || *v < 0 || *v > 0x7fffffff) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}
}  // namespace lobby_redis_boards
using namespace lobby_redis_boards;

// Board ids are 1-based positions in the configured list, leaving 0 for an unknown name.
// Reordering that list changes which board an id means.
std::uint64_t RedisLobbyStore::findBoard(std::string_view name) {
    for (std::size_t i = 0; i < options_.boards.size(); ++i) {
        if (options_.boards[i] == name) return i + 1;
    }
    return 0;
}

// An empty key marks an id outside the list, and callers stop on it before sending a command.
std::string RedisLobbyStore::boardKey(std::uint64_t board) const {
    if (board == 0 || board > options_.boards.size()) return {};
    return options_.prefix + "B:" + options_.boards[board - 1];
}

UploadOutcome RedisLobbyStore::upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                                      std::int32_t score, std::span<const std::int32_t> details,
                                      std::string_view persona) {
    UploadOutcome out;
    const std::string key = boardKey(board);
    if (key.empty()) return out;
    redis::Reply r;
    {
        // The lock covers the shared connection only; the reply belongs to this call and is read
        // after the lock is released.
        std::lock_guard guard(lock_);
        // The board's key travels as the first argument and the key list stays empty. The persona
        // is cut to the bound `personaOf` reads with, since a longer one would come back as an
        // empty name.
        const std::string args[] = {key,
                                    std::to_string(userId),
                                    forceUpdate ? "1" : "0",
                                    std::to_string(score),
                                    packDetails(details),
                                    std::string(persona.substr(0, kLobbyPersonaMax))};
        r = commands_.eval(redis::kUploadScript, {}, args);
    }
    auto parts = redis::arrayOf(r.get(), 4);
    if (!parts || parts->size() != 4) return out;
    auto success = redis::integerOf((*parts)[0]);
    auto changed = redis::integerOf((*parts)[1]);
    auto rank = rankOf((*parts)[2]);
    auto previous = rankOf((*parts)[3]);
    // One unreadable part leaves the whole outcome at its defaults, so a caller never sees half an
    // answer.
    if (!success || !changed || !rank || !previous) return out;
    out.success = *success == 1;
    out.changed = *changed == 1;
    out.rankNew = *rank;
    out.rankPrevious = *previous;
    return out;
}

// Fetches everything for the ranked users in one round trip, three commands each, and the board's
// size last. With no users it still asks for the size, so a download without rows can carry a
// total.
BoardDownload RedisLobbyStore::boardRows(
    const std::string& key, std::span<const std::pair<std::uint64_t, std::int32_t>> ranked) {
    std::vector<redis::Command> commands;
    for (const auto& [user, rank] : ranked) {
        commands.push_back({"ZSCORE", key, std::to_string(user)});
        commands.push_back({"HGET", key + ":d", std::to_string(user)});
        commands.push_back({"HGET", key + ":p", std::to_string(user)});
    }
    commands.push_back({"ZCARD", key});
    std::vector<redis::Reply> replies;
    {
        std::lock_guard guard(lock_);
        replies = commands_.pipeline(commands);
    }
    BoardDownload out;
    if (replies.size() != commands.size()) return out;
    // Replies i to i + 2 belong to user i / 3. Two users make 7 replies: the loop runs at 0 and 3
    // and stops before the size at 6.
    for (std::size_t i = 0; i + 3 < replies.size(); i += 3) {
        auto points = pointsOf(replies[i].get());
        auto details = unpackDetails(replies[i + 1].get());
        // An entry removed since its rank was read has no score any more and is left out.
        if (!points || !details) continue;
        out.rows.push_back({ranked[i / 3].first, ranked[i / 3].second, *points, std::move(*details),
                            personaOf(replies[i + 2].get())});
    }
    // A board past 2^31 - 1 entries answers that many; an answer that is no count, none. Never
    // fewer than the rows, whatever another front-end changed between the two reads.
    const std::int64_t total = redis::integerOf(replies.back().get()).value_or(0);
    out.total = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(total, static_cast<std::int64_t>(out.rows.size()), 0x7fffffff));
    return out;
}

BoardDownload RedisLobbyStore::download(std::uint64_t board, BoardRequest request,
                                        std::int32_t start, std::int32_t end, std::uint64_t userId,
                                        const FriendSet& friends) {
    const std::string key = boardKey(board);
    if (key.empty()) return {};
    // Ranks first..last (0-based) of the board.
    auto range = [&](std::int64_t first, std::int64_t last) {
        std::vector<std::pair<std::uint64_t, std::int32_t>> ranked;
        // Redis counts negative indexes from the end of the set, so they must not reach it. With
        // the user at index 2 and offsets -5 to 5, the range -3 to 7 becomes 0 to 7, which is
        // ranks 1 to 8.
        first = std::max<std::int64_t>(first, 0);
        // Uses the clamped `first`, so a request for 1 to 1000 stops at index 99.
        last = std::min<std::int64_t>(last, first + std::int64_t{kLobbyDownloadMax} - 1);
        if (last < first) return ranked;
        redis::Reply r;
        {
            std::lock_guard guard(lock_);
            r = commands_.run({"ZREVRANGE", key, std::to_string(first), std::to_string(last)});
        }
        auto users = redis::arrayOf(r.get(), kLobbyDownloadMax);
        if (!users) return ranked;
        for (std::size_t i = 0; i < users->size(); ++i) {
            // The rank comes from the position in the answer, so an unreadable id is skipped
            // without shifting the ranks after it.
            if (auto id = redis::unsignedOf((*users)[i]))
                ranked.emplace_back(*id, static_cast<std::int32_t>(first + 1 + std::int64_t(i)));
        }
        return ranked;
    };
    std::vector<std::pair<std::uint64_t, std::int32_t>> ranked;
    if (request == BoardRequest::Global) {
        // Global bounds are 1-based: 1 to 10 becomes 0 to 9. Widening first keeps the subtraction
        // from overflowing at the lowest int32.
        ranked = range(std::int64_t{start} - 1, std::int64_t{end} - 1);
    } else if (request == BoardRequest::AroundUser) {
        redis::Reply r;
        {
            std::lock_guard guard(lock_);
            r = commands_.run({"ZREVRANK", key, std::to_string(userId)});
        }
        // The offsets apply to the user's own index, so -1 to 1 gives the user and one neighbour
        // on each side. A user not on the board gets no rows.
        if (auto own = rankOf(r.get()))
            ranked = range(std::int64_t{*own} + start, std::int64_t{*own} + end);
    } else if (friends.everyone) {
        ranked = range(0, std::int64_t{kLobbyDownloadMax} - 1);
    } else {
        // The user counts among the friends. Commands and replies keep the order of `ids`, which
        // is how a rank finds its user below; a broken connection gives no replies and so no rows.
        std::vector<std::uint64_t> ids = {userId};
        ids.insert(ids.end(), friends.ids.begin(), friends.ids.end());
        std::vector<redis::Command> commands;
        for (std::uint64_t id : ids) commands.push_back({"ZREVRANK", key, std::to_string(id)});
        std::vector<redis::Reply> replies;
        {
            std::lock_guard guard(lock_);
            replies = commands_.pipeline(commands);
        }
        for (std::size_t i = 0; i < replies.size(); ++i) {
            if (auto rank = rankOf(replies[i].get())) ranked.emplace_back(ids[i], *rank + 1);
        }
        std::sort(ranked.begin(), ranked.end(),
                  [](auto& a, auto& b) { return a.second < b.second; });
        // If the friend list also names the user, the same id and rank appear twice, side by side
        // after the sort.
        ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
        // Cut only after sorting, so that the highest-placed friends remain.
        if (ranked.size() > kLobbyDownloadMax) ranked.resize(kLobbyDownloadMax);
    }
    return boardRows(key, ranked);
}
}  // namespace platform::lobby
