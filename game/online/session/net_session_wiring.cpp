/*
 * Connects a started peer session to the session record and takes the two apart again. After bind,
 * messages go straight to the record, while peer events and ping reports pass through this object,
 * whose handlers capture it; it must therefore outlive them, and the destructor unbinds.
 */
#include "game/online/session/net_session_wiring.h"

#include "game/online/session/net_play_session_data.h"

#include <algorithm>

LNetSessionWiring::LNetSessionWiring(LPeerSession& session, NetPlaySessionData& record)
    : LNetSessionWiring(session, session, record) {}

LNetSessionWiring::LNetSessionWiring(LPeerSession& session, LNetPeerLink& link,
                                     NetPlaySessionData& record)
    : session_(session), link_(link), record_(record) {}

LNetSessionWiring::~LNetSessionWiring() {
    unbind();
}

bool LNetSessionWiring::bind() {
    const LNetSessionRole role = session_.role();
    // A host id of 0 also fails, and nothing has been changed by then, so bind can simply be tried
    // again.
    if (role == LNetSessionRole::None || session_.hostId() == 0) return false;
    NetRoom& room = record_.room();
    room.setRole(role == LNetSessionRole::Host ? NetRoom::kHost : NetRoom::kGuest);
    room.setOwnId(session_.ownId());
    room.setHostId(session_.hostId());
    record_.setPeerLink(&link_);
    // The handlers come last, so the first event or message finds the room's ids and the link in
    // place.
    session_.setPeerHandler(
        [this](platform::net::UserId peer, LNetPeerEvent event) { onPeerEvent(peer, event); });
    session_.setMessageHandler(&record_);
    bound_ = true;
    return true;
}

void LNetSessionWiring::unbind() {
    // Makes a second call harmless, such as the destructor's after an explicit unbind.
    if (!bound_) return;
    stopPings();
    session_.setMessageHandler(nullptr);
    session_.clearPeerHandler();
    record_.setPeerLink(nullptr);
    bound_ = false;
}

bool LNetSessionWiring::startPings() {
    return bound_ &&
           session_.startPinger([this](const LNetPingReport& report) { onPingReport(report); });
}

void LNetSessionWiring::stopPings() {
    session_.stopPinger();
}

void LNetSessionWiring::onPeerEvent(platform::net::UserId peer, LNetPeerEvent event) {
    if (event == LNetPeerEvent::Connected) return;
    // A peer that left stays in a closed room as gone, and its slot leaves the lock-step.
    record_.markMemberGone(peer);
    record_.status().peerQuit = 1;
}

void LNetSessionWiring::onPingReport(const LNetPingReport& report) {
    NetPingEntry entry;
    // The bounds make the narrowing to 32 bits lossless: 75000 is stored as 60000, and -1 is kept.
    entry.meanMs = static_cast<std::int32_t>(std::clamp<std::int64_t>(report.meanMs, -1, 60000));
    entry.relay = report.relay;
    entry.sent = report.sent;
    entry.lost = report.lost;
    record_.room().setMemberPing(report.peer, entry);
}
