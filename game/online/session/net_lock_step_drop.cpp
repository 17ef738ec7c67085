// Taking a gone player's slot out of the game at one frame on every machine.
//
// The rule. The host alone names the drop frame D: the first frame of the slot's words it does
// not hold (its nextFrame of the slot). From D on the slot stands still everywhere; before D
// its words are read as usual. D is safe because:
// - No machine has stepped D or later with that slot's word: the host steps only words it
//   holds, a guest steps frame f only once the host has acknowledged every other guest's word
//   of f (minHeld_), and the host holds nothing from D on; once D is named the host takes no
//   more of the slot's words.
// - Every machine can reach D: a word of frame X exists only after its player stepped
//   X - delay, which needed every other player's word of X - delay, which each of those
//   created only after stepping X - 2 * delay with the slot's word of that frame. So every
//   remaining machine holds the slot's words up to at least D - 1 - 2 * delay, and the notice
//   carries the 32 words before D (2 * delay is 16).
// A guest that loses a player waits for the host's notice, stalled as for a silent player,
// rather than choose a frame of its own. The host's own slot is the exception: its loss ends
// the game (error 6), so a guest stops it at the lowest frame the others acknowledged.
#include <algorithm>
#include <mutex>
#include <utility>

#include "game/online/session/net_lock_step.h"

namespace net_lock_step_drop {
using Guard = std::lock_guard<NetRankedMutex>;
}
using namespace net_lock_step_drop;

bool NetLockStep::waitsForSlotLocked(const NetSlotView& view, int s) const {
    const NetMemberInput& m = members_[s];
    return (view.connected[s] || m.dropPending) && !m.dropAgreed;
}

void NetLockStep::markSlotGone(std::uint8_t slot) {
    Guard outer(outer_);
    Guard inner(inner_);
    markSlotGoneLocked(slot);
}

void NetLockStep::markSlotGoneLocked(std::uint8_t slot) {
    if (slot >= 4) return;
    const NetSlotView view = room_.slotView();
    if (!view.present[slot]) return;
    NetMemberInput& m = members_[slot];
    if (slot != view.ownSlot) {
        if (!status_.inGame) {
            m.dropPending = m.dropAgreed = false;
        } else if (m.dropAgreed) {
            // Already out of the game from its agreed frame.
        } else if (view.ownSlot == view.hostSlot) {
            decideDropLocked(slot);
        } else if (slot == view.hostSlot) {
            std::uint32_t lowest = m.nextFrame;
            for (int k = 0; k < 4; ++k) {
                if (k != slot && view.connected[k])
                    lowest = std::min(lowest, members_[k].ack[slot] + 1);
            }
            agreeDropLocked(slot, lowest);
        } else {
            m.dropPending = true;
        }
    }
    std::lock_guard<NetRankedMutex> room(room_.lock());
    room_.disconnectSlotLocked(slot);
}

void NetLockStep::decideDropLocked(std::uint8_t slot) {
    NetDropNotice notice;
    notice.slot = slot;
    notice.dropFrame = members_[slot].nextFrame;
    const std::uint32_t want = std::min(notice.dropFrame, net_drop_message::kWordsMax);
    const std::uint32_t first = notice.dropFrame - want;
    // The words sent are the host's run of held words that ends just before the drop frame.
    for (std::uint32_t f = notice.dropFrame; f > first; --f) {
        std::uint32_t word = 0;
        if (!wordOfLocked(slot, f - 1, word)) break;
        ++notice.count;
    }
    for (std::uint32_t i = 0; i < notice.count; ++i) {
        wordOfLocked(slot, notice.firstFrame() + i, notice.words[i]);
    }
    agreeDropLocked(slot, notice.dropFrame);
    dropNotices_.push_back(notice);
}

bool NetLockStep::wordOfLocked(int slot, std::uint32_t frame, std::uint32_t& word) const {
    const NetMemberInput& m = members_[slot];
    for (const NetFrameRing* ring : {&m.taken, &m.ring}) {
        for (std::uint32_t i = 0; i < ring->count(); ++i) {
            if (ring->at(i).frame != frame) continue;
            word = ring->at(i).value;
            return true;
        }
    }
    return false;
}

void NetLockStep::agreeDropLocked(std::uint8_t slot, std::uint32_t dropFrame) {
    NetMemberInput& m = members_[slot];
    m.dropPending = false;
    m.dropAgreed = true;
    m.dropFrame = dropFrame;
}

