/*
 * Follows a texture through its life: creation or loading fills pixels in memory, upload hands
 * them to OpenGL, and sweeps delete it once nobody holds it. Many results depend on the version
 * and side limit given to setGlLimits, which tests change midway to take the paths for older or
 * larger drivers. Pixels are checked either in memory or by reading level 0 back. The count of
 * live textures is shared by the whole process, so the sweep test measures against a starting
 * value.
 */
#include "engine/graphics/texture.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cstdlib>
#include <vector>

#include "engine/graphics/gl_info.h"
#include "engine/graphics/gl_limits.h"
#include "gl_test_context.h"
#include "image_fixtures.h"

using fixtures::Bytes;
using fixtures::toBlock;

namespace {

RRef<RTexture> newTexture() {
    return RRef<RTexture>(new RTexture());
}

RRef<RTexture> loadTexture(const Bytes& file, int index, std::uint8_t direct = 1) {
    // A constructor cannot report failure, so callers check hasPixels() afterwards.
    return RRef<RTexture>(new RTexture(toBlock(file), index, direct));
}

// The texture's level 0 read back from OpenGL as R, G, B, A bytes.
Bytes readBack(const RTexture& texture) {
    // Sized by the allocation, because glGetTexImage writes the whole level; a buffer for the used
    // part alone would overflow.
    Bytes rgba(std::size_t(texture.allocatedWidth()) * texture.allocatedHeight() * 4);
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace

// Each test starts from version 1.5 and a side limit of 1024, whatever the driver offers. These
// are figures the engine is told, so a test can claim 1.1 on a newer context. With keepFrames at
// 1, new textures get a release countdown of 1.
class RTextureTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        setGlLimits(1.5f, 1024);
        renderCache().keepFrames = 1;
    }
    void TearDown() override { setGlLimits(0.0f, 1024); }
};

TEST_F(RTextureTest, CreateSizesByVersionFormatAndLimit) {
    RRef<RTexture> texture = newTexture();
    // Version 1.5 keeps sizes that are not powers of two; a row is 100 pixels of 4 bytes, so 400.
    ASSERT_TRUE(texture->create(100, 50, 100, 50, 1, 1));
    EXPECT_EQ(texture->allocatedWidth(), 100);
    EXPECT_EQ(texture->rowPitch(), 400);
    EXPECT_EQ(texture->filter(), 1);
    EXPECT_EQ(texture->wrap(), 1);
    EXPECT_TRUE(texture->isDirty());

    setGlLimits(1.1f, 1024);  // below 1.2: powers of two, and format 1 is held as 2
    // The same object is created anew: 100 x 50 grows to 128 x 64, while the used and displayed
    // sizes stay as asked.
    ASSERT_TRUE(texture->create(100, 50, 100, 50, 1, 1));
    EXPECT_EQ(texture->allocatedWidth(), 128);
    EXPECT_EQ(texture->allocatedHeight(), 64);
    EXPECT_EQ(texture->usedWidth(), 100);
    EXPECT_EQ(texture->format(), 2u);
    EXPECT_FLOAT_EQ(texture->displayWidth(), 100.0f);
    EXPECT_FLOAT_EQ(texture->allocatedDisplayWidth(), 128.0f);

    setGlLimits(1.5f, 1024);
    ASSERT_TRUE(texture->create(100, 50, 100, 50, 0x81002, 1));  // DXT: always powers of two
    EXPECT_TRUE(texture->isCompressed());
    EXPECT_EQ(texture->allocatedWidth(), 128);
    // DXT1 takes 8 bytes for each 4 x 4 block, half a byte a pixel, so 128 x 64 needs 4096.
    EXPECT_EQ(texture->byteSize(), 128 * 64 / 2);
    ASSERT_TRUE(texture->create(10, 10, 10, 10, 0x400002, 1));  // normalised to format 1
    EXPECT_EQ(texture->format(), 1u);

    setGlLimits(1.5f, 64);  // clamped before the power-of-two rounding
    ASSERT_TRUE(texture->create(100, 50, 100, 50, 0x2081002, 1));
    EXPECT_EQ(texture->allocatedWidth(), 64);
    // The used width shrinks with the allocation, from 100 to 64.
    EXPECT_EQ(texture->usedWidth(), 64);

    // On the first pass the texture still has its 64-pixel-wide image, so a refused index must
    // also drop the old pixels, leaving nothing to upload.
    for (int index : {5, 7, 9, 11, 12, -1}) {
        EXPECT_FALSE(texture->createByIndex(8, 8, index, 1)) << index;
        EXPECT_FALSE(texture->hasPixels());
        EXPECT_FALSE(texture->upload());
    }
    EXPECT_TRUE(texture->createByIndex(8, 8, TEXTURE_FORMAT_LUMINANCE_ALPHA, 1));
    EXPECT_EQ(texture->format(), 50u);

    // A driver allowing 32768 per side: a 32-bit 32768 x 16384 buffer (2 GiB) has a byte size
    // that no 32-bit size holds, and is refused before anything is allocated.
    setGlLimits(1.5f, 32768);
    // 2^15 * 2^14 * 4 = 2^31, one more than a signed 32-bit integer can hold. Both sides are
    // within the limit, so the byte count alone causes the refusal.
    EXPECT_FALSE(texture->create(32768, 16384, 32768, 16384, 1, 1));
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_FALSE(texture->upload());
}

