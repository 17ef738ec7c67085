// The session record's messages: building and sending them, and the checks and dispatch of a
// received one.
#include <set>

#include "game/online/session/net_drop_message.h"
#include "game/online/session/net_input_message.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_room_message.h"

namespace net_session_messages {
// Applied by admitKind to state and member messages; a table is held to the host as a whole in
// tableAcceptable, whatever its kind.
bool isHostOnlyKind(std::uint8_t kind) {
    return kind == 2 || kind == 3 || kind == 6 || kind == 8;
}
}  // namespace net_session_messages

using namespace net_session_messages;

bool NetPlaySessionData::sendReady() const {
    return services_.manager.running() && services_.manager.serviceMode() == 2 &&
           services_.lobby.clientLobbyId() != 0 && services_.lobby.lobbyFlag();
}

bool NetPlaySessionData::sendReliableTo(std::uint64_t to, std::span<const std::uint8_t> bytes) {
    // The lock spans both the link test and the send, so sends from several threads go out one at
    // a time. Without a link the answer is false.
    std::lock_guard guard(sendLock_);
    return link_ && link_->sendReliable(to, bytes);
}

bool NetPlaySessionData::broadcastReliable(std::span<const std::uint8_t> bytes) {
    std::lock_guard guard(sendLock_);
    return link_ && link_->broadcastReliable(bytes);
}

// Picks the receivers from the role and the kind. A broadcast kind of the sender's role goes to
// everyone, even when a target is given; any other kind goes to the target alone.
bool NetPlaySessionData::sendStateMessage(std::uint8_t kind, std::uint64_t target) {
    if (!sendReady()) return false;
    const std::vector<std::uint8_t> message = encodeStateMessage(kind);
    const std::uint64_t host = room_.hostId();
    if (room_.role() == NetRoom::kHost) {
        if (net_kind::isHostBroadcast(kind)) return broadcastReliable(message);
        // A host with no target has nobody to tell, which counts as success although nothing is
        // sent.
        return target == 0 ? true : sendReliableTo(target, message);
    }
    if (net_kind::isGuestBroadcast(kind)) return broadcastReliable(message);
    if (target != 0) return sendReliableTo(target, message);
    // A guest without a target writes to the host, or to everyone while the host's id is still 0.
    return host == 0 ? broadcastReliable(message) : sendReliableTo(host, message);
}

bool NetPlaySessionData::sendMemberRecord(std::uint8_t kind, const NetRoomMember& own) {
    if (!sendReady()) return false;
    // The host sends no single record, since its table carries all four. Answering true lets
    // sendStateKind treat the step as done.
    if (room_.role() == NetRoom::kHost) return true;
    const std::vector<std::uint8_t> message = encodeMemberMessage(kind, own);
    if (net_kind::isGuestBroadcast(kind)) return broadcastReliable(message);
    const std::uint64_t host = room_.hostId();
    // Unlike a state message, a record is not broadcast when the host is unknown; the send fails
    // instead.
    return host != 0 && sendReliableTo(host, message);
}

bool NetPlaySessionData::sendRoomTable(std::uint8_t kind,
                                       const std::array<NetRoomMember, 4>& table) {
    if (!sendReady()) return false;
    if (room_.role() != NetRoom::kHost || !net_kind::isHostBroadcast(kind)) return false;
    return broadcastReliable(encodeTableMessage(kind, table));
}

bool NetPlaySessionData::sendInputBroadcast(const NetInputPayload& payload) {
    if (!sendReady()) return false;
    std::array<std::uint8_t, net_input_message::kBytes> message{};
    encodeInputMessage(payload, message);
    std::lock_guard guard(sendLock_);
    // Inputs are the one message here sent unreliably, so a true answer does not mean that a peer
    // received them.
    return link_ && link_->broadcastUnreliable(message);
}

// Sends a kind in the smallest form that fits: the bare state message for state-only kinds, the
// whole table for a host's broadcast kinds, and otherwise one member record.
bool NetPlaySessionData::sendStateKind(std::uint8_t kind) {
    if (net_kind::isStateOnly(kind)) return sendStateKindTo(kind, 0);
    const bool full = room_.role() == NetRoom::kHost && net_kind::isHostBroadcast(kind);
    std::array<NetRoomMember, 4> copy{};
    // The room fills a local copy before anything is encoded, so the message is built from that
    // copy and not from records that may change meanwhile.
    room_.prepareSend(kind, full, copy);
    const bool sent = full ? sendRoomTable(kind, copy) : sendMemberRecord(kind, copy[0]);
    // The cancel flags go only after a successful send, so a failed one leaves them for the next
    // attempt.
    if (sent) room_.clearCancelFlags();
    return sent;
}

