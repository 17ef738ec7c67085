/*
 * Turns a mode id into a new mode object and builds the sub-modes that go over play.
 * createGameMode tries its makers in a fixed order: the modes named here, the option flow, the
 * online maker if one is set, and last the plain record. The first match wins, so the order of the
 * tests decides who owns an id. The objects are only built here: the caller owns them, and nothing
 * in this class starts or stacks them.
 */
#include "game/menus/app_modes.h"

#include <string>
#include <vector>

#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/menus/boot_logo_modes.h"
#include "game/menus/equip_mode.h"
#include "game/menus/first_mode.h"
#include "game/menus/game_mode_records.h"
#include "game/menus/level_up_mode.h"
#include "game/menus/option_flow_modes.h"
#include "game/menus/option_mode.h"
#include "game/menus/pause_menu.h"
#include "game/menus/play_mode_select.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/menus/quest_result_mode.h"
#include "game/menus/quest_select.h"
#include "game/menus/retry_menu.h"
#include "game/menus/select_chara_mode.h"
#include "game/menus/stage_menu_host.h"
#include "game/menus/title_debug_mode.h"
#include "game/menus/title_mode.h"
#include "game/ui/message_dialog.h"

std::unique_ptr<LGameMode> LAppModes::createGameMode(int id) {
    if (id == GAMEMODE_INIT) return std::make_unique<LGameMode_init>(app_);
    if (id == GAMEMODE_BOOT_LOGO) return std::make_unique<LGameMode_boot_logo>(app_);
    if (id == GAMEMODE_OP_MOVIE) return std::make_unique<LGameMode_op_movie>(app_);
    // The stage maker's answer is returned as it is, so a null from it does not fall through to
    // the record below.
    if (id == GAMEMODE_STAGE) return stageModes_.createGameMode(id);
    if (id == GAMEMODE_SELECT_CHARA) return std::make_unique<LGameMode_selectChara>(app_);
    if (id == GAMEMODE_QUEST_RESULT) return std::make_unique<LGameMode_questResult>(app_);
    if (id == GAMEMODE_LEVEL_UP) return std::make_unique<LGameMode_levelUp>(app_);
    if (id == GAMEMODE_EQUIP) return std::make_unique<LGameMode_equip>(app_);
    // A null from the option flow means the id is not one of its own, and the search goes on.
    if (std::unique_ptr<LGameMode> mode = createOptionFlowMode(id, app_, host_, settings_))
        return mode;
    if (id == kModeTitleDebug) return std::make_unique<LGameMode_title_debug>(app_);
    if (id == GAMEMODE_TITLE) return std::make_unique<LGameMode_title>(app_, host_);
    if (id == GAMEMODE_SELECT_QUEST) return std::make_unique<LGameMode_selectQuest>(app_, host_);
    if (id == GAMEMODE_SELECT_PLAYMODE)
        return std::make_unique<LGameMode_selectPlayMode>(app_, host_);
    // An id the online maker returns null for still reaches the record, just as when no maker is
    // set.
    if (onlineModes_)
        if (std::unique_ptr<LGameMode> mode = onlineModes_->createGameMode(id)) return mode;
    return createGameModeRecord(id);
}

std::unique_ptr<LSubMode> LAppModes::createPauseMenu() {
    return std::make_unique<LSubMode_pauseMenu>(host_);
}

std::unique_ptr<LSubMode> LAppModes::createNetQuitMenu() {
    return std::make_unique<LSubMode_netPlayQuitMenu>(host_);
}

std::unique_ptr<LSubMode> LAppModes::createRetryMenu() {
    return std::make_unique<LSubMode_retryMenu>(host_);
}

std::unique_ptr<LSubMode> LAppModes::createMessageDialog(std::u16string_view text) {
    return std::make_unique<LSubMode_dialog>(app_.getAnimeData(0), nullptr, 0, text, 0, 0, 0,
                                             std::vector<std::u16string>{});
}

void LAppModes::freeOptionCopy() {
    freeOptionSnapshot();
}
