/*
 * Builds the objects stage play runs on and registers them with the program for as long as one
 * LStageWiring lives. The constructor makes the members first and installs them afterwards, so
 * nothing is registered half built. The destructor ends running commands, takes the registrations
 * back and then lets the members go. missingStageWiring() stands apart: it asks the
 * installed-service getters what is still absent.
 */
#include "game/play/stage_wiring.h"

#include <utility>

#include "game/actions/action_services.h"
#include "game/actions/ai_control.h"
#include "game/actions/common_actions.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/game_app.h"
#include "game/app/map_loader.h"
#include "game/hud/hud_host.h"
#include "game/objects/character_services.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/display_node.h"
#include "game/objects/effect_hooks.h"
#include "game/objects/stage_world.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_app_host.h"
#include "game/play/stage_app_hosts.h"
#include "game/play/stage_save_records.h"
#include "game/stage/stage_action_services.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field_view.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_object_presentation.h"
#include "game/stage/stage_record_host.h"

// A snapshot taken at the call: the getters are asked anew each time, so the answer changes as
// services are installed or removed. Three silent hooks give the single line "3 silent effect
// hooks", not three lines.
std::vector<std::string> missingStageWiring() {
    std::vector<std::string> missing;
    for (const char* name : uninstalledCharacterServices())
        missing.push_back(std::string("character service ") + name);
    if (const int silent = silentEffectHookSlots(stageWorld().effects()); silent > 0)
        missing.push_back(std::to_string(silent) + " silent effect hooks");
    const std::pair<const char*, bool> seams[] = {
        {"action services", installedActionServices() != nullptr},
        {"stage mode services", installedStageModeServices() != nullptr},
        {"stage command host", installedStageCommandHost() != nullptr},
        {"stage host", installedStageHost() != nullptr},
        {"stage record host", installedStageRecordHost() != nullptr},
        {"HUD host", installedHudHost() != nullptr},
        {"object presentation", installedObjectPresentation() != nullptr},
    };
    for (const auto& [name, installed] : seams)
        if (!installed) missing.emplace_back(name);
    return missing;
}

// Members are initialized in the header's declaration order, not in the order written here. maps_
// must stay declared before hosts_, which takes its raw pointer; being destroyed in reverse, the
// loader also outlives the hosts.
LStageWiring::LStageWiring(GameApp& app, LCharaResourceCache& cache, LAppNetplay& netplay)
    : maps_(std::make_unique<LMapLoader>(app.world())),
      host_(std::make_unique<LStageAppHost>(&cache, &app, &netplay.helpers())),
      hosts_(std::make_unique<LStageAppHosts>(&app, netplay, maps_.get(), &cache)),
      records_(std::make_unique<LStageRecordHost_save>(&app)),
      services_(std::make_unique<LStageActionServices>()),
      presentation_(std::make_unique<LStageObjectPresentation>(app.world(), app.services().sound)) {
    installCommonActions();
    installComputerControl();
    installCharacterUpkeep();
    installStageCollision();
    services_->install();
    setObjectPresentation(presentation_.get());
    host_->install();
    hosts_->install();
    records_->install();
    stageCamera().attach(app.worldCamera());
}

// Uninstalling happens in the body because the members are still alive here; they are destroyed
// only after it returns.
LStageWiring::~LStageWiring() {
    stageCommands().clear();  // a running sequence command ends it through the hosts
    stageCamera().attach(nullptr);
    setObjectPresentation(nullptr);
    services_->uninstall();
    records_->uninstall();
    hosts_->uninstall();
    host_->uninstall();
}
