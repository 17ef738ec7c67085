// The lock-step input exchange of one machine. Each fixed step the main thread queues the local
// input word (which its caller gives) under the current frame and runs the step only once every
// connected player's word of frame (frame - delay) has arrived; the scene tick thread sends the
// last 16 local words in an input message and works out the acknowledgements; the receiver files
// incoming words per slot. The step it lets run takes the four slots' words of that frame as one
// record (stepRecord), the same on every machine; the slots' RNetInput devices are fed the same
// words for whatever else reads them.
//
// Locks: the outer (rank 1) and inner (rank 2) lock guard everything here; the room lock
// (rank 3) is taken inside them for short reads. The receiver takes the inner lock alone.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/input/net_input.h"
#include "engine/core/memory/ref_counted.h"
#include "game/online/session/net_drop_message.h"
#include "game/online/session/net_frame_ring.h"
#include "game/online/session/net_frame_trace.h"
#include "game/online/session/net_input_message.h"
#include "game/online/session/net_lock_ranks.h"
#include "game/online/session/net_ranked_mutex.h"
#include "game/online/session/net_room.h"
#include "game/online/session/net_session_seams.h"
#include "game/online/session/net_session_status.h"

namespace net_marker {
inline constexpr std::uint32_t kStop = 0x2000;
inline constexpr std::uint32_t kStopToo = 0x4000;
inline constexpr std::uint32_t kLeave = 0x6000;
inline constexpr std::uint32_t kDesync = 0x8000;
// The bits a word carries markers in (the merged directions, rebuilt on receipt).
inline constexpr std::uint32_t kBits = 0x1E000;
}  // namespace net_marker

// The word a device receives: markers removed, the merged directions rebuilt.
std::uint32_t netWordToKeys(std::uint32_t word);

// One slot's keys in a step, as its device takes them: held, newly pressed, newly released.
struct NetStepPad {
    std::uint32_t held = 0;
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;

    bool operator==(const NetStepPad&) const = default;
};

// The words one step applies: the frame they were queued under and each slot's keys (markers
// removed, directions rebuilt; empty for a slot not in the game).
struct NetStepRecord {
    std::uint32_t frame = 0;
    std::array<NetStepPad, 4> pads{};

    bool operator==(const NetStepRecord&) const = default;
};

struct NetMemberInput {
    NetFrameRing ring;
    InputFrame current;
    std::uint32_t nextFrame = 0;
    std::array<std::uint32_t, 4> ack{};
    std::uint32_t lastReceiveTick = 0;
    // The words taken from the ring (applied or passed over), for the host's drop notice.
    NetFrameRing taken;
    // Gone on this guest, but the host has not named the drop frame yet: the slot's words are
    // still waited for, so this machine steps no frame the others might step differently.
    bool dropPending = false;
    // The agreed drop: from dropFrame on the slot stands still (its word is 0).
    bool dropAgreed = false;
    std::uint32_t dropFrame = 0;
};

// What a machine made of the host's drop notice.
enum class NetDropResult : std::uint8_t {
    kApplied,     // the slot stands still from the notice's frame (or already did)
    kRefused,     // out of range, a slot not in the game, or another frame than agreed
    kOwnSlot,     // the host dropped this machine: it is out of the game
    kUnreachable  // this machine stepped past the frame or lacks the words up to it
};

class NetLockStep {
public:
    static constexpr std::uint16_t kInputDelay = 8;
    static constexpr std::uint16_t kStartFrames = 30;
    static constexpr int kBusyStalls = 30;
    static constexpr int kStallLimitGame = 1800;
    static constexpr int kStallLimitFill = 2400;
    static constexpr int kLeaveStallLimit = 300;
    static constexpr std::uint32_t kWindow = 16;
    // Frames this far past this machine's own queue are not taken from a peer (half a ring;
    // an honest peer is never more than delay + 1 ahead).
    static constexpr std::uint32_t kAheadMax = 64;

    // Sends a built payload; answers whether it left.
    using Sender = std::function<bool(const NetInputPayload&)>;

    NetLockStep(NetSessionStatus& status, NetRoom& room, LNetGameHost& host);

    NetRankedMutex& outerLock() { return outer_; }
    NetRankedMutex& innerLock() { return inner_; }

