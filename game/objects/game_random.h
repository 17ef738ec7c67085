// The game's random draws. They use the stage world's object generator (not the engine's
// global ones), which online play seeds with the room host's seed, so every peer draws the same
// numbers in the same order: call them only from the fixed step, never from drawing. Main thread
// only.
#pragma once

#include <cstdint>

class RRandomXor32;

// The generator these draws advance.
RRandomXor32& gameRandom();

// True with probability n / 101: 0 never, 101 always.
bool randomPercent(int n);
// A whole number 0..n (n read as 16 bits unsigned).
int randomInt(int n);
// A float in -|a|/2..|a|/2, both included.
float randomSpread(float a);
