/*
 * Takes a game session down over several updates: the lock-step first, then the peer session, the
 * lobby, the context and at last the flags. Each update uses up the current wait before it looks
 * at the phase. A step sets the next phase before it does its work, so it can also set it back to
 * repeat itself. Without an open lobby, phases 1 to 3 run through in one update.
 */
#include "game/online/scenes/net_session_exit_scene.h"

#include "game/online/peer/peer_session.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/online/session/net_session_wiring.h"

namespace net_session_exit_scene {
constexpr std::int32_t kLongWait = 10, kShortWait = 5;
}  // namespace net_session_exit_scene

using namespace net_session_exit_scene;

void LNetSessionExitScene::enter() {
    NetScene::enter();
    mailbox().setStatus(net_status::kLeaving);
    phase_ = wait_ = retries_ = 0;
}

bool LNetSessionExitScene::open() {
    const NetSessionContext* context = host().sessionContext();
    return !host().isServiceDown() && context && context->isLobbyOpen();
}

NetScene* LNetSessionExitScene::update() {
    firstUpdateOfFrame();
    // A wait of 10 set in one update uses up the next ten, and the following phase runs on the
    // eleventh.
    if (wait_ > 0) {
        --wait_;
        return this;
    }
    switch (phase_) {
        case 0:
            phase_ = 1;
            return this;
        case 1:
            if (leaveLockStep()) return this;
            [[fallthrough]];
        case 2:
            if (endPeerSession()) return this;
            [[fallthrough]];
        case 3:
            closeContext();
            return this;
        default:
            return finish();
    }
}

bool LNetSessionExitScene::leaveLockStep() {
    phase_ = 2;
    record().setInGame(false, true);
    if (!open()) return false;
    LPeerSession* peer = host().peerSession();
    if (peer && room().role() == NetRoom::kHost && room().liveCount() > 1) peer->close();
    wait_ = kLongWait;
    return true;
}

bool LNetSessionExitScene::endPeerSession() {
    phase_ = 3;
    if (!open()) return false;
    LPeerSession* peer = host().peerSession();
    const bool waitsForHost =
        room().role() == NetRoom::kGuest && !status().hostLeft && room().flags().roundEndSeen;
    // Setting phase 2 again repeats this check on the next update. The count climbs from 0 to 300,
    // after which the guest goes on without the host's close; a lobby found closed above ends the
    // wait sooner.
    if (waitsForHost && peer && !peer->isClosing() && retries_ < kHostCloseWaitMax) {
        ++retries_;
        phase_ = 2;
        return true;
    }
    if (peer && peer->isRunning()) {
        if (LNetSessionWiring* wiring = host().wiring()) wiring->unbind();
        peer->end();
        wait_ = kLongWait;
    } else {
        wait_ = kShortWait;
    }
    retries_ = 0;
    return true;
}

void LNetSessionExitScene::closeContext() {
    phase_ = 4;
    // Only now: the transport reaches lobby members only, so a host that left first could not
    // tell its guests that it closes.
    if (matchmaking()) host().leaveLobby();
    NetSessionContext* context = host().sessionContext();
    if (!context || !context->hasLobbyFlags()) return;
    closeContext_ = std::make_shared<LNetCallContext>();
    // closeSession would run the close hook again on a closed context, so the work stops here.
    // Phase 4 is already set, and the next update finishes.
    if (context->state() == NetSessionContext::kClosed) return;
    if (LNetSessionWiring* wiring = host().wiring()) wiring->unbind();
    if (LPeerSession* peer = host().peerSession()) peer->clearPeerHandler();
    context->closeSession();
}

NetScene* LNetSessionExitScene::finish() {
    record().reset();
    closeContext_.reset();
    releaseContext();
    mailbox().setStatus(net_status::kLeaving);
    // Without matchmaking the scene stays current and finish runs again on every update;
    // releaseContext then returns early, as the flags are gone.
    return matchmaking() ? sceneOf(NetSceneId::kExitNgsSession) : this;
}

void LNetSessionExitScene::releaseContext() {
    NetSessionContext* context = host().sessionContext();
    if (!context || !context->hasLobbyFlags()) return;
    // The thread is stopped before the flags go, because its lobby check reads them.
    host().stopTickThread();
    context->releaseSession();
}

void LNetSessionExitScene::leave() {
    closeContext_.reset();
    // Covers a scene left before phase 4; after finish it finds no flags and does nothing.
    releaseContext();
    NetScene::leave();
}
