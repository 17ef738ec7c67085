/*
 * Reads and looks up single cloud files by the path "folder/name", going straight to Steam's
 * remote storage. Each call fetches the storage interface anew and keeps no state.
 */
#include "engine/core/cloud/stored_file.h"

#include "engine/core/cloud/cloud_directory.h"
#include "platform/steam_remote_storage.h"

#include <string>

namespace savedata_steam {
namespace {
std::string storedName(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}
}  // namespace

StoredFileRead readStoredFile(std::string_view folder, std::string_view name,
                              std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    platform::steam::RemoteStorage* storage = platform::steam::remoteStorage();
    if (!storage) return StoredFileRead::Failed;
    std::string path = storedName(folder, name);
    if (!storage->fileExists(path)) return StoredFileRead::Missing;
    std::int32_t size = storage->fileSize(path);
    // A reported size of 0 or less counts as a successful read of an empty file.
    if (size <= 0) return StoredFileRead::Read;
    bytes.resize(std::size_t(size));
    std::int32_t got = storage->fileRead(path, bytes.data(), size);
    if (got != size) {
        // A short read leaves no partial data behind for the caller.
        bytes.clear();
        return StoredFileRead::Failed;
    }
    return StoredFileRead::Read;
}

bool storedFolderInUse(std::string_view folder, std::string_view name) {
    platform::steam::RemoteStorage* storage = platform::steam::remoteStorage();
    // Without the storage interface the folder cannot be shown to be empty, so it counts as in
    // use.
    if (!storage) return true;
    return storage->fileExists(storedName(folder, kDirectoryFileName)) ||
           storage->fileExists(storedName(folder, name));
}
}  // namespace savedata_steam
