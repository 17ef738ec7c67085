// SDL joysticks in sixteen slots of the position-and-capabilities model. Game controllers get
// the usual pad layout: left stick on X/Y, the triggers combined on Z (left raises it, right
// lowers it), the right stick on U (across) and R (up and down), buttons 1-10 as A, B, X, Y,
// the shoulders, back, start and the stick clicks, and the directional pad as the hat. Other
// joysticks give their axes in order X, Y, Z, R, U, V, their buttons and their first hat.
// A new device takes the first free slot; a removed one frees its slot.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/input_sdl_local.h"

namespace platform::sdl_input {
namespace {

// One open device. A non-null joystick marks the slot as taken, for controllers as well as plain
// joysticks, so the free-slot and lookup tests check that field alone.
struct Slot {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // the controller's own joystick for a controller
    SDL_JoystickID instance = -1;
};

Slot g_slots[kJoystickSlots];
// Starts true so that the first query looks for devices already plugged in. Atomic because the
// event watch may set it from another thread.
std::atomic<bool> g_rescan{true};

constexpr std::uint32_t kAxisMax = 65535;
// The order fixes the button bits: A is bit 0 and the right stick click is bit 9. The array's size
// is also the reported button count.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// A controller owns its joystick, so closing the controller is enough; closing both would release
// the joystick twice. The slot is then reset to free.
void closeSlot(Slot& slot) {
    if (slot.controller)
        SDL_GameControllerClose(slot.controller);
    else if (slot.joystick)
        SDL_JoystickClose(slot.joystick);
    slot = Slot{};
}

// SDL lists opened devices along with new ones, so a rescan uses this to avoid giving one device
// two slots.
bool holdsInstance(SDL_JoystickID instance) {
    return std::any_of(std::begin(g_slots), std::end(g_slots),
                       [&](const Slot& s) { return s.joystick && s.instance == instance; });
}

// The index is SDL's current device index, which shifts as devices come and go; the instance id
// stored below stays with the device.
void openDevice(int index) {
    auto freeSlot = std::find_if(std::begin(g_slots), std::end(g_slots),
                                 [](const Slot& s) { return !s.joystick; });
    // With all sixteen slots taken the device is passed over. A later removal triggers a rescan,
    // which can then place it.
    if (freeSlot == std::end(g_slots)) return;
    Slot slot;
    if (SDL_IsGameController(index)) {
        slot.controller = SDL_GameControllerOpen(index);
        if (slot.controller) slot.joystick = SDL_GameControllerGetJoystick(slot.controller);
    } else {
        slot.joystick = SDL_JoystickOpen(index);
    }
    // Also reached when a controller opened but gave no joystick; closeSlot() then closes that
    // controller.
    if (!slot.joystick) {
        closeSlot(slot);
        return;
    }
    slot.instance = SDL_JoystickInstanceID(slot.joystick);
    *freeSlot = slot;
}

// Drops detached devices and places new ones; runs on the first query after a device event.
void rescan() {
    ensureStarted();
    // The flag is cleared before the scan, so a device event that arrives during the scan causes
    // another one at the next query.
    if (!g_rescan.exchange(false)) return;
    SDL_JoystickUpdate();
    // Detached devices go first, so their slots are free for the new ones placed below.
    for (Slot& slot : g_slots) {
        if (slot.joystick && !SDL_JoystickGetAttached(slot.joystick)) closeSlot(slot);
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // The id is negative when the index is no longer valid.
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(i);
        if (instance >= 0 && !holdsInstance(instance)) openDevice(i);
    }
}

// Gives the slot for an id, or null when the id is out of range or no attached device is there.
// Both public queries come through here, so either can trigger the rescan.
Slot* slotFor(std::uint32_t id) {
    rescan();
    if (id >= kJoystickSlots || !g_slots[id].joystick) return nullptr;
    // A device may be gone before its removal event has led to a rescan; its slot reads as empty
    // until then and is closed by that rescan.
    if (!SDL_JoystickGetAttached(g_slots[id].joystick)) return nullptr;
    return &g_slots[id];
}

std::uint32_t centredAxis(Sint16 value) {
    // Shifts the signed range to 0..65535: -32768 gives 0, rest gives 32768 and 32767 gives 65535.
    return std::uint32_t(int(value) + 32768);
}

std::uint32_t hatAngle(bool up, bool right, bool down, bool left) {
    // Opposite directions cancel out: up, down and right together read as 9000, plain right.
    if (up && down) up = down = false;
    if (left && right) left = right = false;
    if (up) return right ? 4500 : left ? 31500 : 0;
    if (down) return right ? 13500 : left ? 22500 : 18000;
    if (right) return 9000;
    if (left) return 27000;
    return kJoystickCentredHat;
}

void readController(SDL_GameController* pad, JoystickPosition& out) {
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a); };
    auto button = [&](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(pad, b) != 0;
    };
    out.x = centredAxis(axis(SDL_CONTROLLER_AXIS_LEFTX));
    out.y = centredAxis(axis(SDL_CONTROLLER_AXIS_LEFTY));
    // Each trigger runs from 0 to 32767. At rest the sum is 32768, left fully pulled gives 65535,
    // right fully pulled gives 1, and both pulled equally return to 32768.
    const int triggers =
        32768 + axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    out.z = std::uint32_t(std::clamp(triggers, 0, int(kAxisMax)));
    out.u = centredAxis(axis(SDL_CONTROLLER_AXIS_RIGHTX));
    out.r = centredAxis(axis(SDL_CONTROLLER_AXIS_RIGHTY));
    out.v = 0;
    out.buttons = 0;
    for (std::size_t i = 0; i < std::size(kPadButtons); ++i) {
        if (button(kPadButtons[i])) out.buttons |= 1u << i;
    }
    out.hat =
        hatAngle(button(SDL_CONTROLLER_BUTTON_DPAD_UP), button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                 button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
}

void readJoystick(SDL_Joystick* stick, JoystickPosition& out) {
    std::uint32_t* axes[] = {&out.x, &out.y, &out.z, &out.r, &out.u, &out.v};
    const int axisCount = std::min(SDL_JoystickNumAxes(stick), 6);
    // All six fields are written, so nothing is left from an earlier read. An axis the device
    // lacks reads 0, not the centre value.
    for (int i = 0; i < 6; ++i)
        *axes[i] = i < axisCount ? centredAxis(SDL_JoystickGetAxis(stick, i)) : 0;
    out.buttons = 0;
    // The button mask has 32 bits; shifting by 32 or more would be undefined, so further buttons
    // are left out.
    const int buttonCount = std::min(SDL_JoystickNumButtons(stick), 32);
    for (int i = 0; i < buttonCount; ++i) {
        if (SDL_JoystickGetButton(stick, i)) out.buttons |= 1u << i;
    }
    out.hat = kJoystickCentredHat;
    if (SDL_JoystickNumHats(stick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick, 0);
        out.hat =
            hatAngle(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
    }
}

// Null text or a failed conversion gives an empty string.
std::u16string toUtf16(const char* text) {
    std::u16string result;
    if (!text) return result;
    const std::size_t length = SDL_strlen(text);
    // The length includes the terminating zero, so the converted text ends in a zero code unit,
    // where the loop below stops.
    char* converted = SDL_iconv_string("UTF-16LE", "UTF-8", text, length + 1);
    if (!converted) return result;
    for (const char* p = converted; p[0] || p[1]; p += 2) {
        // Joins the low and high byte: 0x41, 0x00 becomes 0x0041. The casts to unsigned keep a
        // byte of 0x80 or more from spreading its sign bits.
        result.push_back(char16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8));
    }
    SDL_free(converted);
    return result;
}

}  // namespace

