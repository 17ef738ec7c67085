// The character panel's picture form on the lower display ("/spec_win/lang_en/misc/ui_comm.rani"
// and its Japanese twin): for each playable type 1-10, at the type's panel picture number (10 x
// the type), the fighter drawn large from its own art, standing in a pale halo under a plate with
// its name in the file's language; animation 0, shown while no character is chosen, holds a crest
// and no words. The panel places the layer at (416, 362) and shows the textures at a third of
// their size; the one part's offset and rectangle are in screen units, so every picture stands
// in one box of the 320 x 240 display, inside the backdrop's inner ring (6 in from its edges) and
// above the touch button (from y 210).
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kPanelPicturePixelsPerUnit = 3;
inline constexpr int kPanelPictureLayerX = 416, kPanelPictureLayerY = 362;
// The pictures' box on the lower display, in its units.
inline constexpr int kPanelPictureLeft = 70, kPanelPictureTop = 14;
inline constexpr int kPanelPictureWidth = 180, kPanelPictureHeight = 190;
// The name plate's box on the lower display: the fighter's name stands in its middle.
inline constexpr int kPanelPictureNameLeft = 85, kPanelPictureNameTop = 14;
inline constexpr int kPanelPictureNameWidth = 150, kPanelPictureNameHeight = 24;

// The picture of the playable type (1-10; 0: the crest) with its words in the language,
// kPanelPicturePixelsPerUnit pixels a unit, before its colours are rounded to the file's palette.
RgbaImage drawPanelPicture(int typeId, bool japanese);
