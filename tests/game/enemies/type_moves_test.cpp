// Every move a character type starts, fighters and enemies alike, run on the flat field by the
// type's own dispatcher: begun with nothing held, it plays out and the character stands idle again
// within a bound (or lies defeated: the bomb insect's blasts cost its life, and the option ring
// without its summoner falls); a stance kept while nothing is held (the bomb insect's armed stance,
// the tree's hold) is left by a press of L. A move whose number lost its update would never end.
// And each number of a type's table has one row (of two, the dispatcher would run only the first).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/actions/action_numbers.h"
#include "game/actions/action_table.h"
#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace type_moves_test {
namespace {

// The longest a move may run, with every action it leads through, before a common action: the
// longest moves are the auras that run their 300 updates.
constexpr int kLongestMove = 900;

bool hasRow(const LCharaTypeRow& row, int action) {
    return findActionRow(row.actions, std::uint16_t(action)) != nullptr;
}

std::vector<LCharaTypeRow> allRows() {
    std::vector<LCharaTypeRow> rows(fighterTypeRows().begin(), fighterTypeRows().end());
    rows.insert(rows.end(), enemyTypeRows().begin(), enemyTypeRows().end());
    return rows;
}

std::vector<int> allTypeIds() {
    std::vector<int> ids;
    for (const LCharaTypeRow& row : allRows()) ids.push_back(row.id);
    return ids;
}

class TypeMoves : public MemoryEffectTextures, public ::testing::TestWithParam<int> {
protected:
    const LCharaTypeRow& row() const { return table[std::size_t(GetParam())]; }
    bool hasRow(int action) const {
        return findActionRow(row().actions, std::uint16_t(action)) != nullptr;
    }

    const LCharaTypeTable table = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
};

TEST_P(TypeMoves, EveryMoveEndsStandingIdle) {
    for (const LStart* move : row().starts) {
        // The type's own numbers and the common ones it takes over.
        if (!hasRow(move->action) && (move->action < 65 || move->action >= 243)) continue;
        SCOPED_TRACE(::testing::Message() << "action " << move->action);
        FightHarness h(allRows());
        LCharacter& c = h.spawn(GetParam(), 0, 1, 0, 1, false);
        c.maxMp = c.mp = 999;
        h.step();
        ASSERT_TRUE(start(c, *move));
        const auto handedBack = [&] {
            return c.actionNumber == kActIdle || c.actionNumber == kActDefeated;
        };
        if (!h.runUntil(handedBack, kLongestMove)) h.pressStep(0, KEY_L);  // a kept stance
        EXPECT_TRUE(handedBack() || h.runUntil(handedBack, kLongestMove))
            << ::testing::PrintToString(h.actions(0));
    }
}

TEST_P(TypeMoves, EachActionHasOneRow) {
    expectEachActionOnce(row().actions);
}

std::string typeName(const ::testing::TestParamInfo<int>& info) {
    const LCharaTypeTable table = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
    std::string name = std::to_string(info.param) + "_";
    for (const char* p = table[std::size_t(info.param)].asset; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryType, TypeMoves, ::testing::ValuesIn(allTypeIds()), typeName);

}  // namespace
}  // namespace type_moves_test
