/*
 * Fills an input frame from the joystick, keyboard and pointer, or from a virtual device when the
 * manager is not in direct mode. start chooses a controller id before resetState calls reset,
 * which binds the virtual device and makes the first position read. That read loads the
 * capabilities in caps_, which later captures and the key assignment query rely on. Both capture
 * paths end in the same steps: hook, aging input, then merged directions. The free functions at
 * the end collect answers from the manager's ports.
 */
#include "engine/core/input/default_input.h"

#include <algorithm>

#include "engine/core/input/controller_reading.h"
#include "engine/core/input/input_host.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/keyboard_snapshot.h"
#include "engine/core/input/virtual_device.h"

using namespace platform;

namespace {

// These are positions in kConfigKeyBits and masks_, so they have to change together with the
// configuration order.
constexpr int kConfigKeyA = 0;
constexpr int kConfigKeyB = 1;
constexpr int kConfigKeyDebug = 12;

// Pairs a button id of the virtual device with the key bits it adds while down. The ids have gaps,
// so the table is walked and not indexed by id.
struct VirtualButton {
    int id;
    KeyBits bits;
};
constexpr VirtualButton kVirtualButtons[] = {
    {1, KEY_UP},        {2, KEY_DOWN},     {3, KEY_LEFT},     {4, KEY_RIGHT},    {5, KEY_CONFIRM},
    {6, KEY_CANCEL},    {20, KEY_A},       {21, KEY_B},       {22, KEY_X},       {23, KEY_Y},
    {24, KEY_L},        {25, KEY_R},       {26, KEY_START},   {27, KEY_SELECT},  {28, KEY_L2},
    {29, KEY_R2},       {30, KEY_L3},      {31, KEY_R3},      {50, KEY_D_UP},    {51, KEY_D_DOWN},
    {52, KEY_D_LEFT},   {53, KEY_D_RIGHT}, {54, KEY_A1_UP},   {55, KEY_A1_DOWN}, {56, KEY_A1_LEFT},
    {57, KEY_A1_RIGHT}, {58, KEY_A2_UP},   {59, KEY_A2_DOWN}, {60, KEY_A2_LEFT}, {61, KEY_A2_RIGHT},
};

// Pairs an axis id of the virtual device with the key bits for its two ends. On the vertical axes
// the negative end is up.
struct VirtualAxis {
    int id;
    KeyBits negative, positive;
};
constexpr VirtualAxis kVirtualAxes[] = {
    {1, KEY_A1_LEFT, KEY_A1_RIGHT},
    {2, KEY_A1_UP, KEY_A1_DOWN},
    {3, KEY_A2_LEFT, KEY_A2_RIGHT},
    {4, KEY_A2_UP, KEY_A2_DOWN},
};
// Values must pass the threshold: exactly 0.3 or -0.3 still sets no direction.
constexpr float kVirtualAxisThreshold = 0.3f;

// The pad or first-stick direction also sets the merged direction.
void mergeDirections(KeyBits& keys) {
    // The second stick takes no part. Opposite directions do not cancel: pad left with stick right
    // sets both KEY_LEFT and KEY_RIGHT.
    if (keys & (KEY_D_LEFT | KEY_A1_LEFT)) keys |= KEY_LEFT;
    if (keys & (KEY_D_RIGHT | KEY_A1_RIGHT)) keys |= KEY_RIGHT;
    if (keys & (KEY_D_UP | KEY_A1_UP)) keys |= KEY_UP;
    if (keys & (KEY_D_DOWN | KEY_A1_DOWN)) keys |= KEY_DOWN;
}

// Scales a client-area offset to display coordinates; a viewport without extent keeps it.
int toDisplay(int offset, int logical, int viewport) {
    if (viewport == 0) return offset;
    // With a logical width of 640 and a viewport width of 1280 the factor is 0.5, so offset 300
    // becomes 150. The cast drops the fraction.
    return int(float(offset) * (float(logical) / float(viewport)));
}

}  // namespace

