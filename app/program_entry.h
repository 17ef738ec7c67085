// The program's entry: checks the platform, builds every process-wide service in a fixed order,
// runs the game's main loop and tears everything down in reverse. Call once at a time, on the
// thread that is to be the main thread.
#pragma once

#include <array>

#include "game/save/game_data.h"
#include "game/stage/stage_tables.h"

// The process exit statuses.
constexpr int kExitOk = 0;
// The platform cannot run the program (its message was shown).
constexpr int kExitPlatformFailed = -1;
// A fatal start-up problem after the platform started: Steam, OpenGL, the application.
constexpr int kExitStartupFailed = 1;

int programEntry();

class GameApp;
class LNetplay;
// Tests: a function the program calls once its start-up is complete (every service and the
// stage's wiring installed), just before the main loop, with the application and the program's
// netplay helpers, both living until the main loop has ended; null (the default) calls none. It
// may ask the application to quit.
using StartupProbe = void (*)(GameApp& app, LNetplay& netplay);
void setStartupProbeForTesting(StartupProbe probe);

// What the progress operations read of the stage table (kind, hero, listed), by stage number.
std::array<LQuestRow, kStageRowCount> questCatalogue();
