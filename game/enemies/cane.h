// The witch's cane (type 13): a character of its own that floats half a unit behind its owner,
// closing a tenth of the gap each step, takes her pad, commands, stats, lock-on target and two
// box-kind bits every step, fights with a small set of its own (a counted jab chain, a sweep, a
// sparkle burst) and is defeated when she is. When the owner no longer resolves (removed without
// a defeat) the cane keeps its last state and acts on its own think. Constant data; main thread
// only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kCaneTypeId = 13;

// Starts of this set that other types borrow.
inline constexpr LStart startAction96Anim2030{96, 2030, 0};
inline constexpr LStart startAction132Anim2310{132, 2310, 0};

LCharaTypeRow caneTypeRow();
void cane_init(LCharacter& c);
bool cane_dispatchAction(LCharacter& c);
bool cane_handleButtonB(LCharacter& c);
bool cane_handleButtonA(LCharacter& c);
bool cane_think(LCharacter& c);

// The tie to the owner that the dispatcher runs first (follow, defeat, copies).
void caneFollowOwner(LCharacter& c);
void cane_startAction65Anim2010(LCharacter& c);
void cane_startAction66Anim2020(LCharacter& c);
