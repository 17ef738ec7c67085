/*
 * Ties client sessions to a store of users, lobbies and leaderboards, and carries events to those
 * who should hear them. Entry points such as open, closed and delivered take lock_, while drop and
 * the other helpers count on it being held, since std::mutex cannot be locked twice. A record for
 * a user signed on here goes to that session's link; otherwise it is published through the store.
 * Events from the store come in through delivered. Presence is pushed as it changes, and a
 * periodic sweep catches users who vanished from the store.
 */
#include "platform/lobby_directory.h"

#include "platform/clock.h"
#include "platform/lobby_directory_local.h"
#include "platform/lobby_memory_store.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace platform::lobby {
Directory::Directory(Options options)
    : options_(std::move(options)), store_(options_.store), random_(std::random_device{}()) {
    if (!options_.clock) options_.clock = [] { return platform::getTimeUs() / 1000; };
    if (!store_) store_ = std::make_shared<MemoryLobbyStore>(options_.boards, options_.boardFile);
    // Set last, once the store exists. The callback takes lock_, which is held around store calls
    // such as publish, so a store must not run it from inside them on the same thread.
    store_->setDelivery([this](std::uint64_t user, std::uint64_t about, std::string record) {
        delivered(user, about, std::move(record));
    });
}

Directory::~Directory() {
    // Runs while the store is still attached, because each drop signs its user off and publishes
    // the change.
    closeAll();
    // No event may arrive once the directory is gone.
    store_->setDelivery(nullptr);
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
    // Starting the count at the opening lets dropSilent also end a connection that never sends
    // anything.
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
    // Ids are gathered first because drop erases from the map being walked. A session last seen at
    // 1000 is kept at 7000 and dropped at 7001; the t > lastSeenMs test keeps the unsigned
    // subtraction from wrapping.
    std::vector<SessionId> silent;
    for (const auto& [id, s] : sessions_) {
        if (t > s.lastSeenMs && t - s.lastSeenMs > kSilenceLimitMs) silent.push_back(id);
    }
    for (SessionId id : silent) drop(id, kMemberDisconnected);
    sweepPresence();
    return static_cast<int>(silent.size());
}

void Directory::closeAll() {
    std::lock_guard guard(lock_);
    while (!sessions_.empty()) drop(sessions_.begin()->first, kMemberDisconnected);
}

// Counts the whole store, so with a shared store it includes lobbies of other front-ends, while
// sessionCount covers this directory alone.
std::size_t Directory::lobbyCount() {
    std::lock_guard guard(lock_);
    return store_->lobbyCount();
}

std::size_t Directory::sessionCount() {
    std::lock_guard guard(lock_);
    return sessions_.size();
}

// An unknown id is ignored, so ending a session twice does no harm. The order matters: the lobby
// is left while the session still holds its user, and presence is pushed after signOff, so that
// the store no longer lists the user and watchers are told it went offline.
void Directory::drop(SessionId id, std::uint32_t change) {
    auto found = sessions_.find(id);
    if (found == sessions_.end()) return;
    Session& s = found->second;
    leaveLobby(s, change);
    // Taken out of the session so that it can still be closed after the erase.
    std::shared_ptr<SessionLink> link = std::move(s.link);
    const std::uint64_t user = s.greeted ? s.hello.userId : 0;
    if (user != 0) {
        users_.erase(user);
        store_->signOff(user);
        watch(s, false);
    }
    sessions_.erase(found);
    if (link) link->close();
    if (user != 0) pushPresence(user);
}

void Directory::leaveLobby(Session& s, std::uint32_t change) {
    const std::uint64_t lobbyId = s.lobbyId;
    if (lobbyId == 0) return;
    s.lobbyId = 0;
    const std::uint64_t user = s.hello.userId;
    store_->setUserLobby(user, 0);
    const LeaveOutcome out = store_->leave(lobbyId, user);
    // With no membership ended or no lobby left, there is nobody to tell.
    if (!out.wasMember || out.deleted) return;
    // Each remaining member gets the change and then a full snapshot of the same stored lobby. The
    // change carries that lobby's revision, so a client that already has the snapshot can skip it.
    for (std::uint64_t member : out.lobby.members) {
        sendToUser(member, memberChangeRecord(lobbyId, user, user, change, out.lobby.revision));
    }
    broadcastLobby(out.lobby);
}

LobbySnapshot Directory::snapshot(const StoredLobby& lobby, std::uint64_t forUser) {
    return snapshot(lobby, forUser, store_->users(lobby.members));
}

LobbySnapshot Directory::snapshot(const StoredLobby& lobby, std::uint64_t forUser,
                                  const std::vector<StoredUser>& online) {
    LobbySnapshot out;
    out.lobbyId = lobby.id;
    out.ownerId = lobby.ownerId;
    out.type = static_cast<std::uint8_t>(lobby.type);
    out.joinable = lobby.joinable;
    out.memberLimit = lobby.memberLimit;
    const bool member =
        std::find(lobby.members.begin(), lobby.members.end(), forUser) != lobby.members.end();
    // Only members are shown the lobby's token; others see 0.
    out.token = member ? lobby.token : 0;
    out.revision = lobby.revision;
    for (std::uint64_t id : lobby.members) {
        // A member missing from online stays in the list with address and port 0, so the member
        // count remains right.
        auto u =
            std::find_if(online.begin(), online.end(), [&](auto& o) { return o.userId == id; });
        out.members.push_back(u != online.end() ? Member{id, u->address, u->peerPort}
                                                : Member{id, 0, 0});
    }
    out.data = lobby.data;
    return out;
}

