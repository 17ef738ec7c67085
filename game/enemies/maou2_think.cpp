// The fighting demon lord's think: the chain up close, in phase 1 the summon (its chance not
// scaled by aggressiveness), then the spells its phase allows, and last the lock-on. Rules in
// order, the first that passes ends the routine; nothing in the air. The facing diagonal is
// down-left facing left, down-right facing right: each such rule is a pair of rows, one per
// facing, so only one of them ever draws its chance.
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/handler_rows.h"
#include "game/actions/summon_state.h"
#include "game/actions/think_rules.h"
#include "game/enemies/maou.h"
#include "game/objects/game_random.h"

namespace {

constexpr int kSummonChance = 50;
constexpr KeyBits kGuardHeld = KEY_R;

template <int MinPhase, int MinMp, int MaxTimer>
bool gate(const LCharacter& c, const LThinkView&) {
    return summonerPhase(c) >= MinPhase && c.mp >= MinMp && c.ai.thinkCooldown <= MaxTimer;
}
template <int MinPhase, int MinMp, int MaxTimer, bool Left>
bool gateFacing(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() == Left && gate<MinPhase, MinMp, MaxTimer>(c, v);
}
template <int MinPhase, int MinMp>
bool gateLevel(const LCharacter& c, const LThinkView& v) {
    return v.dy == 0 && gate<MinPhase, MinMp, 0x7fff>(c, v);
}

constexpr int kAny = 0x7fff;

// Rule 1: the chain.
constexpr std::array<LThinkRule, 1> kClose = {{
    {1, kOnGround, 5.0f, 1.0f, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0.0f},
}};

// Rules 3 to 11: the spells.
constexpr std::array<LThinkRule, 12> kSpells = {{
    {3, kOnGround, 3.0f, 1.0f, kNoLimit, 30, kGuardHeld, 0, false, kCmdDownLeft, 0.0f,
     gateFacing<1, 0, kAny, true>},
    {4, kOnGround, 3.0f, 1.0f, kNoLimit, 30, kGuardHeld, 0, false, kCmdDownRight, 0.0f,
     gateFacing<1, 0, kAny, false>},
    {5, kOnGround, 12.0f, 1.0f, kNoLimit, 40, 0, KEY_B, true, kCmdDownLeft, 3.0f,
     gateFacing<1, kMaouStreamCircleMp, 120, true>},
    {6, kOnGround, 12.0f, 1.0f, kNoLimit, 40, 0, KEY_B, true, kCmdDownRight, 3.0f,
     gateFacing<1, kMaouStreamCircleMp, 120, false>},
    {7, kOnGround, 8.0f, 1.0f, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 3.0f,
     gate<1, kMaouBeamMp, kAny>, -1, true},
    {8, kOnGround, 8.0f, 1.0f, kNoLimit, 30, 0, KEY_A, true, kCmdDownLeft, 3.0f,
     gateFacing<2, kMaouFanMp, kAny, true>},
    {9, kOnGround, 8.0f, 1.0f, kNoLimit, 30, 0, KEY_A, true, kCmdDownRight, 3.0f,
     gateFacing<2, kMaouFanMp, kAny, false>},
    {10, kOnGround, kNoLimit, kNoLimit, kNoLimit, 50, 0, KEY_B, true, kCmdDownDown, -kNoLimit,
     gate<2, kMaouAuraMp, 0>, 240},
    {11, kOnGround, 4.0f, 5.0f, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown, 0.0f,
     gateLevel<2, kMaouMagentaMp>},
    {12, kOnGround, 6.0f, 1.0f, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0.0f,
     gate<2, 60, 120>, 240},
    {13, kOnGround, 4.0f, 1.0f, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 2.0f,
     gateLevel<0, kMaouTentacleMp>},
    {14, kOnGround, 8.0f, 1.0f, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 4.0f, nullptr, -1,
     true},
}};

// Rule 13: the lock-on on the computer's target.
constexpr LThinkRule kLockOn{15,    kOnGround,       4.0f, 5.0f, kNoLimit, 10, 0, KEY_Y,
                             false, kNoThinkCommand, 0.0f};

// Rule 2: in phase 1, while fewer than four rings live, the summon on an even chance.
bool summon(LCharacter& c) {
    if (summonerPhase(c) != 1 || summonCount(c) >= kMaouRingCap) return false;
    if (!randomPercent(kSummonChance)) return false;
    c.pad.held = KEY_DOWN;
    c.pad.pressed = KEY_A;
    return true;
}

// Rules 12 and 13: nothing while the lock is already on the computer's target; otherwise a
// chance to take the lock-on handle as the computer's target and press Y. Without a lock that is
// handle 0: the computer behaviour then picks a target again on the boss's next turn.
void lockOn(LCharacter& c, const LThinkView& v) {
    const LCharacter* locked = asCharacter(lookupObject(c.lockOnTarget));
    if (locked && locked->hp > 0 && locked->handle == c.ai.aiTarget) return;
    if (!thinkRuleHolds(kLockOn, v, c)) return;
    if (!thinkChance(c.ai.aggressiveness, kLockOn.chance)) return;
    c.ai.aiTarget = c.lockOnTarget;
    c.pad.held = 0;
    c.pad.pressed = KEY_Y;
}

}  // namespace

bool maou2_think(LCharacter& c) {
    LThinkView v;
    if (!measureThinkTarget(c, v) || !v.onGround) return false;
    if (runThinkRules(c, kClose, kThinkOnGround)) return false;
    if (summon(c)) return false;
    if (runThinkRules(c, kSpells, kThinkOnGround)) return false;
    lockOn(c, v);
    return false;
}

LThinkRules maou2SpellRules() {
    return kSpells;
}
