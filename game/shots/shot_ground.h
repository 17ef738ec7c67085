// Where shots that stand on the ground are placed. Beams, flame walls, feelers, roots and the
// blasts of landed bombs are given heights as absolute world heights; they all pass through
// here, so placing them on the floor under (x, z) instead is a change in one place. Pure.
//
//   s->pos.y = shotGroundHeight(0.0f, x, z);
#pragma once

// The world height of a shot placed at the given height over the ground at (x, z). Today the
// height is absolute and the floor under (x, z) is not consulted.
constexpr float shotGroundHeight(float height, float /*x*/, float /*z*/) {
    return height;
}