NetDropResult NetLockStep::onDropNotice(const NetDropNotice& notice) {
    if (!status_.active || !status_.inGame) return NetDropResult::kRefused;
    Guard outer(outer_);
    Guard inner(inner_);
    const NetSlotView view = room_.slotView();
    if (notice.slot == view.ownSlot) return NetDropResult::kOwnSlot;
    if (!view.present[notice.slot] || view.ownSlot == view.hostSlot ||
        notice.slot == view.hostSlot || notice.dropFrame > nextLocalFrame_ + kAheadMax) {
        return NetDropResult::kRefused;
    }
    NetMemberInput& m = members_[notice.slot];
    if (m.dropAgreed) {
        return m.dropFrame == notice.dropFrame ? NetDropResult::kApplied : NetDropResult::kRefused;
    }
    if (!honoursDropLocked(notice)) return NetDropResult::kUnreachable;
    agreeDropLocked(notice.slot, notice.dropFrame);
    // The stall so far waited for this player, as on the host when it dropped the slot: it
    // counts half towards dropping anyone else.
    if (stallFrames_ >= kBusyStalls) host_.showBusyIndicator(false);
    stallFrames_ /= 2;
    std::lock_guard<NetRankedMutex> room(room_.lock());
    room_.disconnectSlotLocked(notice.slot);
    return NetDropResult::kApplied;
}

bool NetLockStep::honoursDropLocked(const NetDropNotice& notice) {
    NetMemberInput& m = members_[notice.slot];
    // Frames already stepped from the drop frame on must have read the slot as standing still.
    const std::uint32_t firstStepped =
        startFrames_ > currentDelay_ ? startFrames_ - currentDelay_ : 0;
    for (std::uint32_t i = 0; i < m.taken.count(); ++i) {
        const NetFrameEntry& e = m.taken.at(i);
        if (e.frame >= notice.dropFrame && e.frame >= firstStepped && e.value != 0) return false;
    }
    for (std::uint32_t i = 0; i < notice.count; ++i) {
        const std::uint32_t f = notice.firstFrame() + i;
        if (f != m.nextFrame) continue;
        m.ring.push(f, notice.words[i]);
        ++m.nextFrame;
    }
    return m.nextFrame >= notice.dropFrame;
}

std::vector<NetDropNotice> NetLockStep::takeDropNotices() {
    Guard inner(inner_);
    return std::exchange(dropNotices_, {});
}

bool NetLockStep::holdsWindowLocked(const NetSlotView& view, int s) const {
    for (int k = 0; k < 4; ++k) {
        if (k == s || !view.present[k] || !waitsForSlotLocked(view, k)) continue;
        // What this machine has sent, or holds of another player: an honest peer has the same.
        const std::uint32_t held = k == view.ownSlot ? sentUpTo_.load() : members_[k].nextFrame;
        if (std::int64_t(members_[s].ack[k]) + kWindow <= std::int64_t(held)) return true;
    }
    return false;
}

int NetLockStep::dropStalledSlotsLocked(int limit) {
    const NetSlotView view = room_.slotView();
    const std::int64_t f = std::int64_t(frame_) - currentDelay_;
    const std::uint32_t silentFor = std::uint32_t(limit) * 3 / 4;
    std::array<bool, 4> drop{};
    // A guest waiting for the host's notice knows whom it waits for: it drops no one else on a
    // guess.
    bool any = std::any_of(members_.begin(), members_.end(),
                           [](const NetMemberInput& m) { return m.dropPending; });
    for (int s = 0; s < 4; ++s) {
        if (s == view.ownSlot || !view.present[s] || !view.connected[s]) continue;
        const NetMemberInput& m = members_[s];
        drop[s] = tick_ - m.lastReceiveTick >= silentFor || std::int64_t(m.nextFrame) <= f + 1;
        any = any || drop[s];
    }
    // Nobody is silent or behind with its words: what stalls is the window, and the players
    // whose acknowledgements hold it (a whole window behind what this machine sent, or holds of
    // another player) are the stalled ones. A current player is never dropped for another's
    // silence: with nobody to blame, the stall goes on.
    if (!any) {
        for (int s = 0; s < 4; ++s) {
            if (s == view.ownSlot || !view.present[s] || !view.connected[s]) continue;
            drop[s] = holdsWindowLocked(view, s);
        }
    }
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        if (!drop[s]) continue;
        markSlotGoneLocked(std::uint8_t(s));
        ++count;
        if (s == view.hostSlot) {
            status_.setError(NetPlayError::kHostLeft);
            status_.hostLeft = 1;
        }
    }
    return count;
}
