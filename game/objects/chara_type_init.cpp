/*
 * Keeps borrowed pointers to the installed set-up and placement tables, and checks a type id's
 * range before reading its row.
 */
#include "game/objects/chara_type_init.h"

#include "game/objects/character.h"

namespace {

constexpr LCharaTypeInitTable makeTable() {
    LCharaTypeInitTable table{};
    // Value-initialised rows are null, so each is filled to be callable without a test.
    for (LCharaTypeInit& row : table) row = noCharaTypeInit;
    return table;
}

constexpr LCharaTypeInitTable kEmptyInits = makeTable();
static_assert(kEmptyInits.size() == kCharaTypeIdCount);

// Constant-initialised, so it is valid even during other files' static initialisation.
const LCharaTypeInitTable* gInits = &kEmptyInits;
const LCharaTypePlacementTable* gPlacements = nullptr;

}  // namespace

void noCharaTypeInit(LCharacter&) {}

const LCharaTypeInitTable& charaTypeInits() {
    return *gInits;
}

void setCharaTypeInits(const LCharaTypeInitTable* table) {
    gInits = table ? table : &kEmptyInits;
}

LCharaTypeInit charaTypeInit(const LCharaTypeInitTable& table, int typeId) {
    // Installed tables may hold null rows; they get the same routine as ids like -1 or 79.
    if (typeId < 0 || typeId >= kCharaTypeIdCount || !table[typeId]) return noCharaTypeInit;
    return table[typeId];
}

void setCharaTypePlacements(const LCharaTypePlacementTable* table) {
    gPlacements = table;
}

void runCharaTypePlacement(LCharacter& character) {
    const int id = character.typeId;
    if (!gPlacements || id < 0 || id >= kCharaTypeIdCount) return;
    if (const LCharaTypeInit place = (*gPlacements)[std::size_t(id)]) place(character);
}
