#include "game/objects/chara_type_init.h"

namespace {

constexpr LCharaTypeInitTable makeTable() {
    LCharaTypeInitTable table{};
    for (LCharaTypeInit& row : table) row = noCharaTypeInit;
    return table;
}

constexpr LCharaTypeInitTable kEmptyInits = makeTable();
static_assert(kEmptyInits.size() == kCharaTypeIdCount);

const LCharaTypeInitTable* gInits = &kEmptyInits;

}  // namespace

void noCharaTypeInit(LCharacter&) {}

const LCharaTypeInitTable& charaTypeInits() {
    return *gInits;
}

void setCharaTypeInits(const LCharaTypeInitTable* table) {
    gInits = table ? table : &kEmptyInits;
}

LCharaTypeInit charaTypeInit(const LCharaTypeInitTable& table, int typeId) {
    if (typeId < 0 || typeId >= kCharaTypeIdCount || !table[typeId]) return noCharaTypeInit;
    return table[typeId];
}
