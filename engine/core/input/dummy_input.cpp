/*
 * Leaves the frame as passed in unless aging() holds.
 */
#include "engine/core/input/dummy_input.h"

void RDummyInput::captureFrame(InputFrame& out, const InputFrame&) {
    if (aging()) addAgingInput(*this, out);
}
