// The program's one peer session, as the rest of online play reaches it: `LNetSession` holds the
// session the matchmaking client made (attach, detach) and answers for it; `LNetDirectTransport`
// is the link the session record sends its messages through, over one `LNetSession`. The owner
// of online play holds the program's pair; any thread may call. A call with no session attached
// does nothing and answers false (isClosing: true).
#pragma once

#include "game/online/peer/net_peer_link.h"
#include "game/online/peer/peer_session.h"

#include <shared_mutex>

class LNetSession {
public:
    LNetSession() = default;
    LNetSession(const LNetSession&) = delete;
    LNetSession& operator=(const LNetSession&) = delete;

    // The owner detaches its session before it destroys it; detach waits for calls under way.
    void attach(LPeerSession* session);
    void detach(LPeerSession* session);

    LNetSessionRole role() const;
    platform::net::UserId hostId() const;
    platform::net::UserId ownId() const;
    bool isClosing() const;
    bool isRunning() const;
    void close();
    void end();
    void setMessageHandler(LNetMessageHandler* handler);
    void clearPeerHandler();

    // Runs fn with the attached session under the shared hold; false when none is attached.
    template <class Fn>
    bool with(Fn&& fn) const {
        std::shared_lock hold(lock_);
        if (!session_) return false;
        fn(*session_);
        return true;
    }

private:
    mutable std::shared_mutex lock_;
    LPeerSession* session_ = nullptr;
};

class LNetDirectTransport final : public LNetPeerLink {
public:
    // The session is borrowed for the transport's life.
    explicit LNetDirectTransport(const LNetSession& session) : session_(session) {}

    bool sendReliable(platform::net::UserId to, std::span<const std::uint8_t> message) override;
    bool broadcastReliable(std::span<const std::uint8_t> message) override;
    bool broadcastUnreliable(std::span<const std::uint8_t> message) override;

private:
    const LNetSession& session_;
};
