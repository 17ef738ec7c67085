/*
 * Gives the network scenes their common life: entering puts a scene in the slot the tick thread
 * reads, the first update of a frame ticks it, and leaving empties the slot. A tick reaches the
 * input and the room only through a runner whose service is up. Derived scenes share the helpers
 * that turn a leave request or a failure into the next scene.
 */
#include "game/online/scenes/net_scene.h"

#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_scene_runner.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_scene_mailbox.h"

void NetScene::enter() {
    const NetSceneRunner* runner = netSceneRunner();
    enterTimeUs_ = runner ? runner->nowUs() : 0;
    active_.store(true, std::memory_order_release);
    updatedThisFrame_ = false;
    // Set last, so the tick thread gets the scene only after the base's fields are reset.
    if (NetSceneSlot* slot = netSceneSlot()) slot->set(this);
}

void NetScene::leave() {
    active_.store(false, std::memory_order_release);
    if (NetSceneSlot* slot = netSceneSlot()) slot->set(nullptr);
}

NetScene* NetScene::update() {
    firstUpdateOfFrame();
    return this;
}

void NetScene::tick() {
    const NetSceneRunner* runner = netSceneRunner();
    if (!runner || runner->isServiceDown()) return;
    const NetSessionContext* context = runner->sessionContext();
    if (!context || !context->isLobbyOpen()) return;
    tickInput();
    tickRoom();
}

bool NetScene::firstUpdateOfFrame() {
    if (updatedThisFrame_) return false;
    // Marked before the tick, so an update made from within it would not tick again.
    updatedThisFrame_ = true;
    tick();
    return true;
}

bool NetScene::serviceUsable() {
    const NetSceneRunner* runner = netSceneRunner();
    return runner && !runner->isServiceDown() && !runner->fatalNetworkFlag();
}

NetScene* NetScene::leaveRequestTarget(NetSceneMailbox& mailbox, bool lobbyScene) {
    const std::int32_t request = mailbox.request();
    // Null means no leave was asked for, and the calling scene carries on with its own update.
    if (request != net_request::kLeaveRoom && request != net_request::kCloseRoom) return nullptr;
    if (request == net_request::kLeaveRoom) mailbox.clearRequestIf(request);
    if (lobbyScene) resetOnlineGlobals();
    return findNetScene(NetSceneId::kExitNetZSession);
}

NetScene* NetScene::errorScene() {
    return findNetScene(NetSceneId::kError);
}

bool registerNetScene(NetScene& scene) {
    return placeNetScene(scene.sceneId(), scene);
}

void unregisterNetScene(NetScene& scene) {
    removeNetScene(scene.sceneId(), scene);
}
