// The exchange between machines: sending the local words, taking a peer's, and the
// acknowledgements.
#include <algorithm>
#include <cstdio>
#include <mutex>

#include "game/online/session/net_lock_step.h"

namespace net_lock_step_exchange {
using Guard = std::lock_guard<NetRankedMutex>;
}
using namespace net_lock_step_exchange;

// Builds the message under both locks but sends it after they are released, so a slow send holds
// up neither the main thread nor the receiver. The result of send is ignored: the next message
// repeats the recent words.
void NetLockStep::sendLocalInputs(const Sender& send) {
    if (!status_.active || !status_.inGame) return;
    NetInputPayload payload;
    {
        Guard outer(outer_);
        Guard inner(inner_);
        const NetSlotView view = room_.slotView();
        if (view.ownSlot < 4) {
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t next = members_[k].nextFrame;
                // An acknowledgement names the last frame held, so 0 stands both for nothing yet
                // and for frame 0.
                members_[view.ownSlot].ack[k] = next == 0 ? 0 : next - 1;
            }
        }
        const std::int64_t unsent = std::int64_t(frame_) - sentUpTo_;
        // With a delay of 8, six or more unsent frames go out at once; with fewer, every second
        // call sends.
        paceCounter_ = unsent > std::int64_t(currentDelay_) - 3 ? 0 : paceCounter_ + 1;
        if (paceCounter_ % 2 == 1) return;
        if (nextLocalFrame_ == 0 || !buildPayloadLocked(payload)) return;
        if (view.ownSlot < 4) payload.acks = members_[view.ownSlot].ack;
        // Moves on even when nobody else is live, since endStartFill and the no-peer case of
        // computeAckFramesLocked rely on it.
        sentUpTo_ = payload.lastFrame + 1;
        if (view.liveCount <= 1) return;
    }
    send(payload);
}

// Copies the unbroken run of local words that starts at most 16 frames back: with next at 40,
// frames 24 to 39. The caller makes sure next is not 0, as next - 1 would wrap.
bool NetLockStep::buildPayloadLocked(NetInputPayload& out) {
    const std::uint32_t next = nextLocalFrame_;
    std::uint32_t want = next > kWindow ? next - kWindow : 0;
    std::uint32_t copied = 0;
    for (std::uint32_t i = 0; i < localInputs_.count() && copied < kWindow; ++i) {
        const NetFrameEntry& e = localInputs_.at(i);
        if (e.frame != want || want > next - 1) continue;
        out.words[copied++] = e.value;
        ++want;
    }
    if (copied == 0) return false;
    out.lastFrame = want - 1;
    for (std::uint32_t i = 0; i < checkValues_.count(); ++i) {
        // A check value for a frame whose input was never queued means the queues disagree, and
        // the game ends.
        const NetFrameEntry& e = checkValues_.at(i);
        if (e.frame >= next) {
            setInGameLocked(false, true);
            status_.setError(NetPlayError::kTimedOut);
            return false;
        }
        if (e.frame != out.lastFrame) continue;
        if (status_.leaveState != 0 || checkEveryFrame_) out.checkValue = e.value;
        break;
    }
    return true;
}

void NetLockStep::computeAckFrames() {
    Guard outer(outer_);
    Guard inner(inner_);
    computeAckFramesLocked();
}

// Takes minima over the peers still waited for. Say this machine is slot 1, the host is slot 0 and
// their next frames are 21 for slot 0 and 20 for slot 2: minNext is 20. If the host acknowledges
// 18 of slot 1 and 19 of slot 2, while slot 2 acknowledges 20 of slot 0 and 17 of slot 1, minAck
// is 17 and minHeld is 19.
void NetLockStep::computeAckFramesLocked() {
    const NetSlotView view = room_.slotView();
    bool any = false;
    std::uint32_t minNext = ~0u, minAck = ~0u, minHeld = ~0u;
    for (int s = 0; s < 4; ++s) {
        if (s == view.ownSlot || !view.present[s] || !waitsForSlotLocked(view, s)) continue;
        any = true;
        minNext = std::min(minNext, members_[s].nextFrame);
        // A gone slot's acknowledgements stand still; its own words are still waited for.
        if (members_[s].dropPending) continue;
        for (int k = 0; k < 4; ++k) {
            if (k == s || !view.present[k] || !waitsForSlotLocked(view, k)) continue;
            minAck = std::min(minAck, members_[s].ack[k]);
            if (s == view.hostSlot && k != view.ownSlot)
                minHeld = std::min(minHeld, members_[s].ack[k]);
        }
    }
    // With no peer left, this machine's own sending stands in for the missing words and
    // acknowledgements.
    if (!any) {
        minNext = sentUpTo_;
        minAck = sentUpTo_ == 0 ? 0 : sentUpTo_ - 1;
    }
    minRemoteNext_ = minNext;
    // If no acknowledgement was counted, as when the last peer awaits its drop, 0 is stored,
    // because ~0 would read as everything acknowledged.
    minAck_ = minAck == ~0u ? 0 : minAck;
    minHeld_ = minHeld;
}

