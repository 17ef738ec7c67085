// Each boss, driven by its own think, fights the heroine for a bounded number of steps through
// three bands of its hit points (full, half, a tenth: the demon lord's think changes with its
// phase), with the program's character upkeep (regeneration, and the burst mode the demon lord
// asks for), and must have begun every attack its think asks for. An attack such a fight does not
// reach is listed with the reason.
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

// An attack the think asks for that the bounded fight does not reach, and why. An attack the
// fight cannot reach at all must never show; one that is only left to chance is not checked.
struct Unreached {
    int action;
    bool cannot;  // true: no road to it in this fight; false: its chances did not come
    const char* reason;
};

constexpr const char* kNoWayUp =
    "the think never jumps and no action of the boss leaves the ground: it is in the air only "
    "when knocked up, no air reaction offers the input, and the fall after one offers it only "
    "where the fall animation's frames permit, which the fight's clips (as the sample's) never do";
constexpr const char* kLeftToChance = "its rule's chance did not come within the bound";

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
        // Its second form runs the same think and code (the squid above reaches the three it
        // misses); 79 is its air kunai launch.
        {15,
         {221, 186, 65, 132, 142, 191, 156, 180, 78, 79, 212},
         {{137, false, kLeftToChance}, {147, false, kLeftToChance}, {83, false, kLeftToChance}}},
        {16,
         {},
         {{65, true,
           "the scripted figure has no actions of its own and a think that does nothing"}}},
        // The demon lord: chain, summon, stream circle, orb and beam, flare fan, aura, magenta
        // circle, towers, tentacles, flare volley.
        {17,
         {65, 137, 199, 147, 204, 150, 153, 124, 132},
         {{186, true,
           "its lane hop is the evade of a guard, which needs a completed left-left or "
           "right-right: "
           "the think's guard rule completes only the facing diagonal, and a computer's pad "
           "completes no command"},
          {127, false, kLeftToChance}}},
        // The witch: ground flare burst, aimed jab, ground blast, yellow circle, flare dash,
        // homing flare, tower, thunder circle; in the air the air jab, air attack and air flare.
        {12,
         {186, 65, 137, 156, 132, 124, 147, 204},
         {{212, true, kNoWayUp},
          {78, true, kNoWayUp},
          {79, true, kNoWayUp},
          {199, false, kLeftToChance}}},
        {48, {191, 156, 132, 147, 186, 142, 65}, {{137, false, kLeftToChance}}},
        {49,
         {191, 156, 132, 186, 147, 65},
         {{78, true, kNoWayUp}, {217, true, kNoWayUp}, {221, true, kNoWayUp}}},
        {44,
         {124, 65, 162},
         {{78, true, kNoWayUp},
          {174, true, kNoWayUp},
          {147, false, "needs the heroine 1 or more above the golem, within 3 ahead"},
          {132, false, "needs the heroine 1 or more above the golem, within 3 ahead"}}},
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
            EXPECT_FALSE(u.cannot && seen.count(u.action))
                << "type " << boss.type << " began " << u.action << ", listed as out of reach ("
                << u.reason << ")";
    }
}

}  // namespace
}  // namespace boss_attacks_test
