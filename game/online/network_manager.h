// The manager of online play. The program entry owns the one instance for the life of the
// process and reaches it through instance(); its buffers come from heap 0. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

class NetworkManager {
public:
    static constexpr std::uint32_t kDefaultTimeout = 80000;
    // The receive buffer, the send buffer and the network heap's block.
    static constexpr std::array<std::size_t, 3> kBufferSizes{81920, 8192, 0x200000};
    static constexpr std::array<std::size_t, 3> kBufferAlignments{4096, 4096, 128};

    NetworkManager();
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    static NetworkManager* instance();

    // All three buffers or none.
    bool allocBuffers();
    void freeBuffers();
    bool hasBuffers() const { return buffers_[0] != nullptr; }
    // Stops online play; with resetState the manager's state words go back to their defaults.
    void stop(bool resetState);

    std::uint32_t timeout() const { return timeout_; }

private:
    std::mutex lock_;
    std::uint32_t timeout_ = kDefaultTimeout;
    std::array<void*, 3> buffers_{};
};