    // In test builds every frame carries the world's hash as its check value; otherwise only
    // the frames sent while leaving carry the random state, as peers of release builds expect.
    void setCheckEveryFrame(bool on) { checkEveryFrame_ = on; }
    void setInputDelay(std::uint16_t delay) { inputDelay_ = delay; }
    // Every queued frame writes "frame, hash" there (null: no trace). Set before the game.
    void setTrace(std::unique_ptr<NetFrameTrace> trace) { trace_ = std::move(trace); }

    // Main thread, once per fixed step, with this machine's held keys for the step (the word
    // queued for its own slot): false means the step must not run.
    bool advanceFrame(std::uint32_t localKeys);
    // Main thread, before advanceFrame in a frame nothing paces (a driver runs it at once): waits
    // up to `bound` for the peers' words and acknowledgements the game's next frame needs, as a
    // paced frame leaves them time to arrive. A frame that runs before they came stalls, and the
    // keys held on it are lost. True once the frame can run, or when it waits for no peer
    // (offline, the start fill, out of the game).
    bool awaitPeers(std::chrono::microseconds bound);
    // Main thread, once per drawn frame before its steps: while a session runs, takes the outer
    // and then the inner lock and lets them go in reverse, so nothing a network thread does under
    // either of them is still under way when the frame goes on.
    void frameBarrier();
    // A frame's length at 60 frames a second.
    static constexpr std::chrono::microseconds kPacedFrame{16667};
    // Main thread: after an advanceFrame that applied a frame's words, the record of that frame
    // for the step it let run; false after one that applied none (offline, the start fill, out of
    // the game, a stall).
    bool stepRecord(NetStepRecord& out) const;
    // Scene tick thread.
    void sendLocalInputs(const Sender& send);
    void computeAckFrames();
    void endStartFill();
    // Receiver thread: the payload of a valid input message from a sender.
    void onInputBroadcast(std::uint64_t sender, const NetInputPayload& payload);

    void setInGame(bool on, bool force);
    void setInGameLocked(bool on, bool force);
    // Empties every queue; the caller holds both locks.
    void resetLocked();
    // A slot's player is gone. Out of the game it simply leaves. In the game the host names the
    // frame it stands still from (see decideDropLocked) and queues the notice; a guest waits
    // for that notice, except for the host's own slot, which ends its play anyway.
    void markSlotGone(std::uint8_t slot);
    void markSlotGoneLocked(std::uint8_t slot);
    int dropStalledSlotsLocked(int limit);
    // Receiver thread: the host's drop notice, already checked to come from the host.
    NetDropResult onDropNotice(const NetDropNotice& notice);
    // Scene tick thread: the drop notices the host has yet to send.
    std::vector<NetDropNotice> takeDropNotices();
    // The device the character of a player slot reads; null means no input.
    RInput* playerInputDevice(int slot);
    bool isPastStartDelay();
    // The slot's member is gone but its words are still read: the host has not named the drop
    // frame yet, or the frames before it are still to be stepped.
    bool slotAwaiting(int slot);

