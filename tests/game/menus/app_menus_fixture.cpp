#include "tests/game/menus/app_menus_fixture.h"

#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/ui_layers_service.h"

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

}  // namespace app_menus_test
