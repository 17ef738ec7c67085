// The modes of the options and settings flow and of the developer screens, by id: the debug
// lists (2, 3), the settings (4), the shop (14), the options (15) and their character reset
// (16), and the test screens (26-41). They read the menu keys, sounds and dialogs through the
// menu context and the volumes, language and display through the live settings, all borrowed
// with the application for the modes' life. Main thread only.
#pragma once

#include <memory>

#include "game/app/mode.h"

class GameApp;
class LMenuContext;
class LLiveSettings;

// The mode of the id, or null when the id is none of these.
std::unique_ptr<LGameMode> createOptionFlowMode(int id, GameApp& app, LMenuContext& menu,
                                                LLiveSettings& settings);
