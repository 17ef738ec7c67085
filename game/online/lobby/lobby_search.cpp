// The searches among friends' lobbies and among invited lobbies, each on a thread of its own.
#include "game/online/lobby/invitation_man.h"
#include "game/online/lobby/lobby_manager.h"

#include "platform/clock.h"

#include <algorithm>

namespace RNet {
namespace lobby = platform::lobby;

namespace lobby_search {
// Application ids compare in their low 24 bits, as game ids carry them.
constexpr std::uint32_t kAppIdMask = 0xFFFFFF;

std::vector<std::uint64_t> invitedLobbies() {
    std::vector<std::uint64_t> ids;
    const SteamInvitationManImpl* invitations = invitationMan();
    if (!invitations) return ids;
    const int count = invitations->pendingCount();
    for (int i = 0; i < count; ++i) {
        if (auto invitation = invitations->getInvitation(i)) ids.push_back(invitation->lobbyId);
    }
    return ids;
}
}  // namespace lobby_search
using namespace lobby_search;

InternalNetSteamAsyncManager::Criteria InternalNetSteamAsyncManager::criteriaOf(
    MatchmakeCriterion first, const LobbyAttributes& minimums, const LobbyAttributes& maximums) {
    Criteria criteria;
    criteria[0] = first;
    for (std::size_t i = 0; i < kLobbyAttributeCount; ++i)
        criteria[i + 1] = {maximums[i], minimums[i]};
    return criteria;
}

bool InternalNetSteamAsyncManager::startFriendsSearch(std::uint32_t gameMode,
                                                      const LobbyAttributes& minimums,
                                                      const LobbyAttributes& maximums,
                                                      std::uint64_t job) {
    const Criteria criteria = criteriaOf({gameMode, gameMode}, minimums, maximums);
    return startSearch({true, {criteria.begin(), criteria.end()}, {}, job});
}

bool InternalNetSteamAsyncManager::startInvitedSearch(const LobbyAttributes& minimums,
                                                      const LobbyAttributes& maximums,
                                                      std::uint64_t job) {
    // Any game mode: an invitation names the lobby.
    const Criteria criteria = criteriaOf({0xFFFFFFFFu, 0}, minimums, maximums);
    return startSearch({false, {criteria.begin(), criteria.end()}, invitedLobbies(), job});
}

bool InternalNetSteamAsyncManager::startSearch(Search search) {
    // The previous search published its result before its job ended, so it has returned or is
    // about to.
    if (searchThread_.joinable()) searchThread_.join();
    try {
        searchThread_ = std::thread([this, search = std::move(search)] { runSearch(search); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void InternalNetSteamAsyncManager::runSearch(const Search& search) {
    // Held to the end: the directory may go, and its client be replaced, during the wait.
    const std::shared_ptr<lobby::LobbyClient> lobbies = services_.lobbies();
    if (!lobbies) {
        publish(search.job, {}, false);
        return;
    }
    const std::vector<std::uint64_t> ids =
        search.friends ? friendsLobbies(*lobbies) : search.invited;
    const std::vector<std::uint64_t> asked = fetchLobbyData(*lobbies, ids);
    // A connection that broke on the way answered nothing, whatever data it had kept.
    if (!lobbies->connected()) {
        publish(search.job, {}, false);
        return;
    }
    publish(search.job, parse(*lobbies, asked, search.criteria));
}

std::vector<std::uint64_t> InternalNetSteamAsyncManager::friendsLobbies(
    const lobby::LobbyClient& lobbies) const {
    std::vector<std::uint64_t> ids;
    const int count = lobbies.getFriendCount();
    for (int i = 0; i < count; ++i) {
        const auto game = lobbies.getFriendGamePlayed(lobbies.getFriendByIndex(i));
        if (!game || game->lobbyId == 0) continue;
        if ((game->appId & kAppIdMask) != (services_.appId & kAppIdMask)) continue;
        if (std::find(ids.begin(), ids.end(), game->lobbyId) == ids.end())
            ids.push_back(game->lobbyId);
    }
    return ids;
}

std::vector<std::uint64_t> InternalNetSteamAsyncManager::fetchLobbyData(
    lobby::LobbyClient& lobbies, std::span<const std::uint64_t> ids) {
    std::vector<std::uint64_t> asked;
    if (ids.empty()) return asked;
    dataPending_ = 0;
    waitingForData_ = true;
    for (const std::uint64_t id : ids) {
        // Counted before asking: the answer may be handled before the call returns.
        ++dataPending_;
        if (lobbies.requestLobbyData(id)) {
            asked.push_back(id);
        } else {
            --dataPending_;
        }
    }
    const std::uint32_t start = platform::getTimeMs();
    while (dataPending_.load() > 0 && !stopping_.load() &&
           platform::getTimeMs() - start < kLobbyDataWaitMs) {
        platform::sleepMs(kLobbyDataPollMs);
    }
    waitingForData_ = false;
    dataPending_ = 0;
    return asked;
}

void InternalNetSteamAsyncManager::publish(std::uint64_t job, std::vector<MatchmakeSession> found,
                                           bool answered) {
    std::lock_guard guard(state_.lock);
    if (state_.job.pending != job) return;
    state_.results = std::move(found);
    state_.job.complete(answered ? 0 : kSearchIoFailure);
}
}  // namespace RNet
