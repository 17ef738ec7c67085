// What the current GL drawable's window shows, read from the X server (not from GL, whose front
// buffer a software driver may keep apart from the window). Kept free of Xlib's headers, whose
// macros clash with GoogleTest.
#pragma once

#include <array>
#include <cstdint>

// The window's pixel at (x, y), counted from its bottom left as GL counts; black outside.
std::array<std::uint8_t, 3> shownPixel(int x, int y);
