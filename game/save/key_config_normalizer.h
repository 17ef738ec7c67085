// Makes a key configuration document safe to apply (engine/core/input/key_config.h): port 0's
// record names a controller that is present, every assignable key has its own button, and the
// record holds nothing but "JOYSTICK_ID" and the assignable keys. The document's tables are
// shared, so the caller's document shows the new record. Main thread only.
//
//   normalizeKeyConfig(document, kAssignableKeys,
//   presentControllerIds(*RInputManager::instance())); applyKeyConfig(document);
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/input/key_bits.h"

class RsonValue;
class RInputManager;

// The keys the player may assign, in the order the settings screen shows them.
inline constexpr std::array<KeyBits, 9> kAssignableKeys{KEY_A, KEY_B,     KEY_X,      KEY_Y, KEY_R,
                                                        KEY_L, KEY_START, KEY_SELECT, KEY_L2};

// controllerIds: the joystick ids of the present controllers, in port order.
void normalizeKeyConfig(RsonValue& document, std::span<const KeyBits> keys,
                        std::span<const int> controllerIds);

// The joystick ids of the controllers of the ports holding a local input, in port order.
std::vector<int> presentControllerIds(const RInputManager& manager);
