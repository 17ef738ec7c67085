// What the squid bosses' files share: the type's counters in the character record, the starts
// that do more than their descriptor, the shots their actions fire (with the damage passed in,
// since the second form fixes what the first takes from its controller) and the per-action
// updates the second form borrows. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/input/key_bits.h"
#include "game/actions/handler_rows.h"
#include "game/actions/start_descriptor.h"
#include "game/fighters/knight_starts.h"  // startAction78Anim4010AlwaysStopZ
#include "game/fighters/zozoko_starts.h"  // startAction222Anim4620
#include "game/objects/character.h"

inline constexpr KeyBits kIkaDirections = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT;

// Damage by controller: a player-driven boss (controller below 5) does half.
std::int16_t ikaKunaiDamage(const LCharacter& c);
std::int16_t ikaInkDamage(const LCharacter& c);
inline constexpr std::int16_t kIkaThrowDamage = 20;  // the three throws of 147, any controller
inline constexpr std::int16_t kIkaInkCost = 100;

// The dive lock (set by the teleport: the dive gives way to the air attack), the air-jump
// counter and the air-teleport counter.
inline std::uint8_t& ikaDiveLock(LCharacter& c) {
    return c.typeWork.airTypeByte;
}
inline std::int16_t& ikaAirJumps(LCharacter& c) {
    return c.typeWork.airCounters[0];
}
inline std::int16_t& ikaAirTeleports(LCharacter& c) {
    return c.typeWork.airCounters[1];
}
// x offset toward the facing.
float ikaAhead(const LCharacter& c, float d);
// The glide and rise speeds: the per-action word as a float.
float ikaSpeed(const LCharacter& c);
void setIkaSpeed(LCharacter& c, float v);

// The follow-ups started inside updates.
inline constexpr LStart startAction103Anim2080ComboIfHit4{103, 2080,
                                                          kStartAlways | kStartComboIfHit, 4};
inline constexpr LStart startAction104Anim2090AlwaysTurnStopYZ{
    104, 2090, kStartAlways | kStartTurn | kStartStopYZ | kStartCombo, 0};
inline constexpr LStart startAction80Anim4120Stop{80, 4120, kStartStop};
inline constexpr LStart startAction82Anim4140Stop{82, 4140, kStartStop};
inline constexpr LStart startAction228Anim4710Stop{228, 4710, kStartStop};
inline constexpr LStart startAction181Anim4220{181, 4220, 0};
inline constexpr LStart startAction182Anim4230{182, 4230, 0};
inline constexpr LStart startAction223Anim4630{223, 4630, 0};

// Starts with extras beyond their descriptor.
void startAction78Anim4010AlwaysStopZVariant(LCharacter& c);
void startAction83Anim4010StopVariant(LCharacter& c);
void startAction81Anim4130StopGlide5(LCharacter& c);
void startAction81Anim4130StopGlide10(LCharacter& c);
void startAction186Anim3410StopClearVariant(LCharacter& c);
void startAction212Anim4410StopClearVariant(LCharacter& c);
void startAction180Anim4210StopCounted(LCharacter& c);
void startAction217Anim4510TurnFlipStopZ(LCharacter& c);
void startAction218Anim4520TurnAirJump(LCharacter& c);
void ika_startAction132LaunchKunai(LCharacter& c);
void ika_startAction221LaunchKunai(LCharacter& c);
// The descriptors behind the starts above (the harness and the registry list them).
inline constexpr LStart startAction83Anim4010Stop{83, 4010, kStartStop};
inline constexpr LStart startAction81Anim4130Stop{81, 4130, kStartStop};
inline constexpr LStart startAction186Anim3410StopClear{186, 3410, kStartStop};
inline constexpr LStart startAction212Anim4410StopClear{212, 4410, kStartStop};
inline constexpr LStart startAction180Anim4210Stop{180, 4210, kStartStop};
inline constexpr LStart startAction217Anim4510TurnStopZ{217, 4510, kStartTurn | kStartStopZ};
inline constexpr LStart startAction218Anim4520Turn{218, 4520, kStartTurn};
inline constexpr LStart startAction132Anim2310StopLaunch{132, 2310, kStartStop};
inline constexpr LStart startAction221Anim4610StopLaunch{221, 4610, kStartStop};

// Shots.
void ikaFireFanKunai(LCharacter& c, std::int16_t damage);  // 104: the whole fan ahead
void ikaFireKunai(LCharacter& c, std::int16_t damage);     // 142 and 83: one kunai ahead
void ikaFireInk(LCharacter& c, float height, std::int16_t damage);

// Updates with the damage passed in.
void ikaUpdate83(LCharacter& c, std::int16_t damage);
void ikaUpdate104(LCharacter& c, std::int16_t damage);
void ikaUpdate142(LCharacter& c, std::int16_t damage);
void ikaUpdate186(LCharacter& c, std::int16_t damage);
void ikaUpdate212(LCharacter& c, std::int16_t damage);

// The updates of the type (names as the action they run).
void ika_updateAction65(LCharacter& c);
void ika_updateAction75(LCharacter& c);
void ika_updateAction96(LCharacter& c);
void ika_updateAction98(LCharacter& c);
void ika_updateAction99(LCharacter& c);
void ika_updateAction100(LCharacter& c);
void ika_updateAction101(LCharacter& c);
void ika_updateAction103(LCharacter& c);
void ika_updateAction104(LCharacter& c);
void ika_updateAction142(LCharacter& c);
void ika_updateAction147(LCharacter& c);
void ika_updateAction156(LCharacter& c);
void ika_updateAction186(LCharacter& c);
void ika_updateAction187(LCharacter& c);
void ika_updateAction191(LCharacter& c);
void ika_updateAction132(LCharacter& c);
void ika_updateAction180(LCharacter& c);
void ika_updateAction181(LCharacter& c);
void ika_updateAction221(LCharacter& c);
void ika_updateAction222(LCharacter& c);
void ika_updateAction223(LCharacter& c);
void ika_updateAction78(LCharacter& c);
void ika_updateAction79(LCharacter& c);
void ika_updateAction80(LCharacter& c);
void ika_updateAction81(LCharacter& c);
void ika_updateAction82(LCharacter& c);
void ika_updateAction83(LCharacter& c);
void ika_updateAction212(LCharacter& c);
void ika_updateAction213(LCharacter& c);
void ika_updateAction217(LCharacter& c);
void ika_updateAction228(LCharacter& c);
// The command handler of both forms: the ground rows given, else on the ground the reset of
// the dive lock and air counters, in the air the shared air rows.
bool ikaCommand(LCharacter& c, LHandlerRows ground);
// A smoke puff at the feet (81, 82).
void ikaSmokePuff(const LCharacter& c);
