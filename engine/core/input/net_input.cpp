/*
 * Filters a remote player's last received sample as it takes effect, so that axes lie within -1 to
 * 1 and pointer coordinates within the limit.
 */
#include "engine/core/input/net_input.h"

#include <algorithm>
#include <cmath>

namespace {

// The finite test is needed because std::clamp passes NaN through. 3.5 becomes 1, but infinity
// becomes 0.
float sanitisedAxis(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// Stops at the nearest limit: 20000 becomes 16384.
std::int32_t sanitisedCoordinate(std::int32_t value) {
    return std::clamp(value, -RNetInput::kMaxPointerCoordinate, RNetInput::kMaxPointerCoordinate);
}

}  // namespace

void RNetInput::applyFrame(InputFrame& current, const InputFrame&) {
    // A peer never drives the debug key: it is not part of a player's controls.
    current.keys = received_.keys & kAssignedKeyBits & ~KEY_DEBUG;
    current.pointerPressed = received_.pointerPressed ? 1 : 0;
    current.stickX = sanitisedAxis(received_.stickX);
    current.axisU = sanitisedAxis(received_.axisU);
    current.stickY = sanitisedAxis(received_.stickY);
    current.axisR = sanitisedAxis(received_.axisR);
    current.pointerX = sanitisedCoordinate(received_.pointerX);
    current.pointerY = sanitisedCoordinate(received_.pointerY);
}
