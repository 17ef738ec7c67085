/*
 * Builds a character's stats and flags from its type's weights, its equipment, and either its
 * slot's bonuses or its level. Both set-ups begin with commonStart and finish with finishSetUp,
 * which fills the gauges and keeps a base copy of the stats. Timed modifiers always work from that
 * copy and are undone by it. The item table has to be set before a set-up for equipment to count.
 * Saving and restoring move the gauges and equipment between the character and its slot record.
 */
#include "game/objects/character_stats.h"

#include <algorithm>
#include <array>

#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

// A view only: the rows belong to the caller of setItemStatsTable and must outlive their use here.
std::span<const LItemStats> gItems;

enum class Flags : std::uint8_t { None, StatusGuards, SkillFlags, SlayerBits };

struct EffectBits {
    Flags field;
    std::uint8_t bits;
};

// By the item row's effect kind.
constexpr std::array<EffectBits, 20> kEffects = {{
    {Flags::None, 0},
    {Flags::StatusGuards, 0x02},
    {Flags::StatusGuards, 0x04},
    {Flags::StatusGuards, 0x06},
    {Flags::SkillFlags, 0x04},
    {Flags::SkillFlags, 0x08},
    {Flags::SkillFlags, 0x40},
    {Flags::SkillFlags, 0x80},
    {Flags::SkillFlags, 0x20},
    {Flags::StatusGuards, 0x08},
    {Flags::StatusGuards, 0x10},
    {Flags::StatusGuards, 0x20},
    {Flags::StatusGuards, 0x40},
    {Flags::StatusGuards, 0x80},
    {Flags::SlayerBits, 0x01},
    {Flags::SlayerBits, 0x02},
    {Flags::SlayerBits, 0x04},
    {Flags::SlayerBits, 0x08},
    {Flags::SlayerBits, 0x10},
    {Flags::SlayerBits, 0x20},
}};
static_assert(kEffects.size() == 20);

constexpr int kModifierSteps = 600;
constexpr int kSoundStatusUp = 6, kSoundStatusDown = 7;

// Level growth takes its weights from here as well, so versus play affects both the starting stats
// and the growth.
const StatBlock& weightsOf(const LCharacter& c) {
    return stageWorld().view().isVersusPlay() ? c.typeParam->versusWeights : c.typeParam->weights;
}

void commonStart(LCharacter& c) {
    c.slayerBits &= 0xC0;
    c.statusGuards &= 0x01;
    c.skillFlags = 3;
    c.stats = weightsOf(c);
    const LCharaTypeParam& p = *c.typeParam;
    c.skillFlags = std::uint8_t(p.skillFlags | 3);
    // The type's guard bits are packed across two fields: the low seven go to bits 1-7 of
    // statusGuards, the top one to bit 0 of slayerBits. A value of 0x81 gives 0x02 in the first
    // and 0x01 in the second. Bit 0 of statusGuards is kept as it was.
    c.statusGuards = std::uint8_t((c.statusGuards & 0x01) | (p.guardBits & 0x7F) << 1);
    c.slayerBits =
        std::uint8_t((c.slayerBits & ~0x3F) | p.guardBits >> 7 | (p.bonusBits & 0x1F) << 1);
    // Must follow the assignments above, which would overwrite the stats and flags that equipment
    // adds.
    for (std::uint16_t item : c.equipment) applyEquipmentEffect(c, item);
}

void finishSetUp(LCharacter& c) {
    // The stats are clamped before the maxima are derived and the base copy is taken, so a later
    // reset returns to values within the limits.
    clampStatsMax(c.stats);
    clampStatsMin(c.stats);
    c.maxHp = maxFromStat(c.stats[kStatVitality]);
    c.maxMp = maxFromStat(c.stats[kStatPiety]);
    c.hp = c.lowerHp = c.maxHp;
    c.mp = c.maxMp;
    c.baseStats = c.stats;
}

