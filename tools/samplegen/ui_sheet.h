// Draws the user-interface sheet of uiSheetLayout, and the nine-piece window skins that the
// common anime list also uses.
#pragma once

#include <string>
#include <string_view>

#include "tools/samplegen/rgba_image.h"

// The sheet without a language's words, its title plates as long as the English labels.
RgbaImage drawUiSheet();
// The sheet as a language's file holds it: the quest select's header carries its word, the
// title's plates are as long as its labels, and the online screens' pictures carry its words
// (tools/samplegen/online_sheet.h).
RgbaImage drawUiSheetIn(bool japanese);
// A 48 x 48 window of skin 0 (blue), 1 (parchment), 2 (gold bar), 3 (walnut: the dialogs'
// and the description and message windows, dark under their white and gold texts), the walnut
// inside clear margins (kInsetWalnutSkin) or the name plate's gold bar (kNamePlateSkin), cut in
// 16 x 16 pieces.
RgbaImage drawWindowSkin(int skin);

// The sheet's look for other sheets: a rounded panel with a gold rim and a gradient, and a label
// centred in its box, in colour with a dark rim (DejaVu Sans Bold, a Japanese face for the rest).
// A label's look may leave the rim out (a dark letter on a light badge, which its own rim would
// fill in), take the regular face or start at the box's left edge; a label kept inside its box
// is written at the largest size up to the one given whose strokes lie in the box's columns.
struct SheetLabelLook {
    bool rim = true, bold = true, centred = true, inside = false;
};
void drawSheetPanel(RgbaImage& image, int x, int y, int width, int height, Rgba top, Rgba bottom,
                    float radius = 5.0f);
void drawSheetLabel(RgbaImage& image, const std::u32string& text, int x, int y, int width,
                    int height, int pixelSize, Rgba colour = {255, 255, 255, 255},
                    SheetLabelLook look = {});

class SampleRoot;
// A screen's sheet drawn the same for both languages: stored at 4 bits a channel as
// "/spec_win/lang_en/ui/<file>" and "/spec_win/lang_jp/ui/<file>".
void addSheetInBothLanguages(SampleRoot& root, std::string_view file, const RgbaImage& sheet);
// A screen's sheet drawn for each language, stored the same way.
void addSheetInBothLanguages(SampleRoot& root, std::string_view file, const RgbaImage& english,
                             const RgbaImage& japanese);
