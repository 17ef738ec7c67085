/*
 * Rebuilds the key record of port 0 so that its keys do not share buttons and its joystick id fits
 * the controllers given. normalizeKeyConfig() first collects the button of each assignable key,
 * then gives duplicates a free one, and finally writes a fresh record over the old.
 * presentControllerIds() supplies the id list from the input manager's ports.
 */
#include "game/save/key_config_normalizer.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/input/default_input.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/rson/rson_value.h"

namespace {
constexpr int kButtonCount = 32;
constexpr int kPortCount = 8;

// Copies character by character, which is right only for ASCII text such as the key names.
std::u16string widen(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// Always two digits, 7 giving BUTTON_07, so that the names sort in number order and the first free
// one is the lowest. Holds for 0 to 99.
std::u16string buttonName(int n) {
    std::u16string name = u"BUTTON_";
    name += char16_t(u'0' + n / 10);
    name += char16_t(u'0' + n % 10);
    return name;
}

// The stored id is clamped to 0 to 31, then replaced by the first present controller if it is not
// among them: 40 becomes 31, and with controllers 2 and 3 present it ends as 2. With no
// controllers the clamped id stays.
int chooseJoystickId(const RsonValue& record, std::span<const int> controllerIds) {
    int id = std::clamp(record.member(u"JOYSTICK_ID").toInt(), 0, kButtonCount - 1);
    if (!controllerIds.empty() &&
        std::find(controllerIds.begin(), controllerIds.end(), id) == controllerIds.end()) {
        id = controllerIds.front();
    }
    return id;
}

// The key name of a bit when it is an assignable button, else empty.
std::string_view assignableName(KeyBits bit, std::span<const KeyBits> keys) {
    KeyNameEntry entry = keyNameEntry(bit);
    if (entry.kind != kKeyKindButton) return {};
    KeyBits named = keyBitFromName(entry.name);
    if (std::find(keys.begin(), keys.end(), named) == keys.end()) return {};
    return entry.name;
}
}  // namespace

void normalizeKeyConfig(RsonValue& document, std::span<const KeyBits> keys,
                        std::span<const int> controllerIds) {
    RsonValue record = document.member(u"INPUT_00");
    if (!record.isTable()) return;
    int joystickId = chooseJoystickId(record, controllerIds);

    std::set<std::u16string> free, taken;
    for (int n = 0; n < kButtonCount; ++n) free.insert(buttonName(n));
    std::array<std::u16string, 32> assigned;
    std::vector<int> duplicates;
    for (int i = 0; i < 32; ++i) {
        std::string_view name = assignableName(KeyBits(1u) << i, keys);
        if (name.empty()) continue;
        bool found = false;
        RsonValue member = record.findMember(widen(name), &found);
        if (!found) continue;
        assigned[std::size_t(i)] = member.toString();
        // The first key in bit order keeps a shared button; later ones are queued.
        if (!taken.insert(assigned[std::size_t(i)]).second) duplicates.push_back(i);
        free.erase(assigned[std::size_t(i)]);
    }
    // Done only after every key has claimed its button, so a replacement never takes one a later
    // key uses. If three keys in bit order hold BUTTON_03, BUTTON_03 and BUTTON_00, the second
    // gets BUTTON_01.
    for (int i : duplicates) {
        if (free.empty()) break;
        assigned[std::size_t(i)] = *free.begin();
        free.erase(free.begin());
    }

    // Starting from an empty table is what drops members that are neither the joystick id nor an
    // assigned key.
    RsonValue rebuilt = RsonValue::makeTable();
    rebuilt.setMember(u"JOYSTICK_ID", RsonValue::fromInt(joystickId));
    for (int i = 0; i < 32; ++i) {
        std::string_view name = keyNameEntry(KeyBits(1u) << i).kind == kKeyKindButton
                                    ? keyNameEntry(KeyBits(1u) << i).name
                                    : std::string_view{};
        if (name.empty() || assigned[std::size_t(i)].empty()) continue;
        rebuilt.setMember(widen(name), RsonValue::fromString(assigned[std::size_t(i)]));
    }
    document.setMember(u"INPUT_00", rebuilt);
}

// Skips empty ports, inputs that are not local devices and those whose controller id is -1, so the
// result may be empty.
std::vector<int> presentControllerIds(const RInputManager& manager) {
    std::vector<int> ids;
    for (int port = 0; port < kPortCount; ++port) {
        RInput* input = manager.port(port);
        if (!input || !input->isLocalDevice()) continue;
        RDefaultInput* local = input->asDefaultInput();
        if (local && local->controllerId() != -1) ids.push_back(local->controllerId());
    }
    return ids;
}
