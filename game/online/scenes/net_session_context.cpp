/*
 * Keeps the lobby flags as atomics, so the ticker's callback can ask whether the lobby is open
 * while the scenes change them. Closing leaves the flags in place; they count as gone only after
 * releaseSession.
 */
#include "game/online/scenes/net_session_context.h"

NetSessionContext::NetSessionContext(RAppClock& clock)
    : ticker_([this] { return isLobbyOpen(); }, clock) {}

NetSessionContext::~NetSessionContext() {
    ticker_.stop();
}

void NetSessionContext::openLobbyFlags() {
    flags_[0].store(0, std::memory_order_release);
    flags_[1].store(1, std::memory_order_release);
    // Stored last, so a thread that sees the flags as present also sees their starting values.
    hasFlags_.store(true, std::memory_order_release);
}

void NetSessionContext::setLobbyOpen(bool open) {
    if (hasLobbyFlags()) flags_[0].store(open ? 1 : 0, std::memory_order_release);
}

bool NetSessionContext::isLobbyOpen() const {
    return hasLobbyFlags() && flags_[0].load(std::memory_order_acquire) != 0;
}

bool NetSessionContext::closeSession() {
    if (!hasLobbyFlags()) return false;
    // Runs on each call made while the flags exist, even when the context is already closed.
    if (closeHook_) closeHook_();
    if (state_.load(std::memory_order_acquire) == kOpen) {
        flags_[1].store(0, std::memory_order_release);
    }
    state_.store(kClosed, std::memory_order_release);
    return true;
}

void NetSessionContext::releaseSession() {
    hasFlags_.store(false, std::memory_order_release);
    flags_[0].store(0, std::memory_order_release);
    flags_[1].store(0, std::memory_order_release);
}