    // Counters the session scenes and tests read.
    std::uint32_t frame();
    int stallFrames();
    std::uint32_t tick() const { return tick_; }
    // One past the last frame the last input message carried.
    std::uint32_t sentUpTo() const { return sentUpTo_; }
    std::int32_t syncTimer() const { return syncTimer_; }
    void setSyncTimer(std::int32_t frames) { syncTimer_ = frames; }
    std::int32_t hostlessFrames() const { return hostlessFrames_; }
    void setHostlessFrames(std::int32_t frames) { hostlessFrames_ = frames; }
    std::uint16_t leaveCountdown();
    // The frame the last forced stop happened at (before the queues were emptied).
    std::uint32_t stoppedAtFrame();
    // The first frame and slot whose check value differed; frame ~0 while none.
    std::uint32_t firstMismatchFrame();
    std::uint8_t firstMismatchSlot();
    RNetInput& device(int slot) { return *devices_[slot]; }

private:
    bool advanceLocked();
    bool advanceFillLocked();
    bool advanceGameLocked();
    void queueLocalInputLocked();
    std::uint32_t localWordLocked();
    std::uint32_t checkValueNow() const;
    // Compares a slot's check value of a frame with this machine's own; false when this machine
    // has no value of that frame (yet). Under the inner lock, as is the next.
    bool compareCheckLocked(std::uint32_t frame, std::uint32_t value, std::uint8_t slot);
    // Compares this machine's new check value with those held for its frame.
    void compareHeldChecksLocked(std::uint32_t frame, std::uint32_t value);
    bool applyRemoteInputsLocked(std::uint32_t f);
    bool takeSlotWordLocked(int slot, std::uint32_t f, const NetSlotView& view, std::uint32_t& word,
                            std::uint32_t& marker, bool& stopped);
    void applyDeviceLocked(int slot, std::uint32_t word);
    // The record of frame f from the four devices (a slot not in the game gives an empty pad).
    void recordStepLocked(std::uint32_t f, const NetSlotView& view);
    bool onInputMarkerLocked(int slot, std::uint32_t bits);
    // Whether the game's next frame has every word and acknowledgement it waits for (the inner
    // lock held).
    bool readyLocked() const;
    void settleStallsLocked();
    bool stallLocked(int limit);
    void computeAckFramesLocked();
    bool buildPayloadLocked(NetInputPayload& out);
    void stopDevicesLocked();
    // Whether the lock-step still reads and waits for the slot's words.
    bool waitsForSlotLocked(const NetSlotView& view, int slot) const;
    // Whether the slot acknowledges a whole window less of some player's words than this
    // machine sent or holds of that player: its acknowledgements hold the window.
    bool holdsWindowLocked(const NetSlotView& view, int slot) const;
    void decideDropLocked(std::uint8_t slot);
    bool wordOfLocked(int slot, std::uint32_t frame, std::uint32_t& word) const;
    bool honoursDropLocked(const NetDropNotice& notice);
    void agreeDropLocked(std::uint8_t slot, std::uint32_t dropFrame);
    void recordMismatchLocked(std::uint32_t frame, std::uint8_t slot);

    NetSessionStatus& status_;
    NetRoom& room_;
    LNetGameHost& host_;
    NetRankedMutex outer_{net_lock_rank::kLockStepOuter, "lock-step outer"};
    NetRankedMutex inner_{net_lock_rank::kLockStepInner, "lock-step inner"};
    // Told, under the inner lock, when a peer's words or acknowledgements came.
    std::condition_variable_any arrived_;
    bool checkEveryFrame_;
    std::uint16_t inputDelay_ = kInputDelay;

    std::uint32_t localKeys_ = 0;
    NetStepRecord record_;
    bool recordReady_ = false;
    std::uint16_t blankInputFrames_ = 0;
    // The buttons held since a dialog was open, kept out of the own word until released.
    std::uint32_t heldFromDialog_ = 0;
    std::uint16_t leaveCountdown_ = 0;
    std::int32_t leaveFrame_ = 0;
    int stallFrames_ = 0;
    std::uint32_t frame_ = 0;
    std::atomic<std::int32_t> syncTimer_{0};
    std::atomic<std::int32_t> hostlessFrames_{0};
    std::atomic<std::uint32_t> tick_{0};
    NetFrameRing localInputs_;
    std::array<RRef<RNetInput>, 4> devices_;
    std::atomic<std::uint32_t> nextLocalFrame_{0};
    std::atomic<std::uint32_t> sentUpTo_{0};
    std::uint32_t minRemoteNext_ = 0;
    std::uint32_t minAck_ = 0;
    // On a guest, the lowest frame the host has of every other guest's words: a guest steps a
    // frame only once the host holds its words (~0: on the host, or no other guest).
    std::uint32_t minHeld_ = ~0u;
    std::vector<NetDropNotice> dropNotices_;
    NetFrameRing checkValues_;
    // Each slot's check values of frames this machine had not yet stepped when they arrived.
    std::array<NetFrameRing, 4> remoteChecks_;
    bool desyncFlag_ = false;
    std::uint8_t desyncSlot_ = 0;
    std::uint32_t firstMismatchFrame_ = ~0u;
    std::uint8_t firstMismatchSlot_ = 0;
    std::array<NetMemberInput, 4> members_{};
    std::uint16_t startFrames_ = 0;
    std::uint16_t currentDelay_ = 0;
    std::uint32_t stoppedAtFrame_ = 0;
    std::unique_ptr<NetFrameTrace> trace_;
    // The scene tick thread's send pacing.
    int paceCounter_ = 0;
};
