// The common action handler: the update of each action number that has a common one.
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/common_actions.h"

namespace {

using Update = void (*)(LCharacter& c);

// Covers 0 to 255, so the highest number listed below, 255, is the last slot.
constexpr int kActionNumberCount = 256;

// Runs during constant evaluation, so a number outside the array stops the build instead of
// writing past it. A number put twice keeps the later update.
constexpr void put(std::array<Update, kActionNumberCount>& t, std::initializer_list<int> numbers,
                   Update u) {
    for (int n : numbers) t[n] = u;
}

// The braces start every slot at null, and numbers not put here, such as 0, 2 and 43, stay null.
constexpr std::array<Update, kActionNumberCount> makeUpdates() {
    std::array<Update, kActionNumberCount> t{};
    put(t, {1}, updateIdle);
    put(t, {3, 16}, updateTurnOrLanding);
    put(t, {4}, updateWalk);
    put(t, {6}, updateDash);
    put(t, {7}, updateEvade);
    put(t, {9}, updateGuardBlock);
    put(t, {10}, updateGuardCrush);
    put(t, {12}, updateJumpStart);
    put(t, {15}, updateAirborne);
    put(t, {26}, updateGuardStart);
    put(t, {27}, updateGuardHeld);
    put(t, {29}, updateGuardReleased);
    put(t, {30, 31}, updateAirGuard);
    put(t, {33}, updateAirGuardEnd);
    // Both lane directions share their three phases: 35 and 38 start, 36 and 39 move, 37 and 40
    // arrive.
    put(t, {35, 38}, updateLaneStart);
    put(t, {36, 39}, updateLaneMove);
    put(t, {37, 40}, updateLaneArrive);
    put(t, {41}, updateLockOnAttack);
    put(t, {42}, updateAppeal);
    put(t, {44}, updateFlinch);
    put(t, {45}, updateFlinchRecover);
    put(t, {46}, updateKnockBack);
    put(t, {47}, updateBlownAway);
    put(t, {48}, updateThrown);
    put(t, {49}, updateLaunch);
    put(t, {50}, updateBounce);
    put(t, {51}, updateCollapse);
    put(t, {52, 53}, updateDown);
    put(t, {54}, updateDefeated);
    put(t, {55}, updateRevive);
    put(t, {56}, updateGetUp);
    put(t, {57}, updateDizzy);
    put(t, {59}, updatePetrified);
    put(t, {62}, updateAirRecover);
    put(t, {65, 66}, updateBasicAttack);
    put(t, {75}, updateComboFinish);
    put(t, {78, 79}, updateAirAttack);
    put(t, {95}, updateTypeSpecial);
    put(t, {243}, updatePlayAnimation);
    put(t, {244}, updatePlaySequence);
    put(t, {245}, updateFade);
    put(t, {246}, updateVanish);
    put(t, {248}, updateMoveToPoint);
    put(t, {252, 253}, updateWalkToPoint);
    put(t, {254}, updateJumpToPoint);
    put(t, {255}, updateLeaveStage);
    return t;
}

// Filled at compile time, so no start-up code has to run before the first lookup.
constexpr std::array<Update, kActionNumberCount> kUpdates = makeUpdates();
static_assert(kUpdates.size() == kActionNumberCount);

}  // namespace

// Reached from dispatchAction when the type's table has no row for the number, or a row without an
// update. The false result says nothing about whether an update ran.
bool commonActionHandler(LCharacter& c) {
    // Keeps a number of 256 or more from indexing past the table; it runs nothing.
    if (c.actionNumber < kActionNumberCount) {
        // A null slot is skipped, so action 43 leaves the character untouched here.
        if (Update update = kUpdates[c.actionNumber]) update(c);
    }
    return false;
}
