/*
 * Carries packets between the transport's callers and the wire. Outgoing ones go from send into
 * schedule_, and tick hands each due one to release, which transmits it or parks it in the user's
 * waiting queue for flush. Incoming ones reach received, which gives them to verify until the link
 * is proven, then to the inbox or to a hold that accept empties. users_ and links_ refer to each
 * other by id, so code that drops a link must keep both in step. states_ and counts_ are guarded
 * by stateMutex_ for other threads.
 */
#include "platform/net/peer_links.h"

#include "platform/net/connect_record.h"

#include <algorithm>

namespace platform::net {
PeerLinks::PeerLinks(PeerIdentity self, const PeerMembership& members, LinkWire& wire,
                     FaultInjector& faults, SessionRequestHandler onRequest)
    : self_(std::move(self)),
      members_(members),
      wire_(wire),
      faults_(faults),
      onRequest_(std::move(onRequest)) {}

// Consults self_, the membership and states_ but not users_, which belongs to the wire thread,
// because any thread may call this.
bool PeerLinks::sendable(UserId to, std::size_t size, SendType type) const {
    std::size_t limit = type == SendType::Reliable ? kReliableBytesMax : kUnreliableBytesMax;
    if (size > limit || to == self_.user) return false;
    // A link already verified goes on while the directory's member list no longer names the
    // user (the directory lost its connection): only closing it ends it.
    PeerSessionState state;
    return members_.endpointOf(self_.lobby, to).has_value() ||
           (sessionState(to, &state) && state.active);
}

void PeerLinks::send(UserId to, SendType type, std::vector<std::uint8_t> bytes,
                     std::uint64_t nowMs) {
    // openTo and unbind take their time from here, so it is set before openFirst can reach them.
    lastTickMs_ = nowMs;
    // Sending to a member accepts it, as answering does.
    accept(to);
    UserLink& link = users_[to];
    openFirst(to, link);
    FaultSchedule plan = faults_.schedule(to, type);
    for (int copy = 0; copy < plan.copies; ++copy) {
        std::uint64_t due = nowMs + plan.delayMs[copy];
        // Example: a packet sent at 1000 with a delay of 80 is due at 1080. The next, sent at 1010
        // with a delay of 10, would be due at 1020 and is moved to 1080, where its higher order
        // keeps it second.
        if (type == SendType::Reliable) {
            // Late, never ahead of an earlier reliable packet.
            due = std::max(due, link.lastReliableDueMs);
            link.lastReliableDueMs = due;
        }
        schedule_.push(Scheduled{due, nextOrder_++, to, type,
                                 copy + 1 < plan.copies ? bytes : std::move(bytes)});
    }
}

void PeerLinks::openTo(UserId to, UserLink& link) {
    auto endpoint = members_.endpointOf(self_.lobby, to);
    LinkId id = endpoint ? wire_.openLink(*endpoint) : 0;
    if (!id) {
        unbind(to, link);  // tried again after the back-off
        return;
    }
    links_[id] = LinkInfo{to, true, false, *endpoint, lastTickMs_};
    link.link = id;
    link.active = false;
    PeerSessionState connecting{.connecting = true};
    setState(to, &connecting);
}

void PeerLinks::openFirst(UserId to, UserLink& link) {
    if (!link.link && !link.lost) {
        openTo(to, link);
    }
}

void PeerLinks::release(Scheduled& packet) {
    auto found = users_.find(packet.to);
    if (found == users_.end()) {
        return;  // closed meanwhile
    }
    UserLink& link = found->second;
    // An unreliable packet is lost in a blackhole, while a reliable one falls through to the
    // waiting queue and goes out once the blackhole ends.
    if (packet.type == SendType::Unreliable && faults_.blackholed(packet.to)) {
        faults_.countBlackholed();
        return;
    }
    // Only an empty queue lets a packet go straight out; otherwise it would overtake those already
    // waiting.
    if (link.active && link.waiting.empty() && !faults_.blackholed(packet.to)) {
        wire_.transmit(link.link, packet.type, packet.bytes);
        return;
    }
    if (link.waiting.size() >= kWaitingPacketsMax) {
        count(&PeerCounts::unsent);
        return;
    }
    link.waiting.push_back(Waiting{packet.type, std::move(packet.bytes)});
    openFirst(packet.to, link);
}

void PeerLinks::flush(UserId user, UserLink& link) {
    if (!link.active || faults_.blackholed(user)) {
        return;
    }
    for (Waiting& packet : link.waiting) {
        wire_.transmit(link.link, packet.type, packet.bytes);
    }
    link.waiting.clear();
}

void PeerLinks::tick(std::uint64_t nowMs) {
    lastTickMs_ = nowMs;
    while (!schedule_.empty() && schedule_.top().dueMs <= nowMs) {
        Scheduled packet = schedule_.top();
        schedule_.pop();
        release(packet);
    }
    // Packets released above joined the tail of any older queue, so this sends them in order
    // within the same tick.
    for (auto& [user, link] : users_) {
        if (!link.waiting.empty()) {
            flush(user, link);
        }
    }
    tickHolds(nowMs);
    endStalledHandshakes(nowMs);
    reconnect(nowMs);
}

// The ids are gathered first because refuse erases from links_, which would break the loop over
// it.
void PeerLinks::endStalledHandshakes(std::uint64_t nowMs) {
    std::vector<LinkId> stalled;
    for (const auto& [id, info] : links_) {
        if (!info.verified && nowMs >= info.openedMs + kHandshakeTimeMs) {
            stalled.push_back(id);
        }
    }
    for (LinkId id : stalled) {
        refuse(id);
    }
}

// These deadlines mirror the tests in tick and must change with them. A hold begun at 0 and last
// raised at 9500 is due at 10000, its expiry, not at 10500.
std::optional<std::uint64_t> PeerLinks::nextDueMs() const {
    std::optional<std::uint64_t> due;
    auto consider = [&](std::uint64_t at) { due = due ? std::min(*due, at) : at; };
    if (!schedule_.empty()) {
        consider(schedule_.top().dueMs);
    }
    for (const auto& [user, held] : holds_) {
        consider(std::min(held.firstMs + kHoldTimeMs, held.raisedMs + kRequestRepeatMs));
    }
    for (const auto& [id, info] : links_) {
        if (!info.verified) consider(info.openedMs + kHandshakeTimeMs);
    }
    for (const auto& [user, link] : users_) {
        if (!link.link && !link.waiting.empty()) consider(link.reconnectAtMs);
    }
    return due;
}

// Counts unproven incoming links by address, whatever their port; with eight pending, the ninth is
// closed before it gets an entry.
void PeerLinks::incomingLink(LinkId link, const PeerEndpoint& from, std::uint64_t nowMs) {
    int pending = 0;
    for (const auto& [id, info] : links_) {
        pending += !info.verified && !info.outgoing && info.from.address == from.address;
    }
    if (pending >= kPendingLinksPerAddress) {
        count(&PeerCounts::refused);
        wire_.closeLink(link);
        return;
    }
    links_[link] = LinkInfo{0, false, false, from, nowMs};
}

void PeerLinks::outgoingConnected(LinkId link) {
    auto found = links_.find(link);
    if (found != links_.end() && found->second.outgoing && !found->second.verified) {
        wire_.transmit(link, SendType::Reliable, encodeConnectRecord(self_));
    }
}

void PeerLinks::received(LinkId link, SendType type, std::span<const std::uint8_t> bytes,
                         std::uint64_t nowMs) {
    auto found = links_.find(link);
    if (found == links_.end()) {
        return;
    }
    LinkInfo& info = found->second;
    if (!info.verified) {
        verify(link, info, type, bytes);
        return;
    }
    // Checked ahead of the hold as well as the inbox; hold relies on it for its first packet to
    // fit.
    if (bytes.size() > kReadBufferBytes) {
        count(&PeerCounts::tooLong);
        return;
    }
    if (accepted_.contains(info.user)) {
        inbox_.push(info.user, bytes);
    } else {
        hold(info.user, bytes, nowMs);
    }
}

// An outgoing link must answer as the user that was dialled. An incoming one names its user
// itself, so its address and port must both match that member's endpoint.
bool PeerLinks::recordValid(const LinkInfo& info, const std::optional<PeerIdentity>& record) const {
    if (!record || record->lobby != self_.lobby || record->user == self_.user ||
        !members_.tokenValid(self_.lobby, record->user, record->token)) {
        return false;
    }
    if (info.outgoing) {
        return record->user == info.user;
    }
    auto endpoint = members_.endpointOf(self_.lobby, record->user);
    return endpoint && *endpoint == info.from;
}

// On an incoming link anything but a reliable, decodable record is refused, since the connecting
// side sends nothing else before it has the answer.
void PeerLinks::verify(LinkId link, LinkInfo& info, SendType type,
                       std::span<const std::uint8_t> bytes) {
    std::optional<PeerIdentity> record;
    if (type == SendType::Reliable) {
        record = decodeConnectRecord(bytes);
    } else if (info.outgoing) {
        return;  // an unreliable packet that overtook the answer
    }
    if (!recordValid(info, record)) {
        refuse(link);
        return;
    }
    if (!info.outgoing) {
        UserLink& existing = users_[record->user];
        if (existing.link && existing.link != link) {
            auto other = links_.find(existing.link);
            // Both connected at once: the lower id's link stays. A member that connects again
            // over a link already verified has lost its end of it (a link may time out on one
            // side only), so the new link replaces the half-open one.
            const bool racing =
                other != links_.end() && other->second.outgoing && !other->second.verified;
            // Example: users 5 and 9 dial each other. At 5 the link from 9 is refused, as 5 < 9;
            // at 9 the test fails and the link from 5 replaces its own. info.user is still 0 here,
            // so refuse leaves the existing binding alone.
            if (racing && self_.user < record->user) {
                refuse(link);
                return;
            }
            // The user is rebound below, so no back-off starts and its waiting packets use the new
            // link. Erasing another map entry leaves info valid.
            links_.erase(existing.link);
            wire_.closeLink(existing.link);
        }
        info.user = record->user;
        existing.link = link;
        // The answer must go out before the flush below, because the other side takes the first
        // reliable packet as the record.
        wire_.transmit(link, SendType::Reliable, encodeConnectRecord(self_));
    }
    info.verified = true;
    UserLink& bound = users_[info.user];
    bound.active = true;
    bound.reconnects = 0;
    PeerSessionState active{.active = true};
    setState(info.user, &active);
    flush(info.user, bound);
}

// The user is read before the erase, and unbound only if this is still its link, so refusing a
// rival link does not tear down the current one.
void PeerLinks::refuse(LinkId link) {
    auto found = links_.find(link);
    UserId user = found != links_.end() ? found->second.user : 0;
    count(&PeerCounts::refused);
    links_.erase(link);
    wire_.closeLink(link);
    auto bound = users_.find(user);
    if (user && bound != users_.end() && bound->second.link == link) {
        unbind(user, bound->second);
    }
}

// Waiting packets stay queued for reconnect. The back-off counts from the last tick or send, as
// linkEnded brings no time of its own.
void PeerLinks::unbind(UserId user, UserLink& link) {
    link.link = 0;
    link.active = false;
    link.lost = true;
    link.reconnectAtMs = lastTickMs_ + kReconnectMs;
    setState(user, nullptr);
}

// If every open fails at once, a loss at 0 leads to tries at 1000, 2000 and on to 10000; at 11000
// the count reaches 11 and the packets are dropped. The count then restarts, so a later packet
// gets a full set of tries.
void PeerLinks::reconnect(std::uint64_t nowMs) {
    for (auto& [user, link] : users_) {
        if (link.link || link.waiting.empty() || nowMs < link.reconnectAtMs) {
            continue;
        }
        if (++link.reconnects > kReconnectsMax) {
            count(&PeerCounts::unsent, link.waiting.size());
            link.waiting.clear();
            link.reconnects = 0;
            continue;
        }
        openTo(user, link);
    }
}

void PeerLinks::linkEnded(LinkId link) {
    auto found = links_.find(link);
    if (found == links_.end()) {
        return;
    }
    UserId user = found->second.user;
    links_.erase(found);
    auto bound = users_.find(user);
    if (user && bound != users_.end() && bound->second.link == link) {
        // A connect that failed before the handshake finished adds 0, so it does not count as an
        // ended link.
        count(&PeerCounts::linksEnded, bound->second.active ? 1 : 0);
        unbind(user, bound->second);
    }
}

UserId PeerLinks::userOf(LinkId link) const {
    auto found = links_.find(link);
    return found != links_.end() && found->second.verified ? found->second.user : 0;
}

// The first packet fits, being at most kReadBufferBytes long, so no hold is empty. With packets of
// 2048 bytes the byte bound comes first: 64 fill it and the 65th is dropped.
void PeerLinks::hold(UserId from, std::span<const std::uint8_t> bytes, std::uint64_t nowMs) {
    auto [entry, fresh] = holds_.try_emplace(from);
    Hold& held = entry->second;
    if (held.packets.size() >= kHoldPacketsMax || held.bytes + bytes.size() > kHoldBytesMax) {
        count(&PeerCounts::holdDropped);
        return;
    }
    held.packets.emplace_back(bytes.begin(), bytes.end());
    held.bytes += bytes.size();
    count(&PeerCounts::held);
    if (fresh) {
        held.firstMs = held.raisedMs = nowMs;
        if (onRequest_) onRequest_(from);
    }
}

// Age counts from the first packet, and expiry drops the whole hold, newer packets included. The
// next packet then starts a new hold and raises the request at once.
void PeerLinks::tickHolds(std::uint64_t nowMs) {
    for (auto it = holds_.begin(); it != holds_.end();) {
        Hold& held = it->second;
        if (nowMs >= held.firstMs + kHoldTimeMs) {
            count(&PeerCounts::holdExpired, held.packets.size());
            it = holds_.erase(it);
            continue;
        }
        if (nowMs >= held.raisedMs + kRequestRepeatMs) {
            held.raisedMs = nowMs;
            // The handler must not call accept or close directly, as either would erase the entry
            // the iterator points to.
            if (onRequest_) onRequest_(it->first);
        }
        ++it;
    }
}

void PeerLinks::accept(UserId user) {
    accepted_.insert(user);
    auto found = holds_.find(user);
    if (found == holds_.end()) {
        return;
    }
    // A member that left the lobby meanwhile gets nothing through.
    if (members_.endpointOf(self_.lobby, user)) {
        for (const auto& packet : found->second.packets) {
            inbox_.push(user, packet);
        }
    } else {
        count(&PeerCounts::holdDropped, found->second.packets.size());
    }
    holds_.erase(found);
}

// Dropping the user's entry also clears its lost flag, so a later send opens a link without
// back-off. Packets still in schedule_ are discarded by release unless the user has an entry again
// when they fall due.
void PeerLinks::close(UserId user) {
    accepted_.erase(user);
    holds_.erase(user);
    auto found = users_.find(user);
    if (found != users_.end()) {
        if (found->second.link) {
            links_.erase(found->second.link);
            wire_.closeLink(found->second.link);
        }
        users_.erase(found);
    }
    setState(user, nullptr);
}

void PeerLinks::setState(UserId user, const PeerSessionState* state) {
    std::lock_guard lock(stateMutex_);
    if (state) {
        states_[user] = *state;
    } else {
        states_.erase(user);
    }
}

bool PeerLinks::sessionState(UserId user, PeerSessionState* state) const {
    std::lock_guard lock(stateMutex_);
    auto found = states_.find(user);
    if (found == states_.end()) {
        return false;
    }
    if (state) *state = found->second;
    return true;
}

void PeerLinks::count(std::uint64_t PeerCounts::*counter, std::uint64_t amount) {
    std::lock_guard lock(stateMutex_);
    counts_.*counter += amount;
}

// Takes the inbox's mutex while holding stateMutex_; PeerInbox does not call back here, so the two
// are not locked in reverse.
PeerCounts PeerLinks::counts() const {
    std::lock_guard lock(stateMutex_);
    PeerCounts c = counts_;
    c.tooLong += inbox_.droppedTooLong();
    return c;
}
}  // namespace platform::net
