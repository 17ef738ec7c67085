/*
 * Moves the settings between three forms: the rson key configuration document, the array of button
 * names that is shown and edited, and the text buffer of the save record. Names are read from port
 * 0's record, a capture changes the array and writes it back whole, and storing turns the document
 * into text. The array and the document must therefore belong together, because a capture
 * overwrites each key's entry with what the array holds.
 */
#include "game/menus/settings_snapshot.h"

#include <algorithm>
#include <cstring>

#include "engine/core/input/key_bits.h"
#include "engine/core/rson/rson_text_writer.h"
#include "engine/core/text/text_encoding.h"

namespace settings_snapshot {
constexpr std::u16string_view kPort0 = u"INPUT_00";

std::u16string wide(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}
std::u16string keyName(int k) {
    return wide(keyBitName(kAssignableKeys[std::size_t(k)]));
}
}  // namespace settings_snapshot

LSettingsSnapshot copySettingsSnapshot(const LSettingsSnapshot& from) {
    return LSettingsSnapshot{from.keyConfig.clone(), from.fullScreen, from.vsync};
}

bool settingsSnapshotEquals(const LSettingsSnapshot& a, const LSettingsSnapshot& b) {
    return a.vsync == b.vsync && a.keyConfig.equals(b.keyConfig);
}

LKeyNames readKeyNames(const RsonValue& document) {
    using namespace settings_snapshot;
    LKeyNames names;
    const RsonValue record = document.member(kPort0);
    for (int k = 0; k < kAssignableKeyCount; ++k)
        names[std::size_t(k)] = std::u16string(record.member(keyName(k)).stringChars());
    return names;
}

std::u16string shownButtonName(std::u16string_view name) {
    if (name == u"BUTTON_21") return u"Z-AXIS Positive";
    if (name == u"BUTTON_22") return u"Z-AXIS Negative";
    return std::u16string(name);
}

bool captureButton(LSettingsSnapshot& current, LKeyNames& names, int k, int joystickId,
                   std::u16string_view button) {
    using namespace settings_snapshot;
    if (k < 0 || k >= kAssignableKeyCount || button.empty() || names[std::size_t(k)] == button)
        return false;
    const std::u16string old = names[std::size_t(k)];
    // The swap comes before k gets its new name; the other way round, k would match here too and
    // take its old button back. With key 0 on BUTTON_01 and key 1 on BUTTON_02, capturing
    // BUTTON_02 for key 0 leaves BUTTON_01 on key 1.
    for (std::u16string& name : names)
        if (name == button) name = old;
    names[std::size_t(k)] = std::u16string(button);
    if (!current.keyConfig.isTable()) current.keyConfig = RsonValue::makeTable();
    RsonValue record = current.keyConfig.member(kPort0);
    if (!record.isTable()) {
        record = RsonValue::makeTable();
        current.keyConfig.setMember(kPort0, record);
    }
    record.setMember(u"JOYSTICK_ID", RsonValue::fromInt(joystickId));
    for (int i = 0; i < kAssignableKeyCount; ++i)
        record.setMember(keyName(i), RsonValue::fromString(names[std::size_t(i)]));
    return true;
}

LSettingsStore storeSettingsToSaveRecord(const LSettingsSnapshot& snapshot, SaveRecord& record) {
    RRef<RMemBlock> text =
        rsonWriteTextBlock(snapshot.keyConfig, TEXT_UTF8, u"\n", false, std::nullopt, false, false);
    // Without a text the record keeps everything it had, the two flags included.
    if (!text) return LSettingsStore::NoText;
    LSettingsStore result = LSettingsStore::Stored;
    if (text->size() > kKeyConfigBytes) {
        record.keyConfigLength = 0;
        result = LSettingsStore::KeyConfigTooLong;
    } else {
        record.keyConfigLength = std::uint32_t(text->size());
        // Clears the whole buffer first, so that no tail of a longer earlier text stays behind the
        // new one.
        std::fill(record.keyConfigText.begin(), record.keyConfigText.end(), std::uint8_t(0));
        std::memcpy(record.keyConfigText.data(), text->data(), text->size());
    }
    record.fullScreen = snapshot.fullScreen;
    record.vsync = snapshot.vsync;
    return result;
}
