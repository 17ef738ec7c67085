/*
 * Reads controller and button settings from disk onto the ports that hold a local input, or
 * gathers those ports' settings into a new document. The load functions form a chain:
 * loadKeyConfig finds the directory, loadKeyConfigFile reads the bytes, loadKeyConfigText has them
 * parsed and applyKeyConfig changes the ports. Without an input manager, applying a table still
 * returns true and building gives an empty table.
 */
#include "engine/core/key_config.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/controller_reading.h"
#include "engine/core/input_manager.h"
#include "engine/core/rson_text_parser.h"
#include "engine/core/text_encoding.h"

namespace {

constexpr std::uint32_t kDetectEncoding = 254;

std::u16string recordKey(int port) {
    char key[24];
    std::snprintf(key, sizeof key, "INPUT_%02d", port);
    return utf8ToWide(key);
}

// The index is not checked, so it must lie in 0 to kConfigKeyCount - 1, as in the loops below.
std::u16string configKeyName(int configKey) { return utf8ToWide(keyBitName(kConfigKeyBits[configKey])); }

// A controller id that answers a position read, else -1.
int answeringController(std::int32_t id) {
    // Rejects negative ids before they are cast to unsigned for the backend.
    if (id < 0 || id >= kMaxControllers) return -1;
    platform::JoystickPosition position;
    return platform::inputBackend().joystickPosition(std::uint32_t(id), position) ? id : -1;
}

// Visitors get the real port number, not a running count: if only ports 0 and 3 are local, they
// see 0 and 3. This keeps record names tied to their ports.
template <class Visit>
void forEachLocalInput(Visit visit) {
    RInputManager* manager = RInputManager::instance();
    if (!manager) return;
    for (int port = 0; port < RInputManager::kPortCount; ++port) {
        RInput* input = manager->port(port);
        if (!input || !input->isLocalDevice()) continue;
        if (RDefaultInput* local = input->asDefaultInput()) visit(port, *local);
    }
}

}  // namespace

bool applyKeyConfig(const RsonValue& document) {
    if (!document.isTable()) return false;
    forEachLocalInput([&](int port, RDefaultInput& input) {
        bool found = false;
        const RsonValue record = document.findMember(recordKey(port), &found);
        // A missing, null or false record leaves this port as it is; the other ports are still
        // visited.
        if (!found || record.isNull() || (record.kind() == RSON_BOOL && !record.toBool())) return;
        input.setControllerId(answeringController(record.member(u"JOYSTICK_ID").toInt()));
        // Each key is written, whether or not the record names it, so a record replaces the port's
        // masks and does not merge with them.
        for (int key = 0; key < kConfigKeyCount; ++key) {
            const std::u16string text = record.member(configKeyName(key)).toString();
            input.setButtonMask(key, buttonMaskFromName(text));
        }
    });
    return true;
}

RsonValue buildKeyConfig() {
    RsonValue document = RsonValue::makeTable();
    forEachLocalInput([&](int port, RDefaultInput& input) {
        RsonValue record = RsonValue::makeTable();
        record.setMember(u"JOYSTICK_ID", RsonValue::fromInt(input.controllerId()));
        for (int key = 0; key < kConfigKeyCount; ++key) {
            record.setMember(configKeyName(key), RsonValue::fromString(utf8ToWide(buttonName(input.buttonMask(key)))));
        }
        document.setMember(recordKey(port), record);
    });
    return document;
}

bool loadKeyConfigText(const void* bytes, std::size_t length) {
    return applyKeyConfig(rsonParseText(bytes, length, kDetectEncoding));
}

bool loadKeyConfigFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form returns false on failure and does not throw. A directory of that name is
    // refused as well.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Binary mode keeps the bytes as stored, since the parser has to detect their encoding.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return false;
    return loadKeyConfigText(bytes.data(), bytes.size());
}

bool loadKeyConfig(std::u16string_view fileName) {
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::current_path(error);
    if (error) return false;
    // An absolute file name replaces the directory, by the rules of the path operator.
    return loadKeyConfigFile(directory / std::filesystem::path(wideToUtf8(fileName)));
}
