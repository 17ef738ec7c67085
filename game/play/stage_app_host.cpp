/*
 * Answers the stage's questions about play type, slot, character resources and camera from
 * whichever of the cache, application and netplay helpers it was given, with a fixed answer where
 * one is null. The animation lender exists only with a cache, and is installed and removed
 * together with the host.
 */
#include "game/play/stage_app_host.h"

#include "game/app/chara_resource_cache.h"
#include "game/app/game_app.h"
#include "game/app/save_data.h"
#include "game/netplay/netplay.h"
#include "game/objects/character.h"
#include "game/objects/shared_animation.h"
#include "game/save/game_data.h"

namespace {

constexpr int kKeyedSlot = LCharaResourceCache::kKeyedIndex;

bool isPlayerSlot(int slot) {
    return slot >= 0 && slot < LCharaResourceCache::kPlayerSlots;
}

}  // namespace

LStageAppHost::LStageAppHost(LCharaResourceCache* cache, GameApp* app, const LNetplay* netplay)
    : cache_(cache), app_(app), netplay_(netplay) {
    if (cache_) animations_.emplace(*cache_);
}

void LStageAppHost::install() {
    setStageHost(this);
    if (animations_) animations_->install();
}

void LStageAppHost::uninstall() {
    if (animations_) animations_->uninstall();
    // Clears the stage host only if it is still this one, so a host installed later stays in
    // place.
    if (&stageHost() == this) setStageHost(nullptr);
}

// An override of 0 counts as none, so setPlayType(0) goes back to the save's play type.
int LStageAppHost::playType() const {
    if (playType_ != 0) return playType_;
    LSaveData* save = app_ ? app_->services().save : nullptr;
    return save ? save->gameData().play.playType : kPlayCampaign;
}

int LStageAppHost::localPlayerSlot() const {
    return netplay_ && netplay_->online() ? netplay_->localPlayerSlot() : 0;
}

void LStageAppHost::loadCharacterResource(int slot, int typeId, int colour, int keep,
                                          int textureType) {
    if (cache_) cache_->load(slot, typeId, colour, keep, textureType);
}

bool LStageAppHost::characterLoadPending() {
    if (!cache_) return false;
    // The loads are polled before the question, so the answer takes in those that have just
    // finished.
    cache_->pollLoads();
    return cache_->isLoading();
}

bool LStageAppHost::hasCharacterResource(int typeId, int colour) const {
    if (!cache_) return true;
    // A character may be held under the keyed index or under a player slot, so both are searched.
    if (cache_->slotOf(kKeyedSlot, typeId, colour) >= 0) return true;
    for (int slot = 0; slot < LCharaResourceCache::kPlayerSlots; ++slot)
        if (cache_->slotOf(slot, typeId, colour) >= 0) return true;
    return false;
}

void LStageAppHost::bindCharacterAnimation(LCharacter& c) {
    if (!cache_) return;
    // Slot 1 uses index 1; a slot outside the player range, such as -1, uses the keyed index.
    const int index = isPlayerSlot(c.playerSlot) ? c.playerSlot : kKeyedSlot;
    if (cache_->rani(index, c.typeId, c.colourSet))
        setCharacterAnimation(c, index, c.typeId, c.colourSet);
}

// The stage camera has no pivot of its own: the preset applies to the world camera.
void LStageAppHost::setupCamera(int preset) {
    if (app_) app_->setupCamera(preset, nullptr);
}
