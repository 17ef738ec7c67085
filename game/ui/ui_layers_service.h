// The application's user-interface service over the layers of this folder: background pictures
// become image layers in the UI worlds, and the application's fixed step and drawn frame run
// the node and layer behaviour passes and the layer passes. There are no notices yet: no
// notice layers, and a popup cannot be added. The application borrows the service (setServices)
// while it runs; the service owns nothing but the behaviours, which it deletes on request. Main
// thread.
//
//   LUiLayersService ui;
//   GameApp app;
//   app.setServices(LAppServices{.ui = &ui});
#pragma once

#include "game/app/app_services.h"
#include "game/app/ui_system.h"

class LUiLayersService : public LUiSystem {
public:
    void createNoticeLayers() override {}
    void releaseNoticeLayers() override {}
    LNoticePopup* addNoticePopup(std::u16string_view, int) override { return nullptr; }
    void updateNoticePopups() override {}
    void deleteBehaviours() override;
    // The layer must be an LImageLayer and the node an RNode; anything else shows no movie.
    void addMovieTextureBehaviour(const RRef<RRefCounted>& layer) override;
    void addMovieNodeBehaviour(const RRef<RRefCounted>& node) override;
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
