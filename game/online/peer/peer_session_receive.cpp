// The receiver of the peer session layer: the receive loop and step, the layer's own control
// packets, member changes, session requests and the sends of the link.
#include "game/online/peer/peer_session.h"

#include "platform/clock.h"
#include "platform/lobby_client.h"
#include "platform/net/peer_transport.h"
#include "platform/steam_callbacks.h"

#include <algorithm>

namespace net = platform::net;

namespace peer_session_receive {
// Member-change bits beyond the directory's own: a member kicked or banned leaves as well.
constexpr std::uint32_t kMemberKicked = 0x8;
constexpr std::uint32_t kMemberBanned = 0x10;
// A mask: onLobbyChatUpdate tests it with &, so any one of the four bits counts as leaving.
constexpr std::uint32_t kMemberGone = platform::lobby::kMemberLeft |
                                      platform::lobby::kMemberDisconnected | kMemberKicked |
                                      kMemberBanned;
}  // namespace peer_session_receive

// Session lock held.
void LPeerSession::startReceiver() {
    // The exchange tests and claims presence in one step, so a call while a receiver is present
    // returns before it registers a second callback or starts a second thread.
    if (receiverPresent_.exchange(true, std::memory_order_acq_rel)) return;
    inGame_.store(false, std::memory_order_release);
    if (steamCallbacks_) {
        requestHandle_ = platform::steam::registerCallback<net::P2PSessionRequest>(
            [this](const net::P2PSessionRequest& request) { onSessionRequest(request.remote); });
    }
    if (ownThreads_) {
        // Raised before the thread starts, because receiveLoop() tests it first and would end at
        // once on false.
        receiverRunning_.store(true, std::memory_order_release);
        receiverThread_.start("P2P Receiver", kReceiverStackBytes, [this] { receiveLoop(); });
    }
}

// Without the session lock: the receiver takes it.
void LPeerSession::stopReceiver() {
    // Cleared before the join, or the join would wait for a loop that goes on. Presence falls only
    // after the join, so startReceiver() cannot start a new thread beside the old one.
    receiverRunning_.store(false, std::memory_order_release);
    receiverThread_.join();
    platform::steam::unregisterCallback(requestHandle_);
    requestHandle_ = 0;
    receiverPresent_.store(false, std::memory_order_release);
    inGame_.store(false, std::memory_order_release);
}

void LPeerSession::receiveLoop() {
    std::uint64_t wokeMs = now();
    bool found = true;
    while (receiverRunning_.load(std::memory_order_acquire)) {
        // Sleeps only after a step that found nothing, and only for the rest of kPollMs since the
        // last wake: a step that took 3 ms is followed by a sleep of kPollMs - 3. Waiting packets
        // are drained without a pause.
        if (!found) {
            const std::uint64_t at = now();
            if (at < wokeMs + kPollMs)
                platform::sleepMs(static_cast<std::uint32_t>(wokeMs + kPollMs - at));
        }
        wokeMs = now();
        found = receiveStep();
    }
}

// Handles at most one packet and returns whether one was waiting. Held departures are looked at
// first, so they can end even when no packet arrives. The connect timeout is checked only on an
// empty queue, so a reply already waiting is counted before the connect can fail.
bool LPeerSession::receiveStep() {
    endHeldDepartures();
    std::uint32_t size = 0;
    if (!transport_.available(&size, 0)) {
        failTimedOutConnect();
        return false;
    }
    std::uint32_t got = 0;
    net::UserId sender = 0;
    if (!transport_.read(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()), &got, &sender,
                         0)) {
        return true;  // too long for the buffer: dropped by the transport
    }
    const std::span<const std::uint8_t> bytes(buffer_.data(),
                                              std::min<std::size_t>(got, buffer_.size()));
    // Comes before the packet is told apart, so a game message shows that a held member is back
    // just as a control packet does.
    noteHeard(sender);
    if (auto packet = readControlPacket(bytes)) {
        onControlPacket(sender, *packet);
    } else {
        deliver(sender, bytes);
    }
    return true;
}

void LPeerSession::failTimedOutConnect() {
    std::lock_guard call(callLock_);
    // A negative poll fails the connect. The call, the count and the owed list are cleared
    // together, so a late hello reply finds nothing pending in onHelloReply().
    if (pendingConnect_ && pendingConnect_->poll(now()) < 0) {
        pendingConnect_->setState(LNetCallState::Failed);
        pendingConnect_.reset();
        pendingReplies_ = -1;
        owedReplies_.clear();
    }
}

