/*
 * Chooses and plays the computer's next input from a rule table. The target is measured once into
 * a view, the gates and each rule are tested against that view, and the winning rule is written
 * into the pad and command records as if a player had entered it. The cooldown a rule may set is
 * the one thinkSpecialReady reads on later calls.
 */
#include "game/actions/think_rules.h"

#include <cmath>

#include "game/actions/action_local.h"
#include "game/objects/game_random.h"

namespace {

float absFloat(float v) {
    return float(std::fabs(double(v)));
}

void writePad(LCharacter& c, const LThinkRule& rule) {
    writeThinkKeys(c, rule);
    // The two facing-dependent values are negative, so they are handled before the plain record
    // index; kNoThinkCommand (-1) passes all three tests and marks nothing.
    if (rule.command == kForwardTap)
        c.commands[c.facingLeft() ? kCmdLeftLeft : kCmdRightRight].done = 1;
    else if (rule.command == kFacingDiagonal)
        c.commands[c.facingLeft() ? kCmdDownLeft : kCmdDownRight].done = 1;
    else if (rule.command >= 0)
        c.commands[rule.command].done = 1;
    if (rule.specialTimer >= 0) c.ai.thinkCooldown = rule.specialTimer;
}

}  // namespace

bool percentChance(float percent) {
    // Written as a negated test so that NaN lands here along with zero and negative values. The
    // random draw is still made, which keeps the number of draws the same.
    if (!(percent > 0)) return randomPercent(0);
    // The cap comes before the conversion to int, so a huge value cannot overflow it. Fractions
    // are cut: aggressiveness 0.5 with chance 25 gives 12.5, hence 12.
    return randomPercent(percent >= 101 ? 101 : int(percent));
}

bool thinkChance(float aggressiveness, int chance) {
    return percentChance(aggressiveness * float(chance));
}

bool measureThinkTarget(const LCharacter& c, LThinkView& view) {
    const LCharacter* target = asCharacter(lookupObject(c.ai.aiTarget));
    if (!target) return false;
    const float dx = target->position.x - c.position.x;
    // Positive means in front of the character: facing left at x 5 with the target at x 3, dx is
    // -2 and forward is 2.
    view.forward = c.facingLeft() ? -dx : dx;
    view.dy = target->position.y - c.position.y;
    view.dz = target->position.z - c.position.z;
    view.onGround = onGround(c);
    return true;
}

bool thinkSpecialReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown <= 0;
}

bool thinkTargetFarAbove(const LCharacter&, const LThinkView& v) {
    return v.dy > 3;
}

bool thinkOtherHeight(const LCharacter&, const LThinkView& v) {
    return !(absFloat(v.dy) < 1);
}

bool thinkSameHeight(const LCharacter&, const LThinkView& v) {
    return v.dy == 0;
}

bool thinkFacingLeft(const LCharacter& c, const LThinkView&) {
    return c.facingLeft();
}

bool thinkFacingRight(const LCharacter& c, const LThinkView&) {
    return !c.facingLeft();
}

bool thinkRuleHolds(const LThinkRule& rule, const LThinkView& v, const LCharacter& c) {
    if (!(rule.where & (v.onGround ? 1 : 2))) return false;
    // The lower bound is inclusive and the upper one exclusive, so with maxForward 2 a distance of
    // exactly 2 fails and neighbouring ranges can meet without overlapping.
    if (!(v.forward < rule.maxForward) || !(v.forward >= rule.minForward)) return false;
    if (!(absFloat(v.dz) < rule.maxAbsDz) || !(absFloat(v.dy) < rule.maxAbsDy)) return false;
    return !rule.when || rule.when(c, v);
}

const LThinkRule* chooseThinkRule(LCharacter& c, LThinkRules rules, std::uint8_t gates) {
    LThinkView view;
    if (!measureThinkTarget(c, view)) return nullptr;
    if ((gates & kThinkOnGround) && !view.onGround) return nullptr;
    if ((gates & kThinkTargetAhead) && view.forward < 0) return nullptr;
    for (const LThinkRule& rule : rules) {
        if (!thinkRuleHolds(rule, view, c)) continue;
        // Rolled last, so only rules that already hold use up a random draw. A failed roll moves
        // on to the next rule, which makes table order part of the odds.
        if (!thinkChance(c.ai.aggressiveness, rule.chance)) continue;
        return &rule;
    }
    return nullptr;
}

void writeThinkKeys(LCharacter& c, const LThinkRule& rule) {
    // heldForward takes priority over keepHeld; the pressed word below is replaced in every case.
    if (rule.heldForward)
        c.pad.held = c.facingLeft() ? KEY_LEFT : KEY_RIGHT;
    else if (!rule.keepHeld)
        c.pad.held = rule.held;
    c.pad.pressed = rule.press;
}

bool runThinkRules(LCharacter& c, LThinkRules rules, std::uint8_t gates) {
    const LThinkRule* rule = chooseThinkRule(c, rules, gates);
    if (!rule) return false;
    writePad(c, *rule);
    return true;
}
