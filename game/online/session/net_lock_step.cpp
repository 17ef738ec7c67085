/*
 * Keeps the machines of a game in step by exchanging input words. setInGame(true) resets the state
 * and begins the start fill, which queues words without stepping; afterwards each advanceFrame
 * steps frame_ - currentDelay_ once the peers' words are there, queues the own word for frame_, or
 * counts a stall. Methods ending in Locked expect the caller to hold the inner lock, and the paths
 * that advance or end a game hold the outer one too, taken first.
 */
#include "game/online/session/net_lock_step.h"

#include <mutex>

#ifndef AMBRELLE_NET_CHECK_EVERY_FRAME
#define AMBRELLE_NET_CHECK_EVERY_FRAME 0
#endif

namespace net_lock_step {
using Guard = std::lock_guard<NetRankedMutex>;
// Every direction: the merged ones, the pad's and both sticks'.
constexpr std::uint32_t kDirectionKeys = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT | KEY_D_UP |
                                         KEY_D_DOWN | KEY_D_LEFT | KEY_D_RIGHT | KEY_A1_UP |
                                         KEY_A1_DOWN | KEY_A1_LEFT | KEY_A1_RIGHT | KEY_A2_UP |
                                         KEY_A2_DOWN | KEY_A2_LEFT | KEY_A2_RIGHT;
}  // namespace net_lock_step
using namespace net_lock_step;

std::uint32_t netWordToKeys(std::uint32_t word) {
    std::uint32_t keys = word & ~net_marker::kBits;
    // The merged direction is added to the source bit, not put in its place: KEY_A1_LEFT alone
    // becomes KEY_A1_LEFT | KEY_LEFT. The right stick adds nothing.
    if (keys & (KEY_D_LEFT | KEY_A1_LEFT)) keys |= KEY_LEFT;
    if (keys & (KEY_D_RIGHT | KEY_A1_RIGHT)) keys |= KEY_RIGHT;
    if (keys & (KEY_D_UP | KEY_A1_UP)) keys |= KEY_UP;
    if (keys & (KEY_D_DOWN | KEY_A1_DOWN)) keys |= KEY_DOWN;
    return keys;
}

NetLockStep::NetLockStep(NetSessionStatus& status, NetRoom& room, LNetGameHost& host)
    : status_(status), room_(room), host_(host), checkEveryFrame_(AMBRELLE_NET_CHECK_EVERY_FRAME) {
    for (RRef<RNetInput>& device : devices_) device = RRef<RNetInput>(new RNetInput);
    trace_ = NetFrameTrace::fromEnvironment();
}

// The counters move even without an active session. The result is false during the start fill and
// on a stall, when no game frame was stepped.
bool NetLockStep::advanceFrame(std::uint32_t localKeys) {
    recordReady_ = false;
    ++tick_;
    if (syncTimer_ > 0) --syncTimer_;
    if (hostlessFrames_ != -1) ++hostlessFrames_;
    if (!status_.active) return true;
    Guard outer(outer_);
    Guard inner(inner_);
    localKeys_ = localKeys;
    return advanceLocked();
}

void NetLockStep::frameBarrier() {
    if (!status_.active) return;
    // Taking and releasing both locks waits for whoever holds them to finish.
    Guard outer(outer_);
    Guard inner(inner_);
}

bool NetLockStep::stepRecord(NetStepRecord& out) const {
    if (!recordReady_) return false;
    out = record_;
    return true;
}

bool NetLockStep::advanceLocked() {
    bool result;
    if (status_.startFill) {
        result = advanceFillLocked();
    } else if (!status_.inGame) {
        result = true;
    } else {
        result = advanceGameLocked();
    }
    if (status_.inGame && status_.lockstepRunning && status_.leaveState == 0 && desyncFlag_) {
        const NetSlotView view = room_.slotView();
        // A mismatch counts only while its slot is still connected; the flag is cleared below
        // either way, so it does not carry over to the next call.
        if (desyncSlot_ < 4 && view.connected[desyncSlot_]) status_.desyncSeen = 1;
    }
    desyncFlag_ = false;
    return result;
}

