// What the settings screen edits and how it stores it: the key configuration document with the
// full-screen and vertical-sync flags, the button names the nine assignable keys show, the
// capture of a controller button onto a key (a button another key had is swapped to it), and the
// storing of a snapshot into the save record. Main thread only.
//
//   LSettingsSnapshot current = readSettingsSnapshot(record, ...);
//   captureButton(current, names, 1, joystickId, u"BUTTON_05");  // KEY_B
//   storeSettingsToSaveRecord(current, record);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/rson/rson_value.h"
#include "game/save/key_config_normalizer.h"
#include "game/save/save_record.h"

inline constexpr int kAssignableKeyCount = int(kAssignableKeys.size());
using LKeyNames = std::array<std::u16string, kAssignableKeyCount>;

struct LSettingsSnapshot {
    RsonValue keyConfig;
    std::uint8_t fullScreen = 0;
    std::uint8_t vsync = 0;
};

// Both flags and a deep copy of the document.
LSettingsSnapshot copySettingsSnapshot(const LSettingsSnapshot& from);
// The vertical-sync flags match and the documents are deeply equal (the full-screen flag is
// compared by the caller).
bool settingsSnapshotEquals(const LSettingsSnapshot& a, const LSettingsSnapshot& b);

// The button name of each assignable key in port 0's record ("" where none or not a text).
LKeyNames readKeyNames(const RsonValue& document);
// The text a key row shows: the name, the Z axis's two buttons by their direction.
std::u16string shownButtonName(std::u16string_view name);

// Assigns the button to key k: a key that had it takes k's old button, and port 0's record gets
// the joystick id and all nine names. False (nothing changed) for an empty name, a name k already
// has, or k outside the keys.
bool captureButton(LSettingsSnapshot& current, LKeyNames& names, int k, int joystickId,
                   std::u16string_view button);

enum class LSettingsStore { Stored, KeyConfigTooLong, NoText };
// Writes the document as UTF-8 rson text into the record with the two flags. A text over 1,024
// bytes is not stored (the length becomes 0) and says so; the flags are stored either way.
LSettingsStore storeSettingsToSaveRecord(const LSettingsSnapshot& snapshot, SaveRecord& record);
