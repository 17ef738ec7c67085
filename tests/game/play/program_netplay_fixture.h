// The program's online objects as program_entry.cpp makes them, for the tests of their wiring: the
// owner of online play with its network manager, the online session with the program's matchmaking
// client, the application with its save service, the program's netplay helpers over it and the
// stage hosts they are handed to. The play state is online over the internet in an online co-op
// play type. Base is the test fixture the objects join (a plain test, or one with the platform
// stand-ins).
#pragma once

#include <gtest/gtest.h>

#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/app/game_save_service.h"
#include "game/app/net_online_session.h"
#include "game/netplay/netplay.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/scenes/online_play.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_app_hosts.h"
#include "game/save/play_state.h"

template <class Base>
class ProgramNetplayTest : public Base {
protected:
    // The hosts installed over the application's services, with the helpers.
    void installNetplay() {
        ASSERT_TRUE(manager_.allocBuffers());
        services_.save = &save_;
        services_.online = &online_;
        app_.setServices(services_);
        hosts_.install();
        ASSERT_EQ(&hosts_.netplay(), &netplay_.helpers());
        save_.gameData().play.connectMode = kConnectInternet;
        save_.gameData().play.playType = kPlayOnlineBonus2;
    }
    void uninstallNetplay() {
        hosts_.uninstall();
        manager_.stop(true);
    }

    LOnlinePlay onlinePlay_;
    NetworkManager& manager_ = onlinePlay_.manager();
    LNetOnlineSession online_{&manager_};  // the program's matchmaking client
    GameApp app_;
    LGameSaveService save_{nullptr, nullptr};
    LAppServices services_;
    LAppNetplay netplay_{&app_};
    LStageAppHosts hosts_{&app_, netplay_};
};
