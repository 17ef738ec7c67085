/*
 * Feeds the rule state into the world hash as a fixed sequence of 64-bit words. The plain integers
 * go in first, then one word of packed marks, the focus, the respawn budgets, and each respawn
 * timer with its placement. The order of these adds is part of the result.
 */
#include "game/stage/stage_rule_state.h"

#include "game/objects/state_hasher.h"

namespace {

// Goes through 32 bits first so a negative value isn't sign-extended: -1 becomes 0xFFFFFFFF.
std::uint64_t word(int value) {
    return std::uint64_t(std::uint32_t(value));
}

// Marks take bits 0 to 7 in array order, so players alone gives 1 and bossA alone 128.
std::uint64_t presenceBits(const LStagePresence& p) {
    const bool marks[] = {p.players, p.rejoin,       p.vip,   p.allies,
                          p.enemies, p.defeatTarget, p.bossB, p.bossA};
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < std::size(marks); ++i) bits |= std::uint64_t(marks[i]) << i;
    return bits;
}

// A free slot adds a single zero; a placement's first word has bit 0 set, so the two can't look
// alike.
void hashPlacement(LStateHasher& h, const LSpawnPlacement* p) {
    if (!p) {
        h.add(std::uint64_t(0));
        return;
    }
    h.add(std::uint64_t(1) | std::uint64_t(p->typeId) << 8 | std::uint64_t(p->spawnKind) << 16 |
          std::uint64_t(p->colour) << 24 | std::uint64_t(p->namedSlot) << 32 |
          std::uint64_t(p->entry) << 40 | std::uint64_t(p->team) << 48);
    h.add(p->position);
    h.add(p->entryOffset);
}

}  // namespace

void LStageRuleState::hash(LStateHasher& h) const {
    for (int v : {finishStep, ruleStep,     elapsed,           deadline,
                  clearTime,  waitCounter,  stageState,        areaState,
                  areaKind,   defeatTarget, defeatedCount,     versusEndMode,
                  winner,     players,      playerTeamPlayers, otherTeamPlayers,
                  bossA,      bossB,        enemies,           allies,
                  vips,       bodies,       leaving,           areaRowNumber,
                  areaIndex})
        h.add(word(v));
    // localPlayerDefeated stays out: it tells one peer about its own player.
    const bool flags[] = {timerShown, surviveArea, allyLossArea, timerRunning, enemiesRetreat};
    std::uint64_t bits = presenceBits(present);
    // The flags start at bit 8, just above the eight presence marks.
    for (std::size_t i = 0; i < std::size(flags); ++i) bits |= std::uint64_t(flags[i]) << (8 + i);
    h.add(bits);
    h.add(focus);
    for (std::uint8_t b : respawnBudget) h.add(std::uint64_t(b));
    for (std::size_t i = 0; i < respawnTimers.size(); ++i) {
        h.add(word(respawnTimers[i]));
        hashPlacement(h, respawnPlacements[i]);
    }
}
