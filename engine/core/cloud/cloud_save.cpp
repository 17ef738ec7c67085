/*
 * Runs one cloud save, load or folder deletion at a time on a thread of its own.
 * queueCloudRequest() fills g_request under g_serviceLock, sets g_busy and starts the thread,
 * which holds that lock while it works and leaves its status in g_lastStatus.
 * waitSteamSaveResult() waits for the thread and turns the status into a result code. A save
 * writes the directory with its mark set, then the files, then the directory with the mark
 * cleared, so an interrupted save is seen by the next request.
 */
#include "engine/core/cloud/cloud_save.h"

#include "engine/core/cloud/cloud_directory.h"
#include "engine/core/memory/heap.h"
#include "engine/core/threads/thread.h"
#include "platform/steam_remote_storage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

namespace savedata_steam {
// Runs one request body on its own thread.
class RThreadForSteamSaveData final : public RThread {
public:
    explicit RThreadForSteamSaveData(void (*body)()) : body_(body) {}

protected:
    void run() override { body_(); }

private:
    // A plain function pointer carries no state, so the body finds its request in g_request.
    void (*body_)();
};
namespace {
namespace steam = platform::steam;

struct RequestFile {
    std::string name;
    std::uint8_t* data = nullptr;  // the caller's buffer, or the service's copy of a write
    std::uint32_t size = 0;        // bytes; for a write the padded size
    bool write = false;
    // For a write, the least size in KiB to pad to; for a read, a word of flags tested for
    // kReadSmallerFileBit.
    std::uint32_t reserve = 0;
    std::uint32_t* bytesRead = nullptr;  // the caller's count of a read
};

// Filled by the queue step, read by the request thread; `busy` hands it over.
struct CloudRequest {
    CloudRequestKind kind = CloudRequestKind::Save;
    std::uint32_t flags = 0;
    std::string folder;
    std::size_t fileCount = 0;
    std::array<RequestFile, kMaxRequestFiles> files;
    std::size_t copyCount = 0;
    // Holds just the buffers fillRequest() allocated, so a caller's read buffer does not reach
    // heapFree().
    std::array<void*, kMaxRequestFiles> copies{};
    int copyHeap = 0;
};

std::mutex g_serviceLock;  // held by the request thread for its whole run
std::mutex g_threadLock;   // guards g_thread
CloudRequest g_request;
// Covers the gap between queueing and the moment the new thread takes g_serviceLock: the lock is
// free then, but g_request must not be refilled.
std::atomic<bool> g_busy{false};
std::atomic<int> g_lastStatus{0};
CloudSaveSettings g_settings;

RRef<RThreadForSteamSaveData> g_thread;

std::uint64_t kibCeil(std::uint32_t bytes) {
    // Widened to 64 bits so that adding 1023 cannot wrap. 1 and 1024 bytes give 1, 1025 gives 2.
    return (std::uint64_t(bytes) + 1023) / 1024;
}

std::string filePath(const CloudRequest& request, std::string_view name) {
    std::string path = request.folder;
    path += '/';
    path += name;
    return path;
}

bool writeDirectory(steam::RemoteStorage& storage, const std::string& name,
                    const CloudDirectory& directory, std::size_t bytes) {
    return storage.fileWrite(name, directory.bytes().data(), static_cast<std::int32_t>(bytes));
}

// Records a save must add to the directory for files it does not list yet.
std::size_t newRecordsNeeded(const CloudRequest& request, const CloudDirectory& directory) {
    // Hashes already counted, so two entries with the same name need one record, just as
    // transferFiles() appends one and then finds it.
    std::array<std::uint32_t, kMaxRequestFiles> added{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < request.fileCount; ++i) {
        std::uint32_t hash = cloudFileNameHash(request.files[i].name);
        if (directory.find(hash) >= 0 ||
            std::find(added.begin(), added.begin() + count, hash) != added.begin() + count) {
            continue;
        }
        added[count++] = hash;
    }
    return count;
}

// Checks the request against the quota and the directory before anything is written.
// `storedSizes` receives, for a load, each file's size as the directory lists it.
int planRequest(steam::RemoteStorage& storage, const CloudRequest& request,
                const CloudDirectory& directory, bool directoryGood,
                std::array<std::uint32_t, kMaxRequestFiles>& storedSizes) {
    std::uint64_t totalBytes = 0, availableBytes = 0;
    if (!storage.getQuota(totalBytes, availableBytes)) return kCloudStorageFailed;
    if (totalBytes < 1024 || availableBytes < 1024) return kCloudNoQuota;
    // Free space is rounded down and each file up, so the sum errs on the side of refusing. With
    // 2500 bytes free there are 2 KiB: a file of 1025 bytes just fits beside a good directory.
    std::uint64_t availableKib = availableBytes / 1024;

    if (request.kind == CloudRequestKind::Save) {
        // A directory that must be created costs its 2048 bytes too. Space held by files about to
        // be overwritten is not credited.
        std::uint64_t neededKib = directoryGood ? 0 : 2;
        for (std::size_t i = 0; i < request.fileCount; ++i)
            neededKib += kibCeil(request.files[i].size);
        if (neededKib > availableKib) return kCloudNoQuota;
        // Counted before any write, so that the records do not run out halfway through the files.
        // With 30 in use, three new names make 33 and the save is refused.
        if (directory.recordsInUse() + newRecordsNeeded(request, directory) > kDirectoryRecords) {
            return kCloudBadEntry;
        }
        return kCloudDone;
    }

    // A load needs the whole folder intact, not just the files it asks for: each record in use
    // must have a usable name and a persisted file.
    std::uint32_t persisted = 0;
    for (std::size_t i = 0; i < directory.recordsInUse(); ++i) {
        std::string_view name = directory.recordName(i);
        if (!name.empty() && storage.filePersisted(filePath(request, name))) ++persisted;
    }
    if (persisted < directory.recordsInUse()) return kCloudDamaged;
    for (std::size_t i = 0; i < request.fileCount; ++i) {
        const RequestFile& file = request.files[i];
        int record = directory.find(cloudFileNameHash(file.name));
        if (record < 0) return kCloudDamaged;
        std::uint32_t stored = directory.storedSize(static_cast<std::size_t>(record));
        // The directory lists padded sizes. 100 bytes saved with a reserve of 1 are listed as
        // 1024, so a load must ask for exactly 1024, or for 1024 or more with the bit set.
        if (file.reserve & kReadSmallerFileBit) {
            if (stored > file.size) return kCloudReadTooSmall;
        } else if (stored != file.size) {
            return kCloudDamaged;
        }
        storedSizes[i] = stored;
    }
    return kCloudDone;
}

// Reads or writes the files, the last first; stops at the first failure.
int transferFiles(steam::RemoteStorage& storage, const CloudRequest& request,
                  CloudDirectory& directory,
                  const std::array<std::uint32_t, kMaxRequestFiles>& storedSizes) {
    for (std::size_t i = request.fileCount; i-- > 0;) {
        const RequestFile& file = request.files[i];
        // A write whose copy could not be made arrives here with null data and ends as a bad
        // entry. The upper limit exists because storage sizes are passed as int32.
        if (!file.data || file.size == 0 || file.size > INT32_MAX || file.name.empty()) {
            return kCloudBadEntry;
        }
        std::string path = filePath(request, file.name);
        auto size = static_cast<std::int32_t>(file.size);
        if (!file.write) {
            std::int32_t got = storage.fileRead(path, file.data, size);
            if (got <= 0) return kCloudStorageFailed;
            // Stored before the length check, so the caller sees the count even when the read is
            // then judged damaged.
            if (file.bytesRead) *file.bytesRead = std::uint32_t(got);
            bool smallerAllowed = file.reserve & kReadSmallerFileBit;
            // With the bit set the buffer may be larger than the file, so the read is measured
            // against the size the directory lists.
            if (std::uint32_t(got) < (smallerAllowed ? storedSizes[i] : file.size)) {
                return kCloudDamaged;
            }
            continue;
        }
        if (!storage.fileWrite(path, file.data, size)) return kCloudStorageFailed;
        // The record is added or updated after the file is written, so a failed write leaves the
        // directory entry as it was.
        int record = directory.find(cloudFileNameHash(file.name));
        if (record < 0) record = directory.append(file.name);
        if (record < 0) return kCloudBadEntry;
        directory.setStoredSize(static_cast<std::size_t>(record), file.size);
    }
    return kCloudDone;
}

int saveOrLoad(const CloudRequest& request) {
    steam::RemoteStorage* storage = steam::remoteStorage();
    if (!storage) return kCloudStorageFailed;
    bool save = request.kind == CloudRequestKind::Save;
    std::string directoryName = filePath(request, kDirectoryFileName);
    CloudDirectory directory;
    bool directoryGood = false;

    if (storage->fileExists(directoryName)) {
        std::int32_t got = storage->fileRead(directoryName, directory.bytes().data(),
                                             static_cast<std::int32_t>(kDirectoryReadBytes));
        directoryGood = directory.isSound(static_cast<std::size_t>(got));
        if (!directoryGood) {
            if (!save) return kCloudDamaged;
            // Rebuild the folder: drop the directory and every file it names.
            if (!storage->fileDelete(directoryName)) return kCloudStorageFailed;
            // The count of an unsound directory may be wrong, so all 32 records are tried;
            // recordName() answers empty for those without a usable name. Failed deletions do not
            // stop the rebuild.
            for (std::size_t i = 0; i < kDirectoryRecords; ++i) {
                std::string_view name = directory.recordName(i);
                if (!name.empty()) storage->fileDelete(filePath(request, name));
            }
            // Leaves no records in use, so planRequest() counts each file of the save as new.
            directory.clear();
        }
    } else if (!save) {
        return kCloudNoDirectory;
    }

    std::array<std::uint32_t, kMaxRequestFiles> storedSizes{};
    int status = planRequest(*storage, request, directory, directoryGood, storedSizes);
    if (status != kCloudDone) return status;

    // Marked only now that the save will touch files: a save refused above leaves the folder
    // as loadable as it was.
    if (save) {
        directory.setWriteInProgress(true);
        // A new directory first goes out at its full 2048 bytes, the 2 KiB planRequest() counted;
        // 1800 bytes are enough to carry records, count and mark.
        std::size_t bytes = directoryGood ? kDirectoryReadBytes : kDirectoryNewBytes;
        if (!writeDirectory(*storage, directoryName, directory, bytes)) return kCloudStorageFailed;
    }
    status = transferFiles(*storage, request, directory, storedSizes);
    if (save) {
        directory.setWriteInProgress(false);
        // This write also stores the records and sizes transferFiles() changed in memory. If it
        // fails, its status replaces that of the transfer.
        if (!writeDirectory(*storage, directoryName, directory, kDirectoryReadBytes)) {
            status = kCloudStorageFailed;
        }
    }
    return status;
}

int deleteFolder(const CloudRequest& request) {
    steam::RemoteStorage* storage = steam::remoteStorage();
    if (!storage) return kCloudStorageFailed;
    std::string directoryName = filePath(request, kDirectoryFileName);
    if (!storage->fileExists(directoryName)) return kCloudNoDirectory;
    CloudDirectory directory;
    // Read before the directory is deleted, since the names of the files to delete come from it.
    std::int32_t got = storage->fileRead(directoryName, directory.bytes().data(),
                                         static_cast<std::int32_t>(kDirectoryReadBytes));
    // An unsound directory gives no usable count, so every record with a usable name is tried.
    std::size_t records = directory.isSound(static_cast<std::size_t>(got))
                              ? directory.recordsInUse()
                              : kDirectoryRecords;
    if (!storage->fileDelete(directoryName)) return kCloudStorageFailed;
    for (std::size_t i = 0; i < records; ++i) {
        std::string_view name = directory.recordName(i);
        if (!name.empty()) storage->fileDelete(filePath(request, name));
    }
    return kCloudDone;
}

void freeCopies(CloudRequest& request) {
    // The heap index was taken when the request was filled, so buffers return to the heap they
    // came from even if the settings change. Resetting the count makes a second call do nothing.
    for (std::size_t i = 0; i < request.copyCount; ++i)
        heapFree(request.copyHeap, request.copies[i]);
    request.copyCount = 0;
}

// Ends a request on its thread; the caller holds the service lock.
void finishRequest(int status) {
    // Status first and g_busy last: once g_busy is clear, the result is in place and g_request may
    // be filled again.
    g_lastStatus = status;
    if (g_request.flags & kCloudOwnsBuffers) freeCopies(g_request);
    g_request.fileCount = 0;
    g_busy = false;
}

void runSaveOrLoad() {
    std::lock_guard guard(g_serviceLock);
    finishRequest(saveOrLoad(g_request));
}

void runDeleteFolder() {
    std::lock_guard guard(g_serviceLock);
    finishRequest(deleteFolder(g_request));
}

// Waits for the last request thread, if any, and drops it.
void releaseThread() {
    // The wait happens on a local reference outside g_threadLock, so other users of that lock are
    // not held up by a running request.
    RRef<RThreadForSteamSaveData> thread;
    {
        std::lock_guard guard(g_threadLock);
        thread = g_thread;
    }
    if (!thread) return;
    thread->waitForExit();
    std::lock_guard guard(g_threadLock);
    // Another call may have replaced g_thread during the wait; a newer thread must stay
    // registered.
    if (g_thread == thread) g_thread = nullptr;
}

int startCloudThread(CloudRequestKind kind) {
    // Must come before the lock below, because it takes g_threadLock itself. The earlier request
    // may be finished while its thread is still exiting.
    releaseThread();
    std::lock_guard guard(g_threadLock);
    bool deleting = kind == CloudRequestKind::DeleteFolder;
    auto thread = makeRef<RThreadForSteamSaveData>(deleting ? runDeleteFolder : runSaveOrLoad);
    const char16_t* name = deleting                         ? u"Handle Auto Delete"
                           : kind == CloudRequestKind::Load ? u"Handle Auto Load"
                                                            : u"Handle Auto Save";
    // A start value of 0 means failure. g_thread is set only after success, so releaseThread()
    // does not wait for a thread that did not start.
    if (thread->start(name, g_settings.threadPriority, g_settings.threadStackSize) == 0) return -1;
    g_thread = std::move(thread);
    return 0;
}

// Copies a write's data into a buffer of max(size, reserve x 1024) bytes; null when there is
// no data or the buffer cannot be had.
std::uint8_t* copyWriteData(const SaveFileEntry& entry, int heap, std::uint32_t& paddedSize) {
    // Computed in 64 bits so a large reserve cannot wrap. Size 1500 with reserve 2 gives max(1500,
    // 2048) = 2048, of which the last 548 bytes are zeroed.
    std::uint64_t padded = std::max<std::uint64_t>(entry.size, std::uint64_t(entry.reserve) * 1024);
    paddedSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(padded, UINT32_MAX));
    if (!entry.data || padded == 0 || padded > INT32_MAX) return nullptr;
    auto* copy = static_cast<std::uint8_t*>(heapAlloc(heap, static_cast<std::size_t>(padded), 4));
    if (!copy) return nullptr;
    std::memcpy(copy, entry.data, entry.size);
    std::memset(copy + entry.size, 0, static_cast<std::size_t>(padded - entry.size));
    return copy;
}

void fillRequest(CloudRequestKind kind, std::uint32_t flags, std::span<const SaveFileEntry> files,
                 std::string_view folder) {
    // The caller holds g_serviceLock and has seen g_busy clear. Entries past kMaxRequestFiles are
    // dropped without an error.
    CloudRequest& request = g_request;
    request.kind = kind;
    request.flags = flags;
    request.folder = folder.substr(0, kMaxFolderNameLength);
    request.copyHeap = g_settings.bufferHeapIndex;
    request.copyCount = 0;
    request.fileCount = std::min(files.size(), kMaxRequestFiles);
    for (std::size_t i = 0; i < request.fileCount; ++i) {
        const SaveFileEntry& entry = files[i];
        RequestFile& file = request.files[i];
        // Cut to the directory's own limit, so the path written here is the one recordName() later
        // leads to.
        file.name = std::string_view(entry.name).substr(0, kMaxFileNameLength);
        file.reserve = entry.reserve;
        file.write = !(flags & kCloudRead);
        file.bytesRead = file.write ? nullptr : entry.bytesRead;
        // Zeroed at queue time, so a request that fails before reading leaves 0 rather than an old
        // count.
        if (file.bytesRead) *file.bytesRead = 0;
        if (file.write) {
            file.data = copyWriteData(entry, request.copyHeap, file.size);
            if (file.data) request.copies[request.copyCount++] = file.data;
        } else {
            // A read fills the caller's buffer directly from the request thread, so the buffer and
            // the bytesRead target must live until the request has ended.
            file.data = static_cast<std::uint8_t*>(entry.data);
            file.size = entry.size;
        }
    }
}
}  // namespace

