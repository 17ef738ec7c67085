// Applying a frame's words to the four slots' devices, and the markers the words carry.
#include <mutex>

#include "game/online/session/net_lock_step.h"

// Runs in slot order: takeSlotWordLocked picks a slot's word for frame f, applyDeviceLocked feeds
// it to the device, and recordStepLocked reads the devices back once the present slots are fed.
// Markers of frame f wait until then, because a leave marker disconnects its slot and a stop ends
// the game. False means a needed word was missing and the game has been left with an error.
bool NetLockStep::applyRemoteInputsLocked(std::uint32_t f) {
    const NetSlotView view = room_.slotView();
    std::array<std::uint32_t, 4> markers{};
    for (int s = 0; s < 4; ++s) {
        if (!view.present[s]) continue;
        std::uint32_t word = 0;
        bool stopped = false;
        if (!takeSlotWordLocked(s, f, view, word, markers[s], stopped)) return false;
        if (stopped) {
            // An older word carried a stop: slot s and those after it get an empty word, while
            // earlier slots keep theirs. The step still counts as applied.
            for (int rest = s; rest < 4; ++rest) applyDeviceLocked(rest, 0);
            recordStepLocked(f, view);
            return true;
        }
        applyDeviceLocked(s, word);
    }
    recordStepLocked(f, view);
    for (int s = 0; s < 4; ++s) {
        if (markers[s] != 0 && onInputMarkerLocked(s, markers[s])) break;
    }
    return true;
}

bool NetLockStep::takeSlotWordLocked(int s, std::uint32_t f, const NetSlotView& view,
                                     std::uint32_t& word, std::uint32_t& marker, bool& stopped) {
    NetMemberInput& m = members_[s];
    const bool connected = view.connected[s];
    const bool beforeDrop = m.dropAgreed && f < m.dropFrame;
    // The word stays 0 here, so slots stand still during the leave countdown and from an agreed
    // drop frame on.
    if (leaveCountdown_ != 0 || (!waitsForSlotLocked(view, s) && !beforeDrop)) return true;
    bool took = false;
    std::uint32_t last = 0;
    // Takes everything up to f, so overdue words are passed over but their markers still count.
    // With f = 12 and frames 10 to 12 queued, the word of 12 is applied, yet a stop in 10 ends the
    // game at once.
    while (m.ring.count() != 0 && m.ring.oldest().frame <= f) {
        const NetFrameEntry e = m.ring.oldest();
        m.ring.popOldest();
        m.taken.push(e.frame, e.value);
        took = true;
        last = e.frame;
        word = e.value;
        const std::uint32_t bits = e.value & net_marker::kBits;
        if (e.frame < f && bits != 0 && onInputMarkerLocked(s, bits)) {
            stopped = true;
            return true;
        }
        marker = e.frame == f ? bits : 0;
    }
    if (took && last == f) return true;
    // During a stop, a disconnected slot may lack frame f: it keeps the last word popped above, or
    // 0 if none, and the host's slot gets 0.
    if (status_.stopState != 0 && !connected) {
        if (s == view.hostSlot) word = 0;
        return true;
    }
    setInGameLocked(false, true);
    status_.setError(NetPlayError::kHostLeft);
    return false;
}

void NetLockStep::applyDeviceLocked(int s, std::uint32_t word) {
    InputFrame frame;
    frame.keys = netWordToKeys(word);
    members_[s].current = frame;
    RNetInput& device = *devices_[s];
    device.setReceivedFrame(frame);
    device.pollDevice();
    device.updateState();
}

void NetLockStep::recordStepLocked(std::uint32_t f, const NetSlotView& view) {
    record_ = NetStepRecord{};
    record_.frame = f;
    for (int s = 0; s < 4; ++s) {
        if (!view.present[s]) continue;
        const RNetInput& device = *devices_[s];
        record_.pads[std::size_t(s)] = {std::uint32_t(device.held()),
                                        std::uint32_t(device.pressed()),
                                        std::uint32_t(device.released())};
    }
    recordReady_ = true;
}

bool NetLockStep::onInputMarkerLocked(int s, std::uint32_t bits) {
    // Both bits together mean leave, so the masked value is compared whole: 0xA000 gives 0x2000, a
    // stop, while 0xE000 gives 0x6000, a leave that also reports a desync.
    const std::uint32_t kind = bits & (net_marker::kStop | net_marker::kStopToo);
    if (kind == net_marker::kStop || kind == net_marker::kStopToo) {
        setInGameLocked(false, true);
        return true;
    }
    const NetSlotView view = room_.slotView();
    if (kind == net_marker::kLeave) {
        {
            std::lock_guard<NetRankedMutex> room(room_.lock());
            room_.disconnectSlotLocked(std::uint8_t(s));
        }
        // A delay of 8 counts down from 6; delays of 2 or less are used whole, so a nonzero delay
        // never gives 0, which would mean no countdown.
        const std::uint16_t countdown = currentDelay_ > 2 ? currentDelay_ - 2 : currentDelay_;
        if (s == view.ownSlot) {
            leaveCountdown_ = countdown;
            leaveFrame_ = std::int32_t(frame_);
            status_.leaveState = 3;
        } else if (s == view.hostSlot) {
            status_.hostLeft = 1;
            leaveCountdown_ = countdown;
            leaveFrame_ = std::int32_t(frame_);
        }
    }
    if ((bits & net_marker::kDesync) && s != view.ownSlot && status_.lockstepRunning) {
        status_.desyncSeen = 1;
    }
    return false;
}