bool joystickPosition(std::uint32_t id, JoystickPosition& out) {
    Slot* slot = slotFor(id);
    if (!slot) return false;
    // Refreshes the readings here, so a query does not depend on when events were last pumped.
    SDL_JoystickUpdate();
    if (slot->controller)
        readController(slot->controller, out);
    else
        readJoystick(slot->joystick, out);
    return true;
}

bool joystickCaps(std::uint32_t id, JoystickCaps& out) {
    Slot* slot = slotFor(id);
    if (!slot) return false;
    out = JoystickCaps{};
    const JoystickAxisRange full{0, kAxisMax};
    out.x = out.y = out.z = out.r = out.u = out.v = full;
    if (slot->controller) {
        out.productName = toUtf16(SDL_GameControllerName(slot->controller));
        out.buttonCount = std::uint32_t(std::size(kPadButtons));
        // X, Y, Z, R and U; readController() sets V to 0, and hasV stays false.
        out.axisCount = 5;
        out.hasZ = out.hasR = out.hasU = true;
        out.hasHat = true;
        return true;
    }
    out.productName = toUtf16(SDL_JoystickName(slot->joystick));
    // The lower bound turns SDL's negative error result into no axes; the upper one matches the
    // six fields that readJoystick() fills.
    const int axes = std::clamp(SDL_JoystickNumAxes(slot->joystick), 0, 6);
    out.axisCount = std::uint32_t(axes);
    out.hasZ = axes > 2;
    out.hasR = axes > 3;
    out.hasU = axes > 4;
    out.hasV = axes > 5;
    out.buttonCount = std::uint32_t(std::clamp(SDL_JoystickNumButtons(slot->joystick), 0, 32));
    out.hasHat = SDL_JoystickNumHats(slot->joystick) > 0;
    return true;
}

// Opens and closes nothing itself: this can run inside SDL's event delivery, so the work waits for
// the next query.
void observeJoystickEvent(const void*) {
    g_rescan = true;
}

void closeJoysticks() {
    for (Slot& slot : g_slots) closeSlot(slot);
    // Devices still attached are opened again by the next query.
    g_rescan = true;
}

}  // namespace platform::sdl_input
