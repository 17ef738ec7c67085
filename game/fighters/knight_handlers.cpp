// The knight family's handlers and think routine: the B and A handlers every knight runs, the
// command handler's leap rules around each relative's command rows, and the think rules with the
// special-move timers some of them set.
#include <span>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/knight_family.h"
#include "game/fighters/knight_local.h"
#include "game/objects/game_random.h"

namespace {

constexpr std::uint8_t kLastBChainStep = 6;
constexpr std::int16_t kMaxLeaps = 2;

// The timers the MP rules set: base + randomInt(spread).
struct KnightTimer {
    std::uint8_t rule;
    std::int16_t base, spread;
};
constexpr KnightTimer kTimers[] = {{7, 120, 180}, {8, 0, 300}, {9, 0, 300}, {16, 0, 180}};

std::int16_t& leaps(LCharacter& c) {
    return c.typeWork.airCounters[2];
}

bool airLeap(LCharacter& c) {
    if (onGround(c) || leaps(c) >= kMaxLeaps || !commandDone(c, kCmdDownDown) ||
        !pressed(c, KEY_A | KEY_B))
        return false;
    c.commands[kCmdDownDown].done = 0;
    start(c, startAction199Anim3610StopVariantCounted);
    return true;
}

bool timerFree(const LCharacter& c) {
    return c.ai.thinkCooldown == 0;
}

}  // namespace

void knight_startAChain(LCharacter& c) {
    start(c, startAction76Anim2410TurnStopCombo7);
}

void knight_startDashVariant191(LCharacter& c) {
    if (start(c, startAction191Anim3510StopVariant)) c.work.word = pressed(c, KEY_A) ? 1 : 0;
}

bool dknight_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kKnightButtonB);
}

// A on the ground outside the A chain (combo step 6 or below) begins it, so A also cuts into a
// running B chain.
bool dknight_handleButtonA(LCharacter& c) {
    if (runHandlerRows(c, kKnightButtonA)) return true;
    if (onGround(c) && pressed(c, KEY_A) && c.comboStep <= kLastBChainStep) {
        knight_startAChain(c);
        return true;
    }
    return runHandlerRows(c, kKnightLockOn);
}

bool knightHandleCommand(LCharacter& c, LHandlerRows rows) {
    if (runHandlerRows(c, rows) || airLeap(c)) return true;
    if (onGround(c)) leaps(c) = 0;
    return false;
}

void runKnightThink(LCharacter& c, LThinkRules rules) {
    for (const LThinkRule& rule : rules) {
        if (!runThinkRules(c, std::span(&rule, 1), kThinkAnywhere)) continue;
        for (const KnightTimer& t : kTimers)
            if (t.rule == rule.id) c.ai.thinkCooldown = std::int16_t(t.base + randomInt(t.spread));
        return;
    }
}

bool knightOffLevel(const LCharacter&, const LThinkView& v) {
    return !(v.dy > -1.0f && v.dy < 1.0f);
}
bool knightSpellReady(const LCharacter& c, const LThinkView&) {
    return timerFree(c) && c.mp >= kKnightSpellCost;
}
bool knightShotReady(const LCharacter& c, const LThinkView&) {
    return timerFree(c) && c.mp >= kKnightShotCost;
}
bool knightShotReadyLevelLeft(const LCharacter& c, const LThinkView& v) {
    return knightShotReady(c, v) && v.dy == 0 && c.facingLeft();
}
bool knightShotReadyLevelRight(const LCharacter& c, const LThinkView& v) {
    return knightShotReady(c, v) && v.dy == 0 && !c.facingLeft();
}
bool knightLevelLeft(const LCharacter& c, const LThinkView& v) {
    return v.dy == 0 && c.facingLeft();
}
bool knightLevelRight(const LCharacter& c, const LThinkView& v) {
    return v.dy == 0 && !c.facingLeft();
}
