/*
 * Merges the fighter and enemy rows into one table indexed by type id, then splits it into the
 * set-up and placement tables. Fighters are placed first, so an enemy row with a fighter's id is
 * the one refused. typeSetUp then ties a character to its operations and parameters.
 */
#include "game/actions/chara_type_registry.h"

#include "game/actions/action_local.h"

namespace {

void place(LCharaTypeTable& table, std::span<const LCharaTypeRow> rows, int& refused) {
    for (const LCharaTypeRow& row : rows) {
        // Id 0 marks an empty slot, so it cannot be a real type. The range test must precede the
        // lookup: with 79 slots, id 79 would index past the end.
        if (row.id == 0 || row.id >= kCharaTypeIdCount || table[row.id].id != 0) {
            ++refused;
            continue;
        }
        table[row.id] = row;
    }
}

}  // namespace

LCharaTypeTable mergeCharaTypeRows(std::span<const LCharaTypeRow> fighters,
                                   std::span<const LCharaTypeRow> enemies, int* refused) {
    LCharaTypeTable table{};
    int count = 0;
    place(table, fighters, count);
    place(table, enemies, count);
    if (refused) *refused = count;
    return table;
}

LCharaTypeInitTable charaTypeInitsOf(const LCharaTypeTable& table) {
    LCharaTypeInitTable inits{};
    for (std::size_t id = 0; id < table.size(); ++id)
        inits[id] = table[id].setUp ? table[id].setUp : noCharaTypeInit;
    return inits;
}

LCharaTypePlacementTable charaTypePlacementsOf(const LCharaTypeTable& table) {
    LCharaTypePlacementTable placements{};
    for (std::size_t id = 0; id < table.size(); ++id) placements[id] = table[id].placement;
    return placements;
}

void typeSetUp(LCharacter& c, const LCharaTypeOps& ops, std::uint16_t typeId, float laneFrames) {
    // Only the address is kept, so the operation table must outlive the character.
    c.typeOps = &ops;
    c.typeId = typeId;
    c.typeParam = &charaTypeParam(typeId);
    for (int record : {kCmdDownDown, kCmdLeftLeft, kCmdRightRight, kCmdDownRight, kCmdDownLeft})
        c.commands[record] = {};
    c.laneFramesBack = c.laneFramesFront = laneFrames;
}

bool emptyOperation(LCharacter&) {
    return false;
}