void setCloudSaveSettings(const CloudSaveSettings& settings) {
    // Waits for a request that is running, as its thread holds this lock throughout.
    std::lock_guard guard(g_serviceLock);
    g_settings = settings;
    g_lastStatus = 0;
}

bool queueCloudRequest(CloudRequestKind kind, std::uint32_t flags,
                       std::span<const SaveFileEntry> files, std::string_view folder) {
    {
        // Does not wait for a running request: the caller gets false and may try again later.
        std::unique_lock guard(g_serviceLock, std::try_to_lock);
        if (!guard.owns_lock() || g_busy) return false;
        fillRequest(kind, flags, files, folder);
        g_busy = true;
    }
    if (startCloudThread(kind) == 0) return true;
    // No thread will reach finishRequest(), so the copies are freed and g_busy is cleared here;
    // otherwise each later request would be refused.
    std::lock_guard guard(g_serviceLock);
    freeCopies(g_request);
    g_request.fileCount = 0;
    g_busy = false;
    return false;
}

bool steamSaveWrite(std::span<const SaveFileEntry> files, std::string_view folder) {
    // kCloudOwnsBuffers makes finishRequest() free the copies, so the caller's data need not
    // outlive this call.
    return queueCloudRequest(CloudRequestKind::Save, 0x1 | kCloudOwnsBuffers, files, folder);
}

bool steamSaveRead(std::span<const SaveFileEntry> files, std::string_view folder) {
    return queueCloudRequest(CloudRequestKind::Load, kCloudRead, files, folder);
}

int waitSteamSaveResult() {
    // Returns at once when no thread is registered; the result is then that of the last finished
    // request.
    releaseThread();
    return cloudResultCode(g_lastStatus);
}

int cloudResultCode(int status) {
    switch (status) {
        case kCloudDone:
        case 1:
            return 0;
        case kCloudNoDirectory:
            return 2;
        case kCloudDamaged:
            return 4;
        case kCloudNoQuota:
            return 5;
        // Statuses without a case above all become 7, so a caller cannot tell them apart.
        default:
            return 7;
    }
}

void stopCloudSaveThread() {
    // Waits for the request to finish; nothing is cancelled.
    releaseThread();
}

}  // namespace savedata_steam
