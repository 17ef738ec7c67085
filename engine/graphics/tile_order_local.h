// Where pixel k of an 8x8 tile lies in a tiled image: x from bits 0, 2 and 4 of k, y from bits
// 1, 3 and 5. Pure; any thread.
#pragma once

inline constexpr int tileX(int k) {
    return (k & 1) | ((k >> 1) & 2) | ((k >> 2) & 4);
}
inline constexpr int tileY(int k) {
    return tileX(k >> 1);
}
