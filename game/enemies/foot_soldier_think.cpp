// The foot soldiers' think bands: the first band whose distances hold and whose chance passes
// writes the pad. A band with a direction holds it, a band with a button alone holds nothing, a
// command band keeps what is held.
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/handler_rows.h"
#include "game/enemies/foot_soldiers.h"

namespace {

constexpr float kFootSoldierLane = 1, kFootSoldierNear = 8;

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward).
constexpr LThinkRule kFootSoldierAirA{
    20, kInAir, 2,     kFootSoldierLane, kNoLimit, 30,
    0,  KEY_A,  false, kNoThinkCommand,  0,        thinkTargetFarAbove};
constexpr LThinkRule kFootSoldierAirB{21, kInAir, 2,     kFootSoldierLane, 3, 50,
                                      0,  KEY_B,  false, kNoThinkCommand,  0};

constexpr std::array<LThinkRule, 5> kSoldierThink = {{
    {1, kOnGround, 2, kFootSoldierLane, 2, 30, 0, KEY_A, false, kNoThinkCommand, 0, nullptr, -1,
     true},
    {2, kOnGround, 2, kFootSoldierLane, 2, 30, 0, KEY_B, false, kNoThinkCommand, 0},
    {3, kOnGround, kNoLimit, kFootSoldierLane, kNoLimit, 5, 0, KEY_B, true, kCmdDownDown, 4,
     thinkSpecialReady, 600},
    kFootSoldierAirA,
    kFootSoldierAirB,
}};

constexpr std::array<LThinkRule, 9> kOSoldierThink = {{
    {1, kOnGround, 2, kFootSoldierLane, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0, nullptr,
     -1, true},
    {2, kOnGround, 2, kFootSoldierLane, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {3, kOnGround, 2, kFootSoldierLane, kNoLimit, 20, 0, KEY_B, true, kFacingDiagonal, 0},
    {4, kOnGround, 4, kFootSoldierLane, kNoLimit, 30, 0, KEY_A, true, kFacingDiagonal, 2},
    {5, kOnGround, 2, kFootSoldierLane, 1, 30, 0, KEY_B, true, kCmdDownDown, 0},
    {6, kOnGround, 4, kFootSoldierLane, 1, 30, 0, KEY_A, true, kCmdDownDown, 2},
    {7, kOnGround, kNoLimit, kFootSoldierLane, kNoLimit, 10, KEY_DOWN, KEY_B, false,
     kNoThinkCommand, 6, thinkSpecialReady, 600},
    kFootSoldierAirA,
    kFootSoldierAirB,
}};

constexpr std::array<LThinkRule, 9> kSSoldierThink = {{
    {1, kOnGround, 2, kFootSoldierLane, 2, 40, 0, KEY_A, false, kNoThinkCommand, 0, nullptr, -1,
     true},
    {2, kOnGround, 2, kFootSoldierLane, 2, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {3, kOnGround, 2, kFootSoldierLane, 1, 20, 0, KEY_B, true, kCmdDownDown, 0},
    {4, kOnGround, 4, kFootSoldierLane, 1, 30, 0, KEY_A, true, kCmdDownDown, 0},
    {5, kOnGround, 4, kFootSoldierNear, kNoLimit, 20, 0, KEY_B, true, kFacingDiagonal, 0},
    {6, kOnGround, 8, kFootSoldierNear, kNoLimit, 30, 0, KEY_A, true, kFacingDiagonal, 4},
    {7, kOnGround, kNoLimit, kFootSoldierLane, kNoLimit, 10, KEY_DOWN, KEY_B, false,
     kNoThinkCommand, 6, thinkSpecialReady, 600},
    kFootSoldierAirA,
    kFootSoldierAirB,
}};

}  // namespace

bool soldier_think(LCharacter& c) {
    runThinkRules(c, kSoldierThink, kThinkAnywhere);
    return false;
}

bool o_soldier_think(LCharacter& c) {
    runThinkRules(c, kOSoldierThink, kThinkAnywhere);
    return false;
}

bool s_soldier_think(LCharacter& c) {
    runThinkRules(c, kSSoldierThink, kThinkAnywhere);
    return false;
}
