#include "platform/steam_api.h"

#include "platform/profile.h"
#include "platform/steam_identity.h"
#include "platform/steam_local.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform::steam {
namespace detail {
StandIn& standIn() {
    static StandIn s;
    return s;
}

bool available(const StandIn& s, Interface which) {
    return s.started && !s.missing[static_cast<std::size_t>(which)];
}
}  // namespace detail

namespace {
using detail::standIn;

const char* localeName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}
}  // namespace

bool init() {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    if (s.started) return true;
    if (s.initFails) return false;
    std::filesystem::path root = currentProfileFolder();
    if (root.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(root / "cloud", error);
    if (error) return false;
    // Only this profile's own files: a profile's sub-folders belong to other processes.
    detail::removeStaleTemporaries(root / "cloud", true);
    detail::removeStaleTemporaries(root, false);
    if (!detail::loadUserStats(root) || !detail::loadLeaderboards(root)) return false;
    if (!s.userSetForTesting) {
        const detail::Identity identity = detail::loadIdentity(root);
        s.userId = identity.userId;
        s.personaName = identity.persona;
    }
    s.root = std::move(root);
    s.started = true;
    return true;
}

void shutdown() {
    auto& s = standIn();
    {
        std::lock_guard guard(s.lock);
        if (!s.started) return;
        s.started = false;
        s.root.clear();
        detail::clearUserStats();
        detail::clearLeaderboards();
    }
    detail::closeMatchmaking();
    detail::clearCallbacks();
}

bool isStarted() {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return s.started;
}

void runCallbacks() {
    detail::deliverCallbacks();
}

std::string uiLanguage() {
    return std::string_view(localeName()).starts_with("ja") ? "japanese" : "english";
}

bool User::loggedOn() const {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return s.started && s.loggedOn;
}

std::uint64_t User::steamId() const {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return s.userId;
}

User* user() {
    static User instance;
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return detail::available(s, Interface::User) ? &instance : nullptr;
}

std::uint32_t Utils::appId() const {
    return detail::kAppId;
}

Utils* utils() {
    static Utils instance;
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return detail::available(s, Interface::Utils) ? &instance : nullptr;
}

std::filesystem::path storageRoot() {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return s.root;
}

void setInitFailsForTesting(bool fails) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.initFails = fails;
}

void setInterfaceMissingForTesting(Interface which, bool missing) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.missing[static_cast<std::size_t>(which)] = missing;
}

void setUserForTesting(std::uint64_t steamId, std::string_view personaName) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.userId = steamId;
    s.personaName = std::string(personaName);
    s.userSetForTesting = true;
}

void setLoggedOnForTesting(bool loggedOn) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.loggedOn = loggedOn;
}
}  // namespace platform::steam
