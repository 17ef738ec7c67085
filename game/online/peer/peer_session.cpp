/*
 * Carries a lobby session from its start to its end. A start checks the lobby's owner, starts the
 * receiver, then publishes ids, flags, role and pacing as atomics that the getters read without a
 * lock. A guest also greets its listed peers and records which replies it is owed. Commit needs a
 * started session, close tells the peers, and end stops the threads before it drops links and
 * peers.
 */
#include "game/online/peer/peer_session.h"

#include "platform/clock.h"
#include "platform/lobby_client.h"
#include "platform/net/peer_transport.h"
#include "platform/steam_callbacks.h"

#include <algorithm>

namespace net = platform::net;

// Both pointers are dereferenced here, so they must be set, and their objects must outlive the
// session, which keeps references. The default clock turns microseconds into milliseconds.
LPeerSession::LPeerSession(Options options)
    : transport_(*options.transport),
      lobbies_(*options.lobbies),
      ownId_(options.ownId),
      clockMs_(options.clockMs ? std::move(options.clockMs)
                               : [] { return platform::getTimeUs() / 1000; }),
      ownThreads_(options.ownThreads),
      steamCallbacks_(options.steamCallbacks) {}

LPeerSession::~LPeerSession() {
    shutdown();
}

// A failed exchange reloads now, so changes made by other threads meanwhile are kept. Clear
// applies before set: 0x13 with set 0xC and clear 0x12 becomes 0xD.
void LPeerSession::setFlags(std::uint32_t set, std::uint32_t clear) {
    std::uint32_t now = flags_.load(std::memory_order_acquire);
    while (!flags_.compare_exchange_weak(now, (now & ~clear) | set, std::memory_order_acq_rel)) {
    }
}

bool LPeerSession::startHostSession(net::LobbyId lobby) {
    std::lock_guard guard(lock_);
    // Lobby 0 skips the lookup and yields owner 0, which the next check refuses.
    const net::UserId owner = lobby ? lobbies_.getLobbyOwner(lobby) : 0;
    if (ownId_ == 0 || owner == 0 || owner != ownId_) return false;
    startReceiver();
    registerLobbyHandler();
    lobbyId_.store(lobby, std::memory_order_release);
    hostId_.store(ownId_, std::memory_order_release);
    setFlags(kHost | kStarted, kClosed | kCommitted);
    role_.store(LNetSessionRole::Host, std::memory_order_release);
    pacingMs_.store(kSessionPacingMs, std::memory_order_release);
    return true;
}

bool LPeerSession::joinGuestSession(std::shared_ptr<LNetCallContext> request, net::LobbyId lobby) {
    if (!request) return false;
    std::lock_guard guard(lock_);
    const net::UserId owner = lobby ? lobbies_.getLobbyOwner(lobby) : 0;
    // listMembers comes last because it fills the peer list; the cheaper checks must have passed
    // by then.
    if (ownId_ == 0 || owner == 0 || owner == ownId_ || lobbies_.getNumLobbyMembers(lobby) <= 1 ||
        !listMembers(lobby, owner)) {
        request->setState(LNetCallState::Failed);
        return false;
    }
    // The receiver starts before the hellos go out, so it is there to read the replies.
    startReceiver();
    registerLobbyHandler();
    setFlags(kStarted, kHost | kCommitted);
    lobbyId_.store(lobby, std::memory_order_release);
    // The owner at this moment stays the session's host: a later hand-over of the lobby does
    // not give anyone else the host's word.
    hostId_.store(owner, std::memory_order_release);
    role_.store(LNetSessionRole::Guest, std::memory_order_release);
    pacingMs_.store(kSessionPacingMs, std::memory_order_release);
    return sayHello(request);
}

