// Writer of rfnt2 fonts: a memory file system image holding "fontdata.rson" (binary rson) and
// the page textures "fontdata.00.rtex", "fontdata.01.rtex", ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/pack_value.h"

struct Rfnt2Glyph {
    char16_t character = 0;
    std::int32_t page = 0, x = 0, y = 0, width = 0, height = 0;  // source rectangle, px
    std::int32_t advance = 0, offsetX = 0, offsetY = 0;
};

struct Rfnt2Spec {
    std::u16string fileType = u"nqlib/rfnt2";
    std::int32_t version = 100;
    std::int32_t charWidth = 0, charHeight = 0, offsetX = 0, offsetY = 0;
    std::int32_t paddingRight = 0, paddingBottom = 0;
    std::vector<Rfnt2Glyph> glyphs;                // glyph index = position
    std::vector<std::vector<std::uint8_t>> pages;  // .rtex files
    // Written as "textureCount"; -1: the number of pages.
    std::int32_t textureCount = -1;
};

PackValue rfnt2Document(const Rfnt2Spec& spec);
// The memfs image bytes.
std::vector<std::uint8_t> writeRfnt2(const Rfnt2Spec& spec);
