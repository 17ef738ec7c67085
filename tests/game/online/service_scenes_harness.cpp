/*
 * Drives the service scenes one drawn frame at a time against the scripted client. startPlay and
 * startAtMenu bring the machine to the service menu; post and openRoomList go on from there and
 * need a started session. Requests and the own room travel through the mailbox and the client's
 * answers through the script, and both must be set before the frame that reads them.
 */
#include "service_scenes_harness.h"

#include <utility>

#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_online_globals.h"

namespace service_scenes_test {

ServiceScenes::ServiceScenes() {
    // Network errors are recorded in globals, so one test would otherwise hand its error to the
    // next.
    resetOnlineGlobals();
}

NetSceneId ServiceScenes::currentId() const {
    return currentScene() ? NetSceneId(currentScene()->sceneId()) : NetSceneId(0);
}

bool ServiceScenes::startPlay() {
    script.loggedIn = false;
    return session.start(0, 6);
}

bool ServiceScenes::startAtMenu() {
    if (!startPlay()) return false;
    framesUntilSwitch();
    return currentId() == NetSceneId::kSelectNgsSession;
}

void ServiceScenes::post(std::int32_t request, const NetRoomEntry& own) {
    mailbox.setOwnRoom(own);
    mailbox.postRequest(request);
    frame();
}

bool ServiceScenes::openRoomList(std::vector<NetRoomEntry> rooms) {
    script.jobDone = true;
    script.jobResult = 0;
    script.rooms = std::move(rooms);
    post(net_request::kSearchRooms, ownRoom());
    // The post's frame enters the scene and starts the search; this one takes the finished job to
    // kRoomsPosted, and the last opens the list.
    frame();
    frame();
    return mailbox.status() == net_status::kRoomList;
}

int ServiceScenes::framesUntilSwitch(int limit) {
    const NetScene* start = currentScene();
    int frames = 0;
    while (frames < limit && manager.running() && currentScene() == start) {
        frame();
        ++frames;
    }
    return frames;
}

void ServiceScenes::pacingSteps(int steps) {
    for (int i = 0; i < steps; ++i) manager.countDownSearchPacing();
}

NetRoomEntry ownRoom(std::uint8_t gameMode) {
    NetRoomEntry own = net_session_pair::ownRoomOfTwo(u"Ambre", gameMode);
    own.scaledValue = 2500;
    own.value = 2;
    own.wishes01 = 0x21;
    own.wishes23 = 0x03;
    return own;
}

NetRoomEntry foundRoom(std::uint64_t lobbyId) {
    NetRoomEntry room = ownRoom();
    room.lobbyId = lobbyId;
    room.memberLimit = 3;
    room.open = 1;
    return room;
}

std::int32_t joinFailure(std::int32_t reason) {
    // The reason sits from bit 8 up under the high nibble 0xF, so reason 2 gives 0xF0000200,
    // negative as a job result.
    return std::int32_t(0xF0000000u | (std::uint32_t(reason) << 8));
}

}  // namespace service_scenes_test
