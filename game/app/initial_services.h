// The services the program installs at set-up: the game's own screen covers, sound and
// character cache, and stand-ins for the subsystems not built yet, each named as such. A
// subsystem that lands replaces its stand-in here.
//
//   GameApp app;
//   LInitialServices initial(&app);  // the application's save data applies its settings to it
//   app.setServices(initial.services());
#pragma once

#include "game/app/app_services.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/effect_cache_stand_in.h"
#include "game/app/game_save_service.h"
#include "game/app/game_sound_service.h"
#include "game/app/http_get.h"
#include "game/app/mode_table_stand_in.h"
#include "game/app/offline_session_stand_in.h"
#include "game/app/screen_covers.h"
#include "game/app/stage_stand_in.h"
#include "game/app/ui_stand_in.h"

struct LInitialServices {
    LOfflineSessionStandIn online;
    LModeTableStandIn modes;
    LScreenCovers screens;
    LUiStandIn ui;
    LStageStandIn stage;
    LGameSoundService sound;
    LGameSaveService save;
    // The asset paths of the character type records; a freed slot stops its character's voices.
    LCharaResourceCache charaCache{charaResourcePaths, &sound.player()};
    LEffectCacheStandIn effects;
    // The web API setting the online exit reads; no application service.
    LWebApi webApi;

    // The application (may be null: the settings then read as defaults) is borrowed for the
    // services' life; stop it before they go.
    explicit LInitialServices(GameApp* app) : save(app, &sound.player()) {
        charaCache.setLoadHooks([this] { screens.beginLoad(); }, [this] { screens.endLoad(); });
        // Character voices come from the banks the cache has read.
        sound.player().setVoiceBankSource(
            [this](int charaId) { return charaCache.voiceBank(charaId); });
    }
    LInitialServices(const LInitialServices&) = delete;
    LInitialServices& operator=(const LInitialServices&) = delete;

    LAppServices services() {
        return {&online, &save, &modes, &screens, &ui, &stage, &sound, &charaCache, &effects};
    }
};
