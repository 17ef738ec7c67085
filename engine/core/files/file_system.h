// The file system: the roots that request paths resolve against and the file thread that
// serves file requests. The program entry owns the one RFileSystem, starts it right after the
// heaps and stops it at shutdown; start and stop run on the main thread, the path functions on
// any thread.
//
// A request's mode word holds a location in its high 16 bits (which root) and access bits in
// its low byte. Paths inside the data begin with "/" and use "/"; they are resolved below
// their root, and a path that would climb out of it after folding "." and ".." is refused.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/memory/ref_counted.h"

class RFileThread;

enum FileLocation : std::uint32_t {
    FILE_LOCATION_DATA = 0x4001,
    FILE_LOCATION_SAVE = 0x4002,
    FILE_LOCATION_SAVE_OR_DATA = 0x4004,  // the save root when the file is there, else data
    FILE_LOCATION_CURRENT_DIR = 0xC010,
    FILE_LOCATION_DATA_WRITABLE = 0xC020,
    FILE_LOCATION_ABSOLUTE = 0xCFFF,  // the engine's own full paths, used unchanged
};
enum FileAccess : std::uint32_t {
    FILE_ACCESS_READ = 1,
    FILE_ACCESS_WRITE = 2,
    FILE_ACCESS_CREATE = 4,  // create or truncate
};
constexpr std::uint32_t fileMode(std::uint32_t location, std::uint32_t access) {
    return location << 16 | access;
}

// Error codes of file requests.
enum FileError : std::int32_t {
    FILE_ERROR_NONE = 0,
    FILE_ERROR_NOT_FOUND = 2,
    FILE_ERROR_EXISTS = 3,
    FILE_ERROR_DISK_FULL = 5,
    FILE_ERROR_OTHER = 7,
};
// An errno value as a file error code.
std::int32_t mapFileError(int error);

class RFileSystem {
public:
    RFileSystem();
    ~RFileSystem();
    RFileSystem(const RFileSystem&) = delete;
    RFileSystem& operator=(const RFileSystem&) = delete;

    // Starts the file thread and fixes the roots: the data root is "fsroot/" under the current
    // folder. False when the thread cannot start.
    bool start();
    // Fails every queued read, waits for the one in flight and ends the file thread.
    void stop();
    bool isStarted() const { return started_; }

    RRef<RFileThread> fileThread() const;
    std::u16string currentDirectory() const { return currentDirectory_; }
    const std::u16string& dataRoot() const { return dataRoot_; }
    const std::u16string& saveRoot() const { return saveRoot_; }

    // The one file system while it exists.
    static RFileSystem* instance();

private:
    bool started_ = false;
    mutable std::mutex lock_;  // guards fileThread_ against requests on other threads
    RRef<RFileThread> fileThread_;
    std::u16string dataRoot_;
    std::u16string saveRoot_;  // nothing sets it: empty
    std::u16string currentDirectory_;
};

// The full path of a request path: its root joined with the folded path, or the path itself for
// FILE_LOCATION_ABSOLUTE. Empty (refused) when the path does not begin with "/", would leave
// its root, holds a zero unit, or its root is empty; 0x4004 resolves as the data root.
std::u16string resolveFilePath(std::u16string_view path, std::uint32_t mode);
// Whether the file opens with that mode word.
bool fileExists(std::u16string_view path, std::uint32_t mode);
