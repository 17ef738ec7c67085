// The screens' tests' block font, written once for the program: its glyph list is some 3500
// characters long, and every screen test makes the font afresh in its set-up.
#include <cstdint>
#include <vector>

#include "tests/engine/graphics/text_layout_fixture.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tools/content/rfnt2_writer.h"
#include "tools/samplegen/font_charset.h"

namespace {

// Kana, kanji and the full-width forms (not the half-width katakana): the message font draws
// them a full em wide, 33 pixels, which the screens show at a third.
bool isFullWidth(char16_t c) {
    return c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFF9F);
}

}  // namespace

const std::vector<std::uint8_t>& blockFontFile() {
    static const std::vector<std::uint8_t> file = [] {
        Rfnt2Spec s;
        s.charWidth = 8;
        s.charHeight = 12;
        s.pages = {blockPage({0xFFFFFFFFu, 0x00000000u})};
        for (char16_t c : messageFontCharacters()) {
            if (c == u' ')
                s.glyphs.push_back({c, 0, 16, 0, 4, 10, 4, 0, 2});
            else if (isFullWidth(c))
                s.glyphs.push_back({c, 0, 0, 0, 10, 10, 11, 0, 2});
            else if (c > u' ')
                s.glyphs.push_back({c, 0, 0, 0, 6, 10, 8, 0, 2});
        }
        return writeRfnt2(s);
    }();
    return file;
}
