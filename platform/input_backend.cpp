/*
 * Routes input queries to the installed backend, or else to a static SDL one that forwards to the
 * sdl_input functions. Between queries an SDL event watch feeds the same functions: presses go to
 * the keyboard part, device changes to the joystick part. The watch and the controller subsystem
 * start once, through ensureStarted(), which the queries that read SDL call first.
 */
#include "platform/input_backend.h"

#include <SDL.h>

#include <mutex>

#include "platform/input_sdl_local.h"

namespace platform {
namespace {

class SdlInputBackend final : public InputBackend {
public:
    std::uint16_t asyncKeyState(int key) override { return sdl_input::asyncKeyState(key); }
    bool keyboardState(std::uint8_t (&keys)[256]) override {
        return sdl_input::keyboardState(keys);
    }
    void keyboardType(int& type, int& subtype) override {
        type = 4;
        subtype = 0;
    }
    std::uint32_t joystickSlotCount() override { return sdl_input::kJoystickSlots; }
    bool joystickPosition(std::uint32_t id, JoystickPosition& out) override {
        return sdl_input::joystickPosition(id, out);
    }
    bool joystickCaps(std::uint32_t id, JoystickCaps& out) override {
        return sdl_input::joystickCaps(id, out);
    }
    void pointerPosition(int& x, int& y) override {
        sdl_input::ensureStarted();
        SDL_GetMouseState(&x, &y);  // relative to the window that has the mouse focus
    }
};

SdlInputBackend g_sdlBackend;
InputBackend* g_installed = nullptr;

// SDL runs a watch as an event is queued, possibly on another thread, so this just records the
// event and leaves the device work to the next query.
int SDLCALL watchEvent(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
            sdl_input::observeKeyEvent(event);
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            sdl_input::observeJoystickEvent(event);
            break;
        default:
            break;
    }
    // SDL ignores the result of an event watch; the value counts for event filters.
    return 1;
}

}  // namespace

namespace sdl_input {
void ensureStarted() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Reference counted by SDL: the window's own SDL_Init stays in charge of video.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_AddEventWatch(watchEvent, nullptr);
    });
}
}  // namespace sdl_input

InputBackend& inputBackend() {
    return g_installed ? *g_installed : g_sdlBackend;
}

void setInputBackend(InputBackend* backend) {
    g_installed = backend;
}

void setDrivenKey(std::uint8_t key, bool down) {
    sdl_input::driveKey(key, down);
}

}  // namespace platform
