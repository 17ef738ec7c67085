/*
 * Carries a file handle through its states while reads run on another thread. open() resolves the
 * path and reaches Open; readAsync() sets Queued and hands the request to the RFileThread, which
 * calls process(); that sets Running and ends in finish() with Done or Failed. wait() and close()
 * sleep on finished_ until no read is in flight. lock_ guards the fields but is not held during
 * disk reads, so state() and error() can answer meanwhile.
 */
#include "engine/core/files/file_request.h"

#include <cerrno>
#include <filesystem>

#include "engine/core/files/file_thread_local.h"
#include "engine/core/text/text_encoding.h"

namespace {

// In these states the file thread may still use file_ and buffer_.
bool inFlight(FileRequestState state) {
    return state == FileRequestState::Queued || state == FileRequestState::Running;
}

}  // namespace

bool RFileRequest::open(std::u16string_view path, std::uint32_t mode) {
    close();
    std::uint32_t location = mode >> 16;
    const std::uint32_t access = mode & 0xFF;
    if (location == FILE_LOCATION_SAVE_OR_DATA) {
        const RFileSystem* fs = RFileSystem::instance();
        // The probe uses a concrete location, so it does not come back to this branch. With no
        // save root, mode 0x40040001 ends up as 0x40010001 in mode_.
        const bool inSave =
            fs && !fs->saveRoot().empty() && fileExists(path, fileMode(FILE_LOCATION_SAVE, access));
        location = inSave ? FILE_LOCATION_SAVE : FILE_LOCATION_DATA;
    }
    std::lock_guard guard(lock_);
    path_ = path;
    mode_ = fileMode(location, access);
    const std::u16string full = resolveFilePath(path, mode_);
    if (full.empty()) {
        error_ = FILE_ERROR_NOT_FOUND;
        return false;
    }
    const bool read = access & FILE_ACCESS_READ, write = access & FILE_ACCESS_WRITE;
    // Bit 0x4000 of a location permits reading and 0x8000 writing: 0x4001 is read-only, 0xC020
    // allows both.
    if ((read && !(location & 0x4000)) || (write && !(location & 0x8000))) {
        error_ = FILE_ERROR_OTHER;
        return false;
    }
    // Writing without the create bit uses "r+b", which needs an existing file and keeps its
    // contents; both create modes truncate.
    const char* how = !write ? "rb" : (access & FILE_ACCESS_CREATE) ? (read ? "w+b" : "wb") : "r+b";
    const std::string native = wideToUtf8(full);
    errno = 0;
    file_ = std::fopen(native.c_str(), how);
    if (!file_) {
        error_ = mapFileError(errno);
        return false;
    }
    // Folders and files of 4 GiB or more (whose size does not fit the request) do not open.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(native, sizeError);
    if (sizeError || size > UINT32_MAX) {
        // state_ is still Closed, and close() returns early in that state, so the handle has to be
        // closed here.
        std::fclose(file_);
        file_ = nullptr;
        error_ = sizeError ? mapFileError(sizeError.value()) : FILE_ERROR_OTHER;
        return false;
    }
    size_ = std::uint32_t(size);
    error_ = FILE_ERROR_NONE;
    state_ = FileRequestState::Open;
    return true;
}

void RFileRequest::readAsync(void* buffer, std::uint32_t bytes, std::int64_t offset,
                             std::uint32_t origin) {
    wait();  // one read at a time: the buffer of a read in flight stays in use
    const RFileSystem* fs = RFileSystem::instance();
    RRef<RFileThread> thread = fs ? fs->fileThread() : nullptr;
    {
        std::lock_guard guard(lock_);
        buffer_ = buffer;
        error_ = FILE_ERROR_NONE;
        // Set before the hand-over, so a wait() right after readAsync() already sees a read in
        // flight.
        state_ = FileRequestState::Queued;
        if (!file_ || !thread) {
            state_ = FileRequestState::Failed;
            error_ = FILE_ERROR_OTHER;
            return;
        }
    }
    // Called without lock_: queueRead() may block for a slot, and on a stopping thread it calls
    // finish(), which takes lock_ itself.
    thread->queueRead(this, bytes, offset, origin);
}

bool RFileRequest::read(void* buffer, std::uint32_t bytes, std::int64_t offset,
                        std::uint32_t origin) {
    if (bytes == 0) return true;
    readAsync(buffer, bytes, offset, origin);
    return wait();
}

bool RFileRequest::wait() {
    std::unique_lock guard(lock_);
    finished_.wait(guard, [this] { return !inFlight(state_); });
    return state_ == FileRequestState::Done;
}

RRef<RMemBlock> RFileRequest::readAll(int heapIndex, std::size_t alignment) {
    // Rounds up to a multiple of 4: 1 becomes 4, 6 becomes 8, 0 stays 0.
    alignment = (alignment + 3) & ~std::size_t(3);
    const std::uint32_t bytes = size();
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes, alignment, heapIndex);
    if (!block || bytes == 0) return block;
    // Asks for size() bytes from the current position, so the position must still be at the start;
    // a short read counts as failure.
    return read(block->data(), bytes, 0, FILE_ORIGIN_CURRENT) ? block : nullptr;
}

void RFileRequest::close() {
    std::unique_lock guard(lock_);
    finished_.wait(guard, [this] { return !inFlight(state_); });
    // Leaves error_ alone, so the code of a failed open stays readable until the next successful
    // open or read.
    if (state_ == FileRequestState::Closed) return;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    error_ = FILE_ERROR_NONE;
    state_ = FileRequestState::Closed;
    buffer_ = nullptr;
    path_.clear();
}

bool RFileRequest::isOpen() const {
    std::lock_guard guard(lock_);
    return state_ != FileRequestState::Closed;
}

FileRequestState RFileRequest::state() const {
    std::lock_guard guard(lock_);
    return state_;
}

std::int32_t RFileRequest::error() const {
    std::lock_guard guard(lock_);
    return error_;
}

std::uint32_t RFileRequest::size() const {
    std::lock_guard guard(lock_);
    return size_;
}

void RFileRequest::process(std::uint32_t bytes, std::int64_t offset, std::uint32_t origin) {
    std::FILE* file;
    void* buffer;
    {
        std::lock_guard guard(lock_);
        state_ = FileRequestState::Running;
        error_ = FILE_ERROR_NONE;
        file = file_;
        buffer = buffer_;
    }
    // close() waits while the read runs, so file and buffer stay valid without the lock.
    const int whence = origin == FILE_ORIGIN_BEGIN ? SEEK_SET
                       : origin == FILE_ORIGIN_END ? SEEK_END
                                                   : SEEK_CUR;
    errno = 0;
    if (fseeko(file, off_t(offset), whence) != 0)
        return finish(FileRequestState::Failed, mapFileError(errno));
    const std::size_t got = std::fread(buffer, 1, bytes, file);
    if (got == bytes) return finish(FileRequestState::Done, FILE_ERROR_NONE);
    // A short read without a stream error means the file ended: asking 100 bytes of a 60-byte file
    // gives FILE_ERROR_OTHER.
    finish(FileRequestState::Failed, std::ferror(file) ? mapFileError(errno) : FILE_ERROR_OTHER);
}

void RFileRequest::finish(FileRequestState state, std::int32_t error) {
    std::lock_guard guard(lock_);
    state_ = state;
    error_ = error;
    // Notifies while holding lock_, so a waiter cannot return and destroy the request before
    // notify_all() is done.
    finished_.notify_all();
}
