// The silent port object: a frame of zeros every step, or the unattended test input while its
// enabled and aging flags are set. Main thread only.
#pragma once

#include "engine/core/input/input.h"

class RDummyInput : public RInput {
public:
    bool isActive() const override { return agingEnabled() && aging(); }
    void captureFrame(InputFrame& out, const InputFrame& previous) override;
};
