/*
 * Starts directory calls for creating, joining and publicly searching lobbies, and turns their
 * answers into job results. Each start method remembers the id of its call; onCallback later
 * routes the answer to a handler, which takes the state's lock, matches the id, fills the state
 * and completes the job. Found lobbies pass through parse, which reads their data with
 * readLobbyData. Lobby data events take a separate path that only lowers an atomic count.
 */
#include "game/online/lobby/lobby_manager.h"

#include "game/online/lobby/lobby_data.h"

#include <algorithm>
#include <string>

namespace RNet {
namespace lobby = platform::lobby;

namespace lobby_manager {
constexpr std::int32_t kCreateFailed = static_cast<std::int32_t>(0xF00000FFu);
constexpr std::int32_t kCreateMissing = static_cast<std::int32_t>(0xF0000002u);
constexpr std::uint32_t kCreateCodeBase = 0xF0000000u;
constexpr std::int32_t kEnterFailed = static_cast<std::int32_t>(0xF10005FFu);
constexpr std::int32_t kEnterIoFailure = static_cast<std::int32_t>(0xF1000525u);
constexpr std::uint32_t kEnterCodeBase = 0xF1000000u;

// The distance filter a public search asks for, from attribute 5's bounds.
int distanceFilter(std::uint32_t choice) {
    // A larger choice does not mean a wider filter: 0 is the widest, 1 the narrowest, and 2 or
    // anything above 3 falls to the default.
    switch (choice) {
        case 0:
            return 3;  // worldwide
        case 1:
            return 0;  // close
        case 3:
            return 2;  // far
        default:
            return 1;  // default
    }
}
}  // namespace lobby_manager
using namespace lobby_manager;

InternalNetSteamAsyncManager::InternalNetSteamAsyncManager(MatchmakeState& state,
                                                           const MatchmakeServices& services)
    : state_(state), services_(services) {}

InternalNetSteamAsyncManager::~InternalNetSteamAsyncManager() {
    // The flag must be set before the join, so that the thread can cut its wait short. Joining
    // with the state's lock held could deadlock, as the search thread needs that lock to publish.
    stopping_ = true;
    if (searchThread_.joinable()) searchThread_.join();
}

bool InternalNetSteamAsyncManager::createLobby(lobby::LobbyClient& lobbies,
                                               const MatchmakeSession& created) {
    // Private with room for its creator alone until its data is written.
    const lobby::CallId call = lobbies.createLobby(lobby::LobbyType::Private, 1);
    if (call == 0) return false;
    createdCall_ = call;
    // Kept because the directory answers with an id alone; onCreated writes the lobby's data, type
    // and member limit from this copy.
    creating_ = created;
    return true;
}

bool InternalNetSteamAsyncManager::joinLobby(lobby::LobbyClient& lobbies, std::uint64_t lobbyId) {
    const lobby::CallId call = lobbies.joinLobby(lobbyId);
    if (call == 0) return false;
    enteredCall_ = call;
    return true;
}

bool InternalNetSteamAsyncManager::searchPublic(lobby::LobbyClient& lobbies, std::uint32_t gameMode,
                                                const LobbyAttributes& minimums,
                                                const LobbyAttributes& maximums) {
    lobbies.addRequestLobbyListStringFilter("GameMode", std::to_string(gameMode),
                                            lobby::Comparison::Equal);
    for (std::size_t i = 0; i < kLobbyAttributeCount; ++i) {
        // Attribute 5 is not matched as a value; its bounds choose the distance filter below.
        if (i == 5) continue;
        const std::string key = lobbyAttributeKey(i);
        lobbies.addRequestLobbyListStringFilter(key, std::to_string(minimums[i]),
                                                lobby::Comparison::EqualOrGreater);
        lobbies.addRequestLobbyListStringFilter(key, std::to_string(maximums[i]),
                                                lobby::Comparison::EqualOrLess);
    }
    // The larger bound decides, so worldwide is chosen only when both are 0. Bounds 0 and 3 give
    // choice 3, which is far.
    lobbies.addRequestLobbyListDistanceFilter(distanceFilter(std::max(minimums[5], maximums[5])));
    lobbies.addRequestLobbyListResultCountFilter(kPublicSearchResultsMax);
    const lobby::CallId call = lobbies.requestLobbyList();
    if (call == 0) return false;
    // A newer search overwrites this id, and onMatchList then ignores the answer to the older one.
    listCall_ = call;
    return true;
}

// The id alone tells the type of the record, so the caller must pass a record that matches it;
// unknown ids are ignored.
void InternalNetSteamAsyncManager::onCallback(int callbackId, const void* record) {
    switch (callbackId) {
        case lobby::LobbyCreated::kCallbackId:
            onCreated(*static_cast<const lobby::LobbyCreated*>(record));
            break;
        case lobby::LobbyEnter::kCallbackId:
            onEntered(*static_cast<const lobby::LobbyEnter*>(record));
            break;
        case lobby::LobbyMatchList::kCallbackId:
            onMatchList(*static_cast<const lobby::LobbyMatchList*>(record));
            break;
        case lobby::LobbyDataUpdate::kCallbackId:
            onDataUpdate();
            break;
        default:
            break;
    }
}

std::int32_t InternalNetSteamAsyncManager::createdResult(const lobby::LobbyCreated& created) {
    if (created.ioFailure) return kCreateIoFailure;
    switch (created.result) {
        case lobby::kResultOk:
            return 0;
        case 2:
        case 3:
        case 15:
        case 16:
        case 25:
            // Keeps the directory's own code in the low bits: result 16 becomes 0xF0000010. Codes
            // outside this list share kCreateFailed.
            return static_cast<std::int32_t>(kCreateCodeBase + std::uint32_t(created.result));
        default:
            return kCreateFailed;
    }
}

std::int32_t InternalNetSteamAsyncManager::enteredResult(const lobby::LobbyEnter& entered) {
    if (entered.ioFailure) return kEnterIoFailure;
    if (entered.response == 1) return 0;
    if (entered.response >= 2 && entered.response <= 11)
        return static_cast<std::int32_t>(kEnterCodeBase + entered.response * 256);
    // The response sits in the second byte, so 5 becomes 0xF1000500. The low byte of such codes is
    // 0, which keeps them apart from kEnterFailed and kEnterIoFailure.
    return kEnterFailed;
}

void InternalNetSteamAsyncManager::onCreated(const lobby::LobbyCreated& created) {
    std::lock_guard guard(state_.lock);
    // Zero means no call is awaited, so a record with call 0 must be refused first or it would
    // match an idle createdCall_. Clearing the id afterwards makes a repeated answer harmless to
    // the job.
    if (created.call == 0 || created.call != createdCall_) return;
    createdCall_ = 0;
    state_.lobbyId = created.lobbyId;
    std::int32_t result = createdResult(created);
    const std::shared_ptr<lobby::LobbyClient> lobbies = services_.lobbies();
    // Without a client the lobby cannot be set up, so the creation counts as failed, with the same
    // code as directory result 2.
    if (result == 0 && !lobbies) result = kCreateMissing;
    if (result == 0) {
        const std::uint64_t id = created.lobbyId;
        // Order matters: joining is turned off and the data written while the lobby is still
        // private, and only then does the type open it to others. Setting the type first would let
        // a search find it with keys missing.
        lobbies->setLobbyJoinable(id, false);
        for (const auto& [key, value] : lobbyDataOf(creating_))
            lobbies->setLobbyData(id, key, value);
        lobbies->setLobbyType(id, creating_.systemType == kLobbySystemFriendsOnly
                                      ? lobby::LobbyType::FriendsOnly
                                      : lobby::LobbyType::Public);
        lobbies->setLobbyMemberLimit(id, creating_.memberLimit);
    }
    state_.job.complete(result);
    creating_ = {};
}

void InternalNetSteamAsyncManager::onEntered(const lobby::LobbyEnter& entered) {
    std::lock_guard guard(state_.lock);
    if (entered.call == 0 || entered.call != enteredCall_) return;
    enteredCall_ = 0;
    state_.lobbyId = entered.lobbyId;
    state_.job.complete(enteredResult(entered));
}

void InternalNetSteamAsyncManager::onMatchList(const lobby::LobbyMatchList& list) {
    std::lock_guard guard(state_.lock);
    if (list.call == 0 || list.call != listCall_) return;
    listCall_ = 0;
    // Cleared before the failure check, so that a failed search does not leave the lobbies of an
    // earlier one behind.
    state_.results.clear();
    const std::shared_ptr<const lobby::LobbyClient> lobbies = services_.lobbies();
    if (list.ioFailure || !lobbies) {
        // No answer is not an empty list: the scenes tell a lost directory from no rooms.
        state_.job.complete(kSearchIoFailure);
        return;
    }
    std::vector<std::uint64_t> ids;
    for (std::uint32_t i = 0; i < list.lobbyCount; ++i) {
        if (const std::uint64_t id = lobbies->getLobbyByIndex(static_cast<int>(i))) {
            ids.push_back(id);
        }
    }
    // The empty criteria leave the value ranges to the filters sent with the request; the format
    // checks of readLobbyData still apply.
    state_.results = parse(*lobbies, ids, {});
    // A search reports success of its own, so its job never reads a stale result.
    state_.job.complete(0);
}

void InternalNetSteamAsyncManager::onDataUpdate() {
    if (!waitingForData_.load()) return;
    int pending = dataPending_.load();
    // Lowers the count by one without going below 0. A failed exchange reloads pending, so the
    // loop tests the fresh value again when another thread changed it meanwhile.
    while (pending > 0 && !dataPending_.compare_exchange_weak(pending, pending - 1)) {
    }
}

std::vector<MatchmakeSession> InternalNetSteamAsyncManager::parse(
    const lobby::LobbyClient& lobbies, std::span<const std::uint64_t> ids,
    std::span<const MatchmakeCriterion> criteria) {
    std::vector<MatchmakeSession> found;
    const std::uint64_t self = lobbies.userId();
    for (const std::uint64_t id : ids) {
        const std::uint64_t owner = lobbies.getLobbyOwner(id);
        if (owner == self) continue;
        // The lobby data supplies the mode, attributes and texts; id, owner and member figures
        // come from the directory client and are filled in afterwards.
        auto lobby = readLobbyData(
            [&](std::string_view key) { return lobbies.getLobbyData(id, key); }, criteria);
        if (!lobby) continue;
        lobby->lobbyId = id;
        lobby->ownerId = owner;
        lobby->memberCount = lobbies.getNumLobbyMembers(id);
        lobby->memberInfoValid = true;
        lobby->memberLimit =
            static_cast<std::uint16_t>(std::clamp(lobbies.getLobbyMemberLimit(id), 0, 0xFFFF));
        lobby->open = true;
        lobby->serverPing = -1;
        found.push_back(std::move(*lobby));
    }
    return found;
}
}  // namespace RNet
