/*
 * Starts one lobby creation job from the player's own room entry and polls it until it ends.
 * update calls createLobby once the pacing has run down to zero; that sets either waiting_ with a
 * jobId_ to poll, or failed_, and these flags choose the scene that follows. Polling runs on every
 * update, not once per drawn frame.
 */
#include "game/online/scenes/net_scene_ngs_creating.h"

#include <mutex>

#include "game/online/lobby/lobby_manager.h"
#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

void NetSceneNgsCreating::enter() {
    NetScene::enter();
    waiting_ = created_ = failed_ = unanswered_ = false;
    jobId_ = 0;
    mailbox().setStatus(net_status::kCreating);
}

NetScene* NetSceneNgsCreating::update() {
    firstUpdateOfFrame();
    NetworkManager* network = manager();
    LNetServiceClient* service = client();
    if (!network || !service) return errorScene();
    // A service that went down never ends the job: its link to the directory is gone.
    if (!serviceUsable()) return directoryLost();
    // While the job runs, the update ends here, before the mailbox requests are looked at.
    // created_ turns true for a finished job even when its result is negative, so failed_ has to
    // be tested before created_ below.
    if (waiting_) {
        created_ = service->isJobDone(jobId_);
        if (!created_) return this;
        waiting_ = false;
        const std::int32_t result = service->jobResult(jobId_);
        failed_ = result < 0;
        unanswered_ = result == RNet::kCreateIoFailure;
    }
    if (!failed_ && !created_ && network->searchLobbyPacing() == 0) {
        createLobby();
        network->setSearchLobbyPacing(NetworkManager::kSearchPacingSteps);
    }
    NetSceneMailbox& box = mailbox();
    // A leave request goes ahead of a failure: when both are present, recordNetworkError is not
    // reached.
    if (NetScene* exit = leaveRequestTarget(box, true)) return exit;
    box.refuseRequest();
    if (failed_) {
        recordNetworkError();
        return unanswered_ ? directoryLost() : errorScene();
    }
    return created_ ? scene(NetSceneId::kSelectNetZSession) : this;
}

void NetSceneNgsCreating::createLobby() {
    NetRoom& room = session().room();
    takeRoomGame(mailbox().ownRoom());
    const NetRoomMember own = room.own();
    LNetServiceClient& service = *client();
    std::lock_guard request(service.requestLock());
    const NetRoomEntry entry =
        mailbox().setOwnRoomMemberValues(std::uint16_t(own.stage), own.randomCharacter != 0);
    // attributes43Min carries two attributes: 0x00030002 gives 3 from the upper half, then 2 from
    // the low 16 bits.
    const LobbyAttributes attributes{entry.attribute0Min,
                                     entry.attribute1,
                                     entry.attribute2Min,
                                     entry.attributes43Min >> 16,
                                     entry.attributes43Min & 0xFFFF,
                                     entry.attribute5,
                                     netPlayVersionId()};
    const auto data = writeRoomApplicationData(entry);
    // The view ends at the first zero character, so hostName must hold one; it points into entry,
    // which has to outlive the call.
    const std::u16string_view name(entry.hostName.data());
    if (service.createLobby(entry.gameMode, entry.memberLimit, name, attributes, data,
                            entry.friendsOnly != 0, jobId_)) {
        waiting_ = true;
    } else {
        failed_ = true;
    }
}
