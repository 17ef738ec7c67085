/*
 * Searches for rooms and joins one, each as a job of the service client, with one job awaited at a
 * time. The mailbox status drives it: step() starts a job from the status and the game's request,
 * update() waits for it, and takeJobResult() turns its result into the next status. A search leads
 * through posted rooms to the room list, from which the game may search again or join.
 */
#include "game/online/scenes/net_scene_ngs_connecting.h"

#include <mutex>

#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

namespace net_scene_ngs_connecting {
// The join refusals that mean the room broke: the lobby no longer exists, or it is full.
constexpr std::int32_t kLobbyGone = 2;
constexpr std::int32_t kLobbyFull = 4;
constexpr std::uint32_t kOpenMaximum = 0xFFFFFFFFu;
}  // namespace net_scene_ngs_connecting
using namespace net_scene_ngs_connecting;

void NetSceneNgsConnecting::enter() {
    mailbox().setStatus(net_status::kSearching);
    NetScene::enter();
    joined_ = failed_ = waiting_ = directoryLost_ = false;
    jobId_ = 0;
    mailbox().clearSearchResult();
    // The status is already kSearching, so this tries to start the first search at once.
    step();
}

NetScene* NetSceneNgsConnecting::update() {
    firstUpdateOfFrame();
    LNetServiceClient* service = client();
    if (!service || !serviceUsable()) return errorScene();
    bool posted = false;
    // While a job runs nothing else is looked at, so a leave request waits until the job is done.
    if (waiting_) {
        // A service that went down never ends the job: the guard above leaves first.
        if (!service->isJobDone(jobId_)) return this;
        waiting_ = false;
        posted = takeJobResult(service->jobResult(jobId_));
        // A search the directory never answered is the service down, not a list without rooms.
        if (directoryLost_) return errorScene();
    }
    // Comes after the result is taken, so a leave request wins even over a join that has just
    // succeeded.
    if (NetScene* exit = leaveRequestTarget(mailbox(), true)) return exit;
    // Fresh rooms keep status 6 until the next update, so the game sees them and redraws its
    // list before it joins from them.
    if (posted) return this;
    // After a finished join this starts nothing, as the status is then neither searching nor the
    // room list.
    step();
    return joined_ ? scene(NetSceneId::kSelectNetZSession) : this;
}

// Returns true only when rooms were posted. Searches and joins share jobId_, so the status tells
// which one ended.
bool NetSceneNgsConnecting::takeJobResult(std::int32_t result) {
    NetSceneMailbox& box = mailbox();
    const std::int32_t status = box.status();
    if (status == net_status::kSearching) {
        if (result < 0) {
            session().status().setError(NetPlayError::kDirectoryLost);
            directoryLost_ = true;
            return false;
        }
        box.postRooms(client()->foundRooms(NetSceneMailbox::kRoomsMax));
        box.setStatus(net_status::kRoomsPosted);
        return true;
    }
    if (status == net_status::kInRoom) {
        if (result >= 0) {
            joined_ = true;
            return false;
        }
        // The refusal reason sits in bits 8 to 15 of a negative result: 0xFFFF0400 gives 4, the
        // full lobby.
        const std::int32_t reason = (result >> 8) & 0xFF;
        if (reason == kLobbyGone || reason == kLobbyFull) {
            NetSessionStatus& record = session().status();
            record.setError(NetPlayError::kRoomBroke);
            record.hostLeft = 1;
        }
        box.setStatus(net_status::kError);
        failed_ = true;
    }
    return false;
}

void NetSceneNgsConnecting::step() {
    NetSceneMailbox& box = mailbox();
    takeRoomGame(box.ownRoom());
    std::int32_t status = box.status();
    // The game has had an update to see the posted rooms. The local status changes too, so a
    // request already waiting is answered in this same call.
    if (status == net_status::kRoomsPosted) {
        box.setStatus(net_status::kRoomList);
        status = net_status::kRoomList;
    }
    if (status == net_status::kSearching) {
        // Requests are refused during a search. This branch is met again on each update while
        // pacing holds the search back, and so retries it.
        box.refuseRequest();
        startSearch();
        return;
    }
    if (status != net_status::kRoomList) return;
    switch (box.request()) {
        case net_request::kNone:
        case net_request::kRefused:
            return;
        case net_request::kSearchRooms:
            box.clearRequest();
            box.setStatus(net_status::kSearching);
            box.clearSearchResult();
            startSearch();
            return;
        case net_request::kJoinRoom:
            box.clearRequest();
            joinChosenRoom();
            return;
        default:
            box.refuseRequest();
            return;
    }
}

void NetSceneNgsConnecting::joinChosenRoom() {
    LNetServiceClient* service = client();
    if (!service) return;
    std::lock_guard request(service->requestLock());
    const std::uint64_t lobbyId = mailbox().lobbyId();
    // The request is already cleared and the status still shows the room list, so the game can
    // simply ask again.
    if (lobbyId == 0) return;
    if (service->joinLobby(lobbyId, jobId_)) {
        mailbox().setStatus(net_status::kInRoom);
        waiting_ = true;
    } else {
        failJoin();
    }
}

void NetSceneNgsConnecting::failJoin() {
    NetSessionStatus& record = session().status();
    record.setError(NetPlayError::kRoomBroke);
    // A join that could not even start is recorded with hostLeft 0; one refused because the lobby
    // is gone or full gets 1.
    record.hostLeft = 0;
    mailbox().setStatus(net_status::kError);
    failed_ = true;
}

void NetSceneNgsConnecting::startSearch() {
    NetworkManager* network = manager();
    LNetServiceClient* service = client();
    if (!network || !service || network->searchLobbyPacing() != 0) return;
    // Set before the search is tried, so one that fails to start is paced as well.
    network->setSearchLobbyPacing(NetworkManager::kSearchPacingSteps);
    std::lock_guard request(service->requestLock());
    const NetRoomEntry own = mailbox().ownRoom();
    // Equal limits ask for an exact match, as for attributes 1 and 5 and the version; 0 and 2 take
    // a range, and 3 and 4 run from 0 to the largest value, so anything fits.
    LobbyAttributes minimums{own.attribute0Min, own.attribute1,    own.attribute2Min, 0, 0,
                             own.attribute5,    netPlayVersionId()};
    LobbyAttributes maximums{own.attribute0Max, own.attribute1, own.attribute2Max, kOpenMaximum,
                             kOpenMaximum,      own.attribute5, netPlayVersionId()};
    if (own.invitedOnly) {
        // An invited-only search opens the first six attributes fully; the version at index 6 must
        // still match.
        for (std::size_t i = 0; i < 6; ++i) {
            minimums[i] = 0;
            maximums[i] = kOpenMaximum;
        }
    }
    if (service->searchLobbies(own.gameMode, minimums, maximums, own.friendsOnly != 0,
                               own.invitedOnly != 0, jobId_)) {
        waiting_ = true;
    } else {
        // A search that cannot start ends as an empty list, not as the directory error a negative
        // job result gives.
        mailbox().postRooms({});
        mailbox().setStatus(net_status::kRoomsPosted);
    }
}
