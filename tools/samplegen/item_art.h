// The items' pictures: the five equipment categories' (a sword, a shield, a chest piece, a helm
// and a ring) drawn at any size, and the item sheet (effect texture 214) that the field shows
// dropped items from: a treasure chest, then the categories' pictures, one 32 x 32 cell each,
// and below them the consumables 1-12 (an empty box, a herb, meat, fine meat, ether, fine ether
// and six bombs), six cells a row.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kEquipmentPictureCount = 5;
inline constexpr int kItemSheetCell = 32;
inline constexpr int kConsumablePictureCount = 12;

// Category 0-4 in the square of that size at (x, y), over what is there.
void drawEquipmentPicture(RgbaImage& img, int category, float x, float y, float size);
// 192 x 96: the chest in cell 0, category c in cell c + 1; consumable id in row 1 + (id - 1) / 6,
// column (id - 1) % 6.
RgbaImage drawItemSheet();
