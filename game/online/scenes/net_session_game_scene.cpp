#include "game/online/scenes/net_session_game_scene.h"

#include <mutex>

#include "game/online/peer/peer_session.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/online/session/net_session_wiring.h"

namespace net_session_game_scene {
using namespace net_member_flag;
constexpr std::uint8_t kRoomTickEvery = 30;
constexpr std::uint8_t kRoomTickLast = 240;
constexpr std::uint8_t kKindTable = 1, kKindKick = 3;
}  // namespace net_session_game_scene

using namespace net_session_game_scene;

LNetSessionGameScene* currentSessionGameScene(LNetSessionSceneHost& host) {
    for (NetSceneId id : {NetSceneId::kSessionMaster, NetSceneId::kSessionParticipant}) {
        auto* scene = dynamic_cast<LNetSessionGameScene*>(host.scene(id));
        if (scene && scene->active()) return scene;
    }
    return nullptr;
}

void LNetSessionGameScene::enter() {
    memberCount_ = 0;
    pingRoundDone_ = false;
    tickCounter_ = 0;
    record().lockStep().setHostlessFrames(0);
    NetScene::enter();
    LNetSessionWiring* wiring = host().wiring();
    const bool bound = wiring && (wiring->bound() || wiring->bind());
    if (!bound) room().setOwnId(host().ownUserId());
    NetRoomMember own = room().own();
    room().addMember(room().ownId(), &own);
    room().setPhase(1);
    room().editFlags([](NetRoom::Flags& f) { f.tableChanged = f.ownChanged = 1; });
    installHooks();
    pingStartMs_ = host().nowMs();
    pingArmed_ = true;
}

void LNetSessionGameScene::installHooks() {
    NetSessionContext* context = host().sessionContext();
    LPeerSession* peer = host().peerSession();
    if (!context || !context->hasLobbyFlags() || !peer) return;
    LNetSessionSceneHost& h = host();
    peer->setPeerHandler([&h](platform::net::UserId id, LNetPeerEvent event) {
        LNetSessionGameScene* scene = currentSessionGameScene(h);
        const NetSessionContext* open = h.sessionContext();
        LPeerSession* session = h.peerSession();
        if (!scene || !open || !open->isLobbyOpen() || !session || session->isClosing()) return;
        if (event == LNetPeerEvent::Connected) scene->onMemberJoined(id);
        if (event == LNetPeerEvent::Left) scene->onMemberLeft(id, false);
        if (event == LNetPeerEvent::LeftDuringGame) scene->onMemberLeft(id, true);
    });
    // A member the directory loses while the lock-step runs stays in the game: a machine
    // stopped for a while comes back and plays on, and the lock-step drops one that does not.
    // One that has not come back when the lock-step stops is told gone then.
    NetPlaySessionData& game = record();
    peer->setDepartureHold([&game] { return game.isNetGameRunning(); });
    peer->commitSession(isHost());
}

void LNetSessionGameScene::tellHeldDepartures() {
    if (LPeerSession* peer = host().peerSession()) peer->endHeldDepartures();
}

bool LNetSessionGameScene::isHost() {
    return room().role() == NetRoom::kHost;
}

void LNetSessionGameScene::rearmPingTimer() {
    pingStartMs_ = host().nowMs();
    pingArmed_ = true;
}

void LNetSessionGameScene::onPingReport(const LNetPingReport& report) {
    LNetSessionWiring* wiring = host().wiring();
    if (report.peer != 0 && wiring) wiring->onPingReport(report);
    if (!report.last) return;
    // The round is complete. Its thread is released by the next update: the report runs under
    // the pinger's own lock, which the release takes.
    pingRoundDone_ = true;
    rearmPingTimer();
}

void LNetSessionGameScene::pingUpkeep() {
    LPeerSession* peer = host().peerSession();
    if (!peer) return;
    if (pingRoundDone_.exchange(false)) peer->stopPinger();
    if (!pingArmed_ || host().nowMs() - pingStartMs_ < kPingPeriodMs) return;
    if (peer->isPingerPresent()) return;
    LNetSessionSceneHost& h = host();
    peer->startPinger([&h](const LNetPingReport& report) {
        if (LNetSessionGameScene* scene = currentSessionGameScene(h)) scene->onPingReport(report);
    });
}

