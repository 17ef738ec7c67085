// The services of this room the program installs at set-up: the game's own screen covers, save
// data, sound and character cache, and the online session over the program's network manager.
// The modes, the interface layers, stage play and the effect cache come from the rooms above;
// the program entry adds them to services() before installing.
//
//   GameApp app;
//   LInitialServices initial(&app, &network);  // save data applies its settings to the app
//   LAppServices services = initial.services();
//   services.modes = &menus.modes();  // ... and the ui, the stage and the effects
//   app.setServices(services);
#pragma once

#include "game/app/app_services.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/game_save_service.h"
#include "game/app/game_sound_service.h"
#include "game/app/http_get.h"
#include "game/app/net_online_session.h"
#include "game/app/screen_covers.h"

struct LInitialServices {
    LNetOnlineSession online;
    LScreenCovers screens;
    LGameSoundService sound;
    LGameSaveService save;
    // The asset paths of the character type records; a freed slot stops its character's voices.
    LCharaResourceCache charaCache{charaResourcePaths, &sound.player()};
    // The web API setting the online exit reads; no application service.
    LWebApi webApi;

    // The application (may be null: the settings then read as defaults) and the network manager
    // (may be null: no network play) are borrowed for the services' life; stop the application
    // before they go.
    explicit LInitialServices(GameApp* app, NetworkManager* network = nullptr)
        : online(network), save(app, &sound.player()) {
        charaCache.setLoadHooks([this] { screens.beginLoad(); }, [this] { screens.endLoad(); });
        // Character voices come from the banks the cache has read.
        sound.player().setVoiceBankSource(
            [this](int charaId) { return charaCache.voiceBank(charaId); });
    }
    LInitialServices(const LInitialServices&) = delete;
    LInitialServices& operator=(const LInitialServices&) = delete;

    // The modes, the ui, the stage and the effects are left null.
    LAppServices services() {
        return {.online = &online,
                .save = &save,
                .screens = &screens,
                .sound = &sound,
                .charaCache = &charaCache};
    }
};
