// The port object of a remote player: online play writes each received sample with
// setReceivedFrame and the port takes it into force at the next update. Main thread only.
#pragma once

#include "engine/core/input/input.h"

class RNetInput : public RInput {
public:
    void reset() override { received_ = InputFrame{}; }
    void captureFrame(InputFrame&, const InputFrame&) override {}
    // Copies the received sample into force, keeping only bits a player can press and
    // replacing values a peer should never send (non-finite or out-of-range sticks, pointer
    // coordinates outside the display range) with neutral ones.
    void applyFrame(InputFrame& current, const InputFrame& previous) override;

    void setReceivedFrame(const InputFrame& frame) { received_ = frame; }
    const InputFrame& receivedFrame() const { return received_; }

    // The largest pointer coordinate accepted from a peer (px).
    static constexpr int kMaxPointerCoordinate = 16384;

private:
    InputFrame received_;
};
