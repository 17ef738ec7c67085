// The manager of online play. The owner of online play (`LOnlinePlay`, made by the program
// entry for the life of the process) holds the one instance, which instance() reads; its
// buffers come from heap 0 at start-up.
//
// While network play runs the manager holds the network heap (index 4, over its 2 MiB
// buffer), the session context with the scene tick thread, the matchmaking client and the
// current network scene; start() sets them up and stop() takes them down. Once per drawn frame
// updateScene() updates the current scene and switches to the scene the update returns.
// Start, stop and updates are the main thread's; the flags may be read on any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/core/memory/fixed_size_heap.h"
#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_scene_runner.h"

class NetScene;
class NetSceneMailbox;
class NetSessionContext;
class RAppClock;

class NetworkManager final : public NetSceneRunner {
public:
    static constexpr std::uint32_t kDefaultTimeout = 80000;
    // The receive buffer, the send buffer and the network heap's block.
    static constexpr std::array<std::size_t, 3> kBufferSizes{81920, 8192, 0x200000};
    static constexpr std::array<std::size_t, 3> kBufferAlignments{4096, 4096, 128};
    static constexpr std::uint32_t kMatchmakingService = 2;
    // Fixed steps between two lobby creations or searches.
    static constexpr std::int32_t kSearchPacingSteps = 420;

    // The clock paces the tick thread and stamps scene entries; it outlives the manager.
    explicit NetworkManager(RAppClock& clock);
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // The manager of the process's owner of online play; null while none exists.
    static NetworkManager* instance();

    // All three buffers or none.
    bool allocBuffers();
    void freeBuffers();
    bool hasBuffers() const { return buffers_[0] != nullptr; }

    void setServiceClientFactory(LNetServiceClientFactory factory);
    bool hasServiceClientFactory() const { return bool(clientFactory_); }
    void setMailbox(NetSceneMailbox* mailbox) { mailbox_ = mailbox; }
    NetSceneMailbox* mailbox() const { return mailbox_; }

    // Starts network play with the first scene current; false (and the manager stopped) when
    // the buffers, the network heap, the session context or the client are missing.
    bool start(NetScene* first);
    // Stops network play; with resetState the manager's state words go back to their defaults.
    void stop(bool resetState);
    // Once per drawn frame, after the fixed steps.
    void updateScene();
    // Around each drawn frame's fixed steps and network update.
    void beginSceneFrame();
    void endSceneFrame();

    bool running() const { return running_.load(std::memory_order_acquire); }
    std::uint32_t serviceMode() const { return serviceMode_.load(std::memory_order_acquire); }
    // True unless the matchmaking service runs with its client logged in and not failed.
    bool isServiceDown() const override;
    bool fatalNetworkFlag() const override { return fatal_.load(std::memory_order_acquire); }
    void raiseFatalNetworkFlag() { fatal_.store(true, std::memory_order_release); }
    std::int32_t searchLobbyPacing() const { return pacing_.load(std::memory_order_acquire); }
    void setSearchLobbyPacing(std::int32_t steps) { pacing_.store(steps); }
    // One fixed step toward the next allowed creation or search.
    void countDownSearchPacing();

    NetScene* currentScene() const { return current_; }
    NetSessionContext* sessionContext() const override {
        return context_.load(std::memory_order_acquire);
    }
    LNetServiceClient* serviceClient() const { return client_.get(); }
    RAppClock& clock() const { return *clock_; }
    std::uint64_t nowUs() const override;
    // The scene that opens the game session starts the tick thread; the exits stop it.
    bool startTickThread();
    void stopTickThread();

    std::uint32_t timeout() const { return timeout_; }

private:
    bool bindNetworkHeap();
    void unbindNetworkHeap();
    bool failStart();

    std::mutex lock_;
    std::uint32_t timeout_ = kDefaultTimeout;
    std::array<void*, 3> buffers_{};
    RAppClock* clock_;
    RFixedSizeHeap heap_{"Network"};
    LNetServiceClientFactory clientFactory_;
    NetSceneMailbox* mailbox_ = nullptr;
    std::atomic<bool> running_{false};
    std::atomic<std::uint32_t> serviceMode_{0};
    std::atomic<bool> fatal_{false};
    std::atomic<std::int32_t> pacing_{0};
    std::atomic<NetSessionContext*> context_{nullptr};
    std::unique_ptr<LNetServiceClient> client_;
    NetScene* current_ = nullptr;
};
