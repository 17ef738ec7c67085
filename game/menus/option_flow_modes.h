// The modes of the options and settings flow and of the developer screens, by id: the debug
// lists (2, 3), the settings (4), the shop (14), the options (15) and their character reset
// (16), and the test screens (26-41). They read the menu keys, sounds and dialogs through the
// menu context and the volumes, language and display through the live settings, both borrowed
// for the modes' life. Main thread only.
#pragma once

#include <memory>

#include "game/app/mode.h"

class LMenuContext;
class LLiveSettings;

// The mode of the id, or null when the id is none of these.
std::unique_ptr<LGameMode> createOptionFlowMode(int id, LMenuContext& menu,
                                                LLiveSettings& settings);