RDefaultInput::~RDefaultInput() {
    virtualDevice_.reset();
}

void scanControllers(ControllerTable& table) {
    table = ControllerTable{};
    InputBackend& backend = inputBackend();
    // The cap keeps each id inside the table's arrays when the backend reports more slots than the
    // table holds. Ids past the slot count stay marked absent.
    const std::uint32_t slots =
        std::min<std::uint32_t>(backend.joystickSlotCount(), kMaxControllers);
    for (std::uint32_t id = 0; id < slots; ++id) {
        JoystickPosition position;
        table.present[id] = backend.joystickPosition(id, position);
    }
}

void RDefaultInput::start() {
    keyboardEnabled_ = true;
    connected_ = false;
    controllerId_ = -1;
    RInputManager* manager = RInputManager::instance();
    ControllerTable local;
    // Without a manager a table on the stack stands in, so a controller can still be found.
    ControllerTable& table = manager ? manager->controllerTable() : local;
    scanControllers(table);
    for (int id = 0; id < kMaxControllers; ++id) {
        if (table.present[id] && !table.taken[id]) {
            table.taken[id] = true;
            controllerId_ = id;
            break;
        }
    }
    // This comes last because resetState calls reset, which needs keyboardEnabled_ and
    // controllerId_ already set. With connected_ false, its controller read also loads the
    // capabilities.
    resetState();
}

void RDefaultInput::reset() {
    using namespace nq::input;
    // A new device replaces the old one, so bindings from an earlier reset do not pile up.
    virtualDevice_ = makeRef<VirtualDevice>();
    if (RInputManager* manager = RInputManager::instance()) {
        if (keyboardEnabled_) {
            const auto keyboards = manager->devicesOfKind(DEVICE_KEYBOARD);
            if (!keyboards.empty()) virtualDevice_->bind(keyboards.front(), makeKeyboardFilter());
        }
        const auto controllers = manager->devicesOfKind(DEVICE_CONTROLLER);
        // The cursor lives in the manager and carries the search on from one reset to the next.
        // With the cursor at 0, the first controller unplugged and the second connected, the
        // second is bound and the cursor becomes 2. If no connected controller is left, the cursor
        // stays and none is bound.
        for (std::size_t i = manager->controllerCursor(); i < controllers.size(); ++i) {
            if (!controllers[i]->impl().connected()) continue;
            virtualDevice_->bind(controllers[i], makeControllerFilter());
            manager->setControllerCursor(i + 1);
            break;
        }
    }
    // The position is thrown away. The read is made for its effect on connected_ and caps_.
    readController();
    std::copy(std::begin(kDefaultButtonMasks), std::end(kDefaultButtonMasks), masks_);
}

void RDefaultInput::setControllerId(int id) {
    if (id < 0 || id >= kMaxControllers) id = -1;
    // Clearing connected_ is what makes readPosition load the capabilities again. Choosing the
    // current id once more keeps both.
    if (id != controllerId_) connected_ = false;
    controllerId_ = id;
}

RRef<nq::input::VirtualDevice> RDefaultInput::virtualDevice() {
    return virtualDevice_;
}

bool RDefaultInput::readPosition(JoystickPosition& out) {
    if (controllerId_ < 0) return false;
    InputBackend& backend = inputBackend();
    const bool ok = backend.joystickPosition(std::uint32_t(controllerId_), out);
    // Capabilities are asked for only when a controller goes from not connected to connected, not
    // on each read. If that query fails, default values replace those of the controller read
    // before.
    if (ok && !connected_ && !backend.joystickCaps(std::uint32_t(controllerId_), caps_))
        caps_ = JoystickCaps{};
    connected_ = ok;
    return ok;
}

void RDefaultInput::readController() {
    JoystickPosition position;
    readPosition(position);
}

