// The lobby client's presence, invitations and hosted leaderboards, and the callback queue of
// one's own.
#include "platform/lobby_client_local.h"

#include <algorithm>
#include <deque>

namespace platform::lobby {
using Core = LobbyClient::Core;

int LobbyClient::getFriendCount() const {
    std::lock_guard guard(core_->lock);
    return static_cast<int>(core_->presence.size());
}

// The list can shrink between getFriendCount and this call, because each takes the lock
// separately. With 3 friends, index 2 gives the last one, while 3 and -1 give 0.
std::uint64_t LobbyClient::getFriendByIndex(int index) const {
    std::lock_guard guard(core_->lock);
    const auto& p = core_->presence;
    return index >= 0 && static_cast<std::size_t>(index) < p.size() ? p[index].userId : 0;
}

// Nothing means the user is not among the friends online. A friend who is online but in no lobby
// still yields a FriendGame, with lobby 0.
std::optional<FriendGame> LobbyClient::getFriendGamePlayed(std::uint64_t friendId) const {
    std::lock_guard guard(core_->lock);
    for (const PresenceEntry& p : core_->presence) {
        if (p.userId == friendId) return FriendGame{p.appId, p.lobbyId};
    }
    return std::nullopt;
}

std::string LobbyClient::getFriendPersonaName(std::uint64_t userId) const {
    // This user is never added by a presence change, so its own name comes from the options.
    if (userId == this->userId()) return core_->options().persona;
    std::lock_guard guard(core_->lock);
    for (const PresenceEntry& p : core_->presence) {
        if (p.userId == userId) return p.persona;
    }
    return {};
}

std::string LobbyClient::getUserPersonaName(std::uint64_t userId) const {
    // Must run before the lock is taken below: it locks the same std::mutex, which one thread
    // cannot lock twice. Downloaded rows then supply names of players who are not online friends.
    std::string online = getFriendPersonaName(userId);
    if (!online.empty()) return online;
    std::lock_guard guard(core_->lock);
    // Entries handles grow with each download: the newest first.
    for (auto it = core_->downloads.rbegin(); it != core_->downloads.rend(); ++it) {
        for (const BoardRow& row : it->second) {
            if (row.userId == userId && !row.persona.empty()) return row.persona;
        }
    }
    return {};
}

// Other dialogs are ignored. The invite needs no body because the request's head already carries
// the token, and a broken connection goes unreported here.
void LobbyClient::activateGameOverlay(std::string_view dialog) {
    if (dialog != "LobbyInvite") return;
    core_->tell(Msg::Invite, [](RecordWriter&) {});
}

CallId LobbyClient::findLeaderboard(std::string_view name) {
    // An overlong name gives 0 just as a broken connection does; no request is sent and no
    // callback will follow.
    if (name.size() > kLobbyBoardNameMax) return 0;
    return core_->call(Msg::FindBoard, Core::Kind::Find, 0, [&](RecordWriter& w) { w.text(name); });
}

CallId LobbyClient::uploadScore(std::uint64_t board, steam::UploadMethod method, std::int32_t score,
                                std::span<const std::int32_t> details) {
    // Details past the limit are dropped without notice. The cut comes first so that the count
    // written below matches the values after it.
    details = details.first(std::min(details.size(), kLobbyDetailsMax));
    return core_->call(Msg::Upload, Core::Kind::Upload, board, [&](RecordWriter& w) {
        w.u64(board).u8(method == steam::UploadMethod::ForceUpdate ? 1 : 0).i32(score);
        w.u32(static_cast<std::uint32_t>(details.size()));
        for (std::int32_t d : details) w.i32(d);
    });
}

CallId LobbyClient::downloadEntries(std::uint64_t board, steam::EntriesRequest request,
                                    std::int32_t start, std::int32_t end) {
    // The board is passed twice: as the call's subject, under which applyCall files the total, and
    // in the body for the directory. The request goes out as its enum number, so renumbering that
    // enum changes the protocol.
    return core_->call(Msg::Download, Core::Kind::Download, board, [&](RecordWriter& w) {
        w.u64(board).u8(static_cast<std::uint8_t>(request)).i32(start).i32(end);
    });
}

bool LobbyClient::getDownloadedEntry(std::uint64_t entries, std::int32_t row,
                                     steam::LeaderboardEntry& entry,
                                     std::span<std::int32_t> details) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->downloads.find(entries);
    if (found == core_->downloads.end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size()) {
        return false;
    }
    const BoardRow& r = found->second[static_cast<std::size_t>(row)];
    // The entry reports how many details the row has, not how many were copied: a row of 5 with
    // room for 2 copies 2 and reports 5.
    entry = {r.userId, r.rank, r.score, static_cast<std::int32_t>(r.details.size())};
    std::copy_n(r.details.begin(), std::min(details.size(), r.details.size()), details.begin());
    return true;
}

std::int32_t LobbyClient::entryCount(std::uint64_t board) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->boardTotals.find(board);
    // 0 also means that no download of this board has succeeded yet, so it does not prove the
    // board empty.
    return found == core_->boardTotals.end() ? 0 : found->second;
}

// Shared between the queue object and its sinks, so a sink called after the queue object is gone
// still has a live lock and deque.
struct LobbyCallbackQueue::State {
    mutable std::mutex lock;
    std::deque<std::pair<int, std::shared_ptr<const void>>> queue;
};

std::shared_ptr<LobbyCallbackQueue::State> LobbyCallbackQueue::makeState() {
    return std::make_shared<State>();
}

CallbackSink LobbyCallbackQueue::sink() {
    return [state = state_](int id, std::shared_ptr<const void> record) {
        std::lock_guard guard(state->lock);
        state->queue.emplace_back(id, std::move(record));
    };
}

// The batch is swapped out so that handlers run without the lock and may cause new callbacks,
// which wait for the next run. Handlers get a plain pointer, so they should copy what they need
// beyond the call.
void LobbyCallbackQueue::runCallbacks(const std::function<void(int, const void*)>& handler) {
    std::deque<std::pair<int, std::shared_ptr<const void>>> batch;
    {
        std::lock_guard guard(state_->lock);
        batch.swap(state_->queue);
    }
    for (const auto& [id, record] : batch) handler(id, record.get());
}

std::size_t LobbyCallbackQueue::size() const {
    std::lock_guard guard(state_->lock);
    return state_->queue.size();
}
}  // namespace platform::lobby
