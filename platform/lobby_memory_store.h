// The lobby store of a directory with one front-end: everything in memory, the hosted
// leaderboards kept in a file (written atomically) when one is named. Not locked: its directory
// calls it under the directory's lock.
#pragma once

#include "platform/lobby_store.h"

#include <filesystem>
#include <map>

namespace platform::lobby {
class MemoryLobbyStore : public LobbyStore {
public:
    MemoryLobbyStore(std::vector<std::string> boards, std::filesystem::path boardFile);

    void setDelivery(Delivery) override {}
    bool signOn(const StoredUser& user) override;
    void signOff(std::uint64_t userId) override;
    void setUserLobby(std::uint64_t userId, std::uint64_t lobbyId) override;
    std::vector<StoredUser> users(std::span<const std::uint64_t> ids) override;
    std::vector<StoredUser> everyone() override;
    void renew(std::uint64_t, std::uint64_t) override {}

    std::optional<StoredLobby> create(std::uint64_t owner, LobbyType type, std::uint16_t limit,
                                      std::uint64_t token) override;
    std::optional<StoredLobby> lobby(std::uint64_t id) override;
    std::optional<StoredLobby> setData(std::uint64_t id, std::uint64_t owner,
                                       const std::string& key, const std::string& value) override;
    std::optional<StoredLobby> setProperty(std::uint64_t id, std::uint64_t owner,
                                           LobbyProperty which, std::uint32_t value) override;
    JoinOutcome join(std::uint64_t id, std::uint64_t user) override;
    LeaveOutcome leave(std::uint64_t id, std::uint64_t user) override;
    std::vector<StoredLobby> list(std::span<const Filter> filters, std::size_t most) override;
    std::size_t lobbyCount() override { return lobbies_.size(); }

    std::uint64_t findBoard(std::string_view name) override { return boards_.find(name); }
    UploadOutcome upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                         std::int32_t score, std::span<const std::int32_t> details,
                         std::string_view persona) override;
    BoardDownload download(std::uint64_t board, BoardRequest request, std::int32_t start,
                           std::int32_t end, std::uint64_t userId,
                           const FriendSet& friends) override;

    void publish(std::uint64_t, std::uint64_t, std::string_view) override {}

private:
    StoredLobby* owned(std::uint64_t id, std::uint64_t owner);

    std::map<std::uint64_t, StoredUser> users_;
    std::map<std::uint64_t, StoredLobby> lobbies_;  // by id; ids grow, so oldest first
    HostedBoards boards_;
    std::uint64_t nextLobby_;
};
}  // namespace platform::lobby
