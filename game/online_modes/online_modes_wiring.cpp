/*
 * Turns a mode id into a newly made mode, lending it whichever of the application, the menu host,
 * the online host and the netplay helpers it works with. The constructor registers this object
 * with the menus' mode table and the destructor withdraws it, so the menus' wiring has to be alive
 * at both moments. An id without a mode here gets a null pointer.
 */
#include "game/online_modes/online_modes_wiring.h"

#include "game/app/game_mode_table.h"
#include "game/menus/menu_wiring.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/netplay/netplay.h"
#include "game/online_modes/matching_top_menu.h"
#include "game/online_modes/net_entry_mode.h"
#include "game/online_modes/net_exit_mode.h"
#include "game/online_modes/net_room_mode.h"
#include "game/online_modes/net_setup_game_mode.h"
#include "game/online_modes/rank_versus_result_mode.h"
#include "game/online_modes/ranking_mode.h"
#include "game/online_modes/room_list_mode.h"

namespace online_modes_wiring {
constexpr int kModeNetRoom = 22;
}  // namespace online_modes_wiring

LOnlineModesWiring::LOnlineModesWiring(GameApp& app, LMenuWiring& menus, LNetplay* netplay)
    : app_(app), menus_(menus), netplay_(netplay), host_(app, menus.helperHost()) {
    menus_.modes().setOnlineModes(this);
}

LOnlineModesWiring::~LOnlineModesWiring() {
    menus_.modes().setOnlineModes(nullptr);
}

std::unique_ptr<LGameMode> LOnlineModesWiring::createGameMode(int id) {
    using namespace online_modes_wiring;
    LStageMenuHost& menuHost = menus_.menuHost();
    if (id == kModeMatchingTopMenu)
        return std::make_unique<LGameMode_matchingTopMenu>(app_, menuHost);
    if (id == LGameMode_net_roomList::kModeId)
        return std::make_unique<LGameMode_net_roomList>(app_, menuHost, netplay_);
    if (id == GAMEMODE_NET_RANKING) return std::make_unique<LGameMode_netRanking>(app_);
    if (id == GAMEMODE_NET_RANK_VERSUS_RESULT)
        return std::make_unique<LGameMode_net_rankVersusResult>(app_, netplay_);
    // The modes above take no helpers or a pointer that may be null; those below are handed a
    // reference, so this test must stay ahead of the dereference.
    if (!netplay_) return nullptr;
    LNetplay& netplay = *netplay_;
    if (id == GAMEMODE_NET_SETUP_GAME) return std::make_unique<LGameMode_net_setupGame>(netplay);
    if (id == GAMEMODE_NET_INIT)
        return std::make_unique<LGameMode_net_init>(netplay, menuHost, host_);
    if (id == GAMEMODE_NET_EXIT) return std::make_unique<LGameMode_net_exit>(netplay, host_);
    if (id == kModeNetRoom) return std::make_unique<LGameMode_net_room>(netplay, menuHost, host_);
    return nullptr;
}
