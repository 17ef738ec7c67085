// The scene the tick thread ticks: set by a scene's enter, cleared by its leave, both under the
// scene lock, which the tick also holds while it runs, so a scene is never ticked after its
// leave has returned. The owner of online play holds the process's one.
#pragma once

#include <atomic>

#include "game/online/session/net_lock_ranks.h"
#include "game/online/session/net_ranked_mutex.h"

// A scene as the tick thread ticks it: every network scene is one (net_scene.h).
class NetTickedScene {
public:
    virtual void tick() = 0;

protected:
    ~NetTickedScene() = default;
};

class NetSceneSlot {
public:
    void set(NetTickedScene* scene);
    NetTickedScene* current() const { return current_.load(std::memory_order_acquire); }
    // Ticks the current scene under the scene lock; false when none is current.
    bool tickCurrent();

private:
    NetRankedMutex lock_{net_lock_rank::kScene, "scene"};
    std::atomic<NetTickedScene*> current_{nullptr};
};

// The owner of online play installs its slot when it is made and takes it back (null) before it
// goes; the scenes and the tick thread reach it here. Null while none is installed.
void installNetSceneSlot(NetSceneSlot* slot);
NetSceneSlot* netSceneSlot();
