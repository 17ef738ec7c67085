#include "platform/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace platform {
namespace profile_lock {
struct Held {
    std::mutex lock;
    std::optional<Profile> profile;
    int fd = -1;  // the locked "profile.lock", open for the process's life
};

Held& held() {
    static Held h;
    return h;
}

std::filesystem::path profileFolder(const std::filesystem::path& dataFolder, int index) {
    return index == 0 ? dataFolder : dataFolder / ("profile" + std::to_string(index));
}

// The locked file's descriptor, or -1 when another process holds it or it cannot be made.
int lockProfile(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return -1;
    std::filesystem::path file = folder / "profile.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// AMBRELLE_PROFILE's number, -1 when unset, -2 when it names no profile.
int namedProfile() {
    const char* value = std::getenv("AMBRELLE_PROFILE");
    if (!value || !*value) return -1;
    char* end = nullptr;
    long index = std::strtol(value, &end, 10);
    if (*end != '\0' || index < 0 || index >= kMaxProfiles) return -2;
    return int(index);
}
}  // namespace profile_lock

std::filesystem::path userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "ambrelle";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/ambrelle";
    return {};
}

std::optional<Profile> claimProfile() {
    using namespace profile_lock;
    std::filesystem::path dataFolder = userDataFolder();
    if (dataFolder.empty()) return std::nullopt;
    Held& h = held();
    std::lock_guard guard(h.lock);
    if (h.profile && h.profile->dataFolder == dataFolder) return h.profile;
    if (h.fd >= 0) ::close(h.fd);
    h.fd = -1;
    h.profile.reset();
    int named = namedProfile();
    if (named == -2) {
        std::fputs("AMBRELLE_PROFILE names no profile (0 to 15).\n", stderr);
        return std::nullopt;
    }
    for (int index = named < 0 ? 0 : named; index < kMaxProfiles; ++index) {
        std::filesystem::path folder = profileFolder(dataFolder, index);
        int fd = lockProfile(folder);
        if (fd >= 0) {
            h.fd = fd;
            h.profile = Profile{index, dataFolder, folder};
            return h.profile;
        }
        if (named >= 0) break;
    }
    std::fprintf(stderr, "No free profile in %s: another copy of the game holds it.\n",
                 dataFolder.c_str());
    return std::nullopt;
}

std::optional<Profile> currentProfile() {
    profile_lock::Held& h = profile_lock::held();
    std::lock_guard guard(h.lock);
    return h.profile;
}

std::filesystem::path currentProfileFolder() {
    std::filesystem::path data = userDataFolder();
    std::optional<Profile> profile = currentProfile();
    if (profile && profile->dataFolder == data) return profile->folder;
    return data;
}
}  // namespace platform
