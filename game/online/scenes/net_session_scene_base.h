// The common ground of the game-session level's scenes: the host they reach the session
// through, their tick (the service up and the session's lobby open: input exchange, then room),
// and the service and leave checks every scene of the level makes.
#pragma once

#include <cstdint>

#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_session_scene_host.h"

class NetRoom;
struct NetSessionStatus;

class LNetSessionSceneBase : public NetScene {
public:
    LNetSessionSceneBase(NetSceneId id, LNetSessionSceneHost& host)
        : NetScene(std::uint16_t(id)), host_(host) {}
    void tick() override;
    void afterUpdate() override {}

protected:
    LNetSessionSceneHost& host() { return host_; }
    NetSceneMailbox& mailbox() { return host_.mailbox(); }
    NetPlaySessionData& record() { return host_.record(); }
    NetRoom& room();
    NetSessionStatus& status();
    NetScene* sceneOf(NetSceneId id) { return host_.scene(id); }
    NetScene* errorTarget() { return sceneOf(NetSceneId::kError); }
    NetScene* exitTarget() { return sceneOf(NetSceneId::kExitNetZSession); }
    // The service is up and the fatal flag clear.
    bool usable() const { return !host_.isServiceDown() && !host_.fatalNetworkFlag(); }
    bool matchmaking() const { return host_.serviceMode() == 2; }
    // Requests 21 (taken) and 22 (left set) lead to the session exit; with forget the recorded
    // network error is forgotten too. Null for any other request.
    NetScene* leaveRequestExit(bool forget);

private:
    LNetSessionSceneHost& host_;
};
