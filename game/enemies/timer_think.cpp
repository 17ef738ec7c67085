/*
 * Runs a think table whose chosen rule writes the pad, may mark a command as entered and may
 * restart the special-move timer at a random length.
 */
#include "game/enemies/timer_think.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/think_rules.h"
#include "game/objects/game_random.h"

namespace {

constexpr std::array<int, 4> kRandomCommands = {kCmdDownLeft, kCmdDownRight, kCmdDownUp,
                                                kCmdDownDown};

void writePad(LCharacter& c, const LThinkRule& rule) {
    writeThinkKeys(c, rule);
    if (rule.command == kRandomDownCommand)
        c.commands[kRandomCommands[std::size_t(randomInt(3))]].done = 1;
    else if (rule.command >= 0)
        c.commands[rule.command].done = 1;
    // Base 300 gives 300 to 600 steps; a negative base leaves the timer alone.
    if (rule.specialTimer >= 0)
        c.ai.thinkCooldown = std::int16_t(rule.specialTimer + randomInt(rule.specialTimer));
}

}  // namespace

bool runTimerThinkRules(LCharacter& c, LThinkRules rules) {
    const LThinkRule* rule = chooseThinkRule(c, rules, kThinkAnywhere);
    if (!rule) return false;
    writePad(c, *rule);
    return true;
}