// Session lock held. False, with the list emptied, when the lobby names an invalid member.
bool LPeerSession::listMembers(net::LobbyId lobby, net::UserId owner) {
    const int count = lobbies_.getNumLobbyMembers(lobby);
    for (int i = 0; i < count; ++i) {
        const net::UserId member = lobbies_.getLobbyMemberByIndex(lobby, i);
        if (member == 0) {
            peers_.clear();
            return false;
        }
        // Skips this user and ids already listed, so a member named twice gets one entry.
        if (member != ownId_ && !peers_.contains(member)) {
            peers_.add(member, member == owner ? LNetPeer::kOwner : 0);
        }
    }
    return true;
}

// Session lock held.
bool LPeerSession::sayHello(const std::shared_ptr<LNetCallContext>& request) {
    // Held across all the sends, so cancelConnect and pendingReplies never see a half-counted
    // connect.
    std::lock_guard call(callLock_);
    pendingConnect_ = request;
    pendingReplies_ = 0;
    owedReplies_.clear();
    bool all = true;
    for (std::size_t i = 0; i < peers_.size(); ++i) {
        if (sendControl(peers_[i].id, controlPacket(LNetControlKind::Hello), true)) {
            ++pendingReplies_;
            owedReplies_.push_back(peers_[i].id);
        } else {
            // The loop goes on after a failed send, so later peers are still greeted although the
            // request will end as NotSent.
            all = false;
        }
    }
    // With no peers all stays true, so the count check is what refuses an empty list. Three peers
    // with one failed hello give a count of 2 and all false, which is refused too.
    if (all && pendingReplies_ > 0) {
        request->begin(now());
        return true;
    }
    request->setState(LNetCallState::NotSent);
    pendingConnect_.reset();
    // -1 means no connect is pending, as distinct from 0 replies left.
    pendingReplies_ = -1;
    owedReplies_.clear();
    return false;
}

bool LPeerSession::commitSession(bool hostJoinable) {
    std::lock_guard guard(lock_);
    const std::uint32_t now = flags();
    if (!(now & kStarted)) return false;
    // A repeated commit succeeds without sending anything or touching the lobby again.
    if (now & kCommitted) return true;
    if (now & kHost) {
        lobbies_.setLobbyJoinable(lobbyId(), hostJoinable);
    } else {
        for (std::size_t i = 0; i < peers_.size(); ++i) {
            if (!sendControl(peers_[i].id, controlPacket(LNetControlKind::Established), true)) {
                // kCommitted is still unset here, so a retry starts over and also resends to peers
                // that were already told.
                return false;
            }
        }
    }
    setFlags(kCommitted, 0);
    return true;
}

void LPeerSession::enterGameReceive() {
    inGame_.store(true, std::memory_order_release);
    std::lock_guard guard(lock_);
    // Both bits must be set: a guest, or a host that has not committed, leaves the lobby as it is.
    if ((flags() & (kHost | kCommitted)) == (kHost | kCommitted)) {
        lobbies_.setLobbyJoinable(lobbyId(), false);
    }
    pacingMs_.store(kGamePacingMs, std::memory_order_release);
}

void LPeerSession::cancelConnect(const std::shared_ptr<LNetCallContext>& request) {
    std::lock_guard call(callLock_);
    // Compares the request itself, so cancelling an old request cannot drop a newer connect. The
    // request's state is left untouched.
    if (request && request == pendingConnect_) {
        pendingConnect_.reset();
        pendingReplies_ = -1;
        owedReplies_.clear();
    }
}

void LPeerSession::close() {
    std::lock_guard guard(lock_);
    const auto bytes = writeControlPacket(controlPacket(LNetControlKind::Close));
    // The result is ignored: the session counts as closed even if a peer could not be told. Peers
    // and threads stay until end.
    sendToEveryPeer(bytes, true);
    setFlags(kClosed, 0);
    role_.store(LNetSessionRole::None, std::memory_order_release);
}

