// Reads arbitrary bytes as the Steam stand-in's leaderboard file: whatever decodes encodes back
// to the same bytes.
#include "platform/steam_leaderboard_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace detail = platform::steam::detail;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = detail::decodeLeaderboardFile(bytes);
    if (file && detail::encodeLeaderboardFile(*file) != bytes) __builtin_trap();
    return 0;
}
