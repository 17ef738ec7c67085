// What the trolls' rooms share inside game/enemies: the numbers in which the big troll differs
// from the small one (one row per troll), the trolls' own starts, and their updates, each
// written once and instantiated per row under the names the tables use. The rush direction is
// per-type byte 0 (1 toward -x); the rush press and loop counts are air counters 1 and 2; the
// variant is the low byte of the per-action word and the leap's aimed x speed the second word
// as a float. Main thread only.
#pragma once

#include <cstdint>

#include "game/actions/action_table.h"
#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/objects/character.h"

struct LTrollKind {
    float rushSlowStep;         // per step while the rush plays animation 2320
    bool rushStartByHeld;       // 68 steers by the held arrow from animation frame 14
    int lungeFirst, lungeLast;  // the animation frames of the lunge's move
    float lungeStep;
    float airStep;                         // 180 and 181
    float leapRiseStrong, leapRise;        // x the jump rise speed (variant 1, 0)
    float leapDivisorStrong, leapDivisor;  // the aimed leap: distance + 1 over this per step
    std::int16_t beamPower;
    float beamX, beamY, beamWidth;  // the beam's origin beside the troll, and its size
    bool orbCharge;                 // the charge draws the energy orb (else gathering sparks)
};

inline constexpr LTrollKind kTrollsmallKind{.rushSlowStep = 0.06f,
                                            .rushStartByHeld = false,
                                            .lungeFirst = 29,
                                            .lungeLast = 50,
                                            .lungeStep = 0.12f,
                                            .airStep = 0.12f,
                                            .leapRiseStrong = 1.2f,
                                            .leapRise = 1.0f,
                                            .leapDivisorStrong = 49.0f,
                                            .leapDivisor = 58.0f,
                                            .beamPower = 20,
                                            .beamX = 1.0f,
                                            .beamY = 1.3f,
                                            .beamWidth = 0.5f,
                                            .orbCharge = false};
inline constexpr LTrollKind kTrollKind{.rushSlowStep = 0.075f,
                                       .rushStartByHeld = true,
                                       .lungeFirst = 33,
                                       .lungeLast = 54,
                                       .lungeStep = 0.15f,
                                       .airStep = 0.18f,
                                       .leapRiseStrong = 1.7f,
                                       .leapRise = 1.3f,
                                       .leapDivisorStrong = 40.0f,
                                       .leapDivisor = 54.0f,
                                       .beamPower = 10,
                                       .beamX = 2.0f,
                                       .beamY = 3.0f,
                                       .beamWidth = 2.0f,
                                       .orbCharge = true};

inline constexpr std::uint8_t kTrollRushLeft = 1;

// Own starts.
inline constexpr LStart startAction68Anim2310Stop{68, 2310, kStartStop};
inline constexpr LStart startAction69Anim2320{69, 2320, 0};
inline constexpr LStart startAction69Anim2320Always{69, 2320, kStartAlways};
inline constexpr LStart startAction70Anim2330{70, 2330, 0};
inline constexpr LStart startAction71Anim2340Always{71, 2340, kStartAlways};
inline constexpr LStart startAction98Anim2040Always{98, 2040, kStartAlways};
inline constexpr LStart startAction181Anim4120{181, 4120, 0};
inline constexpr LStart startAction182Anim4130{182, 4130, 0};
inline constexpr LStart startAction189Anim2840{189, 2840, 0};
inline constexpr LStart startAction190Anim2850{190, 2850, 0};
inline constexpr LStart startAction96Anim2030AlwaysTurnStopClearNumbers{
    96, 2030, kStartAlways | kStartTurn | kStartStop};
inline constexpr LStart trollsmall_startLeapWindup186Numbers{186, 2810,
                                                             kStartStop | kStartVariantBA};
inline constexpr LStart startAction187Anim2820Numbers{187, 2820, 0};
inline constexpr LStart startAction180Anim4110StopNumbers{180, 4110, kStartStop};

// 96 without a re-entry test: faces the held arrow, stops, and clears the words, the latch, the
// rush direction and the air counters.
void startAction96Anim2030AlwaysTurnStopClear(LCharacter& c);
// 186: the variant (A wins over B), facing the lock-on target when there is one, stopped.
void trollsmall_startLeapWindup186(LCharacter& c);
// 187: the take-off; with a lock-on target the x speed that lands near it.
void trollsmall_startLeap187(LCharacter& c);
void troll_startLeap187(LCharacter& c);
// 180: faces the held arrow even when the re-entry test then refuses, and stops.
void startAction180Anim4110TurnStop(LCharacter& c);
// The rush (68) toward a side: faces it, keeps it as the rush direction.
void trollStartRushLeft(LCharacter& c);
void trollStartRushRight(LCharacter& c);
// The beam's charge (156) with its variant: 0 when started with B, 1 with A.
void trollStartChargeB(LCharacter& c);
void trollStartChargeA(LCharacter& c);

