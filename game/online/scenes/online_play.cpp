#include "game/online/scenes/online_play.h"

#include <atomic>

namespace online_play {
std::atomic<LOnlinePlay*> g_owner{nullptr};
}  // namespace online_play

LOnlinePlay::LOnlinePlay(RAppClock* clock) : manager_(clock ? *clock : systemClock_) {
    installMatchmakeClientSlot(&matchmaking_);
    installNetSceneSlot(&sceneSlot_);
    online_play::g_owner.store(this, std::memory_order_release);
}

LOnlinePlay::~LOnlinePlay() {
    manager_.stop(false);
    manager_.freeBuffers();
    LOnlinePlay* self = this;
    if (!online_play::g_owner.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel))
        return;
    installNetSceneSlot(nullptr);
    installMatchmakeClientSlot(nullptr);
}

LOnlinePlay* onlinePlay() {
    return online_play::g_owner.load(std::memory_order_acquire);
}

// The manager's own accessors read the owner here, so that the manager and the scenes need not
// know their owner.
NetworkManager* NetworkManager::instance() {
    LOnlinePlay* online = onlinePlay();
    return online ? &online->manager() : nullptr;
}

NetSceneRunner* netSceneRunner() {
    return NetworkManager::instance();
}
