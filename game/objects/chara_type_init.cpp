#include "game/objects/chara_type_init.h"

namespace {

constexpr LCharaTypeInitTable makeTable() {
    LCharaTypeInitTable table{};
    for (LCharaTypeInit& row : table) row = noCharaTypeInit;
    return table;
}

constexpr LCharaTypeInitTable kCharaTypeInits = makeTable();
static_assert(kCharaTypeInits.size() == kCharaTypeIdCount);

}  // namespace

void noCharaTypeInit(LCharacter&) {}

const LCharaTypeInitTable& charaTypeInits() {
    return kCharaTypeInits;
}

LCharaTypeInit charaTypeInit(const LCharaTypeInitTable& table, int typeId) {
    if (typeId < 0 || typeId >= kCharaTypeIdCount || !table[typeId]) return noCharaTypeInit;
    return table[typeId];
}
