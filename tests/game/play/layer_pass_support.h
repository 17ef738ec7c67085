// The interface layers' passes of one drawn frame, and what a portrait slot shows, for tests that
// include the objects' headers (the layers' header has a vector type of its own).
#pragma once

#include <cstdint>

// The step pass, then the animate pass of every live layer.
void runLayerPasses();
// The frame id the portrait slot's layer shows; 0xFFFF for none, or when the slot does not exist.
std::uint16_t portraitShownFrame(int slot);
