#include "platform/lobby_directory.h"

#include "platform/clock.h"
#include "platform/lobby_directory_local.h"

#include <algorithm>

namespace platform::lobby {
Directory::Directory(Options options)
    : options_(std::move(options)),
      boards_(options_.boards, options_.boardFile),
      random_(std::random_device{}()) {
    if (!options_.clock) options_.clock = [] { return platform::getTimeUs() / 1000; };
    // Lobby ids carry a fixed high part so that no lobby id is a small number or a user id.
    nextLobby_ = (std::uint64_t{0x0186} << 48) | (random_() & 0xffffffffull) << 8;
}

Directory::~Directory() {
    closeAll();
}

std::uint64_t Directory::now() const {
    return options_.clock();
}

SessionId Directory::open(std::shared_ptr<SessionLink> link, std::uint32_t address) {
    std::lock_guard guard(lock_);
    const SessionId id = nextSession_++;
    Session& s = sessions_[id];
    s.id = id;
    s.link = std::move(link);
    s.address = address;
    s.lastSeenMs = now();
    return id;
}

void Directory::closed(SessionId session) {
    std::lock_guard guard(lock_);
    drop(session, kMemberDisconnected);
}

int Directory::dropSilent() {
    std::lock_guard guard(lock_);
    const std::uint64_t t = now();
    std::vector<SessionId> silent;
    for (const auto& [id, s] : sessions_) {
        if (t > s.lastSeenMs && t - s.lastSeenMs > kSilenceLimitMs) silent.push_back(id);
    }
    for (SessionId id : silent) drop(id, kMemberDisconnected);
    return static_cast<int>(silent.size());
}

void Directory::closeAll() {
    std::lock_guard guard(lock_);
    while (!sessions_.empty()) drop(sessions_.begin()->first, kMemberDisconnected);
}

std::size_t Directory::lobbyCount() {
    std::lock_guard guard(lock_);
    return lobbies_.size();
}

std::size_t Directory::sessionCount() {
    std::lock_guard guard(lock_);
    return sessions_.size();
}

void Directory::drop(SessionId id, std::uint32_t change) {
    auto found = sessions_.find(id);
    if (found == sessions_.end()) return;
    Session& s = found->second;
    leaveLobby(s, change);
    std::shared_ptr<SessionLink> link = std::move(s.link);
    const std::uint64_t user = s.greeted ? s.hello.userId : 0;
    sessions_.erase(found);
    if (link) link->close();
    if (user != 0) pushPresence(user);
}

void Directory::leaveLobby(Session& s, std::uint32_t change) {
    auto found = lobbies_.find(s.lobbyId);
    s.lobbyId = 0;
    if (found == lobbies_.end()) return;
    Lobby& lobby = found->second;
    const std::uint64_t user = s.hello.userId;
    std::erase(lobby.members, user);
    if (lobby.members.empty()) {
        lobbies_.erase(found);
        return;
    }
    if (lobby.ownerId == user) lobby.ownerId = lobby.members.front();
    for (std::uint64_t member : lobby.members) {
        if (Session* m = sessionOfUser(member)) {
            sendTo(*m, memberChangeRecord(lobby.id, user, user, change));
        }
    }
    broadcastLobby(lobby);
}

LobbySnapshot Directory::snapshot(const Lobby& lobby, std::uint64_t forUser) const {
    LobbySnapshot out;
    out.lobbyId = lobby.id;
    out.ownerId = lobby.ownerId;
    out.type = static_cast<std::uint8_t>(lobby.type);
    out.joinable = lobby.joinable;
    out.memberLimit = lobby.memberLimit;
    const bool member =
        std::find(lobby.members.begin(), lobby.members.end(), forUser) != lobby.members.end();
    out.token = member ? lobby.token : 0;
    for (std::uint64_t id : lobby.members) {
        Member m{id, 0, 0};
        for (const auto& [sid, s] : sessions_) {
            if (s.greeted && s.hello.userId == id) m = {id, s.address, s.hello.peerPort};
        }
        out.members.push_back(m);
    }
    out.data = lobby.data;
    return out;
}

void Directory::broadcastLobby(const Lobby& lobby, std::uint64_t except) {
    for (std::uint64_t member : lobby.members) {
        if (member == except) continue;
        if (Session* m = sessionOfUser(member)) {
            RecordWriter w(static_cast<std::uint16_t>(Msg::LobbyChanged));
            writeSnapshot(w, snapshot(lobby, member));
            sendTo(*m, w.finish());
        }
    }
}

void Directory::sendTo(const Session& s, std::string record) {
    if (s.link) s.link->send(std::move(record));
}

Directory::Session* Directory::sessionOfUser(std::uint64_t userId) {
    for (auto& [id, s] : sessions_) {
        if (s.greeted && s.hello.userId == userId) return &s;
    }
    return nullptr;
}

bool Directory::counts(const Session& viewer, std::uint64_t userId) const {
    if (userId == viewer.hello.userId) return false;
    if (viewer.hello.everyoneIsFriend) return true;
    const auto& f = viewer.hello.friends;
    return std::find(f.begin(), f.end(), userId) != f.end();
}

std::vector<PresenceEntry> Directory::presenceFor(const Session& viewer) const {
    std::vector<PresenceEntry> out;
    for (const auto& [id, s] : sessions_) {
        if (!s.greeted || !counts(viewer, s.hello.userId)) continue;
        out.push_back({s.hello.userId, s.hello.persona, s.hello.appId, s.lobbyId});
    }
    return out;
}

void Directory::pushPresence(std::uint64_t changedUser) {
    for (auto& [id, viewer] : sessions_) {
        if (!viewer.greeted) continue;
        if (viewer.hello.userId != changedUser && !counts(viewer, changedUser)) continue;
        const std::vector<PresenceEntry> entries = presenceFor(viewer);
        RecordWriter w(static_cast<std::uint16_t>(Msg::Presence));
        w.u32(static_cast<std::uint32_t>(entries.size()));
        for (const PresenceEntry& p : entries) writePresence(w, p);
        sendTo(viewer, w.finish());
    }
}
}  // namespace platform::lobby
