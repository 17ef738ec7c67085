// The dragon's own starts, as descriptors under their full names (start_descriptor.h), and the
// starts that do more than their descriptor (the swoop's runs startAction79Anim4020). Constant
// data; the functions run on the main thread.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/fighters/zozoko_starts.h"  // startAction79Anim4020, startAction222Anim4620
#include "game/objects/character.h"

inline constexpr LStart startAction80Anim4030Stop{80, 4030, kStartStop};

// The dive's lead-in: startAction78Anim4010AlwaysTurnStop (enemy_shared_starts.h) that also sets
// air counter 3 := 1, which blocks the air actions until the command handler
// clears it.
void startAction78Anim4010AlwaysTurnStopCounted(LCharacter& c);
// The swoop: remembers the start height and the height it ends above (2 when begun below 2,
// otherwise the start height again) and sets off forward and downward.
void dragon_startSwoop79(LCharacter& c);
