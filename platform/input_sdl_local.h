// Pieces of the SDL input backend, shared by its .cpp files. Main thread only, except the
// event watch, which takes the pieces' own locks.
#pragma once

#include <cstdint>

#include "platform/input_backend.h"

namespace platform::sdl_input {

// Starts the joystick subsystem and the event watch once; later calls do nothing.
void ensureStarted();

// Keyboard and mouse buttons (input_sdl_keyboard.cpp).
std::uint16_t asyncKeyState(int key);
bool keyboardState(std::uint8_t (&keys)[256]);
// Records presses seen by the event watch; the event is an SDL_Event.
void observeKeyEvent(const void* event);
// A key held or released through the step gate (setDrivenKey).
void driveKey(std::uint8_t key, bool down);

// Joystick slots (input_sdl_joysticks.cpp).
constexpr std::uint32_t kJoystickSlots = 16;
bool joystickPosition(std::uint32_t id, JoystickPosition& out);
bool joystickCaps(std::uint32_t id, JoystickCaps& out);
// Marks the slots for a rescan after a device was added or removed.
void observeJoystickEvent(const void* event);
// Closes every open device (tests that attach virtual joysticks).
void closeJoysticks();

}  // namespace platform::sdl_input
