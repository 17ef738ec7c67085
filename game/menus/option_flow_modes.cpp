#include "game/menus/option_flow_modes.h"

#include "game/menus/debug_list_modes.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/option_chara_reset_mode.h"
#include "game/menus/option_mode.h"
#include "game/menus/setting_mode.h"
#include "game/menus/shop_mode.h"
#include "game/menus/test_modes.h"

std::unique_ptr<LGameMode> createOptionFlowMode(int id, GameApp& app, LMenuContext& menu,
                                                LLiveSettings& settings) {
    switch (id) {
        case 2:
            return std::make_unique<LGameMode_debug_languageSelect>(&app, menu);
        case 3:
            return std::make_unique<LGameMode_debug_agingSpeedSelect>(&app, menu);
        case kModeSettings:
            return std::make_unique<LGameMode_setting>(&app, menu, settings);
        case kModeShop:
            return std::make_unique<LGameMode_shop>(&app, menu);
        case kModeOption:
            return std::make_unique<LGameMode_option>(&app, menu, settings);
        case kModeOptionCharaReset:
            return std::make_unique<LGameMode_option_selectInitChara>(&app, menu);
        default:
            return createTestMode(id, &app, menu);
    }
}
