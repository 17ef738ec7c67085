// The base of every input port object: its queue of captured samples, the sample in force for
// the current step and the pressed, released and repeat masks derived from it. The input
// manager calls pollDevice and updateState once per fixed step under its lock; game code reads
// the masks on the main thread. The object belongs to whoever made it; ports only borrow it.
#pragma once

#include <cstdint>

#include "engine/core/input/input_frame.h"
#include "engine/core/input/input_frame_ring.h"
#include "engine/core/input/key_bits.h"
#include "engine/core/input/virtual_device.h"
#include "engine/core/memory/ref_counted.h"

class RDefaultInput;

class RInput : public RRefCounted {
public:
    // Receives each freshly captured sample and may change it.
    using CaptureHook = void (*)(InputFrame& frame);
    // Replaces the random generator of the aging input: answers the bits to add.
    using AgingOverride = KeyBits (*)();

    static constexpr int kDefaultRepeatDelay = 30;    // steps
    static constexpr int kDefaultRepeatInterval = 6;  // steps

    RInput() = default;
    ~RInput() override = default;

    virtual bool isLocalDevice() const { return false; }
    virtual RDefaultInput* asDefaultInput() { return nullptr; }
    virtual bool isActive() const { return true; }
    // Rebuilds the device side; resetState calls it first.
    virtual void reset() {}
    virtual void stop() {}
    // Fills the cleared output sample; previous is the sample before it.
    virtual void captureFrame(InputFrame& out, const InputFrame& previous) = 0;
    virtual RRef<nq::input::VirtualDevice> virtualDevice();
    // Called with the sample just taken into force.
    virtual void applyFrame(InputFrame& current, const InputFrame& previous) {}

    // Runs reset, restores the default repeat timing and clears every mask, counter, the
    // current sample, the hook and the aging settings; the port becomes active.
    void resetState();
    // Captures one sample into the queue (dropped when the queue is full).
    void pollDevice();
    // Takes the oldest queued sample into force and derives this step's masks.
    void updateState();
    void flushFrames() { ring_.flush(); }
    // Called by the manager when it stops the port.
    void deactivate() { active_ = false; }

    bool active() const { return active_; }
    KeyBits held() const { return current_.keys; }
    KeyBits pressed() const { return pressed_; }
    KeyBits released() const { return released_; }
    KeyBits repeated() const { return repeated_; }
    KeyBits repeatedFast() const { return repeatedFast_; }
    std::uint32_t pointerPressedEdge() const { return pointerPressedEdge_; }
    std::uint32_t pointerReleasedEdge() const { return pointerReleasedEdge_; }
    const InputFrame& current() const { return current_; }
    InputFrameRing& ring() { return ring_; }

    void setCaptureHook(CaptureHook hook) { captureHook_ = hook; }
    CaptureHook captureHook() const { return captureHook_; }
    // The unattended test input runs while both flags are set.
    void setAging(bool enabled, bool aging) {
        enabled_ = enabled;
        aging_ = aging;
    }
    bool agingEnabled() const { return enabled_; }
    bool aging() const { return aging_; }
    void setAgingOverride(AgingOverride source) { agingOverride_ = source; }
    AgingOverride agingOverride() const { return agingOverride_; }
    void setRepeatTiming(int delay, int interval) {
        repeatDelay_ = delay;
        repeatInterval_ = interval;
    }

private:
    void updateRepeat();

    bool active_ = false;
    CaptureHook captureHook_ = nullptr;
    bool enabled_ = false;
    bool aging_ = false;
    AgingOverride agingOverride_ = nullptr;
    KeyBits pressed_ = 0;
    KeyBits released_ = 0;
    KeyBits repeated_ = 0;      // press-or-repeat
    KeyBits repeatedFast_ = 0;  // press-or-accelerating-repeat
    std::uint32_t pointerPressedEdge_ = 0;
    std::uint32_t pointerReleasedEdge_ = 0;
    int repeatCounters_[kRepeatSlotCount] = {};
    int fastCounters_[kRepeatSlotCount] = {};
    int fastCounts_[kRepeatSlotCount] = {};
    int repeatDelay_ = kDefaultRepeatDelay;
    int repeatInterval_ = kDefaultRepeatInterval;
    InputFrame current_;
    InputFrameRing ring_;
};

// ORs the unattended test input into the frame: the port's aging override when set, else the
// process-wide random generator. Main thread only.
void addAgingInput(const RInput& input, InputFrame& frame);
