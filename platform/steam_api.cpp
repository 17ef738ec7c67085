#include "platform/steam_api.h"

namespace platform::steam {
namespace {
bool g_started = false;
bool g_initFails = false;
}  // namespace

bool init() {
    g_started = !g_initFails;
    return g_started;
}
void shutdown() { g_started = false; }
bool isStarted() { return g_started; }
void runCallbacks() {}
std::string uiLanguage() { return "english"; }
void setInitFailsForTesting(bool fails) { g_initFails = fails; }
}  // namespace platform::steam
