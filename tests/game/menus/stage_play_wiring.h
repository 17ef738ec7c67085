// The program's stage play over a menus test's application, wired as the program wires it: the
// stage modes under the menus, the stage play service, the netplay helpers and the stage's
// wiring. Owned by the fixture; its parts live until it goes.
#pragma once

#include <memory>

#include "game/app/initial_services.h"
#include "game/menus/menu_wiring.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_wiring.h"
#include "game/stage/stage_play_service.h"
#include "tests/game/menus/app_menus_fixture.h"

namespace app_menus_test {

struct StagePlayWiring {
    std::unique_ptr<LStageModeFactory> stageModes;
    LStagePlayService stagePlay;
    std::unique_ptr<LAppNetplay> netplay;
    std::unique_ptr<LStageWiring> wiring;

    // Replaces the fixture's menus with menus over the stage modes and installs the rest.
    void wire(GameApp& app, std::unique_ptr<LMenuWiring>& menus, LInitialServices& initial) {
        stageModes = std::make_unique<LStageModeFactory>(app);
        menus = std::make_unique<LMenuWiring>(app, *stageModes, &initial.sound.player());
        app.setServices(LAppServices{
            .modes = &menus->modes(), .stage = &stagePlay, .charaCache = &initial.charaCache});
        netplay = std::make_unique<LAppNetplay>(&app);
        wiring = std::make_unique<LStageWiring>(app, initial.charaCache, *netplay);
    }
};

}  // namespace app_menus_test
