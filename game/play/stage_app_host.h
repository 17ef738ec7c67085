// The stage host of the running application: player slots of its own, the character resource
// cache for loads and animations (when one is given: without one every character counts as
// loaded and is drawn without pictures), the application's game camera (when one is given) and
// this machine's own slot of an online game from the program's netplay helpers (when given).
// Main thread only.
#pragma once

#include <optional>

#include "game/play/stage_animation_resources.h"
#include "game/stage/stage_host.h"

class GameApp;
class LNetplay;
class LCharaResourceCache;

class LStageAppHost : public LStageHost {
public:
    // The cache, the application and the netplay helpers are borrowed while installed; a null
    // cache: nothing to load; a null application: no camera to set up; no helpers: slot 0.
    explicit LStageAppHost(LCharaResourceCache* cache = nullptr, GameApp* app = nullptr,
                           const LNetplay* netplay = nullptr);

    // Also lends the cache's animations to game objects.
    void install();
    void uninstall();

    // The play state's play type and, in online play, this machine's own player slot (the
    // netplay helpers'), so an online game plays by the online rules; setPlayType overrides the
    // play type (without an application it is offline quest play).
    int playType() const override;
    void setPlayType(int type) { playType_ = type; }
    int localPlayerSlot() const override;
    void loadCharacterResource(int slot, int typeId, int colour, int keep,
                               int textureType) override;
    bool characterLoadPending() override;
    bool hasCharacterResource(int typeId, int colour) const override;
    void bindCharacterAnimation(LCharacter& character) override;
    void setupCamera(int preset) override;

private:
    LCharaResourceCache* cache_;
    GameApp* app_;
    const LNetplay* netplay_;
    std::optional<LStageAnimationResources> animations_;
    int playType_ = 0;  // 0: the application's
};
