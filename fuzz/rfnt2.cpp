// rfnt2 font images (memory file system image with a binary rson document): glyph tables and
// metrics read from outside data.
#include <cstdint>
#include <cstring>

#include "engine/graphics/font_data_rfnt2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RRef<RMemBlock> image = RMemBlock_heap::create(size);
    if (size) std::memcpy(image->data(), data, size);
    nq::fmt_rfnt2::FontData font(image, false);
    for (char16_t c : {u'A', u'B', u' ', u'\u3042', u'\uFFFF', u'\0'}) {
        const std::int32_t glyph = font.glyphIndex(c);
        font.glyphSourcePosition(glyph);
        font.glyphSize(glyph);
        font.glyphOffset(glyph);
        font.glyphAdvance(glyph);
        font.glyphHeight(glyph);
        font.glyphPage(glyph);
    }
    return 0;
}