// The handler runs with handlerLock_ held but not the session lock. The bytes lie in buffer_,
// which the next read overwrites, so the handler must copy what it keeps.
void LPeerSession::deliver(net::UserId sender, std::span<const std::uint8_t> bytes) {
    std::lock_guard guard(handlerLock_);
    if (messageHandler_) messageHandler_->onP2PMessage(sender, bytes);
}

void LPeerSession::onControlPacket(net::UserId sender, const LNetControlPacket& packet) {
    const auto kind = static_cast<LNetControlKind>(packet.kind);
    // During the game only a close gets past here; greetings and pings are counted and dropped.
    if (inGame_.load(std::memory_order_acquire) && kind != LNetControlKind::Close) {
        return count(counters_.inGame, 5, "a control packet during the game");
    }
    // Collected under the lock and told after it is released, since tell() takes the session lock
    // itself.
    News news;
    {
        std::lock_guard guard(lock_);
        LNetPeer* peer = peers_.find(sender);
        // Only a greeting can put a new peer on the list; any other kind from an unlisted sender
        // is refused.
        if (!peer && kind == LNetControlKind::Hello) peer = listGreetingMember(sender);
        if (!peer) return count(counters_.unlisted, 0, "a control packet from an unlisted user");
        switch (kind) {
            case LNetControlKind::Hello:
                // The greeting peer is not marked connected yet; that waits for its Established or
                // its own HelloReply.
                sendControl(sender, controlPacket(LNetControlKind::HelloReply), true);
                break;
            case LNetControlKind::HelloReply:
                onHelloReply(sender, news);
                markConnected(*peer, news);
                break;
            case LNetControlKind::Established:
                markConnected(*peer, news);
                break;
            case LNetControlKind::Ping:
                // The round and send time go back unchanged, so the pinging side measures with its
                // own clock alone and the two clocks need not agree.
                sendControl(sender,
                            controlPacket(LNetControlKind::PingReply, packet.round, packet.sentMs),
                            false);
                break;
            case LNetControlKind::PingReply:
                if (!pingRun_.collecting()) {
                    return count(counters_.strayPingReply, 3, "a ping reply outside a ping run");
                }
                pingRun_.onReply(sender, packet.round, packet.sentMs, now());
                break;
            case LNetControlKind::Close:
                // Only the host the session started with may close it for everyone.
                if (sender != hostId() || sender == ownId_) {
                    return count(counters_.forgedClose, 1,
                                 "a close from a peer that is not the host");
                }
                setFlags(kClosed, 0);
                break;
            default:
                return count(counters_.unknownKind, 4, "a control packet of an unknown kind");
        }
    }
    tell(news);
}

// Session lock held. A member that comes back to the lobby may greet this side before the
// lobby's news of its entry arrives here (the transport's link to it is already accepted); the
// lobby's own member list answers for it then, as it does when the news comes.
LNetPeer* LPeerSession::listGreetingMember(net::UserId sender) {
    const net::LobbyId lobby = lobbyId();
    if (!(flags() & kStarted) || lobby == 0 || sender == 0 || sender == ownId_) return nullptr;
    const int members = lobbies_.getNumLobbyMembers(lobby);
    for (int i = 0; i < members; ++i) {
        if (lobbies_.getLobbyMemberByIndex(lobby, i) != sender) continue;
        return &peers_.add(sender);
    }
    return nullptr;
}

// Session lock held. Each greeted peer's reply counts once.
void LPeerSession::onHelloReply(net::UserId sender, News&) {
    std::lock_guard call(callLock_);
    // Replies that come after the connect has succeeded or failed are ignored without being
    // counted. callLock_ is taken inside the session lock here, so code that holds callLock_ must
    // not then take the session lock.
    if (!pendingConnect_ || pendingReplies_ <= 0) return;
    auto owed = std::find(owedReplies_.begin(), owedReplies_.end(), sender);
    if (owed == owedReplies_.end()) {
        return count(counters_.replyNotOwed, 2, "a hello reply nobody asked for");
    }
    // Erasing the entry keeps a repeated reply from counting. With A and B owed, replies A, A, B
    // take the count from 2 to 1, refuse the second A, then reach 0 and the connect succeeds.
    owedReplies_.erase(owed);
    if (--pendingReplies_ == 0) {
        setFlags(0, kClosed);
        pendingConnect_->setState(LNetCallState::Succeeded);
        pendingConnect_.reset();
    }
}

