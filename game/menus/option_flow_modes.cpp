/*
 * Makes the mode object for an id of the options flow and hands its ownership to the caller. The
 * application argument is null in each case, while the menu context and, for the settings and
 * options modes, the live settings are passed by reference and must outlive the mode.
 */
#include "game/menus/option_flow_modes.h"

#include "game/menus/debug_list_modes.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/option_chara_reset_mode.h"
#include "game/menus/option_mode.h"
#include "game/menus/setting_mode.h"
#include "game/menus/shop_mode.h"
#include "game/menus/test_modes.h"

std::unique_ptr<LGameMode> createOptionFlowMode(int id, LMenuContext& menu,
                                                LLiveSettings& settings) {
    switch (id) {
        case 2:
            return std::make_unique<LGameMode_debug_languageSelect>(nullptr, menu);
        case 3:
            return std::make_unique<LGameMode_debug_agingSpeedSelect>(nullptr, menu);
        case kModeSettings:
            return std::make_unique<LGameMode_setting>(nullptr, menu, settings);
        case kModeShop:
            return std::make_unique<LGameMode_shop>(nullptr, menu);
        case kModeOption:
            return std::make_unique<LGameMode_option>(nullptr, menu, settings);
        case kModeOptionCharaReset:
            return std::make_unique<LGameMode_option_selectInitChara>(nullptr, menu);
        default:
            // Ids without a case above go to createTestMode, and its result is returned unchanged.
            return createTestMode(id, nullptr, menu);
    }
}