bool NetPlaySessionData::sendStateKindTo(std::uint8_t kind, std::uint64_t target) {
    // The room takes on the kind before the send is tried, and keeps it even when sendStateMessage
    // then answers false.
    room_.applyForSendTo(kind, target);
    return sendStateMessage(kind, target);
}

void NetPlaySessionData::tickInput() {
    if (!status_.active || !status_.inGame) return;
    sendDropNotices();
    lockStep_.sendLocalInputs([this](const NetInputPayload& p) { return sendInputBroadcast(p); });
    // One tick does one or the other: the tick that ends the start fill computes no ack frames,
    // and later ticks do while startFill stays 0.
    if (status_.startFill) {
        lockStep_.endStartFill();
    } else {
        lockStep_.computeAckFrames();
    }
}

void NetPlaySessionData::onP2PMessage(platform::net::UserId sender,
                                      std::span<const std::uint8_t> message) {
    if (message.empty()) return;
    // The size is tested before the guard's admission and before any decoding, so an oversized
    // message costs no parsing.
    if (message.size() > kMessageBytesMax) {
        guard_.refuse(NetRefusal::kOversize, sender);
        return;
    }
    if (!guard_.admit(sender, services_.nowMs ? services_.nowMs() : 0, status_.inGame != 0)) return;
    // The first byte is the low byte of the little-endian type. The room types 0x84, 0xa2 and 0xc2
    // all have its top bit set, so a value below 0x80 can only be an input message.
    if (message[0] < 0x80) {
        onInputMessage(sender, message);
    } else if (isDropMessage(message)) {
        onDropMessage(sender, message);
    } else {
        onRoomMessage(sender, message);
    }
}

void NetPlaySessionData::onInputMessage(std::uint64_t sender,
                                        std::span<const std::uint8_t> message) {
    const std::optional<NetInputPayload> payload = decodeInputMessage(message);
    if (!payload) {
        guard_.refuse(NetRefusal::kBadInput, sender);
        return;
    }
    // This comes after decoding, so a malformed message is refused even outside a game, while a
    // well-formed one that arrives early or late is dropped without a refusal.
    if (!status_.active || !status_.inGame) return;
    const std::uint8_t slot = room_.slotOf(sender);
    // A slot of 4 or more means that the sender holds none of the four places. The machine's own
    // id is turned away too, as local inputs do not come in by this path.
    if (slot >= 4 || sender == room_.ownId()) {
        guard_.refuse(NetRefusal::kNotMember, sender);
        return;
    }
    const std::uint8_t own = room_.ownSlot();
    // A peer cannot have received a frame not yet sent: with sentUpTo at 120, an ack of 119 passes
    // and 120 is refused. Zero is exempt, because before the first send it would meet the
    // comparison too. The payload still goes on to the lock-step.
    if (own < 4 && payload->acks[own] >= lockStep_.sentUpTo() && payload->acks[own] != 0) {
        guard_.refuse(NetRefusal::kInflatedAck, sender);
    }
    lockStep_.onInputBroadcast(sender, *payload);
}

void NetPlaySessionData::sendDropNotices() {
    for (const NetDropNotice& notice : lockStep_.takeDropNotices()) {
        // A machine that misses the notice stalls and leaves the game on its own limits.
        broadcastReliable(encodeDropMessage(notice));
    }
}

void NetPlaySessionData::onDropMessage(std::uint64_t sender,
                                       std::span<const std::uint8_t> message) {
    const std::optional<NetDropNotice> notice = decodeDropMessage(message);
    // Only the host may drop a player. The refusal names the bad message first, and the wrong
    // sender only when the notice did decode.
    if (!notice || sender != room_.hostId()) {
        guard_.refuse(notice ? NetRefusal::kNotHost : NetRefusal::kBadDrop, sender);
        return;
    }
    switch (lockStep_.onDropNotice(*notice)) {
        case NetDropResult::kApplied:
            return;
        case NetDropResult::kRefused:
            guard_.refuse(NetRefusal::kBadDrop, sender);
            return;
        case NetDropResult::kOwnSlot:
            // The host no longer has this player in the game.
            endOnlinePlay(NetPlayError::kHostLeft);
            return;
        case NetDropResult::kUnreachable:
            // This world can no longer follow the others': end play rather than part from them.
            guard_.refuse(NetRefusal::kBadDrop, sender);
            status_.setError(NetPlayError::kTimedOut);
            lockStep_.setInGame(false, true);
            return;
    }
}

