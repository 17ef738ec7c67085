// The application's invitation listener: a received invitation becomes two notice popups on
// the main display, how to join it and whom it came from. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/app/invitation_man.h"

class LUiSystem;

class InvitationManListenerForApp : public InvitationMan::Listener {
public:
    // Asks Steam for the inviter's persona name and, while the application lives, shows the
    // notices in its language.
    void onInvitationReceived(std::uint64_t inviterSteamId) override;
};

// The two invitation popups; inviterName is UTF-8 from the other player (empty: no name). A
// popup the notices refuse is skipped.
void showInvitationNotices(LUiSystem& ui, bool japanese, std::string_view inviterName);
