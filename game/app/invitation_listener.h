// The application's invitation listener: a received invitation becomes two notice popups on
// the main display, how to join it and whom it came from. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/app/invitation_man.h"

class LUiSystem;
struct LAppServices;

class InvitationManListenerForApp : public InvitationMan::Listener {
public:
    // Borrows the application's services and its language setting (1 Japanese) for its life;
    // both are read when an invitation arrives.
    InvitationManListenerForApp(const LAppServices& services, const int& language)
        : services_(services), language_(language) {}

    // Asks Steam for the inviter's persona name and shows the notices in the language set.
    void onInvitationReceived(std::uint64_t inviterSteamId) override;

private:
    const LAppServices& services_;
    const int& language_;
};

// The two invitation popups; inviterName is UTF-8 from the other player (empty: no name). A
// popup the notices refuse is skipped.
void showInvitationNotices(LUiSystem& ui, bool japanese, std::string_view inviterName);
