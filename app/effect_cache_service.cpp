#include "app/effect_cache_service.h"

#include "game/app/game_app.h"

namespace {

// The sample data root draws its interface sheets at one pixel per display unit.
constexpr float kSampleSheetScale = 1.0f;

}  // namespace

LEffectCacheService::LEffectCacheService()
    : files_(
          [] {
              const GameApp* app = GameApp::instance();
              return std::int32_t(app && app->language() == 1 ? 1 : 0);
          },
          [] {
              const GameApp* app = GameApp::instance();
              const LOnlineSession* online = app ? app->services().online : nullptr;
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
