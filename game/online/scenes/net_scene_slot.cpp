#include "game/online/scenes/net_scene_slot.h"

#include <mutex>

#include "game/online/scenes/net_scene.h"

void NetSceneSlot::set(NetScene* scene) {
    std::lock_guard guard(lock_);
    current_.store(scene, std::memory_order_release);
}

bool NetSceneSlot::tickCurrent() {
    std::lock_guard guard(lock_);
    NetScene* scene = current_.load(std::memory_order_acquire);
    if (!scene) return false;
    scene->tick();
    return true;
}

NetSceneSlot& netSceneSlot() {
    static NetSceneSlot slot;
    return slot;
}
