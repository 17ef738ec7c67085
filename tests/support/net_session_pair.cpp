/*
 * Scenes that move network play along by the service's state, leave requests and the mailbox
 * status, without session work of their own, and a room entry to host with. An update returns the
 * scene to run next, or itself to stay. The select scene finds the set-up scenes by id, so the
 * objects that register them must be alive when it hands on.
 */
#include "support/net_session_pair.h"

#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_scene_mailbox.h"

#include <algorithm>

namespace net_session_pair {
namespace {
// Looked up on each call instead of being kept. The manager and its mailbox must both exist before
// a scene runs, as neither pointer is checked.
NetSceneMailbox& pairMailbox() {
    return *NetworkManager::instance()->mailbox();
}

// The test pair's first scene (13): status 4 hands on to the host's set-up, 9 to the guest's.
class SessionSelect final : public NetScene {
public:
    SessionSelect() : NetScene(std::uint16_t(NetSceneId::kSelectNetZSession)) {}
    NetScene* update() override {
        firstUpdateOfFrame();
        // The order sets the priority: an unusable service wins over a leave request, and a leave
        // request over the status, so a pending leave at status 4 does not start the host's
        // set-up.
        if (!serviceUsable()) return errorScene();
        if (NetScene* exit = leaveRequestTarget(pairMailbox(), false)) return exit;
        const std::int32_t status = pairMailbox().status();
        if (status == net_status::kCreating) return findNetScene(NetSceneId::kSessionCreating);
        if (status == net_status::kInRoom) return findNetScene(NetSceneId::kSessionJoining);
        return this;
    }
    void afterUpdate() override {}
};

// The test pair's second scene (14): straight on to the lobby exit.
class SessionExit final : public NetScene {
public:
    SessionExit() : NetScene(std::uint16_t(NetSceneId::kExitNetZSession)) {}
    void enter() override {
        // Set ahead of the base class's enter, so the mailbox already says leaving when that runs.
        pairMailbox().setStatus(net_status::kLeaving);
        NetScene::enter();
    }
    NetScene* update() override {
        firstUpdateOfFrame();
        return findNetScene(NetSceneId::kExitNgsSession);
    }
    void afterUpdate() override {}
};

// A set-up scene of the session level that only waits for a leave request.
class HandOver final : public NetScene {
public:
    explicit HandOver(NetSceneId id) : NetScene(std::uint16_t(id)) {}
    NetScene* update() override {
        firstUpdateOfFrame();
        if (!serviceUsable()) return errorScene();
        if (NetScene* exit = leaveRequestTarget(pairMailbox(), true)) return exit;
        return this;
    }
    void afterUpdate() override {}
};
}  // namespace

SessionPairScenes::SessionPairScenes()
    : select_(std::make_unique<SessionSelect>()), exit_(std::make_unique<SessionExit>()) {
    registerNetScene(*select_);
    registerNetScene(*exit_);
}

SessionPairScenes::~SessionPairScenes() {
    // The destructor's body runs before the members free the scenes, so they leave the registry
    // while still alive.
    unregisterNetScene(*select_);
    unregisterNetScene(*exit_);
}

NetRoomEntry ownRoomOfTwo(std::u16string_view hostName, std::uint8_t gameMode) {
    NetRoomEntry own;
    own.kind = kRoomKind;
    own.level = 31;
    own.characterId = 4;
    // Leaves the array's last unit at its default: an array of 16 would take 15 units of a longer
    // name. The count is in UTF-16 units, not characters.
    const std::size_t units = std::min(hostName.size(), own.hostName.size() - 1);
    std::copy_n(hostName.begin(), units, own.hostName.begin());
    own.gameMode = gameMode;
    own.memberLimit = 2;
    own.attribute5 = 1;
    own.attribute0Min = own.attribute0Max = 2;
    own.attribute2Min = 1;
    own.attribute2Max = 3;
    own.attribute1 = 5;
    return own;
}

HandOverScenes::HandOverScenes()
    : host_(std::make_unique<HandOver>(NetSceneId::kSessionCreating)),
      guest_(std::make_unique<HandOver>(NetSceneId::kSessionJoining)) {
    registerNetScene(*host_);
    registerNetScene(*guest_);
}

HandOverScenes::~HandOverScenes() {
    unregisterNetScene(*host_);
    unregisterNetScene(*guest_);
}

}  // namespace net_session_pair