TEST_F(RTextureTest, UploadSendsEveryStoredFormat) {
    // Channels exactly representable in 4 bits.
    const std::uint32_t colour = 0xCC3388FF;  // R FF, G 88, B 33, A CC
    struct Case {
        RPixelFormat format;
        int channels;  // bit mask of R, G, B, A to compare
    };
    // The masks leave out channels a format does not store: 0x7 has no alpha, 0x9 is R and A (1 +
    // 8), and 0x8 is alpha alone.
    const Case cases[] = {{1, 0xF},  {2, 0xF},  {3, 0xF},   {10, 0xF}, {11, 0xF},
                          {12, 0xF}, {13, 0xF}, {20, 0x7},  {21, 0x7}, {30, 0x7},
                          {31, 0x7}, {40, 0x1}, {100, 0x1}, {50, 0x9}, {60, 0x8}};
    const int expected[4] = {0xFF, 0x88, 0x33, 0xCC};
    for (const Case& c : cases) {
        RRef<RTexture> texture = newTexture();
        ASSERT_TRUE(texture->create(4, 2, 4, 2, c.format, 1)) << c.format;
        fillImageRect(texture->pixelImage(), 0, 0, 4, 2, colour);
        std::uint8_t* pixels = texture->lockPixels();
        texture->unlockPixels(pixels);
        // unlockPixels clears the caller's pointer, so it cannot be used after the unlock.
        EXPECT_EQ(pixels, nullptr);
        ASSERT_TRUE(texture->upload()) << c.format;
        EXPECT_FALSE(texture->isDirty());
        // False here means that nothing waits to be sent, not that the upload failed.
        EXPECT_FALSE(texture->upload());
        Bytes rgba = readBack(*texture);
        for (int channel = 0; channel < 4; ++channel)
            if (c.channels & (1 << channel)) {
                // Pixel 7 is the last of the 4 x 2, so the upload must have covered both rows. The
                // tolerance allows for coarser storage: in five bits 0x88 (136) becomes 16 or 17
                // of 31, read back as 132 or 140.
                EXPECT_NEAR(rgba[4 * 7 + channel], expected[channel], 5)
                    << "format " << c.format << " channel " << channel;
            }
    }
    // OpenGL keeps an error until it is asked for, so one check after the loop covers every
    // format.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The 16-bit colour formats keep eight bits a channel in OpenGL, where the driver could keep four
// and filter them more slowly; 24- and 32-bit colours keep their eight.
TEST_F(RTextureTest, ColourFormatsAreHeldAtEightBitsAChannel) {
    for (RPixelFormat format : {1u, 2u, 3u, 10u, 11u, 12u, 13u, 20u, 21u}) {
        RRef<RTexture> texture = newTexture();
        ASSERT_TRUE(texture->create(4, 4, 4, 4, format, 1)) << format;
        ASSERT_TRUE(texture->upload()) << format;
        glBindTexture(GL_TEXTURE_2D, texture->glName());
        for (GLenum size : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE}) {
            GLint bits = 0;
            // Asks what the driver really allocated, which may differ from the internal format
            // requested.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, size, &bits);
            EXPECT_EQ(bits, 8) << "format " << format;
        }
    }
}

