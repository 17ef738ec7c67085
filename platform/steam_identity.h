// Who the player is to the lobby directory: a user id (random, never 0) and a persona name,
// kept in the profile's file "identity" so that each profile is one user, and two copies of
// the game on one machine (two profiles) are two users. The file, little-endian, read and
// written field by field:
//   "AMID", u32 version 1, u64 user id (not 0), u16 persona length (1..128), the persona (UTF-8).
// A missing file gives a new identity; a damaged one is set aside as "identity.damaged" first.
// Pure functions but loadIdentity; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::steam::detail {
struct Identity {
    std::uint64_t userId = 0;
    std::string persona;
};

inline constexpr std::size_t kIdentityPersonaMax = 128;

std::string encodeIdentity(const Identity& identity);
// Nothing unless the bytes are exactly one well-formed record.
std::optional<Identity> decodeIdentity(std::string_view bytes);
// A new identity: a random non-zero id, persona "Player-" and the id's last four hex digits.
Identity newIdentity();
// The profile's identity, made and written (atomically) when it has none yet.
Identity loadIdentity(const std::filesystem::path& root);
}  // namespace platform::steam::detail
