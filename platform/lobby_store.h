// What a lobby directory shares between its front-ends: the signed-on users, the lobbies, the
// hosted leaderboards and the events meant for users signed on elsewhere. The directory keeps
// its sessions itself and asks its store for everything else, under its own lock; a store is
// called by one directory. Two stores exist: one in memory (one front-end) and one on Redis
// (any number of front-ends on one redis-server).
#pragma once

#include "platform/lobby_boards.h"
#include "platform/lobby_protocol.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::lobby {
// A signed-on user as every front-end sees it.
struct StoredUser {
    std::uint64_t userId = 0;
    std::string persona;
    std::uint32_t appId = 0;
    std::uint32_t address = 0;  // IPv4 as its front-end sees the user, host order
    std::uint16_t peerPort = 0;
    std::uint64_t lobbyId = 0;  // 0 outside a lobby
};

struct StoredLobby {
    std::uint64_t id = 0;
    std::uint64_t ownerId = 0;
    LobbyType type = LobbyType::Private;
    bool joinable = true;
    std::uint16_t memberLimit = 1;
    std::uint64_t token = 0;
    std::uint64_t revision = 1;                             // one more at each change
    std::vector<std::uint64_t> members;                     // user ids, oldest first
    std::vector<std::pair<std::string, std::string>> data;  // in the order first written
};

struct JoinOutcome {
    EnterResponse response = EnterResponse::Error;
    bool wasMember = false;  // the user was in the lobby already: nothing changed
    StoredLobby lobby;       // the lobby after the join (when it succeeded)
};

struct LeaveOutcome {
    bool wasMember = false;
    bool deleted = false;  // the user was the last member
    StoredLobby lobby;     // the lobby after the leave (when it still exists)
};

// Whose scores a friends download shows besides the user's own.
struct FriendSet {
    bool everyone = true;
    std::span<const std::uint64_t> ids;  // sorted, when not everyone
    bool counts(std::uint64_t userId) const;
};

// Whether a lobby is listed to a search with these filters: public, joinable, not full, and
// every filter's key present with a passing value.
bool listable(const StoredLobby& lobby, std::span<const Filter> filters);

class LobbyStore {
public:
    virtual ~LobbyStore() = default;

    // Events from other front-ends: a record for one user signed on here, or (user 0) the
    // presence of `about` changed.
    using Delivery =
        std::function<void(std::uint64_t user, std::uint64_t about, std::string record)>;
    // Set once, before the directory handles anything; called on the store's own thread.
    virtual void setDelivery(Delivery delivery) = 0;

    // Users. A user signs on once across every front-end: false when already signed on.
    virtual bool signOn(const StoredUser& user) = 0;
    virtual void signOff(std::uint64_t userId) = 0;
    virtual void setUserLobby(std::uint64_t userId, std::uint64_t lobbyId) = 0;
    // The signed-on users among `ids`, in their order.
    virtual std::vector<StoredUser> users(std::span<const std::uint64_t> ids) = 0;
    // Every signed-on user, at most kLobbyFriendsMax.
    virtual std::vector<StoredUser> everyone() = 0;
    // A heartbeat of the user reached this front-end: its entry, and the lobby it owns, live on.
    virtual void renew(std::uint64_t userId, std::uint64_t lobbyId) = 0;

    // Lobbies. Writes by anyone but the owner change nothing and answer nothing.
    virtual std::optional<StoredLobby> create(std::uint64_t owner, LobbyType type,
                                              std::uint16_t limit, std::uint64_t token) = 0;
    virtual std::optional<StoredLobby> lobby(std::uint64_t id) = 0;
    // The lobby after the write; nothing when the write was refused or not the owner's.
    virtual std::optional<StoredLobby> setData(std::uint64_t id, std::uint64_t owner,
                                               const std::string& key,
                                               const std::string& value) = 0;
    virtual std::optional<StoredLobby> setProperty(std::uint64_t id, std::uint64_t owner,
                                                   LobbyProperty which, std::uint32_t value) = 0;
    // Atomic: of two joiners racing for the last place one gets in, the other gets Full.
    virtual JoinOutcome join(std::uint64_t id, std::uint64_t user) = 0;
    // Atomic: the oldest member becomes owner when the owner leaves; the last one deletes it.
    virtual LeaveOutcome leave(std::uint64_t id, std::uint64_t user) = 0;
    // Public, joinable, not full lobbies passing every filter, oldest first, at most `most`.
    virtual std::vector<StoredLobby> list(std::span<const Filter> filters, std::size_t most) = 0;
    virtual std::size_t lobbyCount() = 0;

    // Leaderboards, as HostedBoards describes them. An upload the board takes (changed or not)
    // keeps the uploader's persona beside its score, so that its row keeps a name while the user
    // is signed off.
    virtual std::uint64_t findBoard(std::string_view name) = 0;
    virtual UploadOutcome upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                                 std::int32_t score, std::span<const std::int32_t> details,
                                 std::string_view persona) = 0;
    // The rows with the board's entry count (0 rows and 0 entries for an unknown board).
    virtual BoardDownload download(std::uint64_t board, BoardRequest request, std::int32_t start,
                                   std::int32_t end, std::uint64_t userId,
                                   const FriendSet& friends) = 0;

    // Sends a record to a user signed on through another front-end, or (user 0) tells every
    // front-end that the presence of `about` changed. A store of one front-end does nothing.
    virtual void publish(std::uint64_t user, std::uint64_t about, std::string_view record) = 0;
};
}  // namespace platform::lobby