bool NetLockStep::advanceFillLocked() {
    // Keeps the fill from running more than a quarter of startFrames_ ahead of the peers or of
    // sending. With 8 start frames and minRemoteNext_ 3, words up to frame 5 may be queued.
    // Reaching startFrames_ does not end the fill here; it stalls.
    const std::uint32_t lagMax = startFrames_ / 4;
    const bool remoteClose = frame_ <= minRemoteNext_ + lagMax;
    const bool sentClose = frame_ <= sentUpTo_ + lagMax;
    if (frame_ < startFrames_ && remoteClose && sentClose) {
        queueLocalInputLocked();
        ++frame_;
        settleStallsLocked();
        return false;
    }
    stallLocked(kStallLimitFill);
    return false;
}

bool NetLockStep::awaitPeers(std::chrono::microseconds bound) {
    // The inner lock alone, as the receiver takes it: the scene tick thread, which sends this
    // machine's words, still takes the outer one meanwhile.
    std::unique_lock inner(inner_);
    if (!status_.active || !status_.inGame || status_.startFill) return true;
    // The wait releases the inner lock, so a receiver can store words meanwhile. The predicate
    // recomputes the minimums on each wake, as they are what an arrival changes; false means the
    // bound ran out.
    return arrived_.wait_for(inner, bound, [this] {
        computeAckFramesLocked();
        return readyLocked();
    });
}

bool NetLockStep::readyLocked() const {
    const std::uint32_t f = frame_ - currentDelay_;
    // minHeld_: a guest steps no word of another guest the host does not hold, so the frame the
    // host names when that player goes is never one already stepped (see decideDropLocked).
    return frame_ > currentDelay_ && minRemoteNext_ > f && minAck_ + kWindow > sentUpTo_ &&
           minHeld_ >= f;
}

bool NetLockStep::advanceGameLocked() {
    const std::uint32_t f = frame_ - currentDelay_;
    if (!readyLocked()) return stallLocked(kStallLimitGame);
    if (!applyRemoteInputsLocked(f)) return stallLocked(kStallLimitGame);
    // The forced end has already reset everything, so queuing now would put a word into the
    // cleared rings.
    if (!status_.inGame) return true;  // a marker of this frame ended the game
    queueLocalInputLocked();
    ++frame_;
    settleStallsLocked();
    // The countdown runs only once leaveFrame_ is acknowledged by the slowest peer, so the leave
    // is known before this machine ends its game.
    if (leaveCountdown_ != 0 && std::uint32_t(leaveFrame_) <= minAck_) {
        if (--leaveCountdown_ == 0) {
            setInGameLocked(false, true);
            if (status_.hostLeft) status_.setError(NetPlayError::kHostLeft);
        }
    }
    return true;
}

void NetLockStep::settleStallsLocked() {
    // Tested before the count shrinks, or the indicator could stay up. The count decays rather
    // than clears: 40 becomes 35, and from 8 down it loses one per good frame.
    if (stallFrames_ >= kBusyStalls) host_.showBusyIndicator(false);
    stallFrames_ = stallFrames_ > 8   ? stallFrames_ - stallFrames_ / 8
                   : stallFrames_ > 0 ? stallFrames_ - 1
                                      : 0;
}

bool NetLockStep::stallLocked(int limit) {
    ++stallFrames_;
    if (stallFrames_ == kBusyStalls) host_.showBusyIndicator(true);
    const int leaveLimit = status_.startFill ? kStallLimitFill : kLeaveStallLimit;
    // A leaving machine no longer drops others; it waits out its own limit and then ends the game
    // by force.
    if (leaveCountdown_ != 0) {
        if (stallFrames_ > leaveLimit) setInGameLocked(false, true);
        return false;
    }
    if (stallFrames_ > limit) {
        dropStalledSlotsLocked(limit);
        if (stallFrames_ >= kBusyStalls) host_.showBusyIndicator(false);
        // Halving keeps part of the wait: 101 becomes 50, so a stall that goes on reaches the
        // limit again sooner than from zero.
        stallFrames_ /= 2;
    }
    return false;
}

