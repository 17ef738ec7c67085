#include "game/netplay/netplay_host.h"
#include "game/online/scenes/network_manager.h"

bool LNetworkManagerView::running() const {
    return manager_.running();
}

bool LNetworkManagerView::serviceReady() const {
    return manager_.serviceMode() == NetworkManager::kMatchmakingService &&
           !manager_.isServiceDown() && !manager_.fatalNetworkFlag();
}
