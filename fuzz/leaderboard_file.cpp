// Reads arbitrary bytes as the Steam stand-in's leaderboard file. What the file must keep:
// decoding what was encoded gives the same boards (names, scores, details, personas, order), and
// encoding is stable. The bytes themselves come back whole too, but for one case: a version-2
// file whose scores carry no persona is written as version 1, which older programs read.
#include "platform/steam_leaderboard_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
namespace detail = platform::steam::detail;

bool sameBoards(const detail::LeaderboardFile& a, const detail::LeaderboardFile& b) {
    if (a.boards.size() != b.boards.size()) return false;
    for (std::size_t i = 0; i < a.boards.size(); ++i) {
        const auto& x = a.boards[i];
        const auto& y = b.boards[i];
        if (x.name != y.name || x.scores.size() != y.scores.size()) return false;
        for (std::size_t j = 0; j < x.scores.size(); ++j) {
            const auto& s = x.scores[j];
            const auto& t = y.scores[j];
            if (s.userId != t.userId || s.score != t.score || s.sequence != t.sequence ||
                s.details != t.details || s.persona != t.persona)
                return false;
        }
    }
    return true;
}

bool anyPersona(const detail::LeaderboardFile& file) {
    for (const auto& board : file.boards) {
        for (const auto& score : board.scores) {
            if (!score.persona.empty()) return true;
        }
    }
    return false;
}

std::size_t scoreCount(const detail::LeaderboardFile& file) {
    std::size_t count = 0;
    for (const auto& board : file.boards) count += board.scores.size();
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = detail::decodeLeaderboardFile(bytes);
    if (!file) return 0;
    const std::string encoded = detail::encodeLeaderboardFile(*file);
    const auto back = detail::decodeLeaderboardFile(encoded);
    if (!back || !sameBoards(*file, *back)) __builtin_trap();
    if (detail::encodeLeaderboardFile(*back) != encoded) __builtin_trap();
    // Bytes 4-7 hold the version: only a version-2 file without personas is written otherwise.
    const bool namelessVersion2 = bytes[4] == detail::kLeaderboardFileVersion && !anyPersona(*file);
    if (!namelessVersion2 && encoded != bytes) __builtin_trap();
    // Version 1 drops each score's empty persona: its two length bytes.
    if (namelessVersion2 && encoded.size() != bytes.size() - 2 * scoreCount(*file))
        __builtin_trap();
    return 0;
}
