#include "app/effect_cache_service.h"

#include "game/app/game_app.h"

namespace {

// The sample data root draws its interface sheets at one pixel per display unit.
constexpr float kSampleSheetScale = 1.0f;

}  // namespace

LEffectCacheService::LEffectCacheService(const GameApp& app)
    : files_([&app] { return std::int32_t(app.language() == 1 ? 1 : 0); },
             [&app] {
                 const LOnlineSession* online = app.services().online;
                 return online && online->connectionKind() != 0;
             },
             kSampleSheetScale) {}

void LEffectCacheService::preload(std::uint32_t id) {
    if (id == kTexCommonUiSheet) {
        cache_.preloadEffectTexture(id, true);
        return;
    }
    if (!cache_.getEffectTexture(id, false, kTextureLanguageCurrent))
        cache_.preloadEffectTexture(id, false);
}