// While the application shares the input with a dialog the own word is empty, and stays so for
// one input delay after it. A button still held when that ends (the press that closed the dialog)
// stays out of the word until it is let go: it would otherwise arrive as a fresh press and start
// an attack. Directions pass. The markers go out either way.
std::uint32_t NetLockStep::localWordLocked() {
    std::uint32_t word = localKeys_;
    // A button leaves this mask the first time it is seen released, and its next press counts
    // again.
    heldFromDialog_ &= localKeys_;
    if (host_.sharedInputFlag()) {
        heldFromDialog_ |= localKeys_ & ~kDirectionKeys;
        word = 0;
        blankInputFrames_ = currentDelay_;
    } else if (blankInputFrames_ != 0) {
        word = 0;
        --blankInputFrames_;
    }
    // Marker bits are stripped from the keys so that input cannot pass for a marker.
    word &= ~(heldFromDialog_ | net_marker::kBits);
    const std::uint8_t leave = status_.leaveState;
    // Leaving outranks stopping. Either marker goes into a single word, then the state becomes 2
    // and the following words are empty.
    if (leave == 1) {
        word = net_marker::kLeave;
        status_.leaveState = 2;
    } else if (leave >= 2) {
        word = 0;
    } else if (status_.stopState != 0) {
        word = status_.stopState == 1 ? net_marker::kStop : 0;
        status_.stopState = 2;
    }
    // Added last, so it also rides on a leave or stop word.
    if (status_.lockstepRunning && status_.desyncSeen) word |= net_marker::kDesync;
    return word;
}

std::uint32_t NetLockStep::checkValueNow() const {
    if (!checkEveryFrame_) return host_.randomState();
    const std::uint64_t hash = host_.stateHash();
    // Both halves of the hash count. Equal halves fold to 0, which in the message means no check,
    // so 1 is sent instead.
    const std::uint32_t folded = std::uint32_t(hash) ^ std::uint32_t(hash >> 32);
    return folded != 0 ? folded : 1;
}

void NetLockStep::queueLocalInputLocked() {
    const std::uint32_t word = localWordLocked();
    localInputs_.push(frame_, word);
    const std::uint32_t check = checkValueNow();
    checkValues_.push(frame_, check);
    compareHeldChecksLocked(frame_, check);
    if (trace_) trace_->record(frame_, host_.stateHash());
    const NetSlotView view = room_.slotView();
    if (view.ownSlot < 4) {
        // The own word also enters the own slot's ring, next to the words received for the other
        // slots.
        members_[view.ownSlot].ring.push(frame_, word);
        members_[view.ownSlot].nextFrame = frame_ + 1;
    }
    nextLocalFrame_ = frame_ + 1;
}

void NetLockStep::stopDevicesLocked() {
    for (RRef<RNetInput>& device : devices_) {
        if (!device->active()) continue;
        device->stop();
        device->deactivate();
    }
}

void NetLockStep::resetLocked() {
    blankInputFrames_ = leaveCountdown_ = 0;
    heldFromDialog_ = 0;
    leaveFrame_ = 0;
    stallFrames_ = 0;
    frame_ = 0;
    localInputs_.clear();
    checkValues_.clear();
    for (NetFrameRing& held : remoteChecks_) held.clear();
    stopDevicesLocked();
    nextLocalFrame_ = sentUpTo_ = 0;
    minRemoteNext_ = minAck_ = 0;
    // The highest value leaves the minHeld_ test in readyLocked() open until a real minimum is
    // computed.
    minHeld_ = ~0u;
    dropNotices_.clear();
    desyncFlag_ = false;
    desyncSlot_ = 0;
    for (NetMemberInput& m : members_) {
        m = NetMemberInput{};
        // Silence is counted from the reset; a zero here would make a new member look silent since
        // the first tick.
        m.lastReceiveTick = tick_;
    }
    startFrames_ = currentDelay_ = 0;
}

