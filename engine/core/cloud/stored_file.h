// One stored cloud file read as it lies, outside the folder's directory file: any length, whether
// or not the directory lists it or marks the folder as being written. For the callers that must
// look at what a damaged folder still holds before anything replaces it. Runs on the calling
// thread; call it only while no cloud-save request runs (the caller waited for its result).
//
//   std::vector<std::uint8_t> bytes;
//   if (readStoredFile("vosk00", "data.sav", bytes) == StoredFileRead::Read) inspect(bytes);
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace savedata_steam {
enum class StoredFileRead {
    Read,     // `bytes` holds the whole file (possibly empty)
    Missing,  // no such file
    Failed,   // the file exists but could not be read whole (a device or permission error)
};
StoredFileRead readStoredFile(std::string_view folder, std::string_view name,
                              std::vector<std::uint8_t>& bytes);
// Whether the folder holds its directory file or the named file.
bool storedFolderInUse(std::string_view folder, std::string_view name);
}  // namespace savedata_steam
