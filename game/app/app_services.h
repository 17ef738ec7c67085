// The services GameApp reaches beyond the engine, one interface each (online play, save data,
// the modes, screen effects, the user-interface layers, stage play, the game's sound, the
// character cache and the effect textures). The program installs one implementation of each at
// set-up (initial_services.h gives this room's own, the rooms above the rest); GameApp calls them
// in a fixed order, and its set-up stops the program when one is missing. The application borrows
// the services given to it (setServices) until it is destroyed. Main thread only.
#pragma once

#include "game/app/chara_cache.h"
#include "game/app/effect_cache.h"
#include "game/app/game_sound.h"
#include "game/app/mode_services.h"
#include "game/app/online_session.h"
#include "game/app/save_data.h"
#include "game/app/screen_effects.h"
#include "game/app/stage_play.h"
#include "game/app/ui_system.h"

struct LAppServices {
    LOnlineSession* online = nullptr;
    LSaveData* save = nullptr;
    LModeServices* modes = nullptr;
    LScreenEffects* screens = nullptr;
    LUiSystem* ui = nullptr;
    LStagePlay* stage = nullptr;
    LGameSound* sound = nullptr;
    LCharaCache* charaCache = nullptr;
    LEffectCache* effects = nullptr;
};

// The name of the first service not installed ("online", "save" ...), or null when all are.
const char* missingService(const LAppServices& services);
