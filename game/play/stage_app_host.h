// The stage host of the running application: player slots of its own, the character resource
// cache for loads and animations (when one is given: without one every character counts as
// loaded and is drawn without pictures) and the application's game camera (when one is given).
// Main thread only.
#pragma once

#include <optional>

#include "game/play/stage_animation_resources.h"
#include "game/stage/stage_host.h"

class GameApp;
class LCharaResourceCache;

class LStageAppHost : public LStageHost {
public:
    // The cache and the application are borrowed while installed; a null cache: nothing to load;
    // a null application: no camera to set up.
    explicit LStageAppHost(LCharaResourceCache* cache = nullptr, GameApp* app = nullptr);

    // Also lends the cache's animations to game objects.
    void install();
    void uninstall();

    int playType() const override { return playType_; }
    void setPlayType(int type) { playType_ = type; }
    // This machine's player slot: the one the online game's party gave it, else 0.
    int localPlayerSlot() const override;
    ObjectHandle playerSlotCharacter(int slot) const override;
    void setPlayerSlotCharacter(int slot, ObjectHandle character) override;
    void loadCharacterResource(int slot, int typeId, int colour, int keep,
                               int textureType) override;
    bool characterLoadPending() override;
    bool hasCharacterResource(int typeId, int colour) const override;
    void bindCharacterAnimation(LCharacter& character) override;
    void setupCamera(int preset) override;

private:
    LCharaResourceCache* cache_;
    GameApp* app_;
    std::optional<LStageAnimationResources> animations_;
    int playType_ = 1;  // offline quest play
    ObjectHandle slots_[4] = {};
};
