/*
 * Owns the file thread and turns request paths into full paths. start() fixes the roots and
 * publishes the running thread; requests then take a counted reference through fileThread(), under
 * lock_, until stop() ends the thread. RFileRequest::open() relies on resolveFilePath() for the
 * path and mapFileError() for its error codes.
 */
#include "engine/core/files/file_system.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/core/files/file_request.h"
#include "engine/core/files/file_thread_local.h"
#include "engine/core/text/path_utils.h"
#include "engine/core/text/text_encoding.h"

namespace {

RFileSystem* g_fileSystem = nullptr;

}  // namespace

RFileSystem::RFileSystem() {
    g_fileSystem = this;
}

RFileSystem::~RFileSystem() {
    stop();
    g_fileSystem = nullptr;
}

RFileSystem* RFileSystem::instance() {
    return g_fileSystem;
}

bool RFileSystem::start() {
    if (started_) return true;
    std::error_code error;
    currentDirectory_ = utf8ToWide(std::filesystem::current_path(error).generic_string());
    const std::u16string_view folder = u"fsroot/";
    dataRoot_ =
        isAbsolutePath(folder) ? std::u16string(folder) : joinPath(currentDirectory_, folder);
    RRef<RFileThread> thread = makeRef<RFileThread>();
    // A result of 0 means the thread did not start; fileThread_ is then still null and started_
    // false, so start() can be called again.
    if (thread->start(u"RFileThread", 1, 0) == 0) return false;
    std::lock_guard guard(lock_);
    fileThread_ = std::move(thread);
    started_ = true;
    return true;
}

void RFileSystem::stop() {
    if (!started_) return;
    RRef<RFileThread> thread = fileThread();
    // The order matters: cancelAll() wakes callers waiting on queued reads, quit() lets run()
    // return, and waitForExit() would block without it. A request that already holds a thread
    // reference can still queue, but its read fails.
    thread->cancelAll();
    thread->quit();
    thread->waitForExit();
    {
        std::lock_guard guard(lock_);
        fileThread_.reset();
    }
    started_ = false;
}

RRef<RFileThread> RFileSystem::fileThread() const {
    std::lock_guard guard(lock_);
    return fileThread_;
}

// Folds many errno values into few codes; one not listed, such as EACCES, becomes
// FILE_ERROR_OTHER.
std::int32_t mapFileError(int error) {
    switch (error) {
        case 0:
            return FILE_ERROR_NONE;
        case ENOENT:
        case ENOTDIR:
            return FILE_ERROR_NOT_FOUND;
        case EEXIST:
            return FILE_ERROR_EXISTS;
        case ENOSPC:
        case EDQUOT:
            return FILE_ERROR_DISK_FULL;
        default:
            return FILE_ERROR_OTHER;
    }
}

std::u16string resolveFilePath(std::u16string_view path, std::uint32_t mode) {
    const std::uint32_t location = mode >> 16;
    if (location == FILE_LOCATION_ABSOLUTE) return std::u16string(path);
    const RFileSystem* fs = RFileSystem::instance();
    // A zero unit is refused because fopen() would end the path there and open a different file.
    if (!fs || path.empty() || path[0] != u'/' || path.find(u'\0') != path.npos) return {};
    std::u16string root;
    switch (location) {
        case FILE_LOCATION_DATA:
        case FILE_LOCATION_SAVE_OR_DATA:
        case FILE_LOCATION_DATA_WRITABLE:
            root = fs->dataRoot();
            break;
        case FILE_LOCATION_SAVE:
            root = fs->saveRoot();
            break;
        case FILE_LOCATION_CURRENT_DIR:
            root = fs->currentDirectory();
            break;
        default:
            return {};
    }
    if (root.empty()) return {};
    // Fold "." and ".." so that no path climbs out of its root.
    std::vector<std::u16string> segments, kept;
    splitPath(path.substr(1), segments);
    for (std::u16string& segment : segments) {
        if (segment == u".") continue;
        if (segment == u"..") {
            // Nothing is left to remove, so ".." would leave the root. "/a/./b/../c.txt" folds to
            // "/a/c.txt", while "/a/../../x" is refused here.
            if (kept.empty()) return {};
            kept.pop_back();
            continue;
        }
        kept.push_back(std::move(segment));
    }
    for (const std::u16string& segment : kept) root += u'/' + segment;
    return root;
}

// Opens the file and closes it again on return, so a folder counts as not existing.
bool fileExists(std::u16string_view path, std::uint32_t mode) {
    RFileRequest request;
    return request.open(path, mode);
}
