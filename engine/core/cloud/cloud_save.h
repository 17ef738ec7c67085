// Saves and loads a few files of one folder in the Steam cloud on a worker thread, one request
// at a time, with a directory file per folder (cloud_directory.h) and a quota check before
// anything is written.
//
//   SaveFileEntry file{"data.sav", record, sizeof record, 0};
//   steamSaveWrite({&file, 1}, "vosk00");   // refused while another request runs
//   int result = waitSteamSaveResult();     // 0 done; 2, 4, 5 or 7 failed
//
// The queue calls and waitSteamSaveResult belong to one thread (the main thread). The caller
// calls waitSteamSaveResult after every queue call, also a refused one: it then receives the
// result of the request that was running. Read buffers belong to the caller and must stay
// alive until waitSteamSaveResult returns; write data is copied when the request is queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace savedata_steam {
inline constexpr std::size_t kMaxRequestFiles = 32;
inline constexpr std::size_t kMaxFolderNameLength = 31;
// In a read's reserve word: the stored file may be smaller than the buffer.
inline constexpr std::uint32_t kReadSmallerFileBit = 0x10000000;

struct SaveFileEntry {
    std::string name;  // cut to 12 characters
    void* data = nullptr;
    std::uint32_t size = 0;  // bytes
    // A write stores max(size, reserve x 1024) bytes, zero-filled after the data. A read
    // accepts a stored file smaller than the buffer when kReadSmallerFileBit is set; otherwise
    // the stored size must equal `size`.
    std::uint32_t reserve = 0;
    // A read stores the number of bytes it read here (when given); the caller reads it after
    // waitSteamSaveResult.
    std::uint32_t* bytesRead = nullptr;
};

enum class CloudRequestKind : std::uint32_t { Save = 0, Load = 1, DeleteFolder = 2 };
// Request flags: the service owns copies of the write data; the files are read.
inline constexpr std::uint32_t kCloudOwnsBuffers = 0x2;
inline constexpr std::uint32_t kCloudRead = 0x4;

// Status of a finished request, as the thread stores it.
enum CloudStatus : int {
    kCloudDone = 0,
    kCloudNoDirectory = -4,  // load of a folder never saved
    kCloudDamaged = -3,      // interrupted save, missing or mis-sized file, short read
    kCloudNoQuota = -2,
    kCloudReadTooSmall = -127,  // a buffer smaller than the stored file
    kCloudBadEntry = -128,      // no data, size or name; or no room in the directory
    kCloudStorageFailed = -256,
};

struct CloudSaveSettings {
    std::size_t threadStackSize = 65536;  // bytes
    int threadPriority = 0;
    int bufferHeapIndex = 0;  // heap of the copied write data
};
// Also clears the last status.
void setCloudSaveSettings(const CloudSaveSettings& settings);

// Queue a save or a load of the files (the first 32) into the folder (cut to 31 characters);
// false when a request is running or the thread could not start. They do not wait.
bool steamSaveWrite(std::span<const SaveFileEntry> files, std::string_view folder);
bool steamSaveRead(std::span<const SaveFileEntry> files, std::string_view folder);
// Waits for the request thread, running the calling thread's task queue meanwhile, and
// answers the result code of the last request: 0 done, 2 never saved, 4 damaged, 5 not
// enough quota, 7 bad request or storage failure.
int waitSteamSaveResult();

// The general queue step behind the two calls above.
bool queueCloudRequest(CloudRequestKind kind, std::uint32_t flags,
                       std::span<const SaveFileEntry> files, std::string_view folder);
// The result code of a request status.
int cloudResultCode(int status);
// Waits for the request thread to finish and releases it; nothing when there is none.
void stopCloudSaveThread();
}  // namespace savedata_steam
