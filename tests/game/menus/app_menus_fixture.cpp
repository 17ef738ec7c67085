#include "tests/game/menus/app_menus_fixture.h"

#include <filesystem>

#include "game/app/game_mode_table.h"
#include "game/app/game_save_service.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/save/save_record.h"
#include "game/save/save_store.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/ui_layers_service.h"
#include "platform/input_backend.h"
#include "platform/steam_api.h"

namespace app_menus_test {

std::size_t liveLayers() {
    return layerCount();
}

std::size_t liveLayerBehaviours() {
    return layerBehaviorCount();
}

std::unique_ptr<LUiSystem> makeUiLayersService(GameApp* app) {
    return std::make_unique<LUiLayersService>(app);
}

void AppMenus::startFromStoredSave(const SaveRecord& record) {
    const std::filesystem::path steam = folder_ / "steam";
    std::filesystem::create_directories(steam);
    ::setenv("XDG_DATA_HOME", steam.c_str(), 1);
    ASSERT_TRUE(platform::steam::init());
    cloud_ = true;
    LSaveStore store;
    ASSERT_EQ(store.write(record), 0);
    LGameSaveService programSave(app_.get(), nullptr);
    app_->setServices(LAppServices{.save = &programSave});
    app_->requestGameMode(GAMEMODE_INIT, 0);
    enterMode(GAMEMODE_INIT);
    for (int i = 0; i < 200 && app_->currentModeId() != GAMEMODE_BOOT_LOGO; ++i) frame(1.0);
    // The application must let go of programSave, a local, before this function returns; the check
    // comes after, so a failed start also gets save_ back.
    app_->setServices(LAppServices{.save = &save_});
    ASSERT_EQ(app_->currentModeId(), GAMEMODE_BOOT_LOGO) << "the start did not go on";
}

void AppMenus::pressF5() {
    // Function keys are numbered in a row, so F1 + 4 is F5.
    const int f5 = platform::VKEY_F1 + 4;
    keyboard_.hold(f5);
    idle(4);
    keyboard_.release(f5);
    idle(4);
}

void AppMenus::stopCloud() {
    if (!cloud_) return;
    // Leaderboards use Steam, so they stop before it shuts down.
    steam_leaderboard::stopLeaderboards();
    platform::steam::shutdown();
    cloud_ = false;
}

}  // namespace app_menus_test
