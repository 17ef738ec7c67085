// The platform record: the main thread, the host's version flags and processor features, the
// Steam start flag and the application title, filled by platformStartup() and cleared by
// platformShutdown(), which the program entry calls on its main thread. Every query may be
// called from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_info.h"

// Host versions the record keeps a flag for, newest first.
enum WindowsVersion : int {
    kWindows10OrGreaterUnknown,  // 10.0 SP1 or newer
    kWindows10,                  // 6.4
    kWindows81,
    kWindows8,
    kWindows7Sp1,
    kWindows7,
    kWindowsVistaSp2,
    kWindowsVistaSp1,
    kWindowsVista,
    kWindowsXpSp3,
    kWindowsXpSp2,
    kWindowsXpSp1,
    kWindowsXp,
    kWindowsVersionCount,
};

// Checks the host, finds the required library and starts Steam. False, after showing its own
// message, when the program cannot run here; a Steam start failure is not one of these
// (isSteamStarted() tells).
bool platformStartup();
void platformShutdown();
bool isPlatformStarted();

// True on any thread while the platform is not started, else on the thread that started it
// (whose id mainThreadId() of engine/core/thread_id.h answers).
bool isMainThread();

bool isSteamStarted();
bool hasWindowsVersion(WindowsVersion version);
// "Windows 10 64bit" and the like.
std::u16string windowsVersionText();
platform::CpuFeatures cpuFeatures();

// Whether the player's language is Japanese: Steam's interface language once Steam has started,
// else the user's locale.
bool isLanguageJapanese();

// The persona name (UTF-8) Steam knows for that user; empty while Steam is not running or for
// a user it does not know. The name comes from another player: show it, never interpret it.
std::string friendPersonaName(std::uint64_t steamId);

// "Ambrelle": the caption of the program's message boxes.
std::u16string_view getAppTitle();

// The engine's library folder: "${KVT_NQLIB_PATH}extras/_bin/win32" when that folder exists,
// else executableFolder + "/dll/x86". Only informative: libraries come from the system's
// search path, which is never changed.
std::string libraryFolderFor(std::string_view executableFolder, const char* nqlibPath);
// Records the library folder and checks the required library (libcurl).
bool chooseLibraryFolder();
// True when the loader can load that library; otherwise shows the missing-library error.
bool checkRequiredLibrary(const char* fileName);
// The library chooseLibraryFolder() requires; null restores libcurl's.
void setRequiredLibraryForTesting(const char* fileName);