void NetLockStep::endStartFill() {
    Guard outer(outer_);
    Guard inner(inner_);
    if (!status_.startFill) return;
    computeAckFramesLocked();
    // With 30 start frames, frames 0 to 29 must have arrived from each awaited peer and been sent
    // from here.
    if (minRemoteNext_ < startFrames_ || sentUpTo_ < startFrames_) return;
    status_.startFill = 0;
    if (stallFrames_ >= kBusyStalls) host_.showBusyIndicator(false);
    stallFrames_ = 0;
}

void NetLockStep::onInputBroadcast(std::uint64_t sender, const NetInputPayload& payload) {
    if (!status_.active || !status_.inGame) return;
    Guard inner(inner_);
    const NetSlotView view = room_.slotView();
    const std::uint8_t s = room_.slotOf(sender);
    if (s >= 4 || s == view.ownSlot) return;
    NetMemberInput& m = members_[s];
    m.lastReceiveTick = tick_;
    // Nobody has more of this machine's frames than it sent.
    const std::uint32_t sent = sentUpTo_;
    for (int k = 0; k < 4; ++k) {
        std::uint32_t ack = payload.acks[k];
        if (k == view.ownSlot) ack = std::min(ack, sent == 0 ? 0u : sent - 1);
        // Acknowledgements only grow, so a late message cannot take one back. The signed
        // comparison also ignores values with the top bit set.
        if (std::int32_t(ack) > std::int32_t(m.ack[k])) m.ack[k] = ack;
    }
    // A waiting step looks again once this message is taken and the lock left.
    arrived_.notify_all();
    const std::uint32_t first = net_input_message::firstFrame(payload.lastFrame);
    // A gap cannot be filled from this message: with nextFrame at 10, one that begins at 15 lacks
    // 10 to 14. Its acknowledgements are kept, its words and check value are not.
    if (first > m.nextFrame) return;
    const std::uint32_t aheadMax = nextLocalFrame_ + kAheadMax;
    // Words are filed strictly in order: with nextFrame at 20, a message of 10 to 25 adds 20 to 25
    // and skips the repeats. The window test keeps the index within the words and ends the loop
    // even if lastFrame is the largest value.
    for (std::uint32_t f = first; f <= payload.lastFrame && f - first < kWindow; ++f) {
        // After an agreed drop nothing from the drop frame on is taken.
        if (f != m.nextFrame || f >= aheadMax || (m.dropAgreed && f >= m.dropFrame)) continue;
        m.ring.push(f, payload.words[f - first]);
        ++m.nextFrame;
    }
    if (!view.connected[s] || payload.checkValue == 0) return;
    // A check of a frame this machine has not stepped yet waits for its own value.
    if (!compareCheckLocked(payload.lastFrame, payload.checkValue, s))
        remoteChecks_[s].push(payload.lastFrame, payload.checkValue);
}

bool NetLockStep::compareCheckLocked(std::uint32_t frame, std::uint32_t value, std::uint8_t slot) {
    // True says that a comparison was made, not that the values agreed.
    for (std::uint32_t i = 0; i < checkValues_.count(); ++i) {
        const NetFrameEntry& e = checkValues_.at(i);
        if (e.frame != frame) continue;
        if (e.value != value) recordMismatchLocked(frame, slot);
        return true;
    }
    return false;
}

void NetLockStep::compareHeldChecksLocked(std::uint32_t frame, std::uint32_t value) {
    for (std::uint8_t s = 0; s < 4; ++s) {
        const NetFrameRing& held = remoteChecks_[s];
        for (std::uint32_t i = 0; i < held.count(); ++i) {
            const NetFrameEntry& e = held.at(i);
            if (e.frame != frame) continue;
            if (e.value != value) recordMismatchLocked(frame, s);
            break;
        }
    }
}

void NetLockStep::recordMismatchLocked(std::uint32_t frame, std::uint8_t slot) {
    desyncFlag_ = true;
    desyncSlot_ = slot;
    // Messages can arrive out of order, so the lowest frame wins: after a mismatch at 120, one at
    // 112 replaces it and one at 130 does not. The flag and desyncSlot_ follow the latest mismatch
    // regardless.
    if (firstMismatchFrame_ != ~0u && firstMismatchFrame_ <= frame) return;
    firstMismatchFrame_ = frame;
    firstMismatchSlot_ = slot;
    std::fprintf(stderr, "lock-step: frame check differs at frame %u, slot %u\n", unsigned(frame),
                 unsigned(slot));
}

RInput* NetLockStep::playerInputDevice(int slot) {
    if (slot >= 0 && slot < 4 && status_.active) {
        const NetSlotView view = room_.slotView();
        // Tested before inGame, so after an error the own slot reads port 0 instead of its network
        // device.
        if (status_.errorFlag) return host_.portInput(slot == view.ownSlot ? 0 : 7);
        if (status_.inGame) return view.present[slot] ? devices_[slot].get() : host_.portInput(7);
        return host_.portInput(7);
    }
    if (host_.sharedInputFlag()) return host_.portInput(7);
    return host_.portInput(slot);
}