// Null when the character has no player slot; callers then skip the slot's part.
LPlayerSlotRecord* slotRecord(const LCharacter& c) {
    return c.playerSlot >= 0 && c.playerSlot <= kControllerLastPlayer
               ? stageWorld().view().playerSlotRecord(c.playerSlot)
               : nullptr;
}

}  // namespace

std::span<const LItemStats> itemStatsTable() {
    return gItems;
}

void setItemStatsTable(std::span<const LItemStats> table) {
    gItems = table;
}

void applyEquipmentEffect(LCharacter& c, std::uint16_t itemId) {
    // Id 0 counts as no item.
    if (itemId == 0 || itemId >= gItems.size()) return;
    const LItemStats& item = gItems[itemId];
    addItemStats(c.stats, item);
    // An effect kind outside the table sets no flag, but the item's stat changes above still
    // stand.
    if (item.effectKind >= kEffects.size()) return;
    const EffectBits& effect = kEffects[item.effectKind];
    switch (effect.field) {
        case Flags::StatusGuards:
            c.statusGuards |= effect.bits;
            break;
        case Flags::SkillFlags:
            c.skillFlags |= effect.bits;
            break;
        case Flags::SlayerBits:
            c.slayerBits |= effect.bits;
            break;
        case Flags::None:
            break;
    }
}

void resetStatsFromBase(LCharacter& c) {
    c.stats.stats = c.baseStats.stats;
}

void setupPlayerStats(LCharacter& c) {
    commonStart(c);
    // Slot bonuses come on top of equipment and are clamped with the rest in finishSetUp.
    if (const LPlayerSlotRecord* record = slotRecord(c))
        for (int i = 0; i < kStatCount; ++i)
            c.stats[i] = std::int16_t(c.stats[i] + record->statBonus[i]);
    finishSetUp(c);
}

void setupLevelStats(LCharacter& c, int level) {
    commonStart(c);
    c.level = std::int16_t(level);
    // Stays null for characters that no player controls.
    std::array<std::int16_t, kStatCount>* party = nullptr;
    if (c.controller <= kControllerLastPlayer)
        party = stageWorld().view().partyLevelShares(c.controller);
    addLevelGrowth(c.stats, party, weightsOf(c), level);
    finishSetUp(c);
}

void LCharacter::applyStatModifier(int kind) {
    // Starting from the base makes a new modifier replace the running one instead of stacking on
    // it.
    resetStatsFromBase(*this);
    // Kinds come in pairs, odd raising and even lowering: kind 3 gives index 1 and doubles
    // Defence, kind 4 halves it. Kind 8 cuts Speed to a tenth, so 50 becomes 5.
    const int stat = kind >= 1 && kind <= 8 ? (kind - 1) / 2 : -1;  // Attack, Defence, Mind, Speed
    if (stat >= 0) {
        std::int16_t& value = stats[stat];
        if (kind % 2 == 1)
            value = std::min(std::int16_t(std::uint16_t(value) * 2), kStatCeiling);
        else
            value = std::int16_t(kind == 8 ? value / 10 : value / 2);
        objectPresentation().playSoundEffect(kind % 2 == 1 ? kSoundStatusUp : kSoundStatusDown);
    }
    // updateModifierDisplay counts this down and restores the base stats at the end.
    modifierKind = std::uint8_t(kind);
    modifierTimer = kModifierSteps;
}

void saveCharacterState(LCharacter& c) {
    LPlayerSlotRecord* record = slotRecord(c);
    if (!record) return;
    record->lowerHp = c.lowerHp;
    record->hp = c.hp;
    record->mp = c.mp;
    record->colourSet = c.colourSet;
    record->selector = c.selector;
    record->equipment = c.equipment;
}

// Only copies: restored equipment has no effect on the stats until a set-up runs, and a set-up
// refills the gauges restored here.
void restoreCharacterState(LCharacter& c) {
    const LPlayerSlotRecord* record = slotRecord(c);
    if (!record) return;
    c.lowerHp = record->lowerHp;
    c.hp = record->hp;
    c.mp = record->mp;
    c.selector = record->selector;
    c.equipment = record->equipment;
}
