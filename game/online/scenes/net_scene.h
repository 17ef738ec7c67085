// The base of every network scene. Exactly one scene is current while network play runs: the
// network manager updates it once per drawn frame on the main thread and switches to the scene
// the update returns (none ends network play); between updates the scene tick thread ticks it.
// Every scene is one instance for the process, re-entered by calling enter() again, so enter()
// resets everything a scene keeps between frames.
//
// The first update of a drawn frame also runs tick() once on the main thread; beginFrame() and
// endFrame() bracket each frame, so two updates in one frame tick once.
#pragma once

#include <atomic>
#include <cstdint>

#include "game/online/scenes/net_scene_slot.h"

class NetSceneMailbox;

class NetScene : public NetTickedScene {
public:
    explicit NetScene(std::uint16_t sceneId) : sceneId_(sceneId) {}
    virtual ~NetScene() = default;
    NetScene(const NetScene&) = delete;
    NetScene& operator=(const NetScene&) = delete;

    // Records the enter time, marks the scene active and makes it the tick thread's scene.
    virtual void enter();
    // Marks the scene inactive and takes it from the tick thread; returns once no tick runs.
    virtual void leave();
    virtual void setPrevious(NetScene* scene) { previous_ = scene; }
    // The next scene: this one to stay, another to switch, null to end network play. The base
    // ticks on the frame's first update and stays.
    virtual NetScene* update();
    virtual void beginFrame() { updatedThisFrame_ = false; }
    virtual void endFrame() { updatedThisFrame_ = false; }
    // With the service up and the session's lobby open: the input exchange, then the room.
    // Runs on the tick thread under the scene lock, and from the frame's first update.
    void tick() override;
    virtual void tickRoom() {}
    virtual void tickInput() {}
    // Runs after every update that did not end network play.
    virtual void afterUpdate() = 0;

    std::uint16_t sceneId() const { return sceneId_; }
    bool active() const { return active_.load(std::memory_order_acquire); }
    bool updatedThisFrame() const { return updatedThisFrame_; }
    std::uint64_t enterTimeUs() const { return enterTimeUs_; }
    NetScene* previous() const { return previous_; }

protected:
    // True on the frame's first update, which it marks and ticks; false on later ones.
    bool firstUpdateOfFrame();
    // The service is up and the manager's fatal flag is clear.
    static bool serviceUsable();
    // The leave requests of the scenes from the service menu to the game: 21 is taken and 22
    // stays set (it means log off once the lobby is left); both lead to the session exit, and
    // in the lobby scenes also forget the recorded network error. Null for any other request.
    static NetScene* leaveRequestTarget(NetSceneMailbox& mailbox, bool lobbyScene);
    static NetScene* errorScene();

private:
    const std::uint16_t sceneId_;
    std::atomic<bool> active_{false};
    bool updatedThisFrame_ = false;  // main thread only
    std::uint64_t enterTimeUs_ = 0;
    NetScene* previous_ = nullptr;
};

// Registers the scene under its own id, replacing any other; false for an id that names no
// scene of the machine (net_scene_registry.h). Main thread only, while network play is stopped.
bool registerNetScene(NetScene& scene);
// Removes the scene when it is the one registered under its id.
void unregisterNetScene(NetScene& scene);
