/*
 * Keeps what each of the four player slots started with and has gathered since. reset builds the
 * records from the party list, find gives access to the used ones, and hash folds them into the
 * world's state. Callers change a record through the pointer from find, which refers to the
 * table's own storage, so a later reset overwrites what it points to.
 */
#include "game/stage/stage_slot_table.h"

#include "game/objects/chara_type_param.h"
#include "game/objects/state_hasher.h"

namespace stage_slot_table {

constexpr int kLastCharaType = 78;
constexpr std::uint8_t kStartSelector = 1;

// Each value passes through its unsigned type, so a negative one fills only its own 16 bits: -1 in
// a gives 0xFFFF and leaves b, c and d untouched.
std::uint64_t pack16(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    return std::uint64_t(std::uint16_t(a)) | std::uint64_t(std::uint16_t(b)) << 16 |
           std::uint64_t(std::uint16_t(c)) << 32 | std::uint64_t(std::uint16_t(d)) << 48;
}

void hashRecord(LStateHasher& h, const LPlayerSlotRecord& r) {
    const auto& b = r.statBonus;
    h.add(pack16(b[0], b[1], b[2], b[3]));
    h.add(pack16(b[4], b[5], r.lowerHp, r.hp));
    // The colour set takes the low byte and the selector the high one: colour set 3 with selector
    // 1 gives 259.
    h.add(pack16(r.mp, std::int16_t(r.colourSet | r.selector << 8), 0, 0));
    const auto& e = r.equipment;
    h.add(pack16(std::int16_t(e[0]), std::int16_t(e[1]), std::int16_t(e[2]), std::int16_t(e[3])));
    h.add(std::uint64_t(e[4]));
}

void hashEntry(LStateHasher& h, const LStagePartyEntry& e) {
    h.add(std::uint64_t(std::uint32_t(e.order)) | std::uint64_t(std::uint32_t(e.characterId))
                                                      << 32);
    h.add(std::uint64_t(std::uint32_t(e.colour)) | std::uint64_t(std::uint32_t(e.level)) << 32);
    // The texture type is left out: the local player's differs on each machine, and it only
    // chooses what is drawn.
    h.add(std::uint64_t(std::uint32_t(e.controller)) | std::uint64_t(std::uint32_t(e.team)) << 32);
    h.add(std::uint64_t(e.remote));
    h.add(e.scale);
}

}  // namespace stage_slot_table

void LStageSlot::recordPickup(std::uint16_t itemId) {
    // The id is split into a word and a bit: id 70 sets bit 6 of word 1. The limit check keeps the
    // index inside the array.
    if (itemId < kPickupIdLimit) pickups[itemId / 64] |= std::uint64_t(1) << (itemId % 64);
}

bool LStageSlot::pickedUp(std::uint16_t itemId) const {
    // The range check must come first, since it guards the array read after it.
    return itemId < kPickupIdLimit && (pickups[itemId / 64] >> (itemId % 64) & 1) != 0;
}

void LStageSlotTable::reset(std::span<const LStagePartyEntry> party) {
    using namespace stage_slot_table;
    slots_ = {};
    for (const LStagePartyEntry& entry : party) {
        // The order field picks the slot, not the place in the list, so gaps are possible.
        if (entry.order < 0 || entry.order >= kStageSlotCount) continue;
        if (entry.characterId < 1 || entry.characterId > kLastCharaType) continue;
        LStageSlot& slot = slots_[std::size_t(entry.order)];
        // Clears the record again so that a second entry with the same order fully replaces the
        // first.
        slot = {};
        slot.used = true;
        slot.entry = entry;
        slot.type = &charaTypeParam(entry.characterId);
        slot.saved.statBonus = entry.statBonus;
        slot.saved.colourSet = std::uint8_t(entry.colour);
        slot.saved.selector = kStartSelector;
        slot.saved.equipment = entry.equipment;
        // The level shares begin as a copy of the entry's stat bonuses and are hashed separately
        // from them.
        slot.levelShares = entry.statBonus;
    }
}

LStageSlot* LStageSlotTable::find(int slot) {
    if (slot < 0 || slot >= kStageSlotCount) return nullptr;
    LStageSlot& s = slots_[std::size_t(slot)];
    return s.used ? &s : nullptr;
}

const LStageSlot* LStageSlotTable::find(int slot) const {
    // The other overload only reads, so sharing it through the cast changes nothing in the table.
    return const_cast<LStageSlotTable*>(this)->find(slot);
}

int LStageSlotTable::usedCount() const {
    int used = 0;
    for (const LStageSlot& s : slots_) used += s.used ? 1 : 0;
    return used;
}

void LStageSlotTable::hash(LStateHasher& h) const {
    using namespace stage_slot_table;
    for (const LStageSlot& s : slots_) {
        // An empty slot adds just this word. The type pointer is not hashed for used ones: reset
        // derives it from the character id, which hashEntry covers, and an address could differ
        // between machines.
        h.add(std::uint64_t(s.used) | std::uint64_t(s.control) << 8);
        if (!s.used) continue;
        hashEntry(h, s.entry);
        for (std::int16_t v : s.entry.statBonus) h.add(std::uint64_t(std::uint16_t(v)));
        for (std::uint16_t v : s.entry.equipment) h.add(std::uint64_t(v));
        hashRecord(h, s.saved);
        const auto& l = s.levelShares;
        h.add(pack16(l[0], l[1], l[2], l[3]));
        h.add(pack16(l[4], l[5], 0, 0));
        for (std::uint64_t word : s.pickups) h.add(word);
    }
}