void LPeerSession::end() {
    stopPinger();
    {
        std::lock_guard guard(lock_);
        unregisterLobbyHandler();
    }
    // Called without the session lock, since waiting for a receiver that itself waits for that
    // lock would never finish.
    stopReceiver();
    std::lock_guard guard(lock_);
    for (std::size_t i = 0; i < peers_.size(); ++i) {
        net::PeerSessionState state;
        // Only links that are connecting or active are closed; the list is emptied afterwards
        // because this loop needs its ids.
        if (transport_.sessionState(peers_[i].id, &state) && (state.connecting || state.active)) {
            transport_.close(peers_[i].id);
        }
    }
    peers_.clear();
    forgetHeldLocked();
    setFlags(0, kStarted | kCommitted);
    role_.store(LNetSessionRole::None, std::memory_order_release);
    pacingMs_.store(0, std::memory_order_release);
}

bool LPeerSession::isRunning() const {
    // Stays true after close alone; both threads must be gone and kStarted cleared first.
    return receiverPresent_.load(std::memory_order_acquire) ||
           pingerPresent_.load(std::memory_order_acquire) || (flags() & kStarted);
}

void LPeerSession::shutdown() {
    setMessageHandler(nullptr);
    stopPinger();
    clearPeerHandler();
    stopReceiver();
    std::lock_guard guard(lock_);
    unregisterLobbyHandler();
    forgetHeldLocked();
    flags_.store(0, std::memory_order_release);
}

void LPeerSession::setPeerHandler(PeerHandler handler) {
    std::lock_guard guard(lock_);
    peerHandler_ = std::move(handler);
    // Registers here too, so member changes can arrive before a session starts; a later start
    // finds the flag set and does not register twice.
    registerLobbyHandler();
}

void LPeerSession::clearPeerHandler() {
    std::lock_guard guard(lock_);
    peerHandler_ = nullptr;
    departureHold_ = nullptr;
    forgetHeldLocked();
}

void LPeerSession::setDepartureHold(std::function<bool()> holds) {
    std::lock_guard guard(lock_);
    departureHold_ = std::move(holds);
}

void LPeerSession::setMessageHandler(LNetMessageHandler* handler) {
    // The receiver holds this lock while the handler runs, so this waits for a call under way. A
    // handler must not call it from inside itself.
    std::lock_guard guard(handlerLock_);
    messageHandler_ = handler;
}

std::vector<net::UserId> LPeerSession::heldDepartures() const {
    std::lock_guard guard(lock_);
    std::vector<net::UserId> out;
    for (const HeldDeparture& h : held_) out.push_back(h.member);
    return out;
}

// Session lock held.
void LPeerSession::forgetHeldLocked() {
    held_.clear();
    // Mirrors held_ for readers without the lock, so both must change together.
    anyHeld_.store(false, std::memory_order_release);
}

std::vector<LNetPeer> LPeerSession::peers() const {
    std::lock_guard guard(lock_);
    std::vector<LNetPeer> out;
    for (std::size_t i = 0; i < peers_.size(); ++i) out.push_back(peers_[i]);
    return out;
}

int LPeerSession::pendingReplies() const {
    std::lock_guard call(callLock_);
    return pendingReplies_;
}

LPeerSessionCounts LPeerSession::counts() const {
    const Counters& c = counters_;
    // Values follow the field order of LPeerSessionCounts. Each is loaded on its own, so the set
    // is no single snapshot while packets arrive.
    return {c.unlisted.load(),       c.forgedClose.load(), c.replyNotOwed.load(),
            c.strayPingReply.load(), c.unknownKind.load(), c.inGame.load()};
}

// Session lock held.
void LPeerSession::registerLobbyHandler() {
    if (flags() & kLobbyHandler) return;
    if (steamCallbacks_) {
        lobbyHandle_ = platform::steam::registerCallback<platform::lobby::LobbyChatUpdate>(
            [this](const platform::lobby::LobbyChatUpdate& change) { onLobbyChatUpdate(change); });
    }
    // Set even without Steam callbacks, when the owner passes the member changes in.
    setFlags(kLobbyHandler, 0);
}

// Session lock held.
void LPeerSession::unregisterLobbyHandler() {
    platform::steam::unregisterCallback(lobbyHandle_);
    lobbyHandle_ = 0;
    setFlags(0, kLobbyHandler);
}
