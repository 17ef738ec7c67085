// Each boss, driven by its own think, fights the heroine for a bounded number of steps through
// three bands of its hit points (full, half, a tenth: the demon lord's think changes with its
// phase), with the program's character upkeep (regeneration, and the burst mode the demon lord
// asks for), and must have begun every attack its think asks for. An attack whose rule the fight
// meets too rarely is reached from a stand-off that holds the rule's conditions (distance, height,
// hit points, MP) until its chance comes; an attack that no road reaches is listed with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/objects/character_services.h"
#include "game/objects/character_upkeep.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"
#include "support/roster_fight.h"

namespace boss_attacks_test {
namespace {

constexpr int kHeroine = 1;
constexpr int kStepsPerStretch = 3000;
constexpr std::uint8_t kComputer = 5;
constexpr float kApart = 5.0f;             // each side's x at a stretch's start
constexpr int kHpBands[] = {100, 50, 10};  // percent of the maximum

// An attack the think asks for that no fight reaches, and why: it must never show.
struct Unreached {
    int action;
    const char* reason;
};

constexpr const char* kNoWayUp =
    "the think never jumps and no action of the boss leaves the ground: it is in the air only "
    "when knocked up, no air reaction offers the input, and the fall after one offers it only "
    "where the fall animation's frames permit, which the fight's clips (as the sample's) never do";

struct BossRow {
    int type;
    std::vector<int> reached;  // the first action of each attack the think presses for
    std::vector<Unreached> unreached;
};

const std::vector<BossRow>& bossTable() {
    static const std::vector<BossRow> table = {
        // The squid: launch and glide, ink, chain, launch, the dash cut, the sweep, the low
        // kick, the fan renewal, the kunai throw, the teleport; in the air the air attack, the
        // dive, the air ink and the air teleport.
        {14, {221, 186, 65, 132, 142, 137, 191, 156, 147, 180, 78, 79, 212, 83}, {}},
        // Its second form runs the same think and code; 79 is its air kunai launch. Its 137,
        // 147 and 83 come from stand-offs (below).
        {15, {221, 186, 65, 132, 142, 191, 156, 180, 78, 79, 212}, {}},
        {16,
         {},
         {{65, "the scripted figure has no actions of its own and a think that does nothing"}}},
        // The demon lord: chain, summon, stream circle, orb and beam, flare fan, aura, magenta
        // circle, towers, tentacles, flare volley (127, its towers, from a stand-off).
        {17,
         {65, 137, 199, 147, 204, 150, 153, 124, 132},
         {{186,
           "its lane hop is the evade of a guard, which needs a completed left-left or "
           "right-right: the think's guard rule completes only the facing diagonal, and a "
           "computer's pad completes no command"}}},
        // The witch: ground flare burst, aimed jab, ground blast, stream circle, yellow circle,
        // flare dash, homing flare, tower, thunder circle; in the air the air jab, air attack and
        // air flare.
        {12,
         {186, 65, 137, 199, 156, 132, 124, 147, 204},
         {{212, kNoWayUp}, {78, kNoWayUp}, {79, kNoWayUp}}},
        {48, {191, 156, 132, 147, 186, 142, 65}, {}},
        {49, {191, 156, 132, 186, 147, 65}, {{78, kNoWayUp}, {217, kNoWayUp}, {221, kNoWayUp}}},
        {44, {124, 65, 162}, {{78, kNoWayUp}, {174, kNoWayUp}}},
    };
    return table;
}

std::vector<LCharaTypeRow> allRows() {
    std::vector<LCharaTypeRow> rows(fighterTypeRows().begin(), fighterTypeRows().end());
    rows.insert(rows.end(), enemyTypeRows().begin(), enemyTypeRows().end());
    return rows;
}

// The harness thinks for every computer character every step; the stage's computer behaviour
// also counts the think's special-move timer down on each of its turns.
LCharacterServices::Step gHarnessThink = nullptr;
void thinkAndCountDown(LCharacter& c) {
    gHarnessThink(c);
    if (c.ai.thinkCooldown > 0) --c.ai.thinkCooldown;
}

// Every action the boss began in its bounded fight: for each band of its hit points the heroine
// is first a computer fighter and then a seeded random pad (which jumps and changes lanes), each
// stretch starting with the two apart in one lane, facing each other.
std::set<int> bossActions(int typeId) {
    FightHarness h(allRows());
    installCharacterUpkeep();  // regeneration and the burst mode the demon lord asks for
    gHarnessThink = characterServices().characterAiThink;
    characterServices().characterAiThink = thinkAndCountDown;
    LCharacter& heroine = h.spawn(kHeroine, kComputer, 1, -kApart, 1, false);
    LCharacter& boss = h.spawn(typeId, kComputer, 2, kApart, 1, true);
    toughen(heroine);
    toughen(boss);
    heroine.ai.aiTarget = boss.handle;
    boss.ai.aiTarget = heroine.handle;
    heroine.ai.aggressiveness = boss.ai.aggressiveness = 1;
    std::set<int> seen;
    std::uint32_t seed = std::uint32_t(typeId) * 104729u;
    for (const int percent : kHpBands) {
        for (const std::uint8_t driver : {kComputer, std::uint8_t(0)}) {
            LCharacter* b = h.character(1);
            LCharacter* me = h.character(0);
            if (!b || !me) break;
            b->hp = std::int16_t(b->maxHp * percent / 100);
            me->hp = me->maxHp;
            me->controller = driver;
            for (auto [c, x] : {std::pair{me, -kApart}, std::pair{b, kApart}}) {
                c->position.x = x;
                c->position.z = h.stage.laneDepth(1);
            }
            if (driver == 0) h.randomPad(0, ++seed, kStepsPerStretch);
            h.run(kStepsPerStretch);
        }
    }
    for (int a : h.actions(1)) seen.insert(a);
    return seen;
}

class BossAttacks : public MemoryEffectTextures, public ::testing::Test {};

TEST_F(BossAttacks, EveryBossBeginsEachAttackItsThinkAsksFor) {
    for (const auto& boss : bossTable()) {
        const std::set<int> seen = bossActions(boss.type);
        std::vector<int> missing;
        for (int a : boss.reached)
            if (!seen.count(a)) missing.push_back(a);
        EXPECT_TRUE(missing.empty())
            << "type " << boss.type << " never began " << ::testing::PrintToString(missing)
            << "; it went through " << ::testing::PrintToString(seen);
        for (const Unreached& u : boss.unreached)
            EXPECT_FALSE(seen.count(u.action)) << "type " << boss.type << " began " << u.action
                                               << ", listed as out of reach (" << u.reason << ")";
    }
}

// A stand-off: the heroine stands still (no pad) at a fixed distance ahead of the boss and a
// fixed height above its ground, held there every step; the boss's hit points are held in a band
// and, where its rule needs it, its MP at a value. Each row says why the fight meets the rule too
// rarely to count on it.
struct StandOff {
    int type;
    int action;
    float forward;    // ahead of the boss's facing
    float height;     // the heroine's height above the ground
    int hpPercent;    // the boss's hit points, percent of its maximum
    int mp;           // the boss's MP held at this value; -1 leaves it to the upkeep
    const char* why;  // why the bounded fight does not reach it
};

const StandOff kStandOffs[] = {
    {15, 137, 1.0f, 0, 100, 0,
     "closer than 2, level, after the counter stance, chain, lock-on and launch rules have each "
     "drawn no"},
    {15, 147, 3.5f, 0, 100, 0,
     "a live marker in the fan's second slot 2 to 4 ahead: with MP the ink and the launches "
     "spend the fan before the rule's chance comes"},
    {15, 83, 3.2f, 0, 100, -1,
     "in the air after its teleport's count is set: the second form leaves the ground far less "
     "than the first (its facing-diagonal rule is the counter stance)"},
    {17, 127, 5.5f, 0, 10, 60,
     "the final phase, at least 60 MP, the special-move timer at 120 or less, 5 to 6 ahead: in "
     "the fight the spells before it spend the MP and the aura sets the timer to 240"},
    {48, 137, 2.0f, 0, 100, 0,
     "closer than 3 while its MP spells and the heroine's blows keep it busy"},
    {44, 147, 2.0f, 1.5f, 100, 60, "the heroine 1 or more above it, within 3 ahead"},
    {44, 132, 2.0f, 1.5f, 100, 0, "the heroine 1 or more above it, within 3 ahead"},
};
constexpr int kStandOffBound = 6000;

// The step at which the boss began the action, or -1 within the bound.
int standOffSteps(const StandOff& s) {
    FightHarness h(allRows());
    installCharacterUpkeep();
    gHarnessThink = characterServices().characterAiThink;
    characterServices().characterAiThink = thinkAndCountDown;
    LCharacter& heroine = h.spawn(kHeroine, kControllerNone, 1, -s.forward, 1, false);
    LCharacter& boss = h.spawn(s.type, kComputer, 2, 0, 1, true);
    toughen(heroine);
    toughen(boss);
    boss.ai.aiTarget = heroine.handle;
    boss.ai.aggressiveness = 1;
    for (int i = 0; i < kStandOffBound; ++i) {
        LCharacter* b = h.character(1);
        LCharacter* me = h.character(0);
        if (!b || !me) return -1;
        b->hp = std::int16_t(b->maxHp * s.hpPercent / 100);
        if (s.mp >= 0) b->mp = std::int16_t(s.mp);
        me->hp = me->maxHp;
        me->position = b->position;
        me->position.x += b->facingLeft() ? -s.forward : s.forward;
        me->position.y = s.height;
        me->velocity = {};
        h.step();
        if (h.character(1) && h.character(1)->actionNumber == s.action) return i;
    }
    return -1;
}

TEST_F(BossAttacks, EachAttackTheFightLeavesToChanceBeginsFromAStandOff) {
    for (const StandOff& s : kStandOffs)
        EXPECT_GE(standOffSteps(s), 0)
            << "type " << s.type << " never began " << s.action << " within " << kStandOffBound
            << " steps (" << s.why << ")";
}

}  // namespace
}  // namespace boss_attacks_test
