// The application's user-interface service over the layers of this folder: background pictures
// become image layers in the UI worlds, and the application's fixed step and drawn frame run
// the node and layer behaviour passes and the layer passes. Notices stay with the default
// service until they are built. The application borrows the service (setServices) while it
// runs; the service owns nothing but the behaviours, which it deletes on request. Main thread.
//
//   LUiLayersService ui;
//   GameApp app;
//   app.setServices(LAppServices{.ui = &ui});
#pragma once

#include "game/app/app_services.h"

class LUiLayersService : public LUiSystem {
public:
    void deleteBehaviours() override;
    // An image layer of the texture at (0, 0), scaled, in that screen.
    RRef<RRefCounted> createImageLayer(std::int16_t screenId, int priority,
                                       const RRef<RTexture>& texture, float scaleX,
                                       float scaleY) override;
    void nodeBehaviourStep() override;
    void layerBehaviourStep() override;
    void stepAllLayers() override;
    void nodeBehaviourFrame() override;
    void layerBehaviourFrame() override;
    void animateLayers(float dt) override;
};
