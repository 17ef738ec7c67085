// A pad for the input manager's ports that holds the keys a test sets in each step's sample.
#pragma once

#include "engine/core/input/input.h"

class HeldKeysInput : public RInput {
public:
    void captureFrame(InputFrame& out, const InputFrame&) override { out.keys = keys; }
    KeyBits keys = 0;
};
