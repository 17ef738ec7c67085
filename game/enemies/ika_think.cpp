/*
 * Plays the computer's part for a squid boss by writing pad input, without starting any action
 * itself. Each run measures the target, walks one table of ground and air rules from the top and
 * takes the first whose conditions and chance both pass. That rule becomes held keys, a press and
 * perhaps a command marked as done. Row order is therefore priority: a later row gets its turn
 * only when all earlier ones failed their conditions or their roll.
 */
#include "game/enemies/ika_think.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/think_rules.h"
#include "game/enemies/ika.h"
#include "game/enemies/ika_fan.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"

namespace {

constexpr std::uint8_t kGround = 1, kAir = 2;

bool ikaLevelWith(const LCharacter&, const LThinkView& v) {
    return v.dy == 0;
}
bool withinOneHeight(const LCharacter&, const LThinkView& v) {
    return v.dy <= 1 && v.dy >= -1;
}
// The same amount as kIkaInkCost, written out separately; if the price changes, this has to
// follow, or the boss would press for ink it can't pay.
bool inkAtHand(const LCharacter& c, const LThinkView&) {
    return c.mp >= 100;
}
bool inkAtHandWithinOne(const LCharacter& c, const LThinkView& v) {
    return inkAtHand(c, v) && withinOneHeight(c, v);
}
// Single markers are spent from slot 7 downward, so from a full fan slot 4 falls empty with the
// fourth one taken.
bool slot4Empty(const LCharacter& c, const LThinkView&) {
    return !ikaMarkerLive(c, 4);
}
bool slot1Held(const LCharacter& c, const LThinkView&) {
    return ikaMarkerLive(c, 1);
}

using F = LIkaFacing;
constexpr float kNo = kNoLimit;

// {id, where, maxForward, maxAbsDz, maxAbsDy, chance, held, press, keepHeld, command,
//  minForward, when}, facing.
constexpr std::array<LIkaThinkRule, 17> kRules = {{
    {{1, kGround, 3, 1, kNo, 20, 0, KEY_B, true, kNoThinkCommand, 0}, F::DiagonalCommand},
    {{2, kGround, 4, 1, kNo, 20, 0, KEY_A, true, kNoThinkCommand, 0, inkAtHand},
     F::DiagonalCommand},
    {{3, kGround, 2, 1, kNo, 50, 0, KEY_B, false, kNoThinkCommand, 0}},
    {{4, kGround, 3, 1, kNo, 10, 0, KEY_Y, false, kNoThinkCommand, 0, ikaLevelWith}},
    {{5, kGround, 3, 1, kNo, 40, 0, KEY_B, true, kCmdDownDown, 0}},
    {{6, kGround, 12, 1, kNo, 40, 0, KEY_A, false, kNoThinkCommand, 3}},
    {{7, kGround, 2, 1, kNo, 20, 0, KEY_B, false, kNoThinkCommand, 0, ikaLevelWith}, F::HeldFacing},
    {{8, kGround, 4, 4, kNo, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0, ikaLevelWith}},
    {{9, kGround, 12, kNo, kNo, 50, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0, slot4Empty}},
    {{10, kGround, 4, 5, kNo, 20, 0, KEY_A, false, kNoThinkCommand, 2, slot1Held}, F::HeldFacing},
    {{11, kGround, 12, kNo, kNo, 20, 0, KEY_A, true, kCmdDownDown, 0}},
    {{21, kAir, 1.5f, 1, kNo, 50, 0, KEY_B, false, kNoThinkCommand, 0, withinOneHeight}},
    {{22, kAir, 2, 1, kNo, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0}},
    {{23, kAir, 12, 1, kNo, 30, 0, KEY_B, false, kNoThinkCommand, 2}},
    {{24, kAir, 3, 1, kNo, 30, 0, KEY_B, true, kForwardTap, 0}},
    {{25, kAir, 4, 1, kNo, 30, 0, KEY_A, true, kForwardTap, 0, inkAtHandWithinOne}},
    {{26, kAir, 12, kNo, kNo, 20, 0, KEY_A, false, kNoThinkCommand, 0}, F::HeldFacing},
}};

// Later writes override earlier ones. HeldFacing replaces the held keys even under keepHeld, and
// the press is overwritten in every case. Rule 7 for a boss facing left gives held KEY_LEFT and
// pressed KEY_B; rule 1 leaves the held keys alone and marks down-left as done.
void writeIkaPad(LCharacter& c, const LIkaThinkRule& r) {
    const LThinkRule& rule = r.rule;
    if (!rule.keepHeld) c.pad.held = rule.held;
    if (r.facing == F::HeldFacing) c.pad.held = c.facingLeft() ? KEY_LEFT : KEY_RIGHT;
    c.pad.pressed = rule.press;
    // The facing diagonal wins over the row's own command. kForwardTap must be caught before the
    // index test because it stands for a choice by facing, not for one command; a negative command
    // marks nothing.
    if (r.facing == F::DiagonalCommand)
        c.commands[c.facingLeft() ? kCmdDownLeft : kCmdDownRight].done = 1;
    else if (rule.command == kForwardTap)
        c.commands[c.facingLeft() ? kCmdLeftLeft : kCmdRightRight].done = 1;
    else if (rule.command >= 0)
        c.commands[rule.command].done = 1;
}

}  // namespace

std::span<const LIkaThinkRule> ikaThinkRules() {
    return kRules;
}

bool runIkaThink(LCharacter& c) {
    LThinkView view;
    // Without a measured target the pad is left untouched.
    if (!measureThinkTarget(c, view)) return false;
    for (const LIkaThinkRule& r : kRules) {
        if (!thinkRuleHolds(r.rule, view, c)) continue;
        // Rolled only for a rule that already holds. A lost roll moves on to the next row, so
        // overlapping rules add to the odds that something is pressed.
        if (!thinkChance(c.ai.aggressiveness, r.rule.chance)) continue;
        writeIkaPad(c, r);
        return true;
    }
    return false;
}

// Returns false even when a rule wrote the pad; the pad is the only result, and callers who need
// to know use runIkaThink.
bool ika_think(LCharacter& c) {
    runIkaThink(c);
    return false;
}
