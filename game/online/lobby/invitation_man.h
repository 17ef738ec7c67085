// The invitation manager: the invitations to lobbies that friends sent and the player accepted
// in the overlay, kept for the rest of the run in a ring of 128 (the oldest gives way), and up
// to 32 listeners told about each one as it arrives. One manager lives in a process-wide holder
// from createInvitationMan to destroyInvitationMan; it hears the platform's join requests
// (callback 333) where the platform delivers its callbacks (the main thread). The queue and the
// listener list have a lock each and are never locked together, so the lobby search may read
// the queue from its own thread. A listener is borrowed from addListener until removeListener
// and must not add or remove listeners from its notification.
//
//   createInvitationMan();
//   invitationMan()->addListener(&menu);
//   if (invitationMan()->pendingCount() > 0) ...
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

struct LobbyInvitation {
    std::uint64_t friendId = 0;  // who invited
    std::uint64_t lobbyId = 0;

    friend bool operator==(const LobbyInvitation&, const LobbyInvitation&) = default;
};

class InvitationMan {
public:
    static constexpr int kQueueCapacity = 128;
    static constexpr int kListenerCapacity = 32;

    class Listener {
    public:
        virtual ~Listener() = default;
        // Another player invited the local player to an online game.
        virtual void onInvitationReceived(std::uint64_t inviterSteamId) = 0;
    };
};

class SteamInvitationManImpl {
public:
    SteamInvitationManImpl();
    ~SteamInvitationManImpl();
    SteamInvitationManImpl(const SteamInvitationManImpl&) = delete;
    SteamInvitationManImpl& operator=(const SteamInvitationManImpl&) = delete;

    // False for null; a listener already present is kept once, a 33rd is ignored (still true).
    bool addListener(InvitationMan::Listener* listener);
    // The last listener takes the removed one's place.
    void removeListener(InvitationMan::Listener* listener);
    int listenerCount() const;

    int pendingCount() const;
    // The entry index places from the oldest; none at or beyond the count. A copy, so that the
    // ring may move on while the caller reads it.
    std::optional<LobbyInvitation> getInvitation(int index) const;
    void clear();

    // A join request from the platform: queued once (a repeat is not queued again) and told to
    // every listener in order, repeats too.
    void onJoinRequested(std::uint64_t friendId, std::uint64_t lobbyId);

private:
    mutable std::mutex queueLock_;
    std::array<LobbyInvitation, InvitationMan::kQueueCapacity> ring_{};
    int count_ = 0;
    int head_ = 0;

    mutable std::mutex listenerLock_;
    std::array<InvitationMan::Listener*, InvitationMan::kListenerCapacity> listeners_{};
    int listenerCount_ = 0;

    std::uint64_t callback_ = 0;  // the platform registration; 0 none
};

// Makes the manager (once; true when it exists afterwards).
bool createInvitationMan();
void destroyInvitationMan();
// The manager; null before createInvitationMan and after destroyInvitationMan.
SteamInvitationManImpl* invitationMan();