// Updates written once; the Kind row gives a troll's numbers.
void trollsmall_updateAimedAttack65(LCharacter& c);
void trollsmall_updateAttackEnd75(LCharacter& c);
void trollsmall_updateCombo96(LCharacter& c);
void trollUpdateRushStart68(LCharacter& c, const LTrollKind& k);
void trollUpdateRush69(LCharacter& c, const LTrollKind& k);
void trollUpdateRushEnd70(LCharacter& c, const LTrollKind& k);
void trollUpdateLunge142(LCharacter& c, const LTrollKind& k);
void troll_updateArmouredCharge147(LCharacter& c);
void trollUpdateCharge156(LCharacter& c, const LTrollKind& k);
void trollUpdateBeam157(LCharacter& c, const LTrollKind& k);
void trollUpdateAirAttack(LCharacter& c, const LTrollKind& k, const LStart& next);
void trollUpdateLeapWindup186(LCharacter& c, void (*leap)(LCharacter&));
void trollsmall_updateLeapRise187(LCharacter& c);
void trollsmall_updateLeapTop188(LCharacter& c);
void trollsmall_updateLeapFall189(LCharacter& c);
void trollsmall_updateLanding190(LCharacter& c);

template <const LTrollKind& K>
void trollUpdateRushStart68Of(LCharacter& c) {
    trollUpdateRushStart68(c, K);
}
template <const LTrollKind& K>
void trollUpdateRush69Of(LCharacter& c) {
    trollUpdateRush69(c, K);
}
template <const LTrollKind& K>
void trollUpdateLunge142Of(LCharacter& c) {
    trollUpdateLunge142(c, K);
}
template <const LTrollKind& K>
void trollUpdateCharge156Of(LCharacter& c) {
    trollUpdateCharge156(c, K);
}
template <const LTrollKind& K>
void trollUpdateBeam157Of(LCharacter& c) {
    trollUpdateBeam157(c, K);
}
template <const LTrollKind& K>
void trollUpdateAirAttack180Of(LCharacter& c) {
    trollUpdateAirAttack(c, K, startAction181Anim4120);
}
template <const LTrollKind& K>
void trollUpdateAirAttack181Of(LCharacter& c) {
    trollUpdateAirAttack(c, K, startAction182Anim4130);
}

// The names the two tables use.
inline constexpr LActionUpdate trollsmall_updateRushStart68 =
    trollUpdateRushStart68Of<kTrollsmallKind>;
inline constexpr LActionUpdate troll_updateRushStart68 = trollUpdateRushStart68Of<kTrollKind>;
inline constexpr LActionUpdate trollsmall_updateRush69 = trollUpdateRush69Of<kTrollsmallKind>;
inline constexpr LActionUpdate troll_updateRush69 = trollUpdateRush69Of<kTrollKind>;
void troll_updateRushEnd70(LCharacter& c);
inline constexpr LActionUpdate trollsmall_updateLunge142 = trollUpdateLunge142Of<kTrollsmallKind>;
inline constexpr LActionUpdate troll_updateLunge142 = trollUpdateLunge142Of<kTrollKind>;
inline constexpr LActionUpdate trollsmall_updateCharge156 = trollUpdateCharge156Of<kTrollsmallKind>;
inline constexpr LActionUpdate troll_updateCharge156 = trollUpdateCharge156Of<kTrollKind>;
inline constexpr LActionUpdate trollsmall_updateBeam157 = trollUpdateBeam157Of<kTrollsmallKind>;
inline constexpr LActionUpdate troll_updateBeam157 = trollUpdateBeam157Of<kTrollKind>;
inline constexpr LActionUpdate trollsmall_updateAirAttack180 =
    trollUpdateAirAttack180Of<kTrollsmallKind>;
inline constexpr LActionUpdate troll_updateAirAttack180 = trollUpdateAirAttack180Of<kTrollKind>;
inline constexpr LActionUpdate trollsmall_updateAirAttack181 =
    trollUpdateAirAttack181Of<kTrollsmallKind>;
inline constexpr LActionUpdate troll_updateAirAttack181 = trollUpdateAirAttack181Of<kTrollKind>;
void trollsmall_updateLeapWindup186(LCharacter& c);
void troll_updateLeapWindup186(LCharacter& c);
