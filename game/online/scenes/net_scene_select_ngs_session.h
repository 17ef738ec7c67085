// The service menu (7): logged in and in no lobby, it waits for the game to ask for a lobby
// to create (request 1) or a search (request 2), or to leave (21, 22). It works once per drawn
// frame.
#pragma once

#include "game/online/scenes/net_service_scene.h"

class NetSceneSelectNgsSession final : public NetServiceScene {
public:
    explicit NetSceneSelectNgsSession(NetServiceSceneShared& shared)
        : NetServiceScene(NetSceneId::kSelectNgsSession, shared) {}
    void enter() override;
    NetScene* update() override;
};