void Directory::broadcastLobby(const StoredLobby& lobby, std::uint64_t except) {
    // Read once for all members; the snapshot itself is built for each because it depends on the
    // viewer.
    const std::vector<StoredUser> online = store_->users(lobby.members);
    for (std::uint64_t member : lobby.members) {
        if (member == except) continue;
        RecordWriter w(static_cast<std::uint16_t>(Msg::LobbyChanged));
        writeSnapshot(w, snapshot(lobby, member, online));
        sendToUser(member, w.finish());
    }
}

void Directory::sendToUser(std::uint64_t userId, std::string record) {
    if (Session* s = sessionOfUser(userId)) {
        sendTo(*s, std::move(record));
    } else {
        store_->publish(userId, 0, record);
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

std::vector<StoredUser> Directory::friendsOnline(const Session& viewer) {
    std::vector<StoredUser> out;
    if (viewer.hello.everyoneIsFriend) {
        out = store_->everyone();
    } else if (!viewer.hello.friends.empty()) {
        out = store_->users(viewer.hello.friends);
    }
    // A user is never its own friend, even if its hello names it or counts everyone.
    std::erase_if(out, [&](const StoredUser& u) { return u.userId == viewer.hello.userId; });
    return out;
}

// Removal walks the same hello that was used for adding, so that hello must not change in between.
// A friend named twice is added twice and removed twice.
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
                // The erased iterator cannot be advanced, so the loop must end here.
                break;
            }
        }
    }
}

void Directory::pushPresence(std::uint64_t changedUser) {
    pushPresenceHere(changedUser);
    // User 0 marks a presence event. No record is sent along, because each receiver reads the user
    // from the store in pushPresenceHere.
    store_->publish(0, changedUser, {});
}

void Directory::sendPresenceList(const Session& viewer) {
    const std::vector<StoredUser> online = friendsOnline(viewer);
    RecordWriter w = writer(Msg::Presence);
    w.u32(static_cast<std::uint32_t>(online.size()));
    for (const StoredUser& u : online) writePresence(w, {u.userId, u.persona, u.appId, u.lobbyId});
    sendTo(viewer, w.finish());
}

void Directory::pushPresenceHere(std::uint64_t changedUser) {
    // The user as it now stands in the store: the record is the same for every viewer.
    const std::uint64_t ids[] = {changedUser};
    const std::vector<StoredUser> now = store_->users(ids);
    PresenceChange change;
    change.entry.userId = changedUser;
    if (!now.empty()) {
        const StoredUser& u = now.front();
        change = {true, {u.userId, u.persona, u.appId, u.lobbyId}};
        // Being back clears the mark, so that a later unannounced loss is reported again.
        announcedGone_.erase(changedUser);
    } else {
        announcedGone_.insert(changedUser);
    }
    const std::string record = presenceChangeRecord(change);
    auto tell = [&](SessionId id) {
        auto found = sessions_.find(id);
        if (found != sessions_.end() && found->second.hello.userId != changedUser)
            sendTo(found->second, record);
    };
    for (SessionId id : everyoneWatchers_) tell(id);
    auto [first, last] = watchers_.equal_range(changedUser);
    for (auto it = first; it != last; ++it) tell(it->second);
}

void Directory::sweepPresence() {
    const std::uint64_t t = now();
    // If the clock ever steps back, the first test fails and the sweep runs instead of waiting on
    // a wrapped difference.
    if (t >= lastPresenceSweepMs_ && t - lastPresenceSweepMs_ < kPresenceSweepMs) return;
    lastPresenceSweepMs_ = t;
    std::vector<std::uint64_t> online;
    for (const StoredUser& u : store_->everyone()) online.push_back(u.userId);
    // set_difference needs both lists sorted. With {1, 2, 3} before and {1, 3, 4} now, gone is
    // {2}. The first sweep has no earlier list, so it only records one.
    std::sort(online.begin(), online.end());
    std::vector<std::uint64_t> gone;
    std::set_difference(lastOnline_.begin(), lastOnline_.end(), online.begin(), online.end(),
                        std::back_inserter(gone));
    for (std::uint64_t user : gone) {
        // Skips users whose departure was already pushed since the last sweep.
        if (!announcedGone_.contains(user)) pushPresenceHere(user);
    }
    announcedGone_.clear();
    lastOnline_ = std::move(online);
}

void Directory::delivered(std::uint64_t user, std::uint64_t about, std::string record) {
    std::lock_guard guard(lock_);
    if (user == 0) {
        pushPresenceHere(about);
    } else if (Session* s = sessionOfUser(user)) {
        // Sends only to a session here and otherwise drops the record; going through sendToUser
        // would publish it to the store again.
        sendTo(*s, std::move(record));
    }
}
}  // namespace platform::lobby
