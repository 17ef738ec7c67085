// Profiles: one player's folder of files below the user's data folder, owned by one process at a
// time. A process claims a profile at start and holds it until it ends: a lock file in the
// profile's folder ("profile.lock", locked with flock, so the lock goes when the process does,
// however it ends). A second copy of the program on the same machine takes the next free profile,
// so two copies never write the same save. Profile 0 is the data folder itself (the folder every
// earlier version used); profile n > 0 is its sub-folder "profile<n>". The environment variable
// AMBRELLE_PROFILE names the one profile to claim.
//
//   if (std::optional<Profile> profile = claimProfile()) useFolder(profile->folder);
//
// Any thread; claims are serialised.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {
inline constexpr int kMaxProfiles = 16;

struct Profile {
    int index = 0;
    std::filesystem::path dataFolder;  // the user's data folder the profile belongs to
    std::filesystem::path folder;      // the profile's own files
};

// $XDG_DATA_HOME/ambrelle, else ~/.local/share/ambrelle; empty without either variable.
std::filesystem::path userDataFolder();

// Claims a profile of the user's data folder: the one AMBRELLE_PROFILE names (0 to 15), else the
// first free one. Claiming again for the same data folder answers the profile already held; a
// claim for another data folder (a changed environment) lets the held one go. Nothing when the
// data folder is unknown, a folder cannot be made, or no wanted profile is free.
std::optional<Profile> claimProfile();
// The profile this process holds, if any.
std::optional<Profile> currentProfile();
// The folder of this process's own files: the held profile's folder when it belongs to the
// user's data folder, else the data folder itself; empty without one.
std::filesystem::path currentProfileFolder();
}  // namespace platform
