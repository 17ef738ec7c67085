// Each fighter's button chains against a dummy of its own kind standing against the wall: the
// button pressed every third step, every attack connects and the chain runs through its attacks to
// the finisher and back to standing, the dummy flinching at each hit and standing again after.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/actions/action_numbers.h"
#include "game/fighters/fighter_type_rows.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace fighter_chains_test {
namespace {

struct ChainCase {
    const char* name;
    int type;
    KeyBits button;
    std::vector<int> chain;  // the attacks in order; the last is the finisher
    int hits;                // the hits the dummy takes at least
    std::vector<FightClip> clips = {};
};

void PrintTo(const ChainCase& t, std::ostream* os) {
    *os << t.name;
}

// The neko's latching steps swing.
const std::vector<FightClip> kNekoSteps = {{2011, 16, false, true, 12, 0xe0},
                                           {2031, 16, false, true, 12, 0xe0},
                                           {2071, 12, false, true, 12, 0xe0}};

const ChainCase kChains[] = {
    {"vosk_B", 1, KEY_B, {65, 96, 99, 101, 103}, 4},
    {"touzoku_B", 2, KEY_B, {65, 96, 99, 101, 104, 106, 107}, 5},
    {"zozoko_B", 3, KEY_B, {65, 67, 69, 71}, 4},
    {"asobinin_B", 4, KEY_B, {65, 96, 99, 101}, 4},
    {"monk_B", 5, KEY_B, {65, 96, 99, 100}, 3},
    {"samurai_B", 6, KEY_B, {132, 134, 136}, 3},
    {"samurai_A", 6, KEY_A, {147, 149, 151, 152}, 3},
    {"neko_B", 8, KEY_B, {65, 66, 96, 97, 99, 101, 102, 103}, 7, kNekoSteps},
    {"dknight_B", 9, KEY_B, {65, 96, 99, 101, 104, 107}, 6},
    {"dknight2_B", 10, KEY_B, {65, 96, 99, 101, 104, 107}, 6},
};

class FighterChains : public MemoryEffectTextures, public ::testing::TestWithParam<ChainCase> {};

TEST_P(FighterChains, RunThroughToTheFinisherOnHits) {
    const ChainCase& t = GetParam();
    FightHarness h(fighterTypeRows(), t.clips);
    LCharacter& me = h.spawn(t.type, 0, 1, 6.6f, 1, false);
    LCharacter& dummy = h.spawn(t.type, kControllerNone, 2, 7.7f, 1, true);
    h.idle(0, 2);
    h.run(2);
    for (int i = 0; i < 300 && me.actionNumber != t.chain.back(); ++i) {
        if (i % 3 == 0) h.press(0, t.button);
        h.step();
    }
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == kActIdle; }, 300));
    std::vector<int> run = t.chain;
    run.push_back(kActIdle);
    EXPECT_TRUE(containsRun(h.actions(0), run)) << ::testing::PrintToString(h.actions(0));
    const std::vector<int> reactions = h.actions(1);
    EXPECT_GE(std::count(reactions.begin(), reactions.end(), int(kActFlinch)), t.hits)
        << ::testing::PrintToString(reactions);
    EXPECT_LT(dummy.hp, dummy.maxHp);
    EXPECT_TRUE(h.runUntil([&] { return dummy.actionNumber == kActIdle; }))
        << "the dummy stands again after its flinches";
}

INSTANTIATE_TEST_SUITE_P(EveryFighter, FighterChains, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fighter_chains_test
