#include "platform/steam_leaderboard_file.h"

#include <algorithm>

namespace platform::steam::detail {
namespace {
constexpr std::string_view kMagic = "ALBD";

void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putU64(std::string& out, std::uint64_t v) {
    putU32(out, static_cast<std::uint32_t>(v));
    putU32(out, static_cast<std::uint32_t>(v >> 32));
}

// Reads little-endian fields; every read past the end fails and stays failed.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    std::size_t left() const { return bytes_.size() - at_; }
    std::uint64_t read(std::size_t width) {
        if (!ok_ || left() < width) {
            ok_ = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i) {
            v |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        }
        at_ += width;
        return v;
    }
    std::string_view take(std::size_t n) {
        if (!ok_ || left() < n) {
            ok_ = false;
            return {};
        }
        std::string_view part = bytes_.substr(at_, n);
        at_ += n;
        return part;
    }
    void fail() { ok_ = false; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The smallest stored score: id, score, sequence and a detail count (and a persona length).
constexpr std::size_t kMinScoreBytes = 8 + 4 + 8 + 2;

bool readScore(Reader& in, LeaderboardFile::Score& score, bool withPersona) {
    score.userId = in.read(8);
    score.score = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.read(4)));
    score.sequence = in.read(8);
    auto detailCount = static_cast<std::size_t>(in.read(2));
    if (detailCount > kLeaderboardFileMaxDetails || detailCount * 4 > in.left()) in.fail();
    if (!in.ok()) return false;
    score.details.resize(detailCount);
    for (auto& d : score.details)
        d = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.read(4)));
    if (withPersona) {
        const auto length = static_cast<std::size_t>(in.read(2));
        if (length > kLeaderboardFileMaxPersona) in.fail();
        score.persona = std::string(in.take(length));
    }
    return in.ok();
}

bool readBoard(Reader& in, LeaderboardFile::Board& board, bool withPersonas) {
    auto nameLength = static_cast<std::size_t>(in.read(2));
    if (nameLength == 0 || nameLength > kLeaderboardFileMaxName) in.fail();
    board.name = std::string(in.take(nameLength));
    auto count = static_cast<std::size_t>(in.read(4));
    if (count > kLeaderboardFileMaxScores || count > in.left() / kMinScoreBytes) in.fail();
    if (!in.ok()) return false;
    board.scores.resize(count);
    for (auto& score : board.scores) {
        if (!readScore(in, score, withPersonas)) return false;
    }
    return true;
}
}  // namespace

std::string encodeLeaderboardFile(const LeaderboardFile& file) {
    bool withPersonas = false;
    for (const LeaderboardFile::Board& board : file.boards) {
        for (const LeaderboardFile::Score& s : board.scores) withPersonas |= !s.persona.empty();
    }
    std::string out(kMagic);
    putU32(out, withPersonas ? kLeaderboardFileVersion : kLeaderboardFileVersionWithoutPersonas);
    std::size_t boards = std::min(file.boards.size(), kLeaderboardFileMaxBoards);
    putU32(out, static_cast<std::uint32_t>(boards));
    for (std::size_t b = 0; b < boards; ++b) {
        const LeaderboardFile::Board& board = file.boards[b];
        std::string_view name = std::string_view(board.name).substr(0, kLeaderboardFileMaxName);
        putU16(out, static_cast<std::uint16_t>(name.size()));
        out.append(name);
        std::size_t scores = std::min(board.scores.size(), kLeaderboardFileMaxScores);
        putU32(out, static_cast<std::uint32_t>(scores));
        for (std::size_t i = 0; i < scores; ++i) {
            const LeaderboardFile::Score& s = board.scores[i];
            putU64(out, s.userId);
            putU32(out, static_cast<std::uint32_t>(s.score));
            putU64(out, s.sequence);
            std::size_t details = std::min(s.details.size(), kLeaderboardFileMaxDetails);
            putU16(out, static_cast<std::uint16_t>(details));
            for (std::size_t d = 0; d < details; ++d) {
                putU32(out, static_cast<std::uint32_t>(s.details[d]));
            }
            if (!withPersonas) continue;
            std::string_view persona =
                std::string_view(s.persona).substr(0, kLeaderboardFileMaxPersona);
            putU16(out, static_cast<std::uint16_t>(persona.size()));
            out.append(persona);
        }
    }
    return out;
}

std::optional<LeaderboardFile> decodeLeaderboardFile(std::string_view bytes) {
    Reader in(bytes);
    if (in.take(kMagic.size()) != kMagic) return {};
    const auto version = static_cast<std::uint32_t>(in.read(4));
    if (version != kLeaderboardFileVersion && version != kLeaderboardFileVersionWithoutPersonas)
        return {};
    const bool withPersonas = version == kLeaderboardFileVersion;
    auto boards = static_cast<std::size_t>(in.read(4));
    if (!in.ok() || boards > kLeaderboardFileMaxBoards) return {};
    LeaderboardFile file;
    file.boards.resize(boards);
    for (auto& board : file.boards) {
        if (!readBoard(in, board, withPersonas)) return {};
    }
    if (in.left() != 0) return {};
    return file;
}

void sortBestFirst(std::vector<LeaderboardFile::Score>& scores) {
    std::sort(scores.begin(), scores.end(), isBetterScore);
}

int rowOfUser(const std::vector<LeaderboardFile::Score>& scores, std::uint64_t userId) {
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (scores[i].userId == userId) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace platform::steam::detail
