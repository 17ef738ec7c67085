// The lobby directory: sessions of clients, their lobbies, presence, invitations and the hosted
// leaderboards. The sessions are its own; the users, lobbies and leaderboards live in its store
// (lobby_store.h), in memory or shared with other front-ends on Redis. It trusts no client: a
// record that breaks a bound or names another user's token closes that client's connection only. A
// session starts with a hello and gets a token; it then acts only as the hello's user. Silence
// longer than kSilenceLimitMs on the directory's clock, or the end of the connection, is a
// disconnect.
//
// Transports (the TCP server, or an in-process link) hand it records through `receive`; it
// answers through each session's link, in order, while it holds its lock. A link must not call
// back into the directory from `send` or `close`. Any thread may call.
#pragma once

#include "platform/lobby_protocol.h"
#include "platform/lobby_record.h"
#include "platform/lobby_store.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace platform::lobby {
inline constexpr std::uint64_t kSilenceLimitMs = 6000;
// How often `dropSilent` looks for users that left the store unannounced (on Redis, the users of
// a lost front-end expire), so that their friends hear of it.
inline constexpr std::uint64_t kPresenceSweepMs = 5000;

// One client connection as the directory sees it.
class SessionLink {
public:
    virtual ~SessionLink() = default;
    // Queues one framed record for the client; must not block on the client.
    virtual void send(std::string record) = 0;
    // The directory dropped the session; the link ends the connection.
    virtual void close() = 0;
};

using SessionId = std::uint64_t;

class Directory {
public:
    struct Options {
        // Milliseconds on a monotonic clock; by default the process clock.
        std::function<std::uint64_t()> clock;
        // Leaderboards the directory hosts and the file that keeps them (empty: memory only).
        std::vector<std::string> boards = {"AMBRELLE_RANKED_VERSUS"};
        std::filesystem::path boardFile;
        // Where users, lobbies and leaderboards live; none: in memory, with the boards above.
        std::shared_ptr<LobbyStore> store;
    };
    explicit Directory(Options options);
    ~Directory();
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    // A new connection; `address` is the client's IPv4 address (host order) as seen here.
    SessionId open(std::shared_ptr<SessionLink> link, std::uint32_t address);
    // One record of the session. A malformed one closes the session's link and drops it.
    void receive(SessionId session, const Record& record);
    // The connection ended (end of stream, or a broken stream): a disconnect.
    void closed(SessionId session);
    // Drops every session silent for longer than the limit; returns how many. At most every
    // kPresenceSweepMs it also tells the friends of users gone from the store unannounced.
    int dropSilent();
    // Drops every session (the directory stops).
    void closeAll();
    std::uint64_t now() const;
    std::size_t lobbyCount();
    std::size_t sessionCount();
    // For tests: while held, records wait unanswered, as in a directory that hangs; releasing
    // handles them in order.
    void setHeldForTesting(bool held);

private:
    struct Session;
    class Handler;
    void drop(SessionId id, std::uint32_t change);
    void leaveLobby(Session& s, std::uint32_t change);
    // The lobby as `forUser` sees it, with the endpoints of the members among `online`.
    LobbySnapshot snapshot(const StoredLobby& lobby, std::uint64_t forUser,
                           const std::vector<StoredUser>& online);
    LobbySnapshot snapshot(const StoredLobby& lobby, std::uint64_t forUser);
    // The lobby as it now stands to every member but `except`.
    void broadcastLobby(const StoredLobby& lobby, std::uint64_t except = 0);
    // To a user signed on here or through another front-end.
    void sendToUser(std::uint64_t userId, std::string record);
    void sendTo(const Session& s, std::string record);
    Session* sessionOfUser(std::uint64_t userId);
    // Tells the user's watchers, here and on other front-ends, that its presence changed: one
    // record each, with the user as the store now holds it (a viewer gets its whole list once,
    // at sign-on, and keeps it by these).
    void pushPresence(std::uint64_t changedUser);
    void pushPresenceHere(std::uint64_t changedUser);
    void sendPresenceList(const Session& viewer);
    void sweepPresence();
    // The signed-on users `viewer` counts as friends.
    std::vector<StoredUser> friendsOnline(const Session& viewer);
    // Adds or removes `viewer` in the index of whose presence it follows.
    void watch(const Session& viewer, bool add);
    // An event another front-end sent.
    void delivered(std::uint64_t user, std::uint64_t about, std::string record);

    void handle(SessionId session, const Record& record);

    Options options_;
    std::shared_ptr<LobbyStore> store_;
    std::mutex lock_;
    bool held_ = false;
    std::vector<std::pair<SessionId, Record>> heldRecords_;
    std::map<SessionId, Session> sessions_;
    std::map<std::uint64_t, SessionId> users_;  // users signed on here: their sessions
    std::set<SessionId> everyoneWatchers_;      // sessions that count every user as a friend
    std::multimap<std::uint64_t, SessionId> watchers_;  // by friend: the sessions naming it
    std::vector<std::uint64_t> lastOnline_;  // sorted: the users online at the last sweep
    std::set<std::uint64_t> announcedGone_;  // users told gone since the last sweep
    std::uint64_t lastPresenceSweepMs_ = 0;
    SessionId nextSession_ = 1;
    std::mt19937_64 random_;
};
}  // namespace platform::lobby
