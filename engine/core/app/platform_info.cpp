/*
 * Probes the host once at startup and answers later queries from one record, g_platform, guarded
 * by g_platformLock. platformStartup() holds that lock for its whole run, message boxes included,
 * so a query from another thread that needs the lock waits until startup has ended. It checks the
 * required library first, then the Windows version, then SSE2, then starts Steam; the first two
 * can refuse the start, the others cannot. platformShutdown() clears the version flags and stops
 * Steam if it was started.
 */
#include "engine/core/app/platform_info.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/app/message_boxes.h"
#include "engine/core/threads/thread_id.h"
#include "platform/language.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/shared_library.h"
#include "platform/steam_api.h"
#include "platform/steam_friends.h"

namespace {
constexpr char kCurlLibrary[] = "libcurl.so.4";
constexpr std::u16string_view kAppTitle = u"Ambrelle";

struct VersionCheck {
    int major, minor, servicePack;
    std::u16string_view name;
};
// Entry i belongs to WindowsVersion value i, so both lists must change together. Newest must come
// first: the checks mean "or greater", so a 7 SP1 host sets the flags from {6, 1, 1} down to XP,
// and versionTextLocked() takes the first one set.
constexpr std::array<VersionCheck, kWindowsVersionCount> kVersionChecks{{
    {10, 0, 1, u"10 or Greater (Unknown ver.)"},
    {6, 4, 0, u"10"},
    {6, 3, 0, u"8.1"},
    {6, 2, 0, u"8"},
    {6, 1, 1, u"7 SP1"},
    {6, 1, 0, u"7"},
    {6, 0, 2, u"Vista SP2"},
    {6, 0, 1, u"Vista SP1"},
    {6, 0, 0, u"Vista"},
    {5, 1, 3, u"XP SP3"},
    {5, 1, 2, u"XP SP2"},
    {5, 1, 1, u"XP SP1"},
    {5, 1, 0, u"XP"},
}};

struct PlatformInfo {
    bool started = false;
    std::array<bool, kWindowsVersionCount> versions{};
    platform::HostBitness bitness = platform::HostBitness::Unknown;
    platform::CpuFeatures cpu;
    bool steamStarted = false;
    std::string libraryFolder;
};

std::mutex g_platformLock;
PlatformInfo g_platform;
// Holds the pointer, not a copy, so a name set for a test must outlive its use here.
const char* g_requiredLibrary = kCurlLibrary;

std::u16string widen(std::string_view ascii) {
    // Each byte becomes one UTF-16 unit with no decoding, which is right for ASCII alone.
    return {ascii.begin(), ascii.end()};
}

std::u16string versionTextLocked() {
    std::u16string text = u"Windows ";
    // Stays when no flag is set, as before startup or after shutdown. The bitness is not cleared
    // by shutdown, so the text can then read "Windows Unknown ver. 64bit".
    std::u16string_view name = u"Unknown ver.";
    for (int i = 0; i < kWindowsVersionCount; ++i) {
        if (g_platform.versions[i]) {
            name = kVersionChecks[i].name;
            break;
        }
    }
    text += name;
    switch (g_platform.bitness) {
        case platform::HostBitness::Bits32:
            text += u" 32bit";
            break;
        case platform::HostBitness::Bits64:
            text += u" 64bit";
            break;
        case platform::HostBitness::Unknown:
            text += u" Unknown bit";
            break;
    }
    return text;
}

std::string executableFolder() {
    std::error_code error;
    // The error_code overload reports failure without throwing; the folder then falls back to the
    // current one.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

std::u16string caption(std::u16string_view prefix) {
    std::u16string text(prefix);
    text += kAppTitle;
    return text;
}
}  // namespace

bool platformStartup() {
    std::lock_guard lock(g_platformLock);
    setMainThreadId(currentThreadId());
    // Each refusal takes back the main thread id set above; `started` is still false unless an
    // earlier startup set it.
    const auto fail = [] {
        setMainThreadId(0);
        return false;
    };
    if (!chooseLibraryFolder()) return fail();

    const platform::HostInfo& host = platform::hostInfo();
    for (int i = 0; i < kWindowsVersionCount; ++i) {
        const VersionCheck& check = kVersionChecks[i];
        g_platform.versions[i] =
            platform::isWindowsVersionOrGreater(check.major, check.minor, check.servicePack);
    }
    g_platform.bitness = host.bitness;
    // XP is the oldest entry, so a clear flag here means the host is below 5.1.
    if (!g_platform.versions[kWindowsXp]) {
        std::u16string text =
            u"初期化に失敗しました。\nWindows "
            u"XP以降で実行してください。\n\nこのWindowsのバージョン: ";
        // windowsVersionText() would lock g_platformLock a second time on this thread, which
        // std::mutex does not allow.
        text += versionTextLocked();
        text += u"\n";
        showPlatformMessageBox(u"OK", text, caption(u"エラー : "), platform::MessageBoxIcon::Error);
        return fail();
    }

    g_platform.cpu = host.cpu;
    if (!g_platform.cpu.sse2) {
        showPlatformMessageBox(
            u"OK",
            u"このPCは、SSE2命令に対応していません。\n一部の機能が使用できない場合があります。\n",
            caption(u"警告: "), platform::MessageBoxIcon::Information);
    }
    // The profile first: it names the folder the Steam services keep their files in, and one
    // process at a time writes it.
    if (!g_platform.steamStarted) {
        // Steam is not initialized when the profile cannot be claimed. Either failure leaves the
        // flag false and startup goes on; another platformStartup() tries again.
        g_platform.steamStarted = platform::claimProfile() && platform::steam::init();
    }
    g_platform.started = true;
    return true;
}

void platformShutdown() {
    std::lock_guard lock(g_platformLock);
    g_platform.versions = {};
    g_platform.started = false;
    if (g_platform.steamStarted) {
        platform::steam::shutdown();
        g_platform.steamStarted = false;
    }
    setMainThreadId(0);
    platform::shutdownSystemServices();
}

bool isPlatformStarted() {
    std::lock_guard lock(g_platformLock);
    return g_platform.started;
}

bool isMainThread() {
    std::lock_guard lock(g_platformLock);
    return !g_platform.started || mainThreadId() == currentThreadId();
}

bool isSteamStarted() {
    std::lock_guard lock(g_platformLock);
    return g_platform.steamStarted;
}

bool hasWindowsVersion(WindowsVersion version) {
    std::lock_guard lock(g_platformLock);
    // The enum is a plain int underneath, so kWindowsVersionCount or a cast value could otherwise
    // index past the array.
    return version >= 0 && version < kWindowsVersionCount && g_platform.versions[version];
}

std::u16string windowsVersionText() {
    std::lock_guard lock(g_platformLock);
    return versionTextLocked();
}

platform::CpuFeatures cpuFeatures() {
    std::lock_guard lock(g_platformLock);
    return g_platform.cpu;
}

bool isLanguageJapanese() {
    return platform::isJapanese();
}

std::string friendPersonaName(std::uint64_t steamId) {
    platform::steam::Friends* friends = platform::steam::friends();
    return friends ? friends->getFriendPersonaName(steamId) : std::string();
}

std::u16string_view getAppTitle() {
    return kAppTitle;
}

std::string libraryFolderFor(std::string_view executableFolder, const char* nqlibPath) {
    // No separator is added: "/opt/nq/" gives "/opt/nq/extras/_bin/win32", while "/opt/nq" gives
    // "/opt/nqextras/_bin/win32". With a null or empty path the test is relative to the current
    // folder.
    std::string expanded = nqlibPath ? nqlibPath : "";
    expanded += "extras/_bin/win32";
    std::error_code error;
    if (std::filesystem::is_directory(expanded, error)) return expanded;
    return std::string(executableFolder) + "/dll/x86";
}

bool chooseLibraryFolder() {
    // Takes no lock, because platformStartup() calls it with g_platformLock already held.
    g_platform.libraryFolder = libraryFolderFor(executableFolder(), std::getenv("KVT_NQLIB_PATH"));
    return checkRequiredLibrary(g_requiredLibrary);
}

bool checkRequiredLibrary(const char* fileName) {
    if (platform::canLoadSharedLibrary(fileName)) return true;
    std::u16string text =
        u"NQLIBの初期化に失敗しました。\n必要なDLLファイルが見つかりません。\n\nDLLファイル名：";
    text += widen(fileName);
    text += u"\n\n※このダイアログの内容はCtrl+Cでコピーできます。\n\n";
    showPlatformMessageBox(u"OK", text, caption(u"エラー : "), platform::MessageBoxIcon::Error);
    return false;
}

void setRequiredLibraryForTesting(const char* fileName) {
    g_requiredLibrary = fileName ? fileName : kCurlLibrary;
}
