/*
 * Bounds-checks character lookups and maps item ids and play types to small indexes; new character
 * records are filled through the item mapping, and anything outside the known ranges yields null
 * or -1, to be tested before indexing.
 */
#include "game/save/save_record.h"

#include "game/objects/chara_type_param.h"

SaveCharaRecord* getSaveCharaRecord(SaveRecord& record, int charaId) {
    // Tested before the cast below, since a negative id would become a huge unsigned index.
    if (charaId < 0 || charaId >= kSaveCharaCount) return nullptr;
    return &record.charas[std::size_t(charaId)];
}

const SaveCharaRecord* getSaveCharaRecord(const SaveRecord& record, int charaId) {
    if (charaId < 0 || charaId >= kSaveCharaCount) return nullptr;
    return &record.charas[std::size_t(charaId)];
}

int itemEquipCategory(int itemId) {
    if (itemId >= 13 && itemId <= 49) return 0;
    if (itemId >= 50 && itemId <= 71) return 1;
    if (itemId >= 72 && itemId <= 110) return 2;
    if (itemId >= 111 && itemId <= 134) return 3;
    if (itemId >= 135 && itemId <= 182) return 4;
    return -1;
}

void initSaveCharaRecord(SaveCharaRecord& record, int charaId, int level) {
    record = SaveCharaRecord{};
    record.level = std::uint16_t(level);
    const LCharaTypeParam& row = charaTypeParam(charaId);
    for (std::uint16_t item : row.defaultItems) {
        int category = itemEquipCategory(item);
        // An item without a category, such as id 5, is skipped and its slot stays 0. Ids with a
        // category end at 182, so narrowing to a byte loses nothing.
        if (category >= 0) record.equipment[std::size_t(category)] = std::uint8_t(item);
    }
}

int questCounterPair(int playType) {
    switch (playType) {
        case 1:
            return 0;
        case 2:
        case 3:
            return 1;
        case 6:
            return 2;
        case 7:
        case 8:
            return 3;
        case 9:
            return 4;
        case 10:
            return 5;
        default:
            return -1;
    }
}
