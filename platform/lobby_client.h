// A client of the lobby directory: one signed-on user's lobbies, lobby data, searches,
// presence, invitations and hosted leaderboards. A process may hold several clients (each one
// user); the game reaches its one client through the Steam stand-in.
//
// Calls return at once. Answers (the call results LobbyEnter 504, LobbyMatchList 510,
// LobbyCreated 513 and the leaderboard results, each carrying its call id) and events
// (LobbyDataUpdate 505, LobbyChatUpdate 506, GameLobbyJoinRequested 333) are handed to the
// client's sink in the order their records arrived; the game's sink queues them for
// steam::runCallbacks(), a test's for its own LobbyCallbackQueue. Every call ends: when the
// directory does not answer within kCallLimitMs on the client's clock, or the connection
// breaks, its result comes with the I/O-failure flag.
//
// The data a client answers synchronously (lobby data, owner, members, the last list, friends'
// presence) is what the directory last sent it. Any thread may call.
#pragma once

#include "platform/lobby_protocol.h"
#include "platform/steam_leaderboards.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::lobby {
class Directory;

inline constexpr std::uint64_t kCallLimitMs = 10000;
inline constexpr std::uint64_t kHeartbeatMs = 2000;
using CallId = std::uint64_t;  // 0 names no call

// Result codes of a lobby creation.
inline constexpr std::int32_t kResultOk = 1;
inline constexpr std::int32_t kResultFail = 2;
inline constexpr std::int32_t kResultNoConnection = 3;

struct LobbyEnter {
    static constexpr int kCallbackId = 504;
    CallId call = 0;
    std::uint64_t lobbyId = 0;
    std::uint32_t response = 0;  // EnterResponse
    bool ioFailure = false;
};

struct LobbyDataUpdate {
    static constexpr int kCallbackId = 505;
    std::uint64_t lobbyId = 0;
    std::uint64_t memberId = 0;  // the lobby's id when the lobby's own data changed
    bool success = false;
};

struct LobbyChatUpdate {
    static constexpr int kCallbackId = 506;
    std::uint64_t lobbyId = 0;
    std::uint64_t changedUserId = 0;
    std::uint64_t makingChangeUserId = 0;
    std::uint32_t stateChange = 0;  // kMember* bits
};

struct LobbyMatchList {
    static constexpr int kCallbackId = 510;
    CallId call = 0;
    std::uint32_t lobbyCount = 0;
    bool ioFailure = false;
};

struct LobbyCreated {
    static constexpr int kCallbackId = 513;
    CallId call = 0;
    std::int32_t result = 0;  // kResult*
    std::uint64_t lobbyId = 0;
    bool ioFailure = false;
};

struct FriendGame {
    std::uint32_t appId = 0;
    std::uint64_t lobbyId = 0;  // 0 when the friend is in no lobby
};

// Where answers and events go: (callback id, record).
using CallbackSink = std::function<void(int, std::shared_ptr<const void>)>;

class LobbyClient {
public:
    struct Options {
        std::uint64_t userId = 0;
        std::string persona;
        std::uint32_t appId = 0;
        std::uint16_t peerPort = 0;  // advertised to lobby members for peer traffic
        // Friend ids; empty with everyoneIsFriend counts every user of the directory.
        bool everyoneIsFriend = true;
        std::vector<std::uint64_t> friends;
        CallbackSink sink;
        // Milliseconds on a monotonic clock; by default the process clock.
        std::function<std::uint64_t()> clock;
    };

    // Signs on to a directory in this process (no socket) or over TCP; null when the directory
    // refuses or cannot be reached.
    static std::unique_ptr<LobbyClient> inProcess(Directory& directory, Options options);
    static std::unique_ptr<LobbyClient> overTcp(std::string_view host, std::uint16_t port,
                                                Options options);
    ~LobbyClient();
    LobbyClient(const LobbyClient&) = delete;
    LobbyClient& operator=(const LobbyClient&) = delete;

    // Signs off now, as the destructor does: no more records or events; the client then answers
    // from what it last knew, as a broken one does.
    void signOff();
    std::uint64_t userId() const;
    bool connected() const;
    // Sends the heartbeat when due and fails the calls past their limit. The TCP client runs
    // it on its own thread; an in-process client's owner calls it.
    void pump();

