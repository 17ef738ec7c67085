/*
 * Moves controller settings between an Rson document and the ports that hold a local input.
 * Loading goes from file to text to document to ports: loadKeyConfig fetches the block, the parser
 * turns it into a document and applyKeyConfig writes that to the ports. buildKeyConfig goes the
 * other way with the same record and key names, so what it builds can be applied again.
 */
#include "engine/core/input/key_config.h"

#include <cstdio>

#include "engine/core/files/file_loader.h"
#include "engine/core/files/file_system.h"
#include "engine/core/input/controller_reading.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/text_encoding.h"

namespace {

constexpr std::uint32_t kDetectEncoding = 254;

// Pads the port to two digits, so port 3 gives "INPUT_03". The buffer has room for any int.
std::u16string recordKey(int port) {
    char key[24];
    std::snprintf(key, sizeof key, "INPUT_%02d", port);
    return utf8ToWide(key);
}

std::u16string configKeyName(int configKey) {
    return utf8ToWide(keyBitName(kConfigKeyBits[configKey]));
}

// A controller id that answers a position read, else -1.
int answeringController(std::int32_t id) {
    // The range test comes before the cast below; otherwise -1 would reach the backend as a huge
    // unsigned id.
    if (id < 0 || id >= kMaxControllers) return -1;
    platform::JoystickPosition position;
    return platform::inputBackend().joystickPosition(std::uint32_t(id), position) ? id : -1;
}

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
        // This return leaves only the visitor, so the loop goes on to the next port.
        if (!found || record.isNull() || (record.kind() == RSON_BOOL && !record.toBool())) return;
        input.setControllerId(answeringController(record.member(u"JOYSTICK_ID").toInt()));
        for (int key = 0; key < kConfigKeyCount; ++key) {
            const std::u16string text = record.member(configKeyName(key)).toString();
            input.setButtonMask(key, buttonMaskFromName(text));
        }
    });
    // True means only that the document was a table, even if no port had a record in it.
    return true;
}

RsonValue buildKeyConfig() {
    RsonValue document = RsonValue::makeTable();
    forEachLocalInput([&](int port, RDefaultInput& input) {
        RsonValue record = RsonValue::makeTable();
        record.setMember(u"JOYSTICK_ID", RsonValue::fromInt(input.controllerId()));
        for (int key = 0; key < kConfigKeyCount; ++key) {
            record.setMember(configKeyName(key),
                             RsonValue::fromString(utf8ToWide(buttonName(input.buttonMask(key)))));
        }
        document.setMember(recordKey(port), record);
    });
    return document;
}

bool loadKeyConfigText(const void* bytes, std::size_t length) {
    return applyKeyConfig(rsonParseText(bytes, length, kDetectEncoding));
}

bool loadKeyConfig(std::u16string_view fileName) {
    const std::u16string path = u"/" + std::u16string(fileName);
    const std::uint32_t mode = fileMode(FILE_LOCATION_CURRENT_DIR, FILE_ACCESS_READ);
    // The file is optional, so its absence is settled here, before a load is tried.
    if (!fileExists(path, mode)) return false;
    const RRef<RMemBlock> text = loadFile(HEAP_MAIN, 4, mode, nullptr, nullptr, path);
    if (!text) return false;
    // The local reference holds the block until parsing and applying are done.
    return applyKeyConfig(rsonParseTextBlock(text.get(), kDetectEncoding));
}