// Session lock held.
void LPeerSession::markConnected(LNetPeer& peer, News& news) {
    peer.state = LNetPeer::kConnected;
    net::PeerSessionState state;
    if (transport_.sessionState(peer.id, &state)) {
        // The relay bit is worked out afresh, and kStateRead records that it is real:
        // startPinger() passes 255 instead of 0 or 1 for a peer without it. If the transport has
        // no state, the flags stay as they were.
        peer.flags =
            static_cast<std::uint16_t>((peer.flags & ~LNetPeer::kRelayed) | LNetPeer::kStateRead |
                                       (state.relay ? LNetPeer::kRelayed : 0));
    }
    news.push_back({peer.id, LNetPeerEvent::Connected});
}

void LPeerSession::onLobbyChatUpdate(const platform::lobby::LobbyChatUpdate& change) {
    const net::UserId member = change.changedUserId;
    // A departure held until now is told before any later change.
    endHeldDepartures();
    bool holding = false;
    // An equality, not a bit test: a disconnect that comes with another bit, such as a kick, is
    // not held.
    if (change.stateChange == platform::lobby::kMemberDisconnected) {
        std::function<bool()> holds;
        {
            std::lock_guard guard(lock_);
            holds = departureHold_;
        }
        // The directory only lost the member's connection; the running game waits for the
        // member over its own link, and drops it by its own rule if it never comes back.
        holding = holds && holds();
    }
    News news;
    {
        std::lock_guard guard(lock_);
        const net::LobbyId lobby = lobbyId();
        // A change for another lobby is dropped, but while no lobby is known (id 0) a change from
        // any lobby passes.
        if (!(flags() & kLobbyHandler) || member == 0 || member == ownId_ ||
            (lobby != 0 && change.lobbyId != lobby)) {
            return;
        }
        if (holding) {
            holdDeparture(member);
            return;
        }
        // The lobby's own word on the member replaces a departure held for it.
        std::erase_if(held_, [&](const HeldDeparture& h) { return h.member == member; });
        anyHeld_.store(!held_.empty(), std::memory_order_release);
        if (change.stateChange & platform::lobby::kMemberEntered) {
            onMemberEntered(member, news);
        } else if (change.stateChange & peer_session_receive::kMemberGone) {
            onMemberLeft(member, news);
        }
    }
    tell(news);
}

// Session lock held.
void LPeerSession::holdDeparture(net::UserId member) {
    // A repeated disconnect keeps the first time, so kComebackMs runs from the first loss.
    for (const HeldDeparture& h : held_) {
        if (h.member == member) return;
    }
    held_.push_back({member, now()});
    anyHeld_.store(true, std::memory_order_release);
}

void LPeerSession::noteHeard(net::UserId sender) {
    // This runs for every packet; the flag spares it the session lock while nothing is held.
    if (!anyHeld_.load(std::memory_order_acquire)) return;
    std::lock_guard guard(lock_);
    const std::uint64_t at = now();
    std::erase_if(held_, [&](const HeldDeparture& h) {
        // A packet heard sooner than kComebackMs after the loss proves nothing, as it may have
        // been sent before it. For a departure held at 1000, one at 999 + kComebackMs changes
        // nothing, and one a millisecond later drops the departure without any news.
        return h.member == sender && at >= h.heldAtMs + kComebackMs;
    });
    anyHeld_.store(!held_.empty(), std::memory_order_release);
}

void LPeerSession::endHeldDepartures() {
    if (!anyHeld_.load(std::memory_order_acquire)) return;
    std::function<bool()> holds;
    {
        std::lock_guard guard(lock_);
        holds = departureHold_;
    }
    // While the hold answers true every departure stays held; once it answers false, or none is
    // set, they all end together.
    if (holds && holds()) return;
    News news;
    {
        std::lock_guard guard(lock_);
        std::vector<HeldDeparture> ending;
        // Swapped out under the lock, so two threads arriving here together cannot tell the same
        // departure twice.
        ending.swap(held_);
        anyHeld_.store(false, std::memory_order_release);
        if (!(flags() & kLobbyHandler)) return;
        for (const HeldDeparture& h : ending)
            onMemberLeft(h.member, news, LNetPeerEvent::LeftDuringGame);
    }
    tell(news);
}