TEST_F(RTextureTest, LoadsEveryKindOfFile) {
    // Two 24-bit pixels, the second black, take 6 bytes; BMP rows end on a 4-byte boundary, hence
    // 8.
    Bytes bgr = {0x33, 0x88, 0xFF, 0, 0, 0, 0, 0};  // one 1x1 BMP row, padded
    fixtures::PngOptions rgb{PNG_COLOR_TYPE_RGB, 8, {}, {}, false};
    struct Case {
        const char* what;
        Bytes file;
        int index;
        RPixelFormat format;
    };
    // The first pixel is R FF, G 88, B 33 in each file, written in blue-green-red order for BMP,
    // TGA and rtex and in red-green-blue order for PNG and JPEG. Left to the file, ordinary images
    // become format 1, while an rtex keeps its own.
    const Case cases[] = {
        {"BMP", fixtures::bmp(2, 1, 24, 0, {}, bgr), TEXTURE_FORMAT_FROM_FILE, 1},
        {"TGA", fixtures::tga(2, 2, 1, 24, 0, {0x33, 0x88, 0xFF, 0, 0, 0}),
         TEXTURE_FORMAT_FROM_FILE, 1},
        {"PNG", fixtures::png(2, 1, {0xFF, 0x88, 0x33, 0, 0, 0}, rgb), TEXTURE_FORMAT_FROM_FILE, 1},
        {"JPEG", fixtures::jpeg(2, 1, 3, {0xFF, 0x88, 0x33, 0xFF, 0x88, 0x33}),
         TEXTURE_FORMAT_FROM_FILE, 1},
        {"PNG as 4444", fixtures::png(2, 1, {0xFF, 0x88, 0x33, 0, 0, 0}, rgb), TEXTURE_FORMAT_4444,
         10},
        {"rtex in its own format", fixtures::rtex(2, 1, 2, 1, 21, 6, {0x33, 0x88, 0xFF, 0, 0, 0}),
         TEXTURE_FORMAT_FROM_FILE, 21},
    };
    for (const Case& c : cases) {
        RRef<RTexture> texture = loadTexture(c.file, c.index);
        ASSERT_TRUE(texture->hasPixels()) << c.what;
        EXPECT_EQ(texture->format(), c.format) << c.what;
        EXPECT_EQ(texture->usedWidth(), 2) << c.what;
        ASSERT_TRUE(texture->upload());
        Bytes rgba = readBack(*texture);
        // Red and blue differ widely, so swapped channels fail despite the tolerance of 12, which
        // leaves room for JPEG loss.
        EXPECT_NEAR(rgba[0], 0xFF, 12) << c.what;
        EXPECT_NEAR(rgba[2], 0x33, 12) << c.what;
    }
    RRef<RTexture> broken = loadTexture(Bytes(40, 'x'), TEXTURE_FORMAT_FROM_FILE);
    EXPECT_FALSE(broken->hasPixels());
    // The header promises a 2 x 1 image, but only one byte of the 8-byte row follows.
    EXPECT_FALSE(newTexture()->load(toBlock(fixtures::bmp(2, 1, 24, 0, {}, {1})), 0, 1));
}

TEST_F(RTextureTest, CompressedRtexGoesStraightOrThroughTheConverter) {
    Bytes raw(8 * 4 * 2);
    // As 5 is odd, the 64 values stay distinct after wrapping at 256, and a misplaced row or byte
    // shows.
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = std::uint8_t(i * 5);
    // 6 x 4 pixels of content in an 8 x 4 allocation, with 16 bytes a row at 2 bytes a pixel.
    Bytes file =
        fixtures::rtex(6, 4, 8, 4, 13, 16, fixtures::rzBlock(raw, std::uint32_t(raw.size())));
    for (std::uint8_t direct : {1, 0}) {
        RRef<RTexture> texture = loadTexture(file, TEXTURE_FORMAT_FROM_FILE, direct);
        ASSERT_TRUE(texture->hasPixels()) << int(direct);
        EXPECT_EQ(texture->format(), 13u);
        EXPECT_EQ(texture->usedWidth(), 6);
        const std::uint8_t* pixels = texture->pixelImage().pixels;
        for (int row = 0; row < 4; ++row)  // the 6 pixels of content in each 8-pixel row
            EXPECT_EQ(Bytes(pixels + 16 * row, pixels + 16 * row + 12),
                      Bytes(raw.begin() + 16 * row, raw.begin() + 16 * row + 12))
                << int(direct);
    }
    // Through the converter the pixels beyond the content are cleared.
    RRef<RTexture> converted = loadTexture(file, TEXTURE_FORMAT_FROM_FILE, 0);
    // Byte 12 is the first one past the 6 pixels of row 0. The file has 12 * 5 = 60 there, so a 0
    // proves the clearing.
    EXPECT_EQ(converted->pixelImage().pixels[12], 0);
    // A block that holds fewer bytes than it declares is refused on the direct path.
    Bytes lying = fixtures::rtex(8, 4, 8, 4, 13, 16, fixtures::rzBlock(Bytes(60), 64));
    EXPECT_FALSE(newTexture()->load(toBlock(lying), TEXTURE_FORMAT_FROM_FILE, 1));
}

