// Remote storage of the Steam stand-in: the user's cloud files, kept in the cloud/ folder of
// the stand-in's storage (steam_api.h) and counted against a quota.
//
// A name is "file" or "folder/file", each part of letters, digits, '.', '_' and '-', not
// starting with '.', 200 characters at most; any other name fails. Names ignore the case of
// ASCII letters. Every write replaces the whole file atomically: a crash leaves either the old
// or the new file. Any thread may call; calls are serialised.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::steam {
class RemoteStorage {
public:
    bool fileExists(std::string_view name);
    // The file's size in bytes; 0 when it is missing or empty.
    std::int32_t fileSize(std::string_view name);
    // Reads up to `size` bytes of the file into `buffer`; answers the number read (0 when the
    // file is missing or empty, or the call fails).
    std::int32_t fileRead(std::string_view name, void* buffer, std::int32_t size);
    // Fails when the name is bad, the size negative or the file would exceed the quota.
    bool fileWrite(std::string_view name, const void* data, std::int32_t size);
    bool fileDelete(std::string_view name);
    // Whether the file is stored in the cloud; every file the stand-in holds is.
    bool filePersisted(std::string_view name);
    // The quota and what is left of it after the stored files, in bytes.
    bool getQuota(std::uint64_t& totalBytes, std::uint64_t& availableBytes);
};
// Null while the stand-in is not started.
RemoteStorage* remoteStorage();

// Bytes the user may store in the cloud (100 MiB unless set); kept across restarts.
void setCloudQuota(std::uint64_t totalBytes);

// For tests: after `count` more successful writes every cloud write fails, as if the process
// had died there; -1 lets every write through again.
void failWritesAfterForTesting(int count);
// For tests: every read of the named file fails as a device error would ("folder/file" names one
// file, a bare "file" that file in every folder); an empty name lets every read through again.
void failReadsForTesting(std::string_view name);
// For tests: while paused, every remote storage call waits, as on a slow connection.
void pauseRemoteStorageForTesting(bool paused);
}  // namespace platform::steam
