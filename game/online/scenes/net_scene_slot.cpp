/*
 * Lets one thread change the current scene while another ticks it, and publishes the process's
 * slot through an atomic pointer.
 */
#include "game/online/scenes/net_scene_slot.h"

#include <mutex>

void NetSceneSlot::set(NetTickedScene* scene) {
    std::lock_guard guard(lock_);
    current_.store(scene, std::memory_order_release);
}

// The lock is held through tick, so a set from another thread waits until that tick has returned.
bool NetSceneSlot::tickCurrent() {
    std::lock_guard guard(lock_);
    NetTickedScene* scene = current_.load(std::memory_order_acquire);
    if (!scene) return false;
    scene->tick();
    return true;
}

namespace net_scene_slot {
std::atomic<NetSceneSlot*> g_installed{nullptr};
}  // namespace net_scene_slot

void installNetSceneSlot(NetSceneSlot* slot) {
    net_scene_slot::g_installed.store(slot, std::memory_order_release);
}

NetSceneSlot* netSceneSlot() {
    return net_scene_slot::g_installed.load(std::memory_order_acquire);
}
