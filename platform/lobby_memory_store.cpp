#include "platform/lobby_memory_store.h"

#include <algorithm>
#include <random>

namespace platform::lobby {
MemoryLobbyStore::MemoryLobbyStore(std::vector<std::string> boards, std::filesystem::path file)
    : boards_(std::move(boards), std::move(file)) {
    // Lobby ids carry a fixed high part so that no lobby id is a small number or a user id.
    nextLobby_ = (std::uint64_t{0x0186} << 48) | (std::random_device{}() & 0xffffffffull) << 8;
}

bool MemoryLobbyStore::signOn(const StoredUser& user) {
    return users_.emplace(user.userId, user).second;
}

void MemoryLobbyStore::signOff(std::uint64_t userId) {
    users_.erase(userId);
}

void MemoryLobbyStore::setUserLobby(std::uint64_t userId, std::uint64_t lobbyId) {
    if (auto found = users_.find(userId); found != users_.end()) found->second.lobbyId = lobbyId;
}

std::vector<StoredUser> MemoryLobbyStore::users(std::span<const std::uint64_t> ids) {
    std::vector<StoredUser> out;
    for (std::uint64_t id : ids) {
        if (auto found = users_.find(id); found != users_.end()) out.push_back(found->second);
    }
    return out;
}

std::vector<StoredUser> MemoryLobbyStore::everyone() {
    std::vector<StoredUser> out;
    for (const auto& [id, user] : users_) {
        if (out.size() >= kLobbyFriendsMax) break;
        out.push_back(user);
    }
    return out;
}

std::optional<StoredLobby> MemoryLobbyStore::create(std::uint64_t owner, LobbyType type,
                                                    std::uint16_t limit, std::uint64_t token) {
    StoredLobby lobby;
    lobby.id = nextLobby_++;
    lobby.ownerId = owner;
    lobby.type = type;
    lobby.memberLimit = limit;
    lobby.token = token;
    lobby.members.push_back(owner);
    return lobbies_.emplace(lobby.id, lobby).first->second;
}

std::optional<StoredLobby> MemoryLobbyStore::lobby(std::uint64_t id) {
    auto found = lobbies_.find(id);
    if (found == lobbies_.end()) return std::nullopt;
    return found->second;
}

StoredLobby* MemoryLobbyStore::owned(std::uint64_t id, std::uint64_t owner) {
    auto found = lobbies_.find(id);
    if (found == lobbies_.end() || found->second.ownerId != owner) return nullptr;
    return &found->second;
}

std::optional<StoredLobby> MemoryLobbyStore::setData(std::uint64_t id, std::uint64_t owner,
                                                     const std::string& key,
                                                     const std::string& value) {
    StoredLobby* lobby = owned(id, owner);
    if (!lobby) return std::nullopt;
    auto& data = lobby->data;
    auto found = std::find_if(data.begin(), data.end(), [&](auto& kv) { return kv.first == key; });
    if (found != data.end()) {
        found->second = value;
    } else if (data.size() < kLobbyKeysMax) {
        data.emplace_back(key, value);
    } else {
        return std::nullopt;  // the key count is bounded; the write is refused
    }
    ++lobby->revision;
    return *lobby;
}

std::optional<StoredLobby> MemoryLobbyStore::setProperty(std::uint64_t id, std::uint64_t owner,
                                                         LobbyProperty which, std::uint32_t value) {
    StoredLobby* lobby = owned(id, owner);
    if (!lobby) return std::nullopt;
    switch (which) {
        case LobbyProperty::Type:
            if (value > 3) return std::nullopt;
            lobby->type = static_cast<LobbyType>(value);
            break;
        case LobbyProperty::Joinable:
            lobby->joinable = value != 0;
            break;
        case LobbyProperty::MemberLimit:
            if (value == 0 || value > kLobbyMembersMax) return std::nullopt;
            lobby->memberLimit = static_cast<std::uint16_t>(value);
            break;
    }
    ++lobby->revision;
    return *lobby;
}

JoinOutcome MemoryLobbyStore::join(std::uint64_t id, std::uint64_t user) {
    JoinOutcome out;
    auto found = lobbies_.find(id);
    if (found == lobbies_.end()) {
        out.response = EnterResponse::DoesntExist;
        return out;
    }
    StoredLobby& lobby = found->second;
    auto& m = lobby.members;
    out.wasMember = std::find(m.begin(), m.end(), user) != m.end();
    if (out.wasMember) {
        out.response = EnterResponse::Success;
    } else if (lobby.type == LobbyType::Private || !lobby.joinable) {
        out.response = EnterResponse::NotAllowed;
    } else if (m.size() >= lobby.memberLimit) {
        out.response = EnterResponse::Full;
    } else {
        out.response = EnterResponse::Success;
        m.push_back(user);
        ++lobby.revision;
    }
    if (out.response == EnterResponse::Success) out.lobby = lobby;
    return out;
}

LeaveOutcome MemoryLobbyStore::leave(std::uint64_t id, std::uint64_t user) {
    LeaveOutcome out;
    auto found = lobbies_.find(id);
    if (found == lobbies_.end()) return out;
    StoredLobby& lobby = found->second;
    out.wasMember = std::erase(lobby.members, user) > 0;
    if (lobby.members.empty()) {
        out.deleted = true;
        lobbies_.erase(found);
        return out;
    }
    if (lobby.ownerId == user) lobby.ownerId = lobby.members.front();
    if (out.wasMember) ++lobby.revision;
    out.lobby = lobby;
    return out;
}

std::vector<StoredLobby> MemoryLobbyStore::list(std::span<const Filter> filters, std::size_t most) {
    std::vector<StoredLobby> found;
    for (const auto& [id, lobby] : lobbies_) {
        if (found.size() >= most) break;
        if (listable(lobby, filters)) found.push_back(lobby);
    }
    return found;
}

UploadOutcome MemoryLobbyStore::upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                                       std::int32_t score, std::span<const std::int32_t> details,
                                       std::string_view persona) {
    return boards_.upload(board, userId, forceUpdate, score, details, persona);
}

BoardDownload MemoryLobbyStore::download(std::uint64_t board, BoardRequest request,
                                         std::int32_t start, std::int32_t end, std::uint64_t userId,
                                         const FriendSet& friends) {
    return {boards_.download(board, request, start, end, userId,
                             [&](std::uint64_t id) { return friends.counts(id); }),
            boards_.entryCount(board)};
}
}  // namespace platform::lobby
