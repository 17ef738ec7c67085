// The flat field the fight tests play on (the action arena and the fight harness): ground at
// y = 0, walls at x = +-8, three lanes 1.6 apart, and one pad per player slot that the test
// sets step by step. Its character services answer ground and walls and make a lock-on marker
// that is a bare effect object. Main thread only.
//
//   FlatField field;
//   stageWorld().setView(&field);
//   FlatField::installServices();
//   field.holdPad(0, KEY_B);  // before each step
#pragma once

#include <algorithm>

#include <cstdint>

#include "engine/core/input/key_bits.h"
#include "game/objects/command_input.h"
#include "game/objects/stage_view.h"

class FlatField : public LEmptyStageView {
public:
    int laneCount() const override { return 3; }
    float laneDepth(int lane) const override { return -1.6f * float(lane); }
    float laneSpacing() const override { return 1.6f; }
    void slotInput(int slot, CharaPad& out) const override { out = pads[slot]; }
    std::uint8_t slotControl(int) const override { return 0; }
    // Keeps the strongest camera shake raised.
    void raiseCameraShake(float amplitude, float) override { shake = std::max(shake, amplitude); }

    // The slot's pad holds held for the coming step; pressed and released follow from the word
    // it held before.
    void holdPad(int slot, KeyBits held);
    // Sets the ground collision and the lock-on marker of the character services.
    static void installServices();

    CharaPad pads[4];
    float shake = 0;

private:
    KeyBits lastHeld_[4] = {};
};

// A field that counts the camera shakes raised and keeps the last one's values, its pads those of
// another field (the harness's).
class ShakeCountingField : public FlatField {
public:
    explicit ShakeCountingField(const FlatField& pads) : pads_(pads) {}
    void slotInput(int slot, CharaPad& out) const override { pads_.slotInput(slot, out); }
    void raiseCameraShake(float amplitude, float decay) override {
        ++shakes;
        lastAmplitude = amplitude;
        lastDecay = decay;
    }
    int shakes = 0;
    float lastAmplitude = 0, lastDecay = 0;

private:
    const FlatField& pads_;
};
