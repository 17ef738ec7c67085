// Draws the user-interface sheet of uiSheetLayout, and the nine-piece window skins that the
// common anime list also uses.
#pragma once

#include "tools/samplegen/rgba_image.h"

RgbaImage drawUiSheet();
// A 48 x 48 window of skin 0 (blue), 1 (parchment) or 2 (gold bar), cut in 16 x 16 pieces.
RgbaImage drawWindowSkin(int skin);