void LNetSessionGameScene::enterGame() {
    if (!matchmaking()) return;
    host().releaseOwnLobby();
    if (LPeerSession* peer = host().peerSession()) {
        peer->stopPinger();
        peer->enterGameReceive();
    }
}

void LNetSessionGameScene::stopLockStep() {
    if (status().inGame) record().setInGame(false, false);
}

bool LNetSessionGameScene::allReady(bool dropLate) {
    const int ready = record().countReady(dropLate);
    return ready >= room().connectedCount();
}

bool LNetSessionGameScene::allChosen(bool dropLate) {
    const int chosen = record().countChoice(dropLate);
    return chosen >= room().connectedCount();
}

bool LNetSessionGameScene::syncTimedOut() {
    return record().lockStep().syncTimer() == 0;
}

void LNetSessionGameScene::clearRequest() {
    mailbox().clearRequest();
}

void LNetSessionGameScene::clearRequestOnTableChange() {
    const std::int32_t r = mailbox().request();
    if (r == net_request::kStartGame || r == net_request::kLeaveRoom ||
        r == net_request::kCloseRoom) {
        return;
    }
    mailbox().clearRequestIf(r);
}

std::int32_t LNetSessionGameScene::readStatus() {
    const std::int32_t s = mailbox().status();
    if (s != net_status::kRoomChanged) return s;
    mailbox().setStatus(net_status::kInRoom);
    return net_status::kInRoom;
}

void LNetSessionGameScene::setStatus(std::int32_t s) {
    mailbox().setStatus(s);
}

NetScene* LNetSessionGameScene::closeRoom() {
    if (matchmaking() && host().clientLobbyId() != 0) host().leaveLobby();
    clearRequest();
    setStatus(net_status::kServiceMenu);
    if (!isHost()) room().clearFlags(kAllFlags);
    room().setPhase(0);
    return exitTarget();
}

NetScene* LNetSessionGameScene::leaveCheck() {
    const std::int32_t r = mailbox().request();
    if (r != net_request::kLeaveRoom && r != net_request::kCloseRoom) return nullptr;
    if (matchmaking() && host().clientLobbyId() != 0) host().leaveLobby();
    room().editFlags([](NetRoom::Flags& f) { f.goSeen = f.cancelSeen = 0; });
    room().clearFlags(kAllFlags);
    if (r == net_request::kLeaveRoom) mailbox().clearRequestIf(r);
    return exitTarget();
}

bool LNetSessionGameScene::hostKnown() {
    const std::uint64_t id = room().hostId();
    if (id == 0) return false;
    for (int e = 0; e < NetRoom::kEntries; ++e) {
        const NetRoomMember m = room().member(e);
        if (m.userId == id) return (m.flags & kGone) == 0;
    }
    return false;
}

bool LNetSessionGameScene::hostClosedAfterResults(std::int32_t s, const LPeerSession* peer) {
    // The host closes only from its exit, after its results; its choice came before its close,
    // but both may arrive between two updates of this scene, as under loss and delay.
    if (isHost() || !peer || !peer->isClosing()) return false;
    return s == net_status::kLeaving || (s == net_status::kResults && allChosen(false));
}

NetScene* LNetSessionGameScene::commonUpdate() {
    firstUpdateOfFrame();
    memberCount_ = room().memberCount();
    NetLockStep& lockStep = record().lockStep();
    if (isHost() || hostKnown()) lockStep.setHostlessFrames(0);
    const std::int32_t s = mailbox().status();
    NetSessionStatus& st = status();
    if (s == net_status::kWaitingReady && (st.peerQuit || room().liveCount() <= 1)) {
        st.setError(NetPlayError::kOthersLeft);
        return errorTarget();
    }
    const NetSessionContext* context = host().sessionContext();
    const LPeerSession* peer = host().peerSession();
    const bool sessionHolds = context && context->hasLobbyFlags() && !(peer && peer->isClosing()) &&
                              lockStep.hostlessFrames() <= kHostlessStepsMax;
    if (!sessionHolds && !hostClosedAfterResults(s, peer)) {
        const bool beforeStart = s >= net_status::kCreating && s <= net_status::kRoomClosing;
        if (beforeStart || !isHost()) {
            st.setError(beforeStart ? NetPlayError::kRoomBroke : NetPlayError::kHostLeft);
        }
        st.hostLeft = 1;
        record().setInGame(false, true);
    }
    if (st.hostLeft) {
        st.peerQuit = 1;
    } else if (st.leaveState != 0) {
        st.sessionEnded = 1;
    } else if (isHost() && st.active && st.inGame && !st.startFill && room().connectedCount() < 2) {
        st.aloneFlag = 1;
    }
    if (st.peerQuit && s == net_status::kLoading) st.setError(NetPlayError::kOthersLeft);
    if (!usable()) {
        if (!st.hostLeft) st.sessionEnded = 1;
        return errorTarget();
    }
    return st.errorFlag ? errorTarget() : this;
}

