// The kobold (type 40): a small bomber with a sling. It loads pellets one at a time (156, up to
// six) and fires the whole load in one volley (96, 99 while B is held, 101, 104), which leaves
// one loaded; it rolls a bomb along the ground (142), rolls a short one low (137), lobs one at
// its lock-on target (132), each for 25 MP, and for 200 MP buries a big bomb under the target
// (186 to 188). The loaded pellets live in air counter 3. Its set-up, operations, tables and
// think rules live in kobold.cpp, its updates in kobold_updates.cpp. Constant data; main thread
// only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kKoboldTypeId = 40;
inline constexpr std::int16_t kKoboldMostLoaded = 6;
inline constexpr int kKoboldBombMp = 25, kKoboldBigBombMp = 200;

LCharaTypeRow koboldTypeRow();
void kobold_init(LCharacter& c);
bool kobold_think(LCharacter& c);

// The loaded pellets (air counter 3).
std::int16_t& koboldLoaded(LCharacter& c);
