// The user-interface layers, their behaviours, the node behaviours and the notices. One
// implementation is installed at set-up (the UI room's LUiLayersService). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/texture.h"

// What the caller of addNoticePopup may still change on its new popup before the next fixed
// step. Colours are R G B A.
struct LNoticePopup {
    std::uint8_t style = 0;  // 0: frame pieces 0-8; otherwise pieces 9-17
    std::array<std::uint8_t, 4> textColor{255, 255, 255, 255};
    std::array<std::uint8_t, 4> frameColor{0, 0, 0, 255};
};

class LUiSystem {
public:
    virtual ~LUiSystem() = default;
    virtual void createNoticeLayers() = 0;
    virtual void releaseNoticeLayers() = 0;
    // The notice window centred on display 0 with the text, replacing the one shown; style 1
    // and 2 pick the window's look (1 blue, 2 parchment, others tinted parchment).
    virtual void showNotice(std::u16string_view text, int style) = 0;
    virtual void hideNotice() = 0;
    virtual void deleteBehaviours() = 0;
    // An image layer showing the texture on the screen at (0, 0), scaled.
    virtual RRef<RRefCounted> createImageLayer(std::int16_t screenId, int priority,
                                               const RRef<RTexture>& texture, float scaleX,
                                               float scaleY) = 0;
    // Queues a popup with the text that stays that many fixed steps once it has appeared; the
    // popup is borrowed until the next fixed step. Null when no popup can be added.
    virtual LNoticePopup* addNoticePopup(std::u16string_view text, int durationSteps) = 0;
    virtual void updateNoticePopups() = 0;
    // The behaviours that show the playing movie's frames on an image layer or a mesh node
    // until it ends; the layer's behaviour then releases the layer and clears the full-screen
    // movie flag (setFullScreenMovie, movie_glue.h).
    virtual void addMovieTextureBehaviour(const RRef<RRefCounted>& layer) = 0;
    virtual void addMovieNodeBehaviour(const RRef<RRefCounted>& node) = 0;
    virtual void nodeBehaviourStep() = 0;
    virtual void layerBehaviourStep() = 0;
    virtual void stepAllLayers() = 0;
    virtual void nodeBehaviourFrame() = 0;
    virtual void layerBehaviourFrame() = 0;
    virtual void animateLayers(float dt) = 0;
};