void RDefaultInput::captureFrame(InputFrame& out, const InputFrame& previous) {
    RInputManager* manager = RInputManager::instance();
    if (!manager || manager->directMode())
        captureDirect(out, previous, manager);
    else
        captureDeviceLayer(out);
    // The hook sees the device sample before aging input and merged directions are added. Merging
    // comes last so that directions added by the hook or by aging input count too: a KEY_D_UP from
    // either also sets KEY_UP.
    if (RInput::CaptureHook hook = captureHook()) hook(out);
    if (aging()) addAgingInput(*this, out);
    mergeDirections(out.keys);
}

void RDefaultInput::captureDirect(InputFrame& out, const InputFrame& previous,
                                  RInputManager* manager) {
    // While the window is inactive no device is read and the frame stays as it was passed in.
    if (!inputWindowActive()) return;
    captureController(out);
    // The keyboard snapshot belongs to the manager, so without one only the controller and pointer
    // are read.
    if (keyboardEnabled_ && manager) {
        KeyboardSnapshot& keyboard = manager->keyboardSnapshot();
        readKeyboard(keyboard, inputBackend());
        out.keys |= keyboard.keys;
        out.stickX = keyboard.stickX;
        out.stickY = keyboard.stickY;
    }
    capturePointer(out, previous);
}

void RDefaultInput::captureController(InputFrame& out) {
    JoystickPosition position;
    if (!readPosition(position)) return;
    // The word numbers buttons from bit 1, as the masks do. With the default masks the first
    // button gives 0x2, which sets KEY_A here and KEY_CONFIRM below.
    const std::uint32_t word = controllerButtonWord(position, caps_);
    for (int i = 0; i < kConfigKeyCount; ++i) {
        // A mask may hold several bits, and one of them down is enough. The debug key is left out
        // whatever its mask.
        if (i != kConfigKeyDebug && (masks_[i] & word)) out.keys |= kConfigKeyBits[i];
    }
    // Confirm and cancel use the masks of A and B, so they follow a changed configuration.
    if (masks_[kConfigKeyA] & word) out.keys |= KEY_CONFIRM;
    if (masks_[kConfigKeyB] & word) out.keys |= KEY_CANCEL;

    // X and Y need only a nonzero axis count, while U and R each need their own flag. An axis
    // yields both key bits by thirds and a scaled value, so a small tilt can show in the value
    // without setting a key.
    if (caps_.axisCount > 0) {
        out.keys |= axisThirdBits(position.x, caps_.x, KEY_A1_LEFT, KEY_A1_RIGHT);
        out.keys |= axisThirdBits(position.y, caps_.y, KEY_A1_UP, KEY_A1_DOWN);
        if (caps_.hasU) out.keys |= axisThirdBits(position.u, caps_.u, KEY_A2_LEFT, KEY_A2_RIGHT);
        if (caps_.hasR) out.keys |= axisThirdBits(position.r, caps_.r, KEY_A2_UP, KEY_A2_DOWN);
        out.stickX = scaledAxis(position.x, caps_.x);
        out.stickY = scaledAxis(position.y, caps_.y);
        if (caps_.hasU) out.axisU = scaledAxis(position.u, caps_.u);
        if (caps_.hasR) out.axisR = scaledAxis(position.r, caps_.r);
    }
    if (caps_.hasHat) out.keys |= hatDirectionBits(position.hat, kPadDirections);
}

