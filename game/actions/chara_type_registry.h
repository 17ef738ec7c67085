// The character type registry: one row per type (id, asset name, operation table, action table,
// the starts its handlers and updates use, set-up, placement hook). The fighters' and the
// enemies' rooms each export their rows; mergeCharaTypeRows puts them into the one table by
// type id, refusing a row whose id is out of range or taken twice, and charaTypeInitsOf gives
// the set-up table createCharacterById reads and charaTypePlacementsOf the placement table.
// typeSetUp is the set-up every type's begins with. Constant data after the merge; main thread
// only.
//
//   static const LCharaTypeTable table = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
//   static const LCharaTypeInitTable inits = charaTypeInitsOf(table);
//   setCharaTypeInits(&inits);
//   static const LCharaTypePlacementTable placements = charaTypePlacementsOf(table);
//   setCharaTypePlacements(&placements);
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/actions/action_table.h"
#include "game/actions/start_descriptor.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/chara_type_ops.h"

class LCharacter;

struct LCharaTypeRow {
    std::uint16_t id = 0;
    const char* asset = "";
    const LCharaTypeOps* ops = nullptr;
    LActionTable actions;
    std::span<const LStart* const> starts;  // every start the type's code runs
    LCharaTypeInit setUp = noCharaTypeInit;
    LCharaTypeInit placement = nullptr;  // run when a spawn set places the character (may be null)
};

using LCharaTypeTable = std::array<LCharaTypeRow, kCharaTypeIdCount>;
static_assert(std::tuple_size_v<LCharaTypeTable> == 79);

// The merged table; rows with id 0 are empty. Duplicate or out-of-range ids are refused (the
// later row is left out) and counted in refused when given.
LCharaTypeTable mergeCharaTypeRows(std::span<const LCharaTypeRow> fighters,
                                   std::span<const LCharaTypeRow> enemies, int* refused = nullptr);
LCharaTypeInitTable charaTypeInitsOf(const LCharaTypeTable& table);
LCharaTypePlacementTable charaTypePlacementsOf(const LCharaTypeTable& table);

// What every set-up writes: the table, the type id and its parameter row, the cleared command
// records of down-down, left-left, right-right, down-right and down-left, and the lane-change
// durations.
void typeSetUp(LCharacter& c, const LCharaTypeOps& ops, std::uint16_t typeId, float laneFrames);

// Slot 7 of every table.
bool emptyOperation(LCharacter& c);
