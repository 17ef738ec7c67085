// The services the program installs at set-up: the game's own screen covers, and stand-ins for
// the subsystems not built yet, each named as such. A subsystem that lands replaces its
// stand-in here.
//
//   LInitialServices initial;
//   app.setServices(initial.services());
#pragma once

#include "game/app/app_services.h"
#include "game/app/chara_cache_stand_in.h"
#include "game/app/effect_cache_stand_in.h"
#include "game/app/memory_save_stand_in.h"
#include "game/app/mode_table_stand_in.h"
#include "game/app/offline_session_stand_in.h"
#include "game/app/screen_covers.h"
#include "game/app/silent_sound_stand_in.h"
#include "game/app/stage_stand_in.h"
#include "game/app/ui_stand_in.h"

struct LInitialServices {
    LOfflineSessionStandIn online;
    LMemorySaveStandIn save;
    LModeTableStandIn modes;
    LScreenCovers screens;
    LUiStandIn ui;
    LStageStandIn stage;
    LSilentSoundStandIn sound;
    LCharaCacheStandIn charaCache;
    LEffectCacheStandIn effects;

    LAppServices services() {
        return {&online, &save, &modes, &screens, &ui, &stage, &sound, &charaCache, &effects};
    }
};
