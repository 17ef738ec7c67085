// The save record: any 8,176 bytes decode, the sanitiser brings every index and setting into
// range, and the sanitised record encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/save/save_record_codec.h"
#include "game/save/save_sanitizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, kSaveRecordBytes> bytes{};
    std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
    SaveRecord record;
    decodeSaveRecord(bytes, record);
    sanitizeSaveRecord(record);
    if (record.ringIndex < 0 || record.ringIndex > 127 || record.ringCount > 128 ||
        record.keyConfigLength > kKeyConfigBytes || record.rankTitleGrade > 6 ||
        record.screenLayout < 1 || record.screenLayout > 4) {
        std::abort();
    }
    for (const SaveCharaRecord& chara : record.charas) {
        if (chara.level < 1 || chara.level > 99) std::abort();
    }
    if (sanitizeSaveRecord(record) != 0) std::abort();  // a sanitised record stays as it is
    std::array<std::uint8_t, kSaveRecordBytes> again{};
    encodeSaveRecord(record, again);
    SaveRecord back;
    decodeSaveRecord(again, back);
    if (!(back == record)) std::abort();
    return 0;
}
