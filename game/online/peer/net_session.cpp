/*
 * Each query and command runs a small lambda on the attached session through with, which holds the
 * lock shared while it runs, so calls from several threads may overlap, while attach and detach
 * take it exclusively. A result starts as the answer for no session and changes only if the lambda
 * ran. The transport's sends take the same path. The hold lasts for the whole call, so nothing run
 * inside it may attach or detach on the same thread.
 */
#include "game/online/peer/net_session.h"

#include <mutex>

void LNetSession::attach(LPeerSession* session) {
    std::unique_lock hold(lock_);
    session_ = session;
}

void LNetSession::detach(LPeerSession* session) {
    std::unique_lock hold(lock_);
    // Clears only its own session: after attach A, attach B, a late detach of A leaves B in place.
    if (session_ == session) session_ = nullptr;
}

LNetSessionRole LNetSession::role() const {
    LNetSessionRole role = LNetSessionRole::None;
    with([&](const LPeerSession& s) { role = s.role(); });
    return role;
}

platform::net::UserId LNetSession::hostId() const {
    platform::net::UserId id = 0;
    with([&](const LPeerSession& s) { id = s.hostId(); });
    return id;
}

platform::net::UserId LNetSession::ownId() const {
    platform::net::UserId id = 0;
    with([&](const LPeerSession& s) { id = s.ownId(); });
    return id;
}

bool LNetSession::isClosing() const {
    bool closing = true;
    with([&](const LPeerSession& s) { closing = s.isClosing(); });
    return closing;
}

bool LNetSession::isRunning() const {
    bool running = false;
    with([&](const LPeerSession& s) { running = s.isRunning(); });
    return running;
}

void LNetSession::close() {
    with([](LPeerSession& s) { s.close(); });
}

void LNetSession::end() {
    with([](LPeerSession& s) { s.end(); });
}

void LNetSession::setMessageHandler(LNetMessageHandler* handler) {
    with([&](LPeerSession& s) { s.setMessageHandler(handler); });
}

void LNetSession::clearPeerHandler() {
    with([](LPeerSession& s) { s.clearPeerHandler(); });
}

bool LNetDirectTransport::sendReliable(platform::net::UserId to,
                                       std::span<const std::uint8_t> message) {
    // Stays false both without a session and when the session's own send fails; callers cannot
    // tell the two apart.
    bool sent = false;
    session_.with([&](LPeerSession& s) { sent = s.sendReliable(to, message); });
    return sent;
}

bool LNetDirectTransport::broadcastReliable(std::span<const std::uint8_t> message) {
    bool sent = false;
    session_.with([&](LPeerSession& s) { sent = s.broadcastReliable(message); });
    return sent;
}

bool LNetDirectTransport::broadcastUnreliable(std::span<const std::uint8_t> message) {
    bool sent = false;
    session_.with([&](LPeerSession& s) { sent = s.broadcastUnreliable(message); });
    return sent;
}
