// Local stand-in for the Steam client services the game calls: start-up, callbacks, the user,
// the application and the interface language. Remote storage, user stats and friends have their
// own headers (steam_remote_storage.h, steam_user_stats.h, steam_friends.h); callbacks are queued
// and delivered only inside runCallbacks(), on the calling thread (steam_callbacks.h).
//
// The stand-in keeps its per-user files in the folder of the profile this process claimed
// (profile.h), else below $XDG_DATA_HOME/ambrelle/ (by default ~/.local/share/ambrelle/): the
// cloud files in cloud/, the achievements in stats and the
// leaderboards in leaderboards (steam_leaderboards.h).
// Every function may be called from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::steam {
// Starts the stand-in over the folder named by the environment; false when it cannot start
// (no home folder, or the folder cannot be made).
bool init();
// Stops the stand-in: drops queued callbacks and every callback registration.
void shutdown();
bool isStarted();
// Delivers the callbacks queued before the call, on the calling thread.
void runCallbacks();
// The user interface language from the user's locale: "japanese" for ja, else "english".
std::string uiLanguage();

// The signed-on user; null while the stand-in is not started.
class User {
public:
    bool loggedOn() const;
    // The user's 64-bit Steam id.
    std::uint64_t steamId() const;
};
User* user();

// Application services; null while the stand-in is not started.
class Utils {
public:
    std::uint32_t appId() const;
};
Utils* utils();

// The folder that holds the stand-in's files; empty while not started.
std::filesystem::path storageRoot();

// For tests.
enum class Interface { User, Utils, UserStats, RemoteStorage, Friends };
// Makes the next init() fail, for tests of the start-up failure path.
void setInitFailsForTesting(bool fails);
// Makes the accessor of one interface answer null while started.
void setInterfaceMissingForTesting(Interface which, bool missing);
void setLoggedOnForTesting(bool loggedOn);
// The signed-on user's id and persona name, kept by init() instead of the profile's identity
// (steam_identity.h).
void setUserForTesting(std::uint64_t steamId, std::string_view personaName);
}  // namespace platform::steam
