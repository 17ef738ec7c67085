// Fonts for the text tests: rfnt2 images whose one page (made with the content writers) holds
// a solid colour block per glyph, and the OpenGL screens of the 2D drawing tests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/threads/thread_id.h"
#include "engine/graphics/font.h"
#include "tools/content/rfnt2_writer.h"
#include "tools/content/rtex_writer.h"
#include "twod_gl_support.h"

// A width x 16 RGBA page (format 2) cut into 16-pixel blocks of the given colours (0xRRGGBBAA).
inline std::vector<std::uint8_t> blockPage(const std::vector<std::uint32_t>& colours) {
    const int width = 16 * int(colours.size());
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colours[std::size_t(x / 16)];
            pixels.insert(pixels.end(), {std::uint8_t(c >> 24), std::uint8_t(c >> 16),
                                         std::uint8_t(c >> 8), std::uint8_t(c)});
        }
    return writeRtex(std::uint16_t(width), 16, 2, 32, pixels);
}

class TextGlTest : public TwodGlTest {
protected:
    void SetUp() override {
        TwodGlTest::SetUp();
        if (IsSkipped()) return;
        setMainThreadId(currentThreadId());
    }
    void TearDown() override {
        setMainThreadId(0);
        TwodGlTest::TearDown();
    }

    static RRef<RFont> makeFont(const Rfnt2Spec& spec) {
        const std::vector<std::uint8_t> bytes = writeRfnt2(spec);
        RRef<RMemBlock> image = RMemBlock_heap::create(bytes.size());
        std::copy(bytes.begin(), bytes.end(), image->data());
        RRef<RFont> font = makeRef<RFont>();
        return font->initFromMemfs(image) ? font : nullptr;
    }

    // 'A'..'Z': 10 x 16 glyphs advancing 30 pixels, lines 20 pixels high; 'Z' is drawn 3, 4
    // pixels off the pen.
    static Rfnt2Spec layoutSpec() {
        Rfnt2Spec s;
        s.charWidth = 10;
        s.charHeight = 18;
        s.paddingRight = 2;
        s.paddingBottom = 2;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            s.glyphs.push_back({c, 0, 0, 0, 10, 16, 28, c == u'Z' ? 3 : 0, c == u'Z' ? 4 : 0});
        s.pages = {blockPage({0xFFFFFFFFu})};
        return s;
    }
};
