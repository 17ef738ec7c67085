// The owner of online play's process-wide objects: the network manager (with the system clock
// it paces by unless given another), the slot of the matchmaking client, the peer session face
// and the direct transport over it, and the slot of the scene the tick thread ticks. The program
// entry makes one at set-up, before the application, and destroys it after the application has
// stopped; a test makes its own. Whoever needs one of these objects reaches it through the owner
// (onlinePlay()), or through the accessors that read its members: NetworkManager::instance()
// and netSceneRunner() (the manager as the scenes read it), and netSceneSlot() and
// matchmakeClient() through the slots it installs when made, so that the rooms below the owner
// never include it.
//
// The newest owner is the process's; its going takes it away again (onlinePlay() is then null).
// Going, it stops network play first, so the tick thread and the matchmaking client end while
// the slots they use still exist. Made and destroyed on the main thread; onlinePlay() and the
// members may be read on any thread while the owner lives.
//
//   LOnlinePlay online;
//   online.manager().allocBuffers();
//   LInitialServices initial(&app, &online.manager());
#pragma once

#include "engine/core/app/app_base.h"
#include "game/online/lobby/matchmake_client.h"
#include "game/online/peer/net_session.h"
#include "game/online/scenes/net_scene_slot.h"
#include "game/online/scenes/network_manager.h"

class LOnlinePlay {
public:
    // The clock outlives the owner; null takes the system clock.
    explicit LOnlinePlay(RAppClock* clock = nullptr);
    // Stops network play, frees the manager's buffers and takes the owner's slots back.
    ~LOnlinePlay();
    LOnlinePlay(const LOnlinePlay&) = delete;
    LOnlinePlay& operator=(const LOnlinePlay&) = delete;

    NetworkManager& manager() { return manager_; }
    MatchmakeClientSlot& matchmaking() { return matchmaking_; }
    LNetSession& session() { return session_; }
    LNetDirectTransport& transport() { return transport_; }
    NetSceneSlot& sceneSlot() { return sceneSlot_; }

private:
    // Destroyed in reverse: the manager, whose stop ends the tick thread and the matchmaking
    // client, before the slots they use.
    RAppClock systemClock_;
    MatchmakeClientSlot matchmaking_;
    LNetSession session_;
    LNetDirectTransport transport_{session_};
    NetSceneSlot sceneSlot_;
    NetworkManager manager_;
};

// The process's owner of online play; null while none exists.
LOnlinePlay* onlinePlay();
