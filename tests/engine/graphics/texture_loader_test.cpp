/*
 * Loads small rtex files that each test first writes through the file fixture, then checks the
 * texture or font that comes back. A path, a folder loader and the font builder are tried in turn,
 * and missing or malformed input must give a null reference. The limits recorded from the context
 * in set-up steer texture creation, so they are replaced again in tear-down.
 */
#include "engine/graphics/texture_loader.h"

#include <gtest/gtest.h>

#include "engine/core/files/file_test_support.h"
#include "engine/graphics/font.h"
#include "font_fixture.h"
#include "gl_test_context.h"
#include "tools/content/rtex_writer.h"

// Loads read files through the file system; textures need an OpenGL context.
class TextureLoaderFiles : public FileTest {
protected:
    void SetUp() override {
        if (!GlTestContext::get()) GTEST_SKIP() << "no OpenGL context";
        GlTestContext::recordLimits();
        FileTest::SetUp();
    }
    void TearDown() override {
        // Google Test calls TearDown even after SetUp skipped, so the context is checked again:
        // without it FileTest::SetUp never ran and there is nothing to undo.
        if (!GlTestContext::get()) return;
        FileTest::TearDown();
        setGlLimits(0.0f, 1024);
    }
    static std::vector<std::uint8_t> page() {
        // Format 2 with 4 x 2 pixels of 4 bytes, so 32 bytes of pixel data.
        return writeRtex(4, 2, 2, 32, std::vector<std::uint8_t>(4 * 2 * 4, 0x7F));
    }
};

TEST_F(TextureLoaderFiles, LoadsImagesFromDiskAndThroughALoader) {
    writeData("/tex/a.rtex", page());
    writeData("/tex/bad.rtex", std::string_view("RTEX but nothing else"));
    const std::uint32_t mode = fileMode(FILE_LOCATION_DATA, 0);
    RRef<RTexture> texture =
        loadTexture(u"/tex/a.rtex", TEXTURE_FORMAT_FROM_FILE, 1, mode, nullptr, nullptr);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format(), 2u);  // the file's own format
    EXPECT_EQ(texture->usedWidth(), 4);
    EXPECT_FALSE(
        loadTexture(u"/tex/none.rtex", TEXTURE_FORMAT_FROM_FILE, 1, mode, nullptr, nullptr));
    EXPECT_FALSE(
        loadTexture(u"/tex/bad.rtex", TEXTURE_FORMAT_FROM_FILE, 1, mode, nullptr, nullptr));

    RRef<RDirFileLoader> folder = createDirFileLoader(u"/tex");
    // The name is relative to the loader's folder, and the explicit format converts the file's
    // format 2 to 1.
    RRef<RTexture> viaLoader = loadTexture(*folder, u"a.rtex", TEXTURE_FORMAT_BGRA8888, 1);
    ASSERT_TRUE(viaLoader);
    EXPECT_EQ(viaLoader->format(), 1u);
    EXPECT_FALSE(loadTexture(*folder, u"none.rtex", TEXTURE_FORMAT_BGRA8888, 1));
}

TEST_F(TextureLoaderFiles, HigagoFontFromItsPageAndFntFile) {
    // With neither file written yet, the builder has to return null.
    EXPECT_FALSE(createHigagoFont());
    writeData("/spec_win/font/higago_b.rtex", page());
    writeData("/spec_win/font/higago_b.fnt", writeRfnt1(font_fixture::rfnt1()));
    RRef<RFont> font = createHigagoFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->id(), 0);
    EXPECT_TRUE(font->fallbackEnabled());
    const RRef<RTexture> page = font->data()->firstPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->wrap(), 1);    // clamp
    EXPECT_EQ(page->filter(), 0);  // nearest
}