// Answers whether the kind may be acted on, and may rewrite it for the caller. From a guest, kind
// 2 is refused, kind 6 comes back as 5 and kind 9 passes unchanged; kind 18 is refused from
// anyone.
bool NetPlaySessionData::admitKind(std::uint64_t sender, std::uint8_t& kind) {
    if (kind < 1 || kind > 17) {
        guard_.refuse(NetRefusal::kBadKind, sender);
        return false;
    }
    if (!isHostOnlyKind(kind) || sender == room_.hostId()) return true;
    guard_.refuse(NetRefusal::kNotHost, sender);
    // A guest's kind 6 still says it entered; its room-wide effects are the host's alone.
    if (kind != 6) return false;
    kind = 5;
    return true;
}

bool NetPlaySessionData::recordAcceptable(std::uint64_t sender, const NetRoomMember& record,
                                          bool terminated) {
    const std::uint8_t gameCode = room_.gameCode();
    // Only the host's stage is ever played.
    const bool stageCounts = record.userId != 0 && record.userId == room_.hostId();
    if (terminated && netMemberInBounds(record, gameCode, bounds_, stageCounts)) return true;
    return refuseRecord(sender);
}

// Always answers false, so that a check can refuse and return in one statement.
bool NetPlaySessionData::refuseRecord(std::uint64_t sender) {
    guard_.refuse(NetRefusal::kBadRecord, sender);
    return false;
}

bool NetPlaySessionData::tableAcceptable(std::uint64_t sender, const NetRoomMessage& message) {
    if (sender != room_.hostId()) {
        guard_.refuse(NetRefusal::kNotHost, sender);
        return false;
    }
    std::set<std::uint64_t> ids;
    for (int i = 0; i < 4; ++i) {
        const NetRoomMember& m = message.records[i];
        // Empty slots are skipped before the duplicate test; otherwise two free places, both with
        // id 0, would make the table invalid.
        if (m.userId == 0) continue;
        if (!ids.insert(m.userId).second) return refuseRecord(sender);
        if (!recordAcceptable(sender, m, message.nameTerminated[i])) return false;
        // The host's shared values: a drawn set with a state of 0 would freeze the generator.
        const bool drawn = m.randomValues != std::array<std::uint32_t, 4>{};
        // Applies only to the host's own record. Four zero values with a state of 0 pass, as
        // nothing has been drawn yet.
        if (m.userId == sender && drawn && m.randomState == 0) return refuseRecord(sender);
    }
    return true;
}

void NetPlaySessionData::onRoomMessage(std::uint64_t sender,
                                       std::span<const std::uint8_t> message) {
    std::optional<NetRoomMessage> decoded = decodeRoomMessage(message);
    if (!decoded) {
        guard_.refuse(NetRefusal::kBadRoomMessage, sender);
        return;
    }
    std::uint8_t kind = decoded->kind;
    if (decoded->type == NetRoomMessageType::kTable) {
        // Tables do not go through admitKind, so the range is checked again here.
        if (kind < 1 || kind > 17) return guard_.refuse(NetRefusal::kBadKind, sender);
        if (!tableAcceptable(sender, *decoded)) return;
        const NetPlayError error = room_.onRoomTable(sender, kind, decoded->records);
        if (error != NetPlayError::kNone) endOnlinePlay(error);
        return;
    }
    if (!admitKind(sender, kind)) return;
    if (decoded->type == NetRoomMessageType::kState) {
        room_.onStateMessage(sender, kind);
    } else {
        NetRoomMember record = decoded->records[0];
        // The record is filed under the id the message came from, whatever id it carries. This
        // must precede the check, which compares the id with the host's to decide whether the
        // stage counts.
        record.userId = sender;
        if (!recordAcceptable(sender, record, decoded->nameTerminated[0])) return;
        room_.onMemberRecord(sender, kind, record);
    }
    // A start-sync failure the room recorded ends online play once the room lock is free.
    if (status_.errorKind == std::int32_t(NetPlayError::kRoomBroke) && !status_.errorFlag) {
        // Setting the error also raises errorFlag, which closes the condition above, so later
        // messages do not end the game a second time.
        status_.setError(NetPlayError::kRoomBroke);
        lockStep_.setInGame(false, true);
    }
}
