// What one run of network play keeps beside the scenes: the lobby flags of the open game
// session, the session's locks and the scene tick thread. The network manager creates it at
// its start and destroys it at its stop, after the tick thread has stopped.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "game/online/scenes/net_tick_thread.h"
#include "game/online/session/net_lock_ranks.h"
#include "game/online/session/net_ranked_mutex.h"

class RAppClock;

class NetSessionContext {
public:
    static constexpr std::uint32_t kOpen = 0, kClosed = 2;

    explicit NetSessionContext(RAppClock& clock);
    ~NetSessionContext();
    NetSessionContext(const NetSessionContext&) = delete;
    NetSessionContext& operator=(const NetSessionContext&) = delete;

    std::uint32_t state() const { return state_.load(std::memory_order_acquire); }

    // The lobby flags, made by the scene that opens the game session: byte 0 while the peer
    // session of a lobby is open, byte 1 until the session is closed.
    void openLobbyFlags();
    void setLobbyOpen(bool open);
    bool hasLobbyFlags() const { return hasFlags_.load(std::memory_order_acquire); }
    // The flags exist and byte 0 is set. Any thread.
    bool isLobbyOpen() const;
    bool lobbySessionFlag() const { return flags_[1].load(std::memory_order_acquire) != 0; }

    // False without lobby flags; otherwise runs the close hook (the peer session lets go of
    // its handler), clears byte 1 when the context was still open, and closes the context.
    bool closeSession();
    // Forgets the lobby flags.
    void releaseSession();
    void setCloseHook(std::function<void()> hook) { closeHook_ = std::move(hook); }

    NetRankedMutex& sendLock() { return sendLock_; }
    NetRankedMutex& receiveLock() { return receiveLock_; }
    NetRankedMutex& roomMessageLock() { return roomMessageLock_; }
    NetTickController& ticker() { return ticker_; }

private:
    std::atomic<std::uint32_t> state_{kOpen};
    std::atomic<bool> hasFlags_{false};
    std::atomic<std::uint8_t> flags_[2] = {};
    std::function<void()> closeHook_;
    NetRankedMutex sendLock_{net_lock_rank::kSend, "send"};
    NetRankedMutex receiveLock_{net_lock_rank::kReceive, "receive"};
    NetRankedMutex roomMessageLock_{net_lock_rank::kRoomMessage, "room message"};
    NetTickController ticker_;
};
