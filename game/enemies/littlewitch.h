// The witch (type 12) and her scene twin (type 74, the same table and no cane): MP-priced spells
// whose damage depends on whether a player or the computer drives her, a blink in place of the
// dash and the guard step, up to three air flares per jump, and the common melee actions for the
// rest. Operations, table, handler rows and think rules in littlewitch.cpp, the spells and the
// blink in littlewitch_updates.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kLittlewitchTypeId = 12;
inline constexpr std::uint16_t kLittlewitchevTypeId = 74;

// MP prices of the spells.
inline constexpr int kWitchHomingFlareMp = 50, kWitchFlareMp = 100, kWitchYellowCircleMp = 100,
                     kWitchTowerMp = 200, kWitchGreatCircleMp = 500;
// Air flares per jump.
inline constexpr int kWitchAirFlares = 3;

// The witch's own starts.
inline constexpr LStart startAction204Anim3610Stop{204, 3610, kStartStop};
inline constexpr LStart startAction205Anim3620{205, 3620, 0};
void startAction199Anim3610StopKeepX(LCharacter& c);
void startAction79Anim4110StopCounted(LCharacter& c);

LCharaTypeRow littlewitchTypeRow();
LCharaTypeRow littlewitchevTypeRow();
void littlewitch_init(LCharacter& c);
void littlewitchev_init(LCharacter& c);
bool littlewitch_handleButtonB(LCharacter& c);
bool littlewitch_handleButtonA(LCharacter& c);
bool littlewitch_handleCommand(LCharacter& c);
bool littlewitch_think(LCharacter& c);

// The per-action updates (littlewitch_updates.cpp).
void littlewitch_updateAction6(LCharacter& c);
void littlewitch_updateAction7(LCharacter& c);
void littlewitch_updateAction79(LCharacter& c);
void littlewitch_updateAction124(LCharacter& c);
void littlewitch_updateAction147(LCharacter& c);
void littlewitch_updateAction156(LCharacter& c);
void littlewitch_updateAction199(LCharacter& c);
void littlewitch_updateAction200(LCharacter& c);
void littlewitch_updateAction204(LCharacter& c);
void littlewitch_updateAction205(LCharacter& c);

// A spell's damage: the first value while a player slot (or nobody) drives the caster, the second
// under computer control.
std::int16_t witchDamage(const LCharacter& c, std::int16_t player, std::int16_t computer);