    // Lobbies. A lobby starts with its creator as owner and only member.
    CallId createLobby(LobbyType type, int memberLimit);
    CallId joinLobby(std::uint64_t lobbyId);
    void leaveLobby(std::uint64_t lobbyId);
    std::uint64_t currentLobby() const;
    // Owner only; false for anyone else, for a key or value above its bound, or when the lobby
    // holds kLobbyKeysMax keys and the key is new.
    bool setLobbyData(std::uint64_t lobbyId, std::string_view key, std::string_view value);
    bool setLobbyType(std::uint64_t lobbyId, LobbyType type);
    bool setLobbyJoinable(std::uint64_t lobbyId, bool joinable);
    bool setLobbyMemberLimit(std::uint64_t lobbyId, int limit);
    // Nothing when the key is absent or the lobby unknown.
    std::optional<std::string> getLobbyData(std::uint64_t lobbyId, std::string_view key) const;
    std::uint64_t getLobbyOwner(std::uint64_t lobbyId) const;
    int getNumLobbyMembers(std::uint64_t lobbyId) const;
    std::uint64_t getLobbyMemberByIndex(std::uint64_t lobbyId, int index) const;
    int getLobbyMemberLimit(std::uint64_t lobbyId) const;
    // Lobbies never name a game server.
    bool getLobbyGameServer(std::uint64_t lobbyId) const { return false; }

    // Searches: filters gather until the next requestLobbyList(), which takes them.
    void addRequestLobbyListStringFilter(std::string_view key, std::string_view value,
                                         Comparison comparison);
    // Accepted and ignored: the directory serves one region.
    void addRequestLobbyListDistanceFilter(int distance) {}
    void addRequestLobbyListResultCountFilter(int count);
    CallId requestLobbyList();
    // The index-th lobby of the last list answer; 0 past its end.
    std::uint64_t getLobbyByIndex(int index) const;
    // Fetches a lobby's data; a LobbyDataUpdate follows (success false when the lobby is gone).
    bool requestLobbyData(std::uint64_t lobbyId);

    // For the peer transport: a member's endpoint as the directory sees it, and the shared
    // secret of a lobby this client is a member of (0 otherwise).
    std::optional<Member> memberEndpoint(std::uint64_t lobbyId, std::uint64_t userId) const;
    std::uint64_t lobbyToken(std::uint64_t lobbyId) const;

    // Presence of the friends online in the directory.
    int getFriendCount() const;
    std::uint64_t getFriendByIndex(int index) const;
    std::optional<FriendGame> getFriendGamePlayed(std::uint64_t friendId) const;
    // The persona of an online friend or of this user; empty otherwise.
    std::string getFriendPersonaName(std::uint64_t userId) const;
    // The persona of any user this client knows of: as getFriendPersonaName, else the one the
    // directory keeps beside the user's score, from the newest board download listing the user
    // (so a user signed off keeps a name on the boards); empty when neither knows it.
    std::string getUserPersonaName(std::uint64_t userId) const;
    // "LobbyInvite" invites every online friend to this client's lobby; other dialogs do
    // nothing.
    void activateGameOverlay(std::string_view dialog);

    // Hosted leaderboards, answered as the Steam stand-in's records (steam_leaderboards.h).
    CallId findLeaderboard(std::string_view name);
    CallId uploadScore(std::uint64_t board, steam::UploadMethod method, std::int32_t score,
                       std::span<const std::int32_t> details);
    CallId downloadEntries(std::uint64_t board, steam::EntriesRequest request, std::int32_t start,
                           std::int32_t end);
    bool getDownloadedEntry(std::uint64_t entries, std::int32_t row, steam::LeaderboardEntry& entry,
                            std::span<std::int32_t> details) const;
    // Entries on the board as its last download answered; 0 before one.
    std::int32_t entryCount(std::uint64_t board) const;

    class Core;

private:
    explicit LobbyClient(std::shared_ptr<Core> core);
    std::shared_ptr<Core> core_;
};

// A callback queue of one's own, for a process that holds several clients: `sink()` queues,
// `runCallbacks` hands each record queued before it to `handler` in order, on the calling
// thread.
class LobbyCallbackQueue {
public:
    CallbackSink sink();
    void runCallbacks(const std::function<void(int, const void*)>& handler);
    std::size_t size() const;

private:
    struct State;
    std::shared_ptr<State> state_ = makeState();
    static std::shared_ptr<State> makeState();
};
}  // namespace platform::lobby
