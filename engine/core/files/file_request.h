// RFileRequest: one open file whose reads run on the file thread while the caller waits or
// does other work. Open, read and close from any thread; one caller at a time per request.
//
//   RFileRequest request;
//   if (request.open(u"/data/x.bin", fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ)))
//       RRef<RMemBlock> bytes = request.readAll(HEAP_MAIN, 4);   // null on failure
//
// Destroying or closing a request waits for its read in flight.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/files/file_system.h"
#include "engine/core/memory/mem_block.h"

enum class FileRequestState : std::int32_t {
    Closed = 0,
    Open = 1,
    Queued = 2,
    Running = 3,
    Done = 4,
    Failed = 5,
};

// Read origins: from the start, from the end, anything else from the current position.
enum FileOrigin : std::uint32_t {
    FILE_ORIGIN_BEGIN = 0,
    FILE_ORIGIN_CURRENT = 1,
    FILE_ORIGIN_END = 2
};

class RFileRequest {
public:
    RFileRequest() = default;
    ~RFileRequest() { close(); }
    RFileRequest(const RFileRequest&) = delete;
    RFileRequest& operator=(const RFileRequest&) = delete;

    // Closes first. Files of 4 GiB or more and folders do not open (FILE_ERROR_OTHER).
    bool open(std::u16string_view path, std::uint32_t mode);
    // Queues a read of bytes into buffer at offset from origin; the buffer must stay valid
    // until wait() returns. Blocks while sixteen reads are queued.
    void readAsync(void* buffer, std::uint32_t bytes, std::int64_t offset, std::uint32_t origin);
    // readAsync and wait; 0 bytes succeed at once.
    bool read(void* buffer, std::uint32_t bytes, std::int64_t offset, std::uint32_t origin);
    // True when the last read finished; false when it failed or none was queued.
    bool wait();
    // The whole file from the current position in a new block of that heap; null when the
    // read fails. An empty file gives an empty block without a read.
    RRef<RMemBlock> readAll(int heapIndex, std::size_t alignment);
    void close();

    bool isOpen() const;
    FileRequestState state() const;
    std::int32_t error() const;
    // The file's size in bytes, taken at open.
    std::uint32_t size() const;

private:
    friend class RFileThread;
    // On the file thread: one queued read.
    void process(std::uint32_t bytes, std::int64_t offset, std::uint32_t origin);
    void finish(FileRequestState state, std::int32_t error);

    mutable std::mutex lock_;
    std::condition_variable finished_;
    std::uint32_t mode_ = 0;
    void* buffer_ = nullptr;
    std::u16string path_;
    std::uint32_t size_ = 0;
    FileRequestState state_ = FileRequestState::Closed;
    std::int32_t error_ = FILE_ERROR_NONE;
    std::FILE* file_ = nullptr;
};
