// Stands in for the user-interface layers until they are built: an image layer is a sprite on
// the screen, there are no notices, no movie is shown on a layer or node, and the layer and
// behaviour steps do nothing.
#pragma once

#include "game/app/ui_system.h"

class LUiStandIn : public LUiSystem {
public:
    void createNoticeLayers() override {}
    void releaseNoticeLayers() override {}
    void showNotice(std::u16string_view, int) override {}
    void hideNotice() override {}
    void deleteBehaviours() override {}
    RRef<RRefCounted> createImageLayer(std::int16_t screenId, int priority,
                                       const RRef<RTexture>& texture, float scaleX,
                                       float scaleY) override;
    LNoticePopup* addNoticePopup(std::u16string_view, int) override { return nullptr; }
    void updateNoticePopups() override {}
    void addMovieTextureBehaviour(const RRef<RRefCounted>&) override {}
    void addMovieNodeBehaviour(const RRef<RRefCounted>&) override {}
    void nodeBehaviourStep() override {}
    void layerBehaviourStep() override {}
    void stepAllLayers() override {}
    void nodeBehaviourFrame() override {}
    void layerBehaviourFrame() override {}
    void animateLayers(float) override {}
};
