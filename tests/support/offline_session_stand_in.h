// An offline session for tests that record or script the application's calls: every step
// advances, the shared seed is 0, the online quit menu is blocked and nothing else happens. It
// makes and destroys the real invitation manager and hands it the listeners.
#pragma once

#include "game/app/online_session.h"
#include "game/online/lobby/invitation_man.h"

class LOfflineSessionStandIn : public LOnlineSession {
public:
    void create() override { createInvitationMan(); }
    void addInvitationListener(InvitationMan::Listener& listener) override {
        if (SteamInvitationManImpl* man = invitationMan()) man->addListener(&listener);
    }
    void removeInvitationListener(InvitationMan::Listener& listener) override {
        if (SteamInvitationManImpl* man = invitationMan()) man->removeListener(&listener);
    }
    void stop() override {}
    void destroyInvitations() override { destroyInvitationMan(); }
    void destroy() override {}
    void setLocalPlayerSlot(int slot) override { localSlot_ = slot; }
    int localPlayerSlot() const override { return localSlot_; }
    void scenePreFrame() override {}
    void frameBarrier() override {}
    bool advanceFrame(std::uint32_t) override { return true; }
    void awaitPeers() override {}
    void updateScene() override {}
    void sceneDrawnFrame() override {}
    int connectionKind() const override { return 0; }
    int matchingKind() const override { return 0; }
    bool gameInProgress() const override { return false; }
    bool isNetQuitMenuBlocked() const override { return true; }  // offline
    std::uint32_t sharedRandomSeed() const override { return 0; }
    bool stepInput(LStepInput&) override { return false; }

private:
    int localSlot_ = 0;
};
