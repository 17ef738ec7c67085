/*
 * Creates the stage services in the member initialisers, then installs them in the constructor
 * body. The cache and the map loader are lent out as raw pointers, so they are declared before
 * their users and outlive them. The destructor body uninstalls before any member is freed.
 */
#include "game/stage/stage_wiring.h"

#include "game/actions/common_actions.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/game_app.h"
#include "game/app/map_loader.h"
#include "game/objects/chara_type_param.h"
#include "game/stage/stage_action_starts_common.h"
#include "game/stage/stage_app_host.h"
#include "game/stage/stage_app_hosts.h"
#include "game/stage/stage_camera.h"

namespace {

LCharaResourcePaths typeAssetPaths(int charaId, int variant) {
    const LCharaTypeParam& row = charaTypeParam(charaId);
    // A variant outside the table gets empty paths, so assets is never indexed past its end.
    if (variant < 0 || variant >= kCharaVariantCount) return {};
    const LCharaAssetPaths& a = row.assets[std::size_t(variant)];
    return {a.rani, a.rbox, row.voiceBank};
}

}  // namespace

LStageWiring::LStageWiring(GameApp& app)
    : cache_(std::make_unique<LCharaResourceCache>(typeAssetPaths, nullptr)),
      maps_(std::make_unique<LMapLoader>(app.world())),
      host_(std::make_unique<LStageAppHost>(cache_.get())),
      hosts_(std::make_unique<LStageAppHosts>(maps_.get())),
      starts_(std::make_unique<LStageActionStarts_common>()) {
    installCommonActions();
    host_->install();
    hosts_->install();
    starts_->install();
    stageCamera().attach(app.worldCamera());
}

LStageWiring::~LStageWiring() {
    stageCamera().attach(nullptr);
    // Uninstalling runs in the reverse of the constructor's order.
    starts_->uninstall();
    hosts_->uninstall();
    host_->uninstall();
}