// Session lock held. A member entering a started session is reported once it greets this side.
void LPeerSession::onMemberEntered(net::UserId member, News& news) {
    // Before the session starts there is no peer to list, so the entry is told at once. Afterwards
    // the member is listed and told by markConnected(), unless it had already connected ahead of
    // this news.
    if (!(flags() & kStarted)) {
        news.push_back({member, LNetPeerEvent::Connected});
        return;
    }
    const LNetPeer* peer = peers_.find(member);
    if (!peer) {
        peers_.add(member);
    } else if (peer->state == LNetPeer::kConnected) {
        news.push_back({member, LNetPeerEvent::Connected});
    }
}

// Session lock held.
void LPeerSession::onMemberLeft(net::UserId member, News& news, LNetPeerEvent event) {
    if ((flags() & kStarted) && peers_.contains(member)) {
        net::PeerSessionState state;
        // The link is closed only if the transport is opening it or has it open; the peer is
        // removed either way. The news goes out even for a member that was never listed.
        if (transport_.sessionState(member, &state) && (state.connecting || state.active)) {
            transport_.close(member);
        }
        peers_.remove(member);
    }
    news.push_back({member, event});
}

void LPeerSession::onSessionRequest(net::UserId remote) {
    std::lock_guard guard(lock_);
    // Only a listed peer's link is accepted; a lobby member not yet listed is counted as refused.
    if (peers_.contains(remote)) {
        transport_.accept(remote);
    } else {
        count(counters_.unlisted, 0, "a session request from an unlisted user");
    }
}

void LPeerSession::tell(const News& news) {
    if (news.empty()) return;
    // Copied under the lock and run outside it, so a handler may call back into the session.
    // Callers must therefore not hold the session lock.
    PeerHandler handler;
    {
        std::lock_guard guard(lock_);
        handler = peerHandler_;
    }
    if (!handler) return;
    for (const PeerNews& one : news) handler(one.peer, one.event);
}

// Takes no lock, so the pinger can call it without the session lock and onControlPacket() with it.
bool LPeerSession::sendControl(net::UserId to, const LNetControlPacket& packet, bool reliable) {
    const auto bytes = writeControlPacket(packet);
    return transport_.send(to, bytes.data(), bytes.size(),
                           reliable ? net::SendType::Reliable : net::SendType::Unreliable, 0);
}

// Session lock held.
bool LPeerSession::sendToEveryPeer(std::span<const std::uint8_t> bytes, bool reliable) {
    const auto type = reliable ? net::SendType::Reliable : net::SendType::Unreliable;
    // Goes to every listed peer, connected or not. A failed send neither stops the others nor
    // shows in the result.
    for (std::size_t i = 0; i < peers_.size(); ++i) {
        transport_.send(peers_[i].id, bytes.data(), bytes.size(), type, 0);
    }
    return true;
}

bool LPeerSession::sendReliable(net::UserId to, std::span<const std::uint8_t> message) {
    if (message.size() > net::kMessageBytesMax) return false;
    return transport_.send(to, message.data(), message.size(), net::SendType::Reliable, 0);
}

bool LPeerSession::broadcastReliable(std::span<const std::uint8_t> message) {
    if (message.size() > net::kMessageBytesMax) return false;
    std::lock_guard guard(lock_);
    return sendToEveryPeer(message, true);
}

bool LPeerSession::broadcastUnreliable(std::span<const std::uint8_t> message) {
    if (message.size() > net::kMessageBytesMax) return false;
    std::lock_guard guard(lock_);
    return sendToEveryPeer(message, false);
}

void LPeerSession::count(std::atomic<std::uint64_t>& counter, int reason, const char* what) {
    counter.fetch_add(1, std::memory_order_relaxed);
    // Each reason is a bit number below 32, and fetch_or returns the old mask, so only the first
    // refusal of a reason is printed: reason 3 sets bit 8 once. The two kinds of unlisted refusal
    // share reason 0 and so one line; the counters go on counting.
    const std::uint32_t bit = 1u << reason;
    if (!(counters_.logged.fetch_or(bit, std::memory_order_relaxed) & bit)) {
        std::fprintf(stderr, "peer session: refused %s\n", what);
    }
}
