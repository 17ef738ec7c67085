#include "engine/graphics/rani_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files/file_test_support.h"
#include "engine/graphics/image_bytes_local.h"
#include "gl_test_context.h"
#include "rani_fixture.h"

// Loads need the file system, textures an OpenGL context.
class RaniLoaderImages : public FileTest {
protected:
    void SetUp() override {
        if (!GlTestContext::get()) GTEST_SKIP() << "no OpenGL context";
        GlTestContext::recordLimits();
        FileTest::SetUp();
        writeData("/a.rani", writeRani(rani_fixture::spec(), &layout_));
    }
    void TearDown() override {
        if (!GlTestContext::get()) return;
        FileTest::TearDown();
        setGlLimits(0.0f, 1024);
    }
    static std::uint16_t texel16(const RRef<RTexture>& t, int x, int y) {
        return readLe16(t->pixelImage().row(y) + 2 * x);
    }
    static std::uint32_t texel32(const RRef<RTexture>& t, int x, int y) {
        return readLe32(t->pixelImage().row(y) + 4 * x);
    }
    RaniLayout layout_;
};

// The 16-bit palette's layout (red in bits 0-3) is the 4444 texture's, so entries arrive as
// stored; the 8888 texture gets each field widened to v x 17 in its B, G, R, A bytes.
TEST_F(RaniLoaderImages, WholeFileImagesThroughThePalette) {
    RRef<RRaniLoader4444> narrow = makeRef<RRaniLoader4444>();
    ASSERT_TRUE(narrow->load(false, u"/a.rani"));
    RRef<RTexture> texture = narrow->createTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format(), 10u);
    ASSERT_TRUE(narrow->loadImage(texture, 1, 1));  // image 1: indices 16..23, palette 0x2000+i
    EXPECT_EQ(texel16(texture, 0, 0), 0x2010);
    EXPECT_EQ(texel16(texture, 3, 1), 0x2017);
    EXPECT_TRUE(texture->isDirty());
    EXPECT_FALSE(narrow->loadImage(texture, 3, 0));       // frame without image
    EXPECT_FALSE(narrow->loadImage(texture, 0xFFFF, 0));  // no frame
    RRef<RTexture> other = makeRef<RTexture>();
    ASSERT_TRUE(other->create(8, 2, 8, 2, 10, 1));
    EXPECT_FALSE(narrow->loadImage(other, 0, 0));  // another size

    RRef<RRaniLoader8888> wide = makeRef<RRaniLoader8888>();
    ASSERT_TRUE(wide->load(false, u"/a.rani"));
    RRef<RTexture> texture32 = wide->createTexture();
    ASSERT_TRUE(texture32);
    ASSERT_TRUE(wide->loadImage(texture32, 0, 0));     // index 1 -> 0x1001: r 1, a 1
    EXPECT_EQ(texel32(texture32, 1, 0), 0x11110000u);  // bytes B 0, G 0, R 17, A 17
}

TEST_F(RaniLoaderImages, StreamedImagesFromMemoryAndFromTheFile) {
    RRef<RRaniLoader4444> rani = makeRef<RRaniLoader4444>();
    ASSERT_TRUE(rani->load(true, u"/a.rani"));
    RRef<RTexture> texture = rani->createTexture();
    ASSERT_TRUE(texture);
    EXPECT_FALSE(rani->loadImage(texture, 2, 0));  // not in memory

    ASSERT_TRUE(rani->requestImage(texture, 2));   // image 2 lies beyond the leading part
    EXPECT_FALSE(rani->requestImage(texture, 0));  // one request at a time
    rani->waitImageRead();
    EXPECT_EQ(rani->pollImageRequest(texture, 0), 2);
    EXPECT_EQ(texel16(texture, 0, 0), 0x1020);
    EXPECT_EQ(texel16(texture, 3, 1), 0x1027);
    EXPECT_FALSE(rani->isImageRequestPending());
    EXPECT_EQ(rani->pollImageRequest(texture, 0), 0xFFFF);  // nothing requested

    ASSERT_TRUE(rani->requestImage(texture, 0));  // in memory
    EXPECT_EQ(rani->pollImageRequest(texture, 1), 0);
    EXPECT_EQ(texel16(texture, 1, 0), 0x2001);
}

// A file cut short after the load makes the image read fail: the request ends without
// converting the half-filled buffer.
TEST_F(RaniLoaderImages, FailedStreamedReadEndsTheRequest) {
    RaniSpec spec = rani_fixture::spec();
    spec.width = 128;  // images larger than the file stream's buffer
    spec.height = 64;
    for (RaniImageSpec& image : spec.images) {
        image.width = spec.width;
        image.height = spec.height;
        image.data.assign(128 * 64, 0x20);
    }
    RaniLayout layout;
    writeData("/big.rani", writeRani(spec, &layout));
    RRef<RRaniLoader4444> rani = makeRef<RRaniLoader4444>();
    ASSERT_TRUE(rani->load(true, u"/big.rani"));
    RRef<RTexture> texture = rani->createTexture();
    ASSERT_TRUE(texture);
    std::filesystem::resize_file(folder_ / "fsroot" / "big.rani", layout.fileSize - 4000);
    ASSERT_TRUE(rani->requestImage(texture, 2));
    rani->waitImageRead();
    EXPECT_EQ(rani->pollImageRequest(texture, 0), 0xFFFF);
    EXPECT_TRUE(rani->requestFailed());
    EXPECT_FALSE(rani->isImageRequestPending());
    EXPECT_NE(texel16(texture, 0, 0), 0x1020);
}

// A non-indexed file whose frames are stored in the texture's own format are read straight
// into the texture's pixels.
TEST_F(RaniLoaderImages, StreamedDirectReadIntoTheTexture) {
    RaniSpec spec = rani_fixture::spec();
    spec.format = 10;
    spec.palettes.clear();
    for (RaniImageSpec& image : spec.images) {
        image.format = 10;
        image.data.clear();
        for (int p = 0; p < 8; ++p) image.data.insert(image.data.end(), {std::uint8_t(p), 0xAB});
    }
    writeData("/d.rani", writeRani(spec));
    RRef<RRaniLoader4444> rani = makeRef<RRaniLoader4444>();
    ASSERT_TRUE(rani->load(true, u"/d.rani"));
    EXPECT_EQ(rani->textureFormat(), 10u);
    RRef<RTexture> texture = rani->createTexture();
    ASSERT_TRUE(texture);
    ASSERT_TRUE(rani->requestImage(texture, 2));
    rani->waitImageRead();
    EXPECT_EQ(rani->pollImageRequest(texture, 0), 2);
    EXPECT_EQ(texel16(texture, 2, 1), 0xAB06);
}
