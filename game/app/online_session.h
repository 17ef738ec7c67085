// Online play as the application sees it: the session, the network scenes and invitations. The
// program installs LNetOnlineSession at set-up. Main thread only.
#pragma once

#include <cstdint>

#include "game/app/invitation_man.h"

struct LStepInput;

class LOnlineSession {
public:
    virtual ~LOnlineSession() = default;
    virtual void create() = 0;  // the session, the lobby block, the invitation manager
    // The invitation manager borrows the listener until it is removed.
    virtual void addInvitationListener(InvitationMan::Listener& listener) = 0;
    virtual void removeInvitationListener(InvitationMan::Listener& listener) = 0;
    virtual void stop() = 0;  // the session stops and the scene mailbox is reset
    virtual void destroyInvitations() = 0;
    virtual void destroy() = 0;  // the lobby block and the session
    // This machine's player slot in an online game (0 outside one).
    virtual void setLocalPlayerSlot(int slot) = 0;
    virtual int localPlayerSlot() const = 0;
    // Per drawn frame, before the steps.
    virtual void scenePreFrame() = 0;
    // Resets the per-frame step counter and waits out the network threads' locks.
    virtual void frameBarrier() = 0;
    // localKeys: this machine's held keys for the step (the word its player sends). False while
    // some player's input for this step is missing: the step is skipped.
    virtual bool advanceFrame(std::uint32_t localKeys) = 0;
    // Before advanceFrame in a frame nothing paces (a driver runs the frames one after the other
    // at once): waits, a paced frame's length at most, for the peers' input the step needs.
    virtual void awaitPeers() = 0;
    virtual void updateScene() = 0;
    virtual void sceneDrawnFrame() = 0;
    virtual int connectionKind() const = 0;  // 0 offline
    // The room role the matching menu chose: 1 host, 2 guest (0 none).
    virtual int matchingKind() const = 0;
    virtual bool gameInProgress() const = 0;
    // True while the online quit menu must not open: offline, with the session down, while this
    // machine leaves, and outside the service menu and the game's play.
    virtual bool isNetQuitMenuBlocked() const = 0;
    virtual std::uint32_t sharedRandomSeed() const = 0;
    // While a network game runs: the input record of the step advanceFrame let run, the four
    // slots' words of one lock-step frame, the same on every machine (after an error the own
    // slot's local port and empty pads for the others, as the slots' devices fall back). False
    // otherwise: the stage reads its pads itself.
    virtual bool stepInput(LStepInput& out) = 0;
};
