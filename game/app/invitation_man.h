// What the application knows of online play's invitation manager: the listener it tells about
// a received invitation. The manager borrows a listener from addListener until removeListener.
// Main thread only: the manager calls listeners while the platform's callbacks are delivered.
#pragma once

#include <cstdint>

class InvitationMan {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Another player invited the local player to an online game.
        virtual void onInvitationReceived(std::uint64_t inviterSteamId) = 0;
    };
};
