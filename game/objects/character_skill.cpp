// The skill mode: KEY_X starts it for 100 of the gauge (500 for the strong start of characters
// that have it) and ends it after at least 30 steps; while it runs it drains the gauge ever
// faster, heals red hit points and lends the character its skill flags.
#include <algorithm>

#include "game/objects/character.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr int kSeSkillStart = 8, kSeSkillEnd = 9;
constexpr int kStrongCost = 500, kPlainCost = 100;
constexpr int kMinimumRun = 30;
constexpr std::uint8_t kCharaShortHitStop = 0x02;
// The box bits the mode may lend; updateSkillMode clears them on each call before anything sets
// them again.
constexpr std::uint8_t kSkillBoxBits = kIntangible | kDealsDouble | kTakesHalf;

// The part of an attack entry that differs between the four skill blows; addBlow fills in the
// rest.
struct SkillBlow {
    LVec3 half, dir;
    std::uint8_t statusKind, attribute;
    float force;
    std::uint16_t duration;
    std::int16_t power;
};

constexpr SkillBlow kStrongStart{{1.5f, 1.5f, 5}, {1, 0, 0}, 0, 4, 1, 120, 1};
constexpr SkillBlow kPlainStart{{1.5f, 1.5f, 1.5f}, {1, 0, 0}, 1, 2, 1, 120, 1};
constexpr SkillBlow kStrongOpening{{2.5f, 2.5f, 1}, {1, 0.5f, 0}, 1, 0, 5, 30, 500};
constexpr SkillBlow kPlainOpening{{1.5f, 1.5f, 5}, {1, 0, 0}, 0, 4, 1, 120, 1};

// Builds the blow in the shared staging entry, centred at half the body's height. The entry is
// reset first so that nothing from the attack staged before it leaks in, and it must be complete
// before addAttackBox is called.
void addBlow(LCharacter& c, const SkillBlow& b) {
    AttackEntry& e = hitPools().attackStaging;
    e = {};
    e.owner = c.handle;
    e.centre = {c.position.x, c.position.y + c.typeParam->bodyHeight / 2, c.position.z};
    e.half = b.half;
    e.statusKind = b.statusKind;
    e.attribute = b.attribute;
    e.reactionKind = 1;
    e.chipFlag = 1;
    e.dir = b.dir;
    e.force = b.force;
    e.duration = b.duration;
    e.redPower = e.realPower = b.power;
    e.attackId = 0xFFFF;
    addAttackBox();
}

// The caller has checked that the gauge covers the cost; nothing here keeps it from going below 0.
void start(LCharacter& c, bool strong) {
    c.skillActive = strong ? kSkillStrong : kSkillPlain;
    c.skillTimer = 0;
    objectPresentation().playSoundEffect(kSeSkillStart);
    stageWorld().effects().skillStart(c);
    c.rearmHitHistory();
    addBlow(c, strong ? kStrongStart : kPlainStart);
    c.mp = std::int16_t(c.mp - (strong ? kStrongCost : kPlainCost));
}

void end(LCharacter& c) {
    c.skillActive = kSkillOff;
    objectPresentation().playSoundEffect(kSeSkillEnd);
    stageWorld().effects().skillEnd(c);
}

void startOrEnd(LCharacter& c) {
    if (!(c.pad.pressed & KEY_X) || c.hp <= 0) return;
    if (c.skillActive != kSkillOff) {
        // A press before the thirtieth step is ignored rather than kept for later.
        if (c.skillTimer >= kMinimumRun) end(c);
    } else if ((c.skillFlags & kSkillStrongStart) && c.mp >= kStrongCost) {
        // With the strong start but a gauge of only 300, the test above fails and the plain start
        // is taken for 100.
        start(c, true);
    } else if (c.mp >= kPlainCost) {
        start(c, false);
    }
}

void applyFlags(LCharacter& c, bool unlocked) {
    const std::uint8_t f = c.skillFlags;
    if (f & kSkillDealsDouble) c.boxKinds |= kDealsDouble;
    if (f & kSkillTakesHalf) c.boxKinds |= kTakesHalf;
    if (f & kSkillNoReaction) c.statusGuards |= 0x01;
    if (f & kSkillIntangible) c.boxKinds |= kIntangible;
    if (f & kSkillShortHitStop) c.charaFlags |= kCharaShortHitStop;
    if ((f & kSkillRegenerates) && unlocked) {
        c.recoverRedHp(2);
        c.addHp(2);
    }
}

void showSkill(LCharacter& c) {
    const int t = c.skillTimer;
    if (t == 10) stageWorld().effects().skillCircles(c);
    // From step 30 on, every tenth step passes 7, 8 and 9 in turn: step 30 gives 7, step 40 gives
    // 8, step 50 gives 9 and step 60 gives 7 again.
    if (t >= 30 && t % 30 % 10 == 0) stageWorld().effects().skillRise(c, 7 + t % 30 / 10);
}

void runSkill(LCharacter& c) {
    const bool unlocked = stageView().lockState() == 0;
    const int t = c.skillTimer;
    if (t >= 10) {
        c.recoverRedHp(2);
        // The drain period shrinks as the mode runs: every 9 steps at t = 10, every 4 at t = 100,
        // and each step from t = 145. The max keeps the divisor at 1 once 180 - t is small or
        // negative. While the stage is locked the gauge stands still, though red hit points still
        // recover.
        if (t % std::max(1, (180 - t) / 18) == 0 && unlocked)  // never below an empty gauge
            c.mp = std::int16_t(std::max(0, c.mp - (c.skillFlags & kSkillHalfDrain ? 2 : 4)));
    }
    applyFlags(c, unlocked);
    showSkill(c);
    // The timer is 0 on the step that starts the mode, so this second blow comes one step after
    // the one from start().
    if (t == 1) addBlow(c, c.skillActive == kSkillStrong ? kStrongOpening : kPlainOpening);
    ++c.skillTimer;
}

}  // namespace

void updateSkillMode(LCharacter& c) {
    c.charaFlags &= ~kCharaShortHitStop;
    // Cleared before the early return, so bits from the last step do not outlive the mode;
    // applyFlags sets them again while it runs.
    c.boxKinds &= ~kSkillBoxBits;
    if (c.skillFlags == 0) return;
    startOrEnd(c);
    // Tested between the key press and the running step, so runSkill never works on an empty gauge
    // or a defeated character.
    if (c.skillActive != kSkillOff && (c.mp <= 0 || c.hp <= 0)) end(c);
    if (c.skillActive != kSkillOff) runSkill(c);
}
