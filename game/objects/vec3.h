// Three floats for positions, velocities and sizes of game objects (world units, x right, y up,
// z toward the camera). Plain value type; any thread.
#pragma once

struct LVec3 {
    float x = 0, y = 0, z = 0;

    friend bool operator==(const LVec3&, const LVec3&) = default;
};

struct LColour {
    float r = 1, g = 1, b = 1, a = 1;

    friend bool operator==(const LColour&, const LColour&) = default;
};