void RDefaultInput::capturePointer(InputFrame& out, const InputFrame& previous) {
    RInputHost* host = inputHost();
    RPointerDisplay display;
    if (!host || !host->pointerDisplay(display)) return;
    InputBackend& backend = inputBackend();
    int x = 0, y = 0;
    backend.pointerPosition(x, y);
    // The viewport origin is removed before scaling. With the origin at 100, a viewport 1280 wide
    // and a logical width of 640, pointer x 420 becomes 320 and then 160.
    x -= display.viewportX;
    y -= display.viewportY;
    if (display.hasWindow) {
        x = toDisplay(x, display.logicalWidth, display.viewportWidth);
        y = toDisplay(y, display.logicalHeight, display.viewportHeight);
    }
    // Each button is asked once: asking clears its pressed-since-last-query flag.
    const bool left = backend.asyncKeyState(VKEY_LBUTTON) != 0;
    const bool right = backend.asyncKeyState(VKEY_RBUTTON) != 0;
    const bool middle = backend.asyncKeyState(VKEY_MBUTTON) != 0;
    // The three answers are stored before they are combined, because || directly on the calls
    // would skip the later buttons once one is down.
    bool down = left || right || middle;
    const bool inside = x >= 0 && x < display.logicalWidth && y >= 0 && y < display.logicalHeight;
    // A press starts only on the display; a drag that leaves it stays pressed.
    if (!previous.pointerPressed && !inside) down = false;
    // The position is written only with a press. During a drag off the display it can be negative
    // or beyond the logical size.
    if (!down) return;
    out.pointerPressed = 1;
    out.pointerX = x;
    out.pointerY = y;
}

void RDefaultInput::captureDeviceLayer(InputFrame& out) {
    // Before the first reset there is no virtual device. This path fills only key bits and leaves
    // the stick, axis and pointer fields alone.
    if (!virtualDevice_) return;
    for (const VirtualButton& b : kVirtualButtons) {
        if (virtualDevice_->isDown(b.id)) out.keys |= b.bits;
    }
    for (const VirtualAxis& a : kVirtualAxes) {
        // The two tests exclude each other, so an axis sets at most one direction: -0.5 on axis 1
        // sets KEY_A1_LEFT.
        const float value = virtualDevice_->axis(a.id);
        if (value < -kVirtualAxisThreshold) out.keys |= a.negative;
        if (value > kVirtualAxisThreshold) out.keys |= a.positive;
    }
}

std::optional<RDefaultInput::PressedButton> RDefaultInput::pressedControllerButton() {
    // caps_ belongs to the last successful readPosition, so a controller not marked connected is
    // not asked. The read below goes straight to the backend and leaves connected_ unchanged.
    if (!connected_ || controllerId_ < 0) return std::nullopt;
    JoystickPosition position;
    if (!inputBackend().joystickPosition(std::uint32_t(controllerId_), position))
        return std::nullopt;
    const std::uint32_t word = controllerButtonWord(position, caps_);
    // Buttons win over the hat. The word includes the Z thirds, so Z in its upper third with no
    // button down is reported as "BUTTON_21".
    if (word != 0) return PressedButton{buttonName(word), 0};
    if (caps_.hasHat) {
        if (KeyBits direction = hatAssignDirection(position.hat))
            return PressedButton{{}, direction};
    }
    return std::nullopt;
}

std::optional<FoundControllerButton> findPressedControllerButton() {
    RInputManager* manager = RInputManager::instance();
    if (!manager) return std::nullopt;
    for (int port = 0; port < RInputManager::kPortCount; ++port) {
        RInput* input = manager->port(port);
        RDefaultInput* local = input ? input->asDefaultInput() : nullptr;
        if (!local) continue;
        // The search stops at the first port with something pressed, so a lower port wins when two
        // controllers are pressed at once.
        if (auto pressed = local->pressedControllerButton())
            return FoundControllerButton{local->controllerId(), *pressed};
    }
    return std::nullopt;
}

std::vector<int> controllerIds() {
    std::vector<int> ids;
    RInputManager* manager = RInputManager::instance();
    if (!manager) return ids;
    for (int port = 0; port < RInputManager::kPortCount; ++port) {
        RInput* input = manager->port(port);
        if (!input || !input->isLocalDevice()) continue;
        // Ports without a controller are skipped, so a place in the result is not a port number:
        // controllers on ports 0 and 3 give a list of two.
        if (RDefaultInput* local = input->asDefaultInput(); local && local->controllerId() != -1) {
            ids.push_back(local->controllerId());
        }
    }
    return ids;
}
