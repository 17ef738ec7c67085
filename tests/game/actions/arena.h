// A headless arena for the common actions: the fight tests' flat field (support/flat_field.h),
// test characters whose animations come from a small frame-box file built with the
// content writer (body boxes on every animation; swings with attack boxes, attack records and
// the B permission), pads scripted per step, and a trace of positions and action numbers.
// The test table puts the common process in slot 0, the common handler in slot 1, the move-input
// check in slot 3, a basic attack on B in slot 4, the lock-on on Y in slot 6, and a computer
// think in slot 8 that presses B when a target is near. The arena installs the common actions'
// services' stand-in while it lives; a test may install its own recorder after making it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/input/key_bits.h"
#include "game/objects/character.h"
#include "support/action_services_stand_in.h"
#include "support/flat_field.h"

// A stretch of steps with the held word; pressed and released follow from the change.
struct PadSpan {
    int steps = 1;
    KeyBits held = 0;
};
using PadScript = std::vector<PadSpan>;

class Arena {
public:
    Arena();
    ~Arena();

    // A test character of type 1 at (x, 0, lane depth); controller 0-1 a scripted pad, 4 a dummy,
    // 5 and above the slot-8 computer think.
    LCharacter& spawn(std::uint8_t controller, std::uint16_t team, float x, int lane,
                      bool facingLeft);
    void setScript(int slot, PadScript script);
    // One fixed step: pads, every object's think and move, hit resolution; appends a trace line.
    void step();
    void run(int steps);

    // "step: act x y z; act x y z" per step, positions to four decimals.
    const std::vector<std::string>& trace() const { return trace_; }
    std::string traceText() const;
    LCharacter* character(int index) const;

    FlatField stage;

private:
    ActionServicesStandIn services_;
    std::vector<ObjectHandle> characters_;
    std::vector<PadScript> scripts_{4};
    std::vector<std::string> trace_;
    int stepCount_ = 0;
};

// Compares text with tests/game/actions/golden/<name>.txt (AMBRELLE_UPDATE_GOLDEN=1 rewrites it).
void expectGolden(const std::string& name, const std::string& text);
