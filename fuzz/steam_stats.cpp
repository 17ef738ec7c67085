// Reads arbitrary bytes as the Steam stand-in's stats file.
#include "platform/steam_local.h"
#include "platform/steam_user_stats.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto unlocked = platform::steam::detail::parseUnlockedAchievements(text);
    if (unlocked.size() != platform::steam::definedAchievements().size()) __builtin_trap();
    return 0;
}
