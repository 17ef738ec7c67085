#include "platform/steam_remote_storage.h"

#include "platform/steam_local.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <optional>
#include <string>
#include <system_error>

namespace platform::steam {
namespace {
namespace fs = std::filesystem;
using detail::standIn;

constexpr std::size_t kMaxNameLength = 200;  // leaves room for the temporary name

bool isPlainPart(std::string_view part) {
    if (part.empty() || part.front() == '.') return false;
    for (char c : part) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string lowered(std::string_view name) {
    std::string low(name);
    for (char& c : low) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return low;
}

// The file behind a cloud name, or nothing for a name the stand-in refuses. Caller holds the lock.
std::optional<fs::path> cloudPath(std::string_view name) {
    if (!standIn().started || name.size() > kMaxNameLength) return std::nullopt;
    std::size_t slash = name.find('/');
    if (slash != std::string_view::npos && !isPlainPart(name.substr(0, slash))) return std::nullopt;
    if (!isPlainPart(slash == std::string_view::npos ? name : name.substr(slash + 1))) {
        return std::nullopt;
    }
    return standIn().root / "cloud" / fs::path(lowered(name));
}

std::uint64_t storedBytes(const fs::path& cloud) {
    std::uint64_t total = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(cloud, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError) || detail::isTemporaryName(it->path())) continue;
        std::uintmax_t size = it->file_size(sizeError);
        if (!sizeError) total += size;
    }
    return total;
}

std::uint64_t fileBytes(const fs::path& path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

struct Pause {
    std::mutex lock;
    std::condition_variable changed;
    bool paused = false;
};

Pause& pause() {
    static Pause p;
    return p;
}

void waitWhilePaused() {
    Pause& p = pause();
    std::unique_lock guard(p.lock);
    p.changed.wait(guard, [&] { return !p.paused; });
}

std::string& failingReadName() {
    static std::string name;  // guarded by the stand-in's lock
    return name;
}

// Whether a test made reads of this name fail. Caller holds the lock.
bool readFails(std::string_view name) {
    const std::string& failing = failingReadName();
    if (failing.empty()) return false;
    if (failing.find('/') != std::string::npos) return lowered(name) == failing;
    std::size_t slash = name.rfind('/');
    return lowered(slash == std::string_view::npos ? name : name.substr(slash + 1)) == failing;
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}
}  // namespace

bool RemoteStorage::fileExists(std::string_view name) {
    waitWhilePaused();
    std::lock_guard guard(standIn().lock);
    auto path = cloudPath(name);
    return path && isFile(*path);
}

std::int32_t RemoteStorage::fileSize(std::string_view name) {
    waitWhilePaused();
    std::lock_guard guard(standIn().lock);
    auto path = cloudPath(name);
    if (!path || !isFile(*path)) return 0;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(fileBytes(*path), INT32_MAX));
}

bool RemoteStorage::filePersisted(std::string_view name) {
    return fileExists(name);
}

std::int32_t RemoteStorage::fileRead(std::string_view name, void* buffer, std::int32_t size) {
    waitWhilePaused();
    std::lock_guard guard(standIn().lock);
    auto path = cloudPath(name);
    if (!path || !buffer || size <= 0 || readFails(name)) return 0;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::int32_t done = 0;
    while (done < size) {
        ssize_t got = ::read(fd, bytes + done, static_cast<std::size_t>(size - done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::int32_t>(got);
    }
    ::close(fd);
    return done;
}

bool RemoteStorage::fileWrite(std::string_view name, const void* data, std::int32_t size) {
    waitWhilePaused();
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    auto path = cloudPath(name);
    if (!path || size < 0 || (size > 0 && !data)) return false;
    if (s.writesBeforeFailure == 0) return false;
    std::uint64_t othersBytes = storedBytes(s.root / "cloud") - fileBytes(*path);
    if (othersBytes + static_cast<std::uint64_t>(size) > s.cloudQuota) return false;
    std::error_code error;
    fs::create_directories(path->parent_path(), error);
    if (error || !detail::writeFileAtomically(*path, data, static_cast<std::size_t>(size))) {
        return false;
    }
    if (s.writesBeforeFailure > 0) --s.writesBeforeFailure;
    return true;
}

bool RemoteStorage::fileDelete(std::string_view name) {
    waitWhilePaused();
    std::lock_guard guard(standIn().lock);
    auto path = cloudPath(name);
    if (!path || !isFile(*path)) return false;
    std::error_code error;
    return fs::remove(*path, error);
}

bool RemoteStorage::getQuota(std::uint64_t& totalBytes, std::uint64_t& availableBytes) {
    waitWhilePaused();
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    if (!s.started) return false;
    std::uint64_t used = storedBytes(s.root / "cloud");
    totalBytes = s.cloudQuota;
    availableBytes = used < s.cloudQuota ? s.cloudQuota - used : 0;
    return true;
}

RemoteStorage* remoteStorage() {
    static RemoteStorage instance;
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return detail::available(s, Interface::RemoteStorage) ? &instance : nullptr;
}

void setCloudQuota(std::uint64_t totalBytes) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.cloudQuota = totalBytes;
}

void failWritesAfterForTesting(int count) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.writesBeforeFailure = count;
}

void failReadsForTesting(std::string_view name) {
    std::lock_guard guard(standIn().lock);
    failingReadName() = lowered(name);
}

void pauseRemoteStorageForTesting(bool paused) {
    Pause& p = pause();
    {
        std::lock_guard guard(p.lock);
        p.paused = paused;
    }
    p.changed.notify_all();
}
}  // namespace platform::steam
