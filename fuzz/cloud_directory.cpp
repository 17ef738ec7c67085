// Reads arbitrary bytes as a cloud folder's directory file and walks it the way the cloud save
// thread does.
#include "engine/core/cloud/cloud_directory.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    savedata_steam::CloudDirectory directory;
    // Longer input is cut to what the directory's buffer holds, and isSound is given the copied
    // length, not the input's.
    std::size_t copied = std::min(size, savedata_steam::kDirectoryReadBytes);
    if (copied) std::memcpy(directory.bytes().data(), data, copied);
    bool sound = directory.isSound(copied);
    // The count in use is taken only from a sound directory; otherwise every record slot is
    // walked.
    std::size_t records = sound ? directory.recordsInUse() : savedata_steam::kDirectoryRecords;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < records; ++i) {
        std::string_view name = directory.recordName(i);
        if (name.size() > savedata_steam::kMaxFileNameLength) __builtin_trap();
        total += directory.storedSize(i) + name.size();
        int found = directory.find(savedata_steam::cloudFileNameHash(name));
        if (sound && found >= int(directory.recordsInUse())) __builtin_trap();
    }
    if (sound) {
        int added = directory.append("data.sav");
        if (added >= 0) directory.setStoredSize(std::size_t(added), std::uint32_t(total));
        directory.setWriteInProgress(true);
        // Once a write is marked in progress, the same directory must stop passing as sound,
        // whether or not the append found room.
        if (directory.isSound(copied)) __builtin_trap();
    }
    return 0;
}
