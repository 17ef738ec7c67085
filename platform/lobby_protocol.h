// The lobby directory's messages, shared by the directory and its clients (records framed as
// lobby_record.h describes). Every request of a client carries its session token and a request
// number that the answer echoes; the directory answers every request it accepts. Bounds the
// directory enforces on what clients send are the kLobby* constants below: a record that
// breaks one closes the sender's connection. Pure functions; any thread.
#pragma once

#include "platform/lobby_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::lobby {
inline constexpr std::size_t kLobbyKeyMax = 64;        // bytes of a data key
inline constexpr std::size_t kLobbyValueMax = 1024;    // bytes of a data value
inline constexpr std::size_t kLobbyKeysMax = 32;       // data keys per lobby
inline constexpr std::size_t kLobbyMembersMax = 64;    // the largest member limit
inline constexpr std::size_t kLobbyPersonaMax = 128;   // bytes of a persona name
inline constexpr std::size_t kLobbyFiltersMax = 32;    // filters per list request
inline constexpr std::size_t kLobbyListMax = 50;       // lobbies per list answer
inline constexpr std::size_t kLobbyFriendsMax = 1024;  // friend ids a hello may name
inline constexpr std::size_t kLobbyBoardNameMax = 64;  // bytes of a leaderboard name
inline constexpr std::size_t kLobbyDetailsMax = 64;    // detail values per upload
inline constexpr std::size_t kLobbyDownloadMax = 100;  // rows per leaderboard download

enum class Msg : std::uint16_t {
    // client to directory
    Hello = 1,
    Create = 2,
    SetData = 3,
    SetProperty = 4,
    Join = 5,
    Leave = 6,
    List = 7,
    RequestData = 8,
    Heartbeat = 9,
    Invite = 10,
    FindBoard = 12,
    Upload = 13,
    Download = 14,
    // directory to client
    Welcome = 101,
    Created = 102,
    Entered = 104,
    ListResult = 107,
    DataResult = 108,
    Invited = 110,
    BoardFound = 112,
    Uploaded = 113,
    Downloaded = 114,
    MemberChange = 120,
    LobbyChanged = 121,
    Presence = 122,         // the friends online, whole: once, right after the welcome
    PresenceChanged = 123,  // one friend signed on or off, or entered or left a lobby
};

// Lobby visibility, as the game passes it.
enum class LobbyType : std::uint8_t { Private = 0, FriendsOnly = 1, Public = 2, Invisible = 3 };
enum class LobbyProperty : std::uint8_t { Type = 0, Joinable = 1, MemberLimit = 2 };
// Answers of a join (the chat-room enter responses the game reads).
enum class EnterResponse : std::uint32_t {
    Success = 1,
    DoesntExist = 2,
    NotAllowed = 3,
    Full = 4,
    Error = 5
};
// Member changes (bits of the lobby chat update).
inline constexpr std::uint32_t kMemberEntered = 0x1;
inline constexpr std::uint32_t kMemberLeft = 0x2;
inline constexpr std::uint32_t kMemberDisconnected = 0x4;

// Compare codes of a string filter: the lobby's value against the filter's.
enum class Comparison : std::int32_t {
    EqualOrLess = -2,
    Less = -1,
    Equal = 0,
    Greater = 1,
    EqualOrGreater = 2,
    NotEqual = 3,
};

struct Filter {
    std::string key;
    std::string value;
    std::int32_t comparison = 0;
};

struct Member {
    std::uint64_t userId = 0;
    std::uint32_t address = 0;   // IPv4 as the directory sees the member, host byte order
    std::uint16_t peerPort = 0;  // the port the member advertised for peer traffic
};

// A lobby as a client sees it. `token` is the lobby's shared secret, given to members only
// (0 in what others receive).
struct LobbySnapshot {
    std::uint64_t lobbyId = 0;
    std::uint64_t ownerId = 0;
    std::uint8_t type = 0;
    bool joinable = false;
    std::uint16_t memberLimit = 0;
    std::uint64_t token = 0;
    std::uint64_t revision = 0;                             // the lobby's, one more at each change
    std::vector<Member> members;                            // oldest first
    std::vector<std::pair<std::string, std::string>> data;  // in the order first written
};

struct Hello {
    std::uint64_t userId = 0;
    std::string persona;
    std::uint32_t appId = 0;
    std::uint16_t peerPort = 0;
    bool everyoneIsFriend = true;
    std::vector<std::uint64_t> friends;
};

struct PresenceEntry {
    std::uint64_t userId = 0;
    std::string persona;
    std::uint32_t appId = 0;
    std::uint64_t lobbyId = 0;  // 0 outside a lobby
};

// One friend's presence as it now stands: signed on (with its entry) or gone (the entry then
// carries only the user id).
struct PresenceChange {
    bool online = false;
    PresenceEntry entry;
};

struct BoardRow {
    std::uint64_t userId = 0;
    std::int32_t rank = 0;
    std::int32_t score = 0;
    std::vector<std::int32_t> details;
    // The user's persona as it signed on for its last upload (at most kLobbyPersonaMax bytes);
    // empty for a score stored before the boards kept personas.
    std::string persona;
};
// The smallest row a download answer carries: id, rank, score, detail count, persona length.
inline constexpr std::size_t kBoardRowMinBytes = 8 + 4 + 4 + 4 + 2;

// A download's rows and the entries on the whole board at the time (at least the rows).
struct BoardDownload {
    std::vector<BoardRow> rows;
    std::int32_t total = 0;
};

inline RecordWriter writer(Msg type) {
    return RecordWriter(static_cast<std::uint16_t>(type));
}
// A member change of a lobby (who changed, who made the change, the kMember* bits).
// `revision` is the lobby's after the change.
std::string memberChangeRecord(std::uint64_t lobbyId, std::uint64_t changed,
                               std::uint64_t makingChange, std::uint32_t change,
                               std::uint64_t revision);

void writeSnapshot(RecordWriter& w, const LobbySnapshot& s);
LobbySnapshot readSnapshot(FieldReader& r);
void writeHello(RecordWriter& w, const Hello& h);
Hello readHello(FieldReader& r);
void writeFilter(RecordWriter& w, const Filter& f);
Filter readFilter(FieldReader& r);
void writePresence(RecordWriter& w, const PresenceEntry& p);
PresenceEntry readPresence(FieldReader& r);
// A PresenceChanged record; reading fails on an online flag other than 0 or 1.
std::string presenceChangeRecord(const PresenceChange& change);
std::optional<PresenceChange> readPresenceChange(FieldReader& r);
void writeBoardRow(RecordWriter& w, const BoardRow& row);
BoardRow readBoardRow(FieldReader& r);

// Whether a lobby value passes a filter: numerically when both texts are unsigned decimal
// numbers (any length; "10" is above "9"), else by byte-wise string order. An unknown code
// passes nothing.
bool passesFilter(std::string_view lobbyValue, std::string_view filterValue,
                  std::int32_t comparison);
}  // namespace platform::lobby
