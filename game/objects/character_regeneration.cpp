/*
 * Slow upkeep of a character: periodic recovery of hit points, red hit points and gauge, the
 * countdown of a timed stat modifier, and the alpha fade. installCharacterUpkeep puts most of
 * these, with the status and revival updates, into the shared service table, from which the think
 * step calls them. updateModifierDisplay is not in that table: the status update calls it
 * directly, once per running step.
 */
#include <algorithm>

#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/character_stats.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/stage_world.h"

namespace {

constexpr std::uint8_t kClassRegenerates = 8;
constexpr std::uint8_t kGuardHpRegen = 0x02, kGuardMpRegen = 0x04;
constexpr int kIdleAction = 1;

// Drift and effect texture of the zoom mark of modifier kinds 1-8.
constexpr int kModifierTextures[8] = {51, 11, 48, 8, 49, 9, 52, 12};

}  // namespace

std::uint8_t& stageFlagByte() {
    static std::uint8_t flags = 0;
    return flags;
}

void regenerateCharacter(LCharacter& c) {
    if (c.hp <= 0 || c.skillActive != kSkillOff) return;
    // Action 1 recovers every 12 frames and other actions every 36.
    const int period = c.actionNumber == kIdleAction ? 12 : 36;
    if (c.frameCounter % period != 0) return;
    const int hp = c.statusGuards & kGuardHpRegen ? 2 : 1;
    if (c.stats.cls == kClassRegenerates) c.addHp(hp);
    c.recoverRedHp(hp);
    c.addMp(c.statusGuards & kGuardMpRegen ? 2 : 1);
}

void updateModifierDisplay(LCharacter& c) {
    if (c.modifierKind == 0) return;
    // A timer of 600 shows a mark at 600, 570 and so on down to 30, twenty in all.
    if (c.modifierTimer > 0) {
        if (c.modifierTimer % 30 == 0 && c.modifierKind <= 8)
            stageWorld().effects().modifierMark(c, kModifierTextures[c.modifierKind - 1],
                                                c.modifierKind % 2 == 1 ? 0.01f : -0.01f);
        --c.modifierTimer;
    } else {
        resetStatsFromBase(c);
        c.modifierKind = 0;
    }
    // Also done on the step that ends the modifier, so the maxima follow the restored stats.
    c.setMaxHp(maxFromStat(c.stats[kStatVitality]));
    c.setMaxMp(maxFromStat(c.stats[kStatPiety]));
}

void updateCharacterFade(LCharacter& c) {
    if (c.fadeRate == 0) return;
    c.colour.a += c.fadeRate;
    // Reaching either end clears the rate, so a fade stops itself: from alpha 1, a rate of -0.25
    // takes four steps.
    if (c.colour.a <= 0 || c.colour.a >= 1) {
        c.colour.a = std::clamp(c.colour.a, 0.0f, 1.0f);
        c.fadeRate = 0;
    }
}

void installCharacterUpkeep() {
    LCharacterServices& s = characterServices();
    s.regenerate = regenerateCharacter;
    s.updateStatuses = updateCharacterStatuses;
    s.updateFade = updateCharacterFade;
    s.updateRevival = updateCharacterRevival;
}
