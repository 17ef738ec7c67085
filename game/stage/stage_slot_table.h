// The player-slot table of the stage world: one record per player slot 0-3 with the party entry
// it plays, its character type, how its pad is driven, what its character kept when it last left
// (hit points, skill gauge, colour set, selector, equipment) with the stat bonuses it adds, and the
// equipment its character picked up. The stage mode fills it from the party list at its start;
// the world owns, resets and hashes it with the rest of the stage part, so every peer keeps the
// same table. Main thread only.
//
//   LStageSlotTable& slots = stageState().slots;
//   slots.reset(party);            // at a quest's start
//   if (LStageSlot* s = slots.find(1)) s->control = kSlotControlNobody;
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/objects/stage_view.h"
#include "game/stage/stage_command_host.h"

class LStateHasher;
struct LCharaTypeParam;

inline constexpr int kStageSlotCount = 4;
// Item ids below this can be recorded as picked up (the item table has fewer rows).
inline constexpr std::size_t kPickupIdLimit = 256;
// The control byte: 0 the slot's input device, 2 nobody (an empty pad), other values the computer.
inline constexpr std::uint8_t kSlotControlDevice = 0;
inline constexpr std::uint8_t kSlotControlNobody = 2;

struct LStageSlot {
    bool used = false;
    LStagePartyEntry entry;
    const LCharaTypeParam* type = nullptr;
    std::uint8_t control = kSlotControlDevice;
    // The saved character state and the slot's stat bonuses (the party entry's stats).
    LPlayerSlotRecord saved;
    // The level-up shares written when a slot's character is set up by level.
    std::array<std::int16_t, 6> levelShares{};
    // Equipment item ids the slot's character picked up during the quest, one bit each.
    std::array<std::uint64_t, kPickupIdLimit / 64> pickups{};

    // Ids at or above kPickupIdLimit are neither recorded nor found.
    void recordPickup(std::uint16_t itemId);
    bool pickedUp(std::uint16_t itemId) const;
};

class LStageSlotTable {
public:
    // Clears every record, then fills the slot of each party entry: the entry, its type, control
    // 0, the stat bonuses from the entry's stats, its colour set and equipment, selector 1. Entries
    // of no player slot (outside 0-3) or of no character type (outside 1-78) are skipped.
    void reset(std::span<const LStagePartyEntry> party);
    // The record of a used slot 0-3; null for another slot or an empty one.
    LStageSlot* find(int slot);
    const LStageSlot* find(int slot) const;
    // How many slots a party entry fills: the same on every machine.
    int usedCount() const;
    void hash(LStateHasher& h) const;

private:
    std::array<LStageSlot, kStageSlotCount> slots_{};
};
