#include "platform/lobby_directory.h"

#include "platform/clock.h"
#include "platform/lobby_directory_local.h"

#include <algorithm>
#include <set>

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
    if (user != 0) {
        users_.erase(user);
        watch(s, false);
    }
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
        const Session* s = sessionOfUser(id);
        out.members.push_back(s ? Member{id, s->address, s->hello.peerPort} : Member{id, 0, 0});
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
    auto user = users_.find(userId);
    if (user == users_.end()) return nullptr;
    auto found = sessions_.find(user->second);
    return found == sessions_.end() ? nullptr : &found->second;
}

const Directory::Session* Directory::sessionOfUser(std::uint64_t userId) const {
    return const_cast<Directory*>(this)->sessionOfUser(userId);
}

bool Directory::counts(const Session& viewer, std::uint64_t userId) const {
    if (userId == viewer.hello.userId) return false;
    if (viewer.hello.everyoneIsFriend) return true;
    const auto& f = viewer.hello.friends;
    return std::find(f.begin(), f.end(), userId) != f.end();
}

std::vector<const Directory::Session*> Directory::friendsOnline(const Session& viewer) const {
    std::vector<const Session*> out;
    if (viewer.hello.everyoneIsFriend) {
        for (const auto& [user, id] : users_) {
            if (user != viewer.hello.userId) out.push_back(&sessions_.at(id));
        }
    } else {
        for (std::uint64_t user : viewer.hello.friends) {
            const Session* s = sessionOfUser(user);
            if (s && user != viewer.hello.userId) out.push_back(s);
        }
    }
    return out;
}

void Directory::watch(const Session& viewer, bool add) {
    const SessionId id = viewer.id;
    if (viewer.hello.everyoneIsFriend) {
        if (add)
            everyoneWatchers_.insert(id);
        else
            everyoneWatchers_.erase(id);
        return;
    }
    for (std::uint64_t user : viewer.hello.friends) {
        if (add) {
            watchers_.emplace(user, id);
            continue;
        }
        auto [first, last] = watchers_.equal_range(user);
        for (auto it = first; it != last; ++it) {
            if (it->second == id) {
                watchers_.erase(it);
                break;
            }
        }
    }
}

void Directory::pushPresence(std::uint64_t changedUser) {
    std::set<SessionId> viewers = everyoneWatchers_;
    auto [first, last] = watchers_.equal_range(changedUser);
    for (auto it = first; it != last; ++it) viewers.insert(it->second);
    if (auto user = users_.find(changedUser); user != users_.end()) viewers.insert(user->second);
    for (SessionId id : viewers) {
        auto found = sessions_.find(id);
        if (found == sessions_.end()) continue;
        const std::vector<const Session*> online = friendsOnline(found->second);
        RecordWriter w = writer(Msg::Presence);
        w.u32(static_cast<std::uint32_t>(online.size()));
        for (const Session* s : online) {
            writePresence(w, {s->hello.userId, s->hello.persona, s->hello.appId, s->lobbyId});
        }
        sendTo(found->second, w.finish());
    }
}
}  // namespace platform::lobby
