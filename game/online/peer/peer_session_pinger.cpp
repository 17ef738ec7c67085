// The pinger of the peer session layer: one ping run at a time over the connected peers, on a
// thread of its own or stepped by the owner.
#include "game/online/peer/peer_session.h"

#include "platform/clock.h"

#include <algorithm>

bool LPeerSession::startPinger(PingHandler handler) {
    std::vector<LNetPingTarget> targets;
    {
        std::lock_guard guard(lock_);
        if (!receiverPresent_.load(std::memory_order_acquire) ||
            (flags() & (kStarted | kCommitted)) != (kStarted | kCommitted) || pingRun_.running()) {
            return false;
        }
        for (const LNetPeer& peer : peers_.connected()) {
            const bool read = peer.flags & LNetPeer::kStateRead;
            const bool relayed = peer.flags & LNetPeer::kRelayed;
            targets.push_back({peer.id, static_cast<std::uint8_t>(read ? (relayed ? 1 : 0) : 255)});
        }
    }
    if (targets.empty()) return false;
    pingerThread_.join();  // a finished run's thread
    {
        std::lock_guard guard(pingHandlerLock_);
        pingHandler_ = std::move(handler);
    }
    pingRun_.begin(std::move(targets), now());
    pingerPresent_.store(true, std::memory_order_release);
    if (ownThreads_ &&
        !pingerThread_.start("Ping Session", kPingerStackBytes, [this] { pingLoop(); })) {
        pingRun_.stop();
        return false;
    }
    return true;
}

bool LPeerSession::isPingerPresent() const {
    return pingerPresent_.load(std::memory_order_acquire);
}

void LPeerSession::stopPinger() {
    {
        std::lock_guard guard(pingHandlerLock_);
        pingHandler_ = nullptr;
    }
    pingRun_.stop();
    pingerThread_.join();
    pingerPresent_.store(false, std::memory_order_release);
}

std::optional<std::uint64_t> LPeerSession::pingerStep() {
    auto send = [this](platform::net::UserId to, const LNetControlPacket& packet) {
        sendControl(to, packet, false);
    };
    auto report = [this](const LNetPingReport& one) {
        std::lock_guard guard(pingHandlerLock_);
        if (pingHandler_) pingHandler_(one);
    };
    return pingRun_.step(now(), send, report);
}

void LPeerSession::pingLoop() {
    // Sleeps in short slices, so that a stop ends the run soon.
    constexpr std::uint64_t kSliceMs = 10;
    while (auto next = pingerStep()) {
        for (std::uint64_t at = now(); at < *next && pingRun_.running(); at = now()) {
            platform::sleepMs(static_cast<std::uint32_t>(std::min(*next - at, kSliceMs)));
        }
    }
}