TEST_F(RTextureTest, DxtRtexStaysCompressedOrDecodesBelow12) {
    Bytes picture(8 * 8 * 4);
    // Alpha stays at 255 because DXT1 has just one bit for it and squish makes low alpha fully
    // transparent.
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = std::uint8_t(i % 4 == 3 ? 255 : i);
    // 8 x 8 pixels make four blocks of 8 bytes.
    Bytes blocks(4 * 8);
    squish::CompressImage(picture.data(), 8, 8, blocks.data(), squish::kDxt1);
    Bytes file = fixtures::rtex(8, 8, 8, 8, 0x81002, 4, blocks);
    RRef<RTexture> compressed = loadTexture(file, TEXTURE_FORMAT_FROM_FILE);
    ASSERT_TRUE(compressed->hasPixels());
    EXPECT_TRUE(compressed->isCompressed());
    EXPECT_EQ(Bytes(compressed->pixelImage().pixels, compressed->pixelImage().pixels + 32), blocks);
    EXPECT_TRUE(compressed->upload());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    setGlLimits(1.1f, 1024);
    RRef<RTexture> decoded = loadTexture(file, TEXTURE_FORMAT_FROM_FILE);
    ASSERT_TRUE(decoded->hasPixels());
    EXPECT_FALSE(decoded->isCompressed());
    EXPECT_EQ(decoded->format(), 2u);
    // DXT1 loses detail, so the decoded texture is compared with squish's own decoding of the
    // blocks and not with the picture.
    Bytes expected(8 * 8 * 4);
    squish::DecompressImage(expected.data(), 8, 8, blocks.data(), squish::kDxt1);
    EXPECT_EQ(Bytes(decoded->pixelImage().pixels, decoded->pixelImage().pixels + expected.size()),
              expected);
}

TEST_F(RTextureTest, SweepDeletesAfterKeepFrames) {
    // Clears leftovers of earlier tests first; a sweep below could otherwise delete them and upset
    // the count.
    releaseUnusedTextures();
    const int before = RTexture::liveCount();
    RRef<RTexture> texture = newTexture();
    ASSERT_TRUE(texture->createByIndex(8, 8, 0, 1));
    EXPECT_EQ(texture->releaseCountdown(), 1);
    sweepUnusedTextures();  // still held from outside: untouched
    EXPECT_EQ(texture->releaseCountdown(), 1);
    // Dropping the last outside reference deletes nothing by itself; the object lives on until a
    // sweep takes it.
    texture = nullptr;
    sweepUnusedTextures();  // survives one sweep
    EXPECT_EQ(RTexture::liveCount(), before + 1);
    sweepUnusedTextures();  // deleted at the second
    EXPECT_EQ(RTexture::liveCount(), before);

    // The countdown is never reset: a texture held again and dropped later goes at once.
    RRef<RTexture> again = newTexture();
    // The raw pointer stays valid across the first sweep because that one only uses up the
    // countdown of 1. The second sweep passes over the texture as it is held again, and the third
    // deletes it. A countdown that started over would let it survive that third sweep.
    RTexture* raw = again.get();
    again = nullptr;
    sweepUnusedTextures();
    again = RRef<RTexture>(raw);
    sweepUnusedTextures();
    again = nullptr;
    sweepUnusedTextures();
    EXPECT_EQ(RTexture::liveCount(), before);

    RRef<RTexture> a = newTexture(), b = newTexture();
    a = nullptr;
    // This release does not wait for a countdown: a goes at once, and b stays because it is still
    // held.
    releaseUnusedTextures();
    EXPECT_EQ(RTexture::liveCount(), before + 1);
}

TEST_F(RTextureTest, SamplerStateFollowsFilterAndWrap) {
    RRef<RTexture> texture = newTexture();
    ASSERT_TRUE(texture->createByIndex(8, 8, 0, 1));
    texture->setFilter(0);
    texture->setWrap(2);
    // The queries below read whatever texture is bound, so they rely on applySamplerState leaving
    // this one bound.
    texture->applySamplerState();
    GLint filter = 0, wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(filter, GL_NEAREST);
    EXPECT_EQ(wrap, GL_MIRRORED_REPEAT);
    texture->setWrap(1);
    texture->applySamplerState();
    // The first pass read the S direction and this one reads T, so both have to follow the wrap
    // setting.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Anisotropy is for linear filtering only: with it, point-sampled textures came out blurred.
// A software rasteriser (the tests' Mesa) gets none: there every tap costs processor time.
TEST_F(RTextureTest, AnisotropyOnlyForLinearFiltering) {
    // Without the extension its names are invalid to OpenGL, and the queries below would raise
    // errors.
    if (!GLEW_EXT_texture_filter_anisotropic) GTEST_SKIP() << "no anisotropic filtering";
    GLfloat largest = 0.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    RRef<RTexture> texture = newTexture();
    ASSERT_TRUE(texture->createByIndex(8, 8, 0, 1));
    GLfloat anisotropy = 0.0f;
    texture->setFilter(0);
    texture->applySamplerState();
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    // 1.0 is OpenGL's value for no anisotropy.
    EXPECT_EQ(anisotropy, 1.0f);
    texture->setFilter(1);
    texture->applySamplerState();
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    EXPECT_EQ(anisotropy, glInfo().softwareRasterizer ? 1.0f : largest);
}
