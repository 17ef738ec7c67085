// The numbers of the common actions every character type shares (1-64), the type actions with a
// common update (65-95) and the scripted actions (243-255). Type action sets number their own
// actions 65-239. Constant data; any thread.
#pragma once

#include <cstdint>

enum LActionNumber : std::uint16_t {
    kActInitial = 0,
    kActIdle = 1,
    kActTurn = 3,
    kActWalk = 4,
    kActDash = 6,
    kActEvade = 7,
    kActGuardBlock = 9,
    kActGuardCrush = 10,
    kActJumpStart = 12,
    kActAirborne = 15,
    kActLanding = 16,
    kActGuardStart = 26,
    kActGuard = 27,
    kActGuardEnd = 29,
    kActAirGuard = 30,
    kActAirGuardRelease = 31,
    kActAirGuardEnd = 33,
    kActLaneBack = 35,
    kActLaneBackMove = 36,
    kActLaneBackArrive = 37,
    kActLaneFront = 38,
    kActLaneFrontMove = 39,
    kActLaneFrontArrive = 40,
    kActLockOn = 41,
    kActAppeal = 42,
    kActFlinch = 44,
    kActFlinchRecover = 45,
    kActKnockBack = 46,
    kActBlownAway = 47,
    kActThrown = 48,
    kActLaunch = 49,
    kActBounce = 50,
    kActCollapse = 51,
    kActDownA = 52,
    kActDownB = 53,
    kActDefeated = 54,
    kActRecover = 55,
    kActGetUp = 56,
    kActDizzy = 57,
    kActPetrified = 59,
    kActAirRecover = 62,
    kActBasicAttack = 65,
    kActBasicAttack2 = 66,
    kActComboFinish = 75,
    kActAirAttack = 78,
    kActAirAttack2 = 79,
    kActTypeSpecial = 95,
    kActTypeEvade17 = 186,
    kActPlayAnimation = 243,
    kActPlaySequence = 244,
    kActFade = 245,
    kActVanish = 246,
    kActMoveToPoint = 248,
    kActWalkToPoint = 252,
    kActRunToPoint = 253,
    kActJumpToPoint = 254,
    kActLeaveStage = 255,
};

// The first scripted action: ending one turns stage collision and box kinds 0x0c back on.
inline constexpr std::uint16_t kFirstScriptedAction = 243;
// The reaction range: hits taken in it count as a combo and the defeat check waits.
inline constexpr std::uint16_t kFirstReaction = 43, kLastReaction = 61;
