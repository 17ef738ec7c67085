// Think routines as rule tables. The routine looks up the computer's target; with none, or one
// that is no longer a live character, it writes nothing. Otherwise it measures the forward
// distance d (the target's x minus the own x, negated when facing left), dy and dz, and tries its
// rules in order: the first whose distances hold, whose extra test (if any) passes and whose
// chance randomPercent(int(aggressiveness x chance)) passes writes the pad as a player would (held
// word, unless kept, pressed word, a command's done byte) and ends the routine. Rows are constant
// data; relatives derive theirs with deriveRows. Main thread only.
//
//   constexpr LThinkRule kRules[] = {{1, kOnGround, 2.0f, 1.0f, kNoLimit, 50, 0, KEY_A}};
//   bool iruda_think(LCharacter& c) { return runThinkRules(c, kRules, kThinkTargetAhead); }
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/input/key_bits.h"

class LCharacter;

inline constexpr float kNoLimit = std::numeric_limits<float>::infinity();
// A command field value: the forward double tap (left-left facing left, right-right otherwise).
inline constexpr std::int8_t kForwardTap = -2;
// A command field value: the facing diagonal (down-left facing left, down-right otherwise).
inline constexpr std::int8_t kFacingDiagonal = -3;
inline constexpr std::int8_t kNoThinkCommand = -1;

// What the rules measure.
struct LThinkView {
    float forward = 0, dy = 0, dz = 0;
    bool onGround = false;
};

struct LThinkRule {
    std::uint8_t id = 0;
    std::uint8_t where = 3;  // 1 on the ground, 2 in the air, 3 either (LWhere)
    float maxForward = kNoLimit;
    float maxAbsDz = kNoLimit;
    float maxAbsDy = kNoLimit;
    std::uint8_t chance = 0;  // n of randomPercent(int(aggressiveness x n))
    KeyBits held = 0;
    KeyBits press = 0;
    bool keepHeld = false;
    std::int8_t command = kNoThinkCommand;  // a record whose done byte is set, or kForwardTap
    float minForward = -kNoLimit;
    bool (*when)(const LCharacter& c, const LThinkView& v) = nullptr;
    std::int16_t specialTimer = -1;  // written into the special-move timer when not -1
    bool heldForward = false;        // held := the facing's direction (KEY_LEFT facing left)

    constexpr std::uint8_t key() const { return id; }
};
using LThinkRules = std::span<const LThinkRule>;

// Preconditions of a whole routine.
enum LThinkGate : std::uint8_t {
    kThinkAnywhere = 0,
    kThinkOnGround = 1,     // nothing in the air
    kThinkTargetAhead = 2,  // nothing when the target is behind (d < 0)
};

// randomPercent(int(percent)) with the percentage first held to 0..101 (a NaN counts as 0): an
// aggressiveness outside 0..1, huge or not a number, still gives a percentage that never, or
// always, passes rather than an out-of-range conversion. It draws once, as randomPercent does.
bool percentChance(float percent);
// The chance test of a rule: percentChance(aggressiveness x chance).
bool thinkChance(float aggressiveness, int chance);

// The measures towards the computer's target; false when there is none alive.
bool measureThinkTarget(const LCharacter& c, LThinkView& view);

// Extra tests the rule tables share: the rare special may be chosen (its cooldown has run out);
// the target more than 3 above; on another height (|dy| at least 1); at exactly the same height.
bool thinkSpecialReady(const LCharacter& c, const LThinkView& v);
bool thinkTargetFarAbove(const LCharacter& c, const LThinkView& v);
bool thinkOtherHeight(const LCharacter& c, const LThinkView& v);
bool thinkSameHeight(const LCharacter& c, const LThinkView& v);
// The computer faces left; it faces right.
bool thinkFacingLeft(const LCharacter& c, const LThinkView& v);
bool thinkFacingRight(const LCharacter& c, const LThinkView& v);
bool thinkRuleHolds(const LThinkRule& rule, const LThinkView& view, const LCharacter& c);
// The first rule whose distances and test hold and whose chance passes, under the routine's
// gates; null when the target is missing, a gate shuts or no rule passes.
const LThinkRule* chooseThinkRule(LCharacter& c, LThinkRules rules, std::uint8_t gates);
// Writes a rule's held word (the facing's direction, the rule's, or kept) and pressed word.
void writeThinkKeys(LCharacter& c, const LThinkRule& rule);
// Runs the rules; answers whether one wrote the pad.
bool runThinkRules(LCharacter& c, LThinkRules rules, std::uint8_t gates);
