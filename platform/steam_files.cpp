// File helpers of the Steam stand-in.
#include "platform/steam_local.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace platform::steam::detail {
namespace {
bool writeAll(int fd, const void* data, std::size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a finished rename survive a power cut as well as a crash.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool isTemporaryName(const std::filesystem::path& name) {
    return name.filename().native().starts_with('.');
}

bool writeFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::filesystem::path temporary =
        path.parent_path() / ("." + path.filename().native() + ".tmp" + std::to_string(::getpid()));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

void removeStaleTemporaries(const std::filesystem::path& folder, bool recursive) {
    std::error_code error;
    auto removeIfTemporary = [](const std::filesystem::directory_entry& entry) {
        std::error_code fileError;
        if (entry.is_regular_file(fileError) && isTemporaryName(entry.path())) {
            std::filesystem::remove(entry.path(), fileError);
        }
    };
    if (!recursive) {
        std::filesystem::directory_iterator it(folder, error), end;
        for (; !error && it != end; it.increment(error)) removeIfTemporary(*it);
        return;
    }
    std::filesystem::recursive_directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) removeIfTemporary(*it);
}
}  // namespace platform::steam::detail
