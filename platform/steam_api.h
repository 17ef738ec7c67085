// Local stand-in for the Steam client services the game calls. Callbacks are queued and
// delivered only inside runCallbacks(), on the calling thread.
#pragma once

#include <string>

namespace platform::steam {
// Starts the stand-in; false when it cannot start.
bool init();
void shutdown();
bool isStarted();
// Delivers the queued callbacks.
void runCallbacks();
// The user interface language: "japanese" or "english".
std::string uiLanguage();

// Makes the next init() fail, for tests of the start-up failure path.
void setInitFailsForTesting(bool fails);
}  // namespace platform::steam
