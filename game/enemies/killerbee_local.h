// What the killer bee's files share: its starts (each faces the held direction after the
// numbers), the dash's direction and strength words, and the updates of its action table. Main
// thread only.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/objects/character.h"

inline constexpr LStart startAction142Anim2210StopTurnAfterCounted{142, 2210,
                                                                   kStartStop | kStartTurnAfter};
inline constexpr LStart startAction145Anim2240TurnAfter{145, 2240, kStartTurnAfter};
inline constexpr LStart startAction159Anim2640TurnAfter{159, 2640, kStartTurnAfter};
inline constexpr LStart startAction187Anim4420TurnAfter{187, 4420, kStartTurnAfter};
inline constexpr LStart startAction188Anim4430TurnAfter{188, 4430, kStartTurnAfter};
inline constexpr LStart startAction199Anim3610TurnAfter{199, 3610, kStartTurnAfter};
inline constexpr LStart startAction200Anim3620AlwaysTurnAfter{200, 3620,
                                                              kStartAlways | kStartTurnAfter};
inline constexpr LStart startAction201Anim3630TurnAfter{201, 3630, kStartTurnAfter};
inline constexpr LStart startAction202Anim3640TurnAfter{202, 3640, kStartTurnAfter};
inline constexpr LStart startAction212Anim4410StopTurnAfter{212, 4410,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart startAction213Anim4420TurnAfter{213, 4420, kStartTurnAfter};
inline constexpr LStart startAction214Anim4430TurnAfter{214, 4430, kStartTurnAfter};
inline constexpr LStart startAction217Anim4510StopTurnAfter{217, 4510,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart startAction218Anim4520TurnAfter{218, 4520, kStartTurnAfter};
inline constexpr LStart startAction219Anim4530TurnAfter{219, 4530, kStartTurnAfter};

// The flare attack of A: startAction142Anim2210StopTurnAfterCounted, and air counter 3 gains 1
// when it began. True when it began.
bool killerbee_startAction142(LCharacter& c);

// Air counter 3: A attacks started in the air; it limits only the computer.
inline std::int16_t& killerbeeAirAttacks(LCharacter& c) {
    return c.typeWork.airCounters[2];
}
// The dash's direction (1 toward -x, 0 toward +x) and strength (4 after B, 2 after A), written by
// the command handler before the dash starts and kept through its actions.
inline std::int32_t& killerbeeDashLeft(LCharacter& c) {
    return c.work.word;
}
inline std::int32_t killerbeeDashLeft(const LCharacter& c) {
    return c.work.word;
}
inline std::int32_t& killerbeeDashStrength(LCharacter& c) {
    return c.work.word2;
}
inline std::int32_t killerbeeDashStrength(const LCharacter& c) {
    return c.work.word2;
}
inline constexpr std::int16_t kKillerbeeDashCost = 10;

// The fall with steering (action 15).
void killerbee_steerFall(LCharacter& c);
void killerbee_updateFall15(LCharacter& c);
// The sting chain and the flare.
void killerbee_updateAction65(LCharacter& c);
void killerbee_updateThenIdle(LCharacter& c);  // 75, 145 and 202
void killerbee_updateAction142(LCharacter& c);
void killerbee_updateAction143(LCharacter& c);
void killerbee_updateAction144(LCharacter& c);
void killerbee_updateAction199(LCharacter& c);
void killerbee_updateAction200(LCharacter& c);
void killerbee_updateAction201(LCharacter& c);
// The dashes.
void killerbee_updateDash186(LCharacter& c);
void killerbee_updateDash187(LCharacter& c);
void killerbee_updateDash188(LCharacter& c);
void killerbee_updateDash212(LCharacter& c);
void killerbee_updateDash213(LCharacter& c);
void killerbee_updateDash214(LCharacter& c);
void killerbee_updateDash217(LCharacter& c);
void killerbee_updateDash218(LCharacter& c);
void killerbee_updateDash219(LCharacter& c);