void LNetSessionGameScene::onMemberJoined(platform::net::UserId id) {
    if (!isHost() || room().isClosed()) return;
    bool known = false;
    std::uint16_t flags = 0;
    for (int e = 0; e < NetRoom::kEntries && !known; ++e) {
        const NetRoomMember m = room().member(e);
        if (m.userId == id) known = true, flags = m.flags;
    }
    if (known && (flags & (kRefused | kToRemove))) {
        room().refuseMember(id);
    } else if (!known && room().addMember(id, nullptr) && id != room().ownId()) {
        status().peerQuit = 0;
    }
    room().editFlags([](NetRoom::Flags& f) { f.tableChanged = f.ownChanged = 1; });
}

void LNetSessionGameScene::onMemberLeft(platform::net::UserId id, bool duringGame) {
    if (room().isClosed()) {
        if (!record().isNetGameRunning()) record().markMemberGone(id);
    } else if (isHost()) {
        record().removeMember(id);
        room().editFlags([](NetRoom::Flags& f) { f.tableChanged = f.ownChanged = 1; });
    }
    const LPeerSession* peer = host().peerSession();
    NetSessionStatus& st = status();
    if (id == room().hostId() || (peer && id == peer->hostId())) {
        st.hostLeft = 1;
        st.peerQuit = 1;
    } else if (!duringGame && room().phase() >= 4 &&
               (room().liveCount() < 2 || memberCount() < 2)) {
        // A guest lost while the game ran leaves the others playing on, as the lock-step's own
        // drop of a silent guest does: the host then plays alone.
        st.peerQuit = 1;
    }
    // A member the lobby says left (its departure not held: it left, or was kicked or banned)
    // is out of the running game now: its slot is dropped as the lock-step drops a silent one
    // (the host names the frame), without first stalling the game for the words it will never
    // send. Alone then, a versus host sees its opponent gone at once.
    if (!duringGame && room().isClosed() && record().isNetGameRunning())
        record().markMemberGone(id);
}

void LNetSessionGameScene::tickInput() {
    record().tickInput();
}

void LNetSessionGameScene::discardQueuedKinds() {
    room().clearPendingKind();
    room().editFlags([](NetRoom::Flags& f) { f.queuedKind = f.ownChanged = 0; });
}

// Sends the pending kind, the host's kick of a refused member or the own record; a send that
// fails is tried again at the next 30th tick.
bool LNetSessionGameScene::sendPendingKind() {
    NetRoom& r = room();
    const std::uint8_t kind = r.pendingKind();
    if (kind != 0) {
        const bool sent = net_kind::isStateOnly(kind) ? record().sendStateKindTo(kind, 0)
                                                      : record().sendStateKind(kind);
        if (sent) r.clearPendingKind();
        return sent;
    }
    if (!r.flags().ownChanged) {
        if (!isHost()) return false;
        for (int e = 0; e < NetRoom::kEntries; ++e) {
            const NetRoomMember m = r.member(e);
            if (m.userId != 0 && (m.flags & kRefused))
                return record().sendStateKindTo(kKindKick, m.userId);
        }
        return false;
    }
    const bool sent = record().sendStateKind(kKindTable);
    if (sent) r.editFlags([](NetRoom::Flags& f) { f.ownChanged = 0; });
    return sent;
}

void LNetSessionGameScene::tickRoom() {
    const std::uint8_t t = tickCounter_++;
    if (t % kRoomTickEvery != 0 || t > kRoomTickLast) return;
    if (room().memberCount() <= 1) return;
    NetSessionContext* context = host().sessionContext();
    if (!context) return;
    std::lock_guard messages(context->roomMessageLock());
    if (status().peerQuit) discardQueuedKinds();
    if (room().isClosed() && memberCount() < 2) discardQueuedKinds();
    room().moveQueuedKind();
    sendPendingKind();
}
