// rfnt1 font files: the checks made when the data is created must cover every later look-up.
#include <cstdint>
#include <cstring>

#include "engine/graphics/font_data_rfnt1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RRef<RMemBlock> file = RMemBlock_heap::create(size);
    if (size) std::memcpy(file->data(), data, size);
    nq::fmt_rfnt1::FontData font(file, nullptr);
    for (char16_t c : {u'0', u'A', u'?', u'z', u'\u3042', u'\uFFFF'}) {
        const std::int32_t glyph = font.glyphIndex(c);
        font.glyphSourcePosition(glyph);
        font.glyphAdvance(glyph);
    }
    for (std::int32_t glyph = -1; glyph < 8; ++glyph) font.glyphAdvance(glyph);
    return 0;
}
