// The merged type registry: every row complete, its starts within its own and the common action
// numbers, and every type deterministic under random pads.
#include <gtest/gtest.h>

#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "support/fight_harness.h"

namespace chara_type_registry_test {
namespace {

// Fighter rows come first, then enemy rows, as copies. The ops and function pointers inside still
// point at the originals, so the tests can compare them by address.
std::vector<LCharaTypeRow> allRows() {
    std::vector<LCharaTypeRow> rows(fighterTypeRows().begin(), fighterTypeRows().end());
    rows.insert(rows.end(), enemyTypeRows().begin(), enemyTypeRows().end());
    return rows;
}

// Numbers 65 to 242 belong to a type's own table: 64 and 243 pass here, while 65 has to be found
// in the row's actions.
bool commonAction(int action) {
    return action < 65 || action >= 243;
}

TEST(CharaTypeRegistry, MergesEveryRowOnceIntoItsId) {
    // Starts at -1 so that a merge that never writes the count fails the check for 0.
    int refused = -1;
    const LCharaTypeTable table = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows(), &refused);
    EXPECT_EQ(refused, 0);
    for (const LCharaTypeRow& row : allRows()) EXPECT_EQ(table[row.id].ops, row.ops);
    const LCharaTypeInitTable inits = charaTypeInitsOf(table);
    EXPECT_EQ(inits[0], noCharaTypeInit);
    // A second row of a taken id is refused.
    const LCharaTypeTable twice = mergeCharaTypeRows(enemyTypeRows(), enemyTypeRows(), &refused);
    // With the same list passed twice, every id in the second is already taken, so the refusals
    // equal the list's size.
    EXPECT_EQ(refused, int(enemyTypeRows().size()));
}

TEST(CharaTypeRegistry, EveryRowIsCompleteAndStartsOnlyItsOwnOrCommonActions) {
    for (const LCharaTypeRow& row : allRows()) {
        SCOPED_TRACE(row.asset);
        // Asserted, not expected, because the lines below dereference ops.
        ASSERT_NE(row.ops, nullptr);
        for (LCharaOp op : row.ops->ops) EXPECT_NE(op, nullptr);
        EXPECT_EQ(row.ops->ops[kOpCommonProcess], commonCharacterProcess);
        EXPECT_EQ(row.ops->ops[kOpMapInput], mapCharacterInput);
        EXPECT_EQ(row.ops->ops[kOpSpare], emptyOperation);
        EXPECT_NE(row.setUp, nullptr);
        for (const LStart* start : row.starts) {
            ASSERT_NE(start, nullptr);
            EXPECT_TRUE(commonAction(start->action) || findActionRow(row.actions, start->action))
                << start->action;
        }
        for (const LActionRow& action : row.actions) EXPECT_NE(action.update, nullptr);
    }
}

// Two characters of one type meet 1.5 apart: index 0 follows the seeded pad, index 1 its own
// think, aimed at index 0. The pad is queued before the run, one input for each of the 200 steps.
std::vector<std::uint64_t> randomRun(int typeId, std::uint32_t seed) {
    FightHarness h(allRows());
    h.spawn(typeId, 0, 1, 0, 1, false);
    h.spawn(typeId, 5, 2, 1.5f, 1, true).ai.aggressiveness = 1;
    h.character(1)->ai.aiTarget = h.character(0)->handle;
    h.randomPad(0, seed, 200);
    h.run(200);
    return h.hashes();
}

TEST(CharaTypeRegistry, SeededRandomPadRunsOfEveryTypeAgree) {
    for (const LCharaTypeRow& row : allRows()) {
        SCOPED_TRACE(row.asset);
        const std::vector<std::uint64_t> first = randomRun(row.id, 7);
        EXPECT_EQ(first, randomRun(row.id, 7));
        // Another seed must change the hashes; otherwise the equality above would also hold for
        // hashes that ignore the fight.
        EXPECT_NE(first, randomRun(row.id, 8));
    }
}

}  // namespace

}  // namespace chara_type_registry_test
