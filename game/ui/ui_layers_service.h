// The application's user-interface service over the layers of this folder: background pictures
// become image layers in the UI worlds, and the application's fixed step and drawn frame run
// the node and layer behaviour passes and the layer passes; the notice window and the notice
// popups are framed with the window skin (the given application's anime list 0 unless one is
// set; none without either).
// The application borrows the service (setServices) while it runs; the service owns the notice
// layers and the behaviours, which it deletes on request. Main thread.
//
//   GameApp app;
//   LUiLayersService ui(&app);
//   app.setServices(LAppServices{.ui = &ui});
#pragma once

#include "game/app/app_services.h"
#include "game/app/ui_system.h"
#include "game/ui/notice_popups.h"
#include "game/ui/notice_window.h"

class GameApp;

class LUiLayersService : public LUiSystem {
public:
    // The application (may be null) is borrowed for the service's life.
    explicit LUiLayersService(GameApp* app = nullptr) : app_(app) {}
    // The skin the notices are framed with from the next createNoticeLayers on.
    void setWindowSkin(const RRef<LAnimeData>& skin) { skin_ = skin; }
    void createNoticeLayers() override;
    void releaseNoticeLayers() override;
    void showNotice(std::u16string_view text, int style) override { notice_.show(text, style); }
    void hideNotice() override { notice_.hide(); }
    LNoticePopup* addNoticePopup(std::u16string_view text, int durationSteps) override {
        return popups_.add(text, durationSteps);
    }
    void updateNoticePopups() override { popups_.update(); }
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

    const LNoticeWindow& notice() const { return notice_; }
    const LNoticePopups& popups() const { return popups_; }

private:
    GameApp* app_;
    RRef<LAnimeData> skin_;
    LNoticeWindow notice_;
    LNoticePopups popups_;
};