void NetLockStep::setInGame(bool on, bool force) {
    // A quick way out before locking; setInGameLocked repeats the test, as the state may change
    // before the locks are held.
    if (!force && bool(status_.inGame) == on) return;
    Guard outer(outer_);
    Guard inner(inner_);
    setInGameLocked(on, force);
}

void NetLockStep::setInGameLocked(bool on, bool force) {
    if (!force && bool(status_.inGame) == on) return;
    if (on) {
        if (status_.inGame) return;
        resetLocked();
        // The reset emptied the queue that held the leave marker, so it is asked for again in the
        // new game.
        if (status_.leaveState == 2) status_.leaveState = 1;
        startFrames_ = kStartFrames;
        // Set after the reset, which zeroes both startFrames_ and currentDelay_.
        currentDelay_ = inputDelay_;
        for (RRef<RNetInput>& device : devices_) device->resetState();
        firstMismatchFrame_ = ~0u;
        status_.inGame = status_.startFill = status_.lockstepRunning = 1;
        return;
    }
    status_.lockstepRunning = 0;
    if (force) {
        // The indicator and the stop frame are settled first, because the reset clears
        // stallFrames_ and frame_.
        if (stallFrames_ >= kBusyStalls) host_.showBusyIndicator(false);
        stoppedAtFrame_ = frame_;
        resetLocked();
        status_.inGame = status_.startFill = 0;
        // Without force the game goes on for now: stopState 1 makes the next queued word carry the
        // stop marker.
        status_.stopState = 0;
    } else if (status_.leaveState == 0 && status_.stopState == 0) {
        room_.clearFlags(4);
        status_.stopState = 1;
    }
}

bool NetLockStep::isPastStartDelay() {
    Guard outer(outer_);
    Guard inner(inner_);
    // Signed 64-bit, so early frames give a negative number: frame 5, delay 3 and 8 start frames
    // make -6, where unsigned would wrap to a large positive one.
    return status_.active && status_.inGame && !status_.startFill &&
           std::int64_t(frame_) - currentDelay_ - startFrames_ > 0;
}

bool NetLockStep::slotAwaiting(int slot) {
    if (slot < 0 || slot >= 4) return false;
    Guard outer(outer_);
    Guard inner(inner_);
    const NetMemberInput& m = members_[std::size_t(slot)];
    // An agreed drop still counts until stepping reaches it: with drop frame 40 and delay 3, until
    // frame_ is 43.
    return m.dropPending || (m.dropAgreed && frame_ - currentDelay_ < m.dropFrame);
}

std::uint32_t NetLockStep::frame() {
    Guard outer(outer_);
    Guard inner(inner_);
    return frame_;
}

int NetLockStep::stallFrames() {
    Guard outer(outer_);
    Guard inner(inner_);
    return stallFrames_;
}

std::uint16_t NetLockStep::leaveCountdown() {
    Guard outer(outer_);
    Guard inner(inner_);
    return leaveCountdown_;
}

std::uint32_t NetLockStep::stoppedAtFrame() {
    Guard outer(outer_);
    Guard inner(inner_);
    return stoppedAtFrame_;
}

std::uint32_t NetLockStep::firstMismatchFrame() {
    // The inner lock is enough here. The value is ~0u from the start of a game until a mismatch is
    // noted, and resetLocked() leaves it, so it can be read after the game ends.
    Guard inner(inner_);
    return firstMismatchFrame_;
}

std::uint8_t NetLockStep::firstMismatchSlot() {
    Guard inner(inner_);
    return firstMismatchSlot_;
}
