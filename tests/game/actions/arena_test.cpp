// Golden traces of test characters in the headless arena: every step's action numbers and
// positions, compared exactly, so that any change in the common actions' arithmetic or order
// shows as a changed line.
#include <gtest/gtest.h>

#include "arena.h"
#include "engine/core/util/random.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"

namespace {

// Walk, turn, double-tap dash, jumps, guard, evade from the guard and a lane change by tapping R
// twice while guarding with L.
const PadScript kMovement = {
    {10, 0},
    {20, KEY_RIGHT},
    {5, 0},
    {12, KEY_LEFT},
    {5, 0},
    {1, KEY_LEFT},
    {2, 0},
    {34, KEY_LEFT},
    {30, 0},
    {1, KEY_UP},
    {60, 0},
    {10, KEY_UP | KEY_RIGHT},
    {60, 0},
    {20, KEY_L},
    {10, 0},
    {6, KEY_L},
    {1, KEY_L | KEY_RIGHT},
    {2, KEY_L},
    {1, KEY_L | KEY_RIGHT},
    {30, 0},
    {8, KEY_L},
    {1, KEY_L | KEY_R},
    {3, KEY_L},
    {1, KEY_L | KEY_R},
    {30, KEY_L},
    {20, 0},
};

int totalSteps(const PadScript& script) {
    int n = 0;
    for (const PadSpan& span : script) n += span.steps;
    return n;
}

TEST(ArenaTrace, MovementFollowsThePad) {
    Arena arena;
    arena.spawn(0, 1, 0, 0, false);
    arena.setScript(0, kMovement);
    arena.run(totalSteps(kMovement));
    expectGolden("movement", arena.traceText());
}

}  // namespace
