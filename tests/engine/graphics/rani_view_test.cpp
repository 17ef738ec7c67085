/*
 * Checks how .rani bytes are read, how whole and streamed loads fill the loader's buffer, and how
 * a frame's parts become a mesh. Most tests write the small fixture file with writeRani(), open it
 * through viewOf() or a loader, and compare against values known from the spec. The damage tests
 * patch single fields, at fixed header positions or at offsets the writer reports in RaniLayout.
 * No textures are created, so none of this needs an OpenGL context.
 */
#include "engine/graphics/rani_view.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/files/file_test_support.h"
#include "engine/graphics/image_bytes_local.h"
#include "engine/graphics/rani_loader.h"
#include "engine/graphics/rani_part_geometry.h"
#include "rani_fixture.h"
#include "tools/content/byte_writer.h"

namespace {

// Hands out setUp()'s own result through ok, so a test can check it separately from isValid().
RaniView viewOf(const std::vector<std::uint8_t>& file, bool* ok = nullptr) {
    RaniView view;
    const bool set = view.setUp(file, std::uint32_t(file.size()), true);
    if (ok) *ok = set;
    return view;
}

}  // namespace

TEST(RaniView, FrameIdsAndVariants) {
    const auto file = writeRani(rani_fixture::spec());
    const RaniView view = viewOf(file);
    ASSERT_TRUE(view.isValid());
    struct Case {
        std::uint16_t animation, step;
        std::int16_t variant;
        std::uint16_t id;
    };
    // Animation 1 has 12 ids, 100 to 111, over 3 steps, so 4 per step: step 2, variant 1 is 100 +
    // 2 * 4 + 1 = 109. With one id per step the variant is ignored, as in animation 0. Variant -1
    // at step 2 gives 104, which is not among that step's own ids 108 to 111.
    const Case cases[] = {
        {0, 1, 0, 1},      {0, 2, 3, 2},      {0, 3, 0, 0xFFFF},  // one id per step
        {1, 2, 1, 109},    {1, 2, -1, 104},   {1, 0, 3, 103},     // four ids per step
        {1, 1, 4, 0xFFFF}, {2, 0, 0, 0xFFFF},                     // no such variant, animation
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.frameId(c.animation, c.step, c.variant), c.id)
            << c.animation << "/" << c.step << "/" << c.variant;
    EXPECT_TRUE(view.loops(0));
    EXPECT_EQ(view.stepCount(1), 3);
}

TEST(RaniView, FramesPartsAndScale) {
    const auto file = writeRani(rani_fixture::spec());
    const RaniView view = viewOf(file);
    RaniFrame frame;
    ASSERT_TRUE(view.frame(1, frame));
    EXPECT_EQ(frame.image, 1);
    EXPECT_EQ(frame.scaleX, 2);
    EXPECT_EQ(frame.scaleY, 3);
    EXPECT_EQ(frame.partId(0), 2);
    // The fixture has three part slots per frame and this frame fills one; an empty slot reads as
    // 0xFFFF.
    EXPECT_EQ(frame.partId(1), 0xFFFF);
    ASSERT_TRUE(view.frame(0, frame));
    EXPECT_EQ(frame.scaleX, 1);  // stored 0 reads as 1
    RaniPart part;
    ASSERT_TRUE(view.part(0, part));
    EXPECT_EQ(part.offsetX, -2);
    EXPECT_FALSE(view.frame(40, frame));  // beyond the file
    EXPECT_FALSE(view.part(5000, part));
    EXPECT_FLOAT_EQ(view.pixelScale(), 0.02f);  // 0 in the header
}

TEST(RaniView, DefaultPalettes) {
    const std::pair<int, std::uint16_t> cases[] = {{0, 0x0000},  {4, 0x1000},  {8, 0x1110},
                                                   {12, 0x1111}, {16, 0x1111}, {255, 0xFFFF}};
    for (auto [i, v] : cases) EXPECT_EQ(raniDefaultPaletteEntry(i), v) << i;
    // The 16-bit entry 0x1000 appears in both halves. Widening each field to a byte, as is done
    // for palettes stored in a file, would give 0x11000000 instead.
    EXPECT_EQ(raniDefaultPalette32()[4], 0x10001000u);
    EXPECT_EQ(raniDefaultPalette16()[255], 0xFFFF);
}

// Each damage points a count, offset or size outside the file; the view must refuse it
// rather than read beyond the bytes.
TEST(RaniView, RefusesDamagedFiles) {
    RaniLayout layout;
    const auto good = writeRani(rani_fixture::spec(), &layout);
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    // Offsets just below the end start inside the file but leave no room for the table, so
    // checking the start alone is not enough. Values such as 0xFFFFFFF0 wrap round in 32 bits once
    // a size is added (plus 16 gives 0), so the sum must not be trusted either.
    const std::pair<const char*, Damage> cases[] = {
        {"short header", [](auto& f) { f.resize(100); }},
        {"image table", [](auto& f) { content::putLe32(f, 16, std::uint32_t(f.size())); }},
        {"part table", [](auto& f) { content::putLe32(f, 20, 0xFFFFFFF0u); }},
        {"frame table", [](auto& f) { content::putLe32(f, 24, std::uint32_t(f.size()) - 2); }},
        {"frame stride", [&](auto& f) { content::putLe16(f, layout.frameTable + 2, 4); }},
        {"animation count", [&](auto& f) { content::putLe16(f, layout.animationTable, 900); }},
        {"frame ids",
         [&](auto& f) { content::putLe32(f, layout.animationTable + 8, 0xFFFFFF00u); }},
        {"step count", [&](auto& f) { content::putLe16(f, layout.animationTable + 14, 60000); }},
        {"palette table", [](auto& f) { content::putLe32(f, 40, std::uint32_t(f.size()) - 4); }},
        {"empty canvas", [](auto& f) { content::putLe16(f, 48, 0); }},
    };
    for (const auto& [name, damage] : cases) {
        // A fresh copy each time, so that one damage is the only reason for the refusal.
        auto file = good;
        damage(file);
        // Starts as true so that only a false from setUp() can satisfy the check.
        bool ok = true;
        const RaniView view = viewOf(file, &ok);
        EXPECT_FALSE(ok) << name;
        EXPECT_FALSE(view.isValid()) << name;
    }
}

TEST(RaniView, RefusesImagesOutsideTheFile) {
    RaniLayout layout;
    const auto good = writeRani(rani_fixture::spec(), &layout);
    // Entry of image 0. The cases below patch its data offset at +0, its size at +4 and its width
    // at +12.
    const std::uint32_t entry = layout.imageTable + 4;
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    // Image 0 has 4 x 2 one-byte indices, so it needs 8 bytes: a size of 7 is one short, and a
    // width of 400 would need 800.
    const std::pair<const char*, Damage> cases[] = {
        {"offset", [&](auto& f) { content::putLe32(f, entry, std::uint32_t(f.size()) - 2); }},
        {"size", [&](auto& f) { content::putLe32(f, entry + 4, 0xFFFFFFFFu); }},
        {"smaller than its pixels", [&](auto& f) { content::putLe32(f, entry + 4, 7); }},
        {"wider than its data", [&](auto& f) { content::putLe16(f, entry + 12, 400); }},
    };
    for (const auto& [name, damage] : cases) {
        auto file = good;
        damage(file);
        const RaniView view = viewOf(file);
        // Image entries are checked when asked for, not in setUp(), so one bad image leaves the
        // view and its neighbours usable.
        ASSERT_TRUE(view.isValid()) << name;
        RaniImage image;
        EXPECT_FALSE(view.image(0, image)) << name;
        EXPECT_TRUE(view.image(1, image)) << name;
    }
}

// Loader tests that stay clear of textures, so they run where no OpenGL context can be made.
class RaniLoaderFiles : public FileTest {};

TEST_F(RaniLoaderFiles, WholeAndStreamedLoadsReadTheirParts) {
    RaniLayout layout;
    writeData("/a.rani", writeRani(rani_fixture::spec(), &layout));
    RRef<RRaniLoader4444> whole = makeRef<RRaniLoader4444>();
    ASSERT_TRUE(whole->load(false, u"/a.rani"));
    EXPECT_EQ(whole->view().bytes().size(), layout.fileSize);
    EXPECT_EQ(whole->textureFormat(), 10u);
    EXPECT_FLOAT_EQ(whole->pixelScale(), 0.02f);

    RRef<RRaniLoader8888> streamed = makeRef<RRaniLoader8888>();
    ASSERT_TRUE(streamed->load(true, u"/a.rani"));
    // A streamed load keeps only the leading part in memory, which includes the tables: image 2's
    // entry and the frame ids below still resolve, while image 2's pixels come back empty.
    EXPECT_EQ(streamed->view().bytes().size(), layout.leadingSize);
    EXPECT_LT(layout.leadingSize, layout.fileSize);
    EXPECT_EQ(streamed->textureFormat(), 1u);
    RaniImage image;
    EXPECT_TRUE(streamed->view().image(2, image));  // read later from the file
    EXPECT_TRUE(streamed->view().imageData(image).empty());
    EXPECT_EQ(streamed->view().frameId(1, 2, -1), 104);
    streamed->unload();
    EXPECT_FALSE(streamed->isLoaded());
}

TEST_F(RaniLoaderFiles, RefusesMissingShortAndOversizedFiles) {
    RaniLayout layout;
    auto file = writeRani(rani_fixture::spec(), &layout);
    auto longer = file;
    // Byte 8 holds the total size and byte 12 the size of the leading part. The second is tried
    // with a streamed load, the mode that keeps just that part.
    content::putLe32(longer, 8, layout.fileSize + 100);  // claims more than the file holds
    auto leading = file;
    content::putLe32(leading, 12, layout.fileSize + 1);
    writeData("/long.rani", longer);
    writeData("/leading.rani", leading);
    writeData("/short.rani", std::vector<std::uint8_t>(file.begin(), file.begin() + 60));
    // One loader goes through all four failures, so a refused file must not stop it from trying
    // the next.
    RRef<RRaniLoader4444> loader = makeRef<RRaniLoader4444>();
    EXPECT_FALSE(loader->load(false, u"/missing.rani"));
    EXPECT_FALSE(loader->load(false, u"/long.rani"));
    EXPECT_FALSE(loader->load(true, u"/leading.rani"));
    EXPECT_FALSE(loader->load(false, u"/short.rani"));
    EXPECT_FALSE(loader->isLoaded());
}

// Dropping a loader while the body of a whole-file load is still being read waits for that
// read: the file thread never writes into the freed buffer.
TEST_F(RaniLoaderFiles, UnloadWaitsForTheBodyReadInFlight) {
    RaniSpec spec = rani_fixture::spec();
    // Each image takes 2048 * 2048 bytes, 12 MiB for the three, so the body read lasts long enough
    // to be caught in flight.
    spec.width = 2048;
    spec.height = 2048;
    for (RaniImageSpec& image : spec.images) {
        image.width = spec.width;
        image.height = spec.height;
        image.data.assign(std::size_t(spec.width) * spec.height, 0x20);
    }
    writeData("/big.rani", writeRani(spec));
    writeData("/a.rani", writeRani(rani_fixture::spec()));
    // The read must be waited for both on an explicit unload() and when the last reference goes
    // away.
    for (const bool destroy : {false, true}) {
        RRef<RRaniLoader4444> rani = makeRef<RRaniLoader4444>();
        ASSERT_TRUE(rani->startLoad(false, u"/big.rani"));
        rani->waitImageRead();           // the header
        // This poll finds the header read finished and starts the second stage, which is why it
        // still returns false.
        ASSERT_FALSE(rani->pollLoad());  // the body read is queued
        if (destroy) {
            rani = nullptr;
            continue;
        }
        rani->unload();
        EXPECT_FALSE(rani->isLoaded());
        // True means that nothing is pending, not that a file is loaded; isLoaded() tells the two
        // apart.
        EXPECT_TRUE(rani->pollLoad());
        ASSERT_TRUE(rani->load(false, u"/a.rani"));
        // Width 4 rather than 2048 shows that nothing of the abandoned file survives in the reused
        // loader.
        EXPECT_EQ(rani->view().canvasWidth(), rani_fixture::spec().width);
    }
}

TEST_F(RaniLoaderFiles, PalettesByNumberAndDefault) {
    auto spec = rani_fixture::spec();
    writeData("/p.rani", writeRani(spec));
    spec.palettes.clear();
    writeData("/d.rani", writeRani(spec));
    RRef<RRaniLoader4444> narrow = makeRef<RRaniLoader4444>();
    ASSERT_TRUE(narrow->load(false, u"/p.rani"));
    EXPECT_EQ(readLe16(narrow->palette(1) + 2 * 3), 0x2003);
    EXPECT_EQ(readLe16(narrow->palette(7) + 2 * 3), 0x1003);  // out of range: palette 0
    // 256 entries of 2 bytes, the size of a 4444 palette; an 8888 palette would need 1024.
    std::uint8_t copy[512];
    narrow->copyPalette(copy, 1);
    EXPECT_EQ(readLe16(copy + 2 * 255), 0x20FF);
    RRef<RRaniLoader8888> wide = makeRef<RRaniLoader8888>();
    ASSERT_TRUE(wide->load(false, u"/p.rani"));
    // Each 4-bit field times 17 spreads 0..15 over 0..255, so g 2 becomes 34. Palette bytes run R,
    // G, B, A, whereas the texture's run B, G, R, A.
    const std::uint8_t* entry = wide->palette(0) + 4 * 0x21;  // 0x1021: r 1, g 2, b 0, a 1
    EXPECT_EQ(entry[0], 17);
    EXPECT_EQ(entry[1], 34);
    EXPECT_EQ(entry[2], 0);
    EXPECT_EQ(entry[3], 17);
    ASSERT_TRUE(wide->load(false, u"/d.rani"));
    // Byte 16 is entry 4 of the 4-byte palette. This file has no palettes, so the default must
    // replace the one left from the previous load.
    EXPECT_EQ(readLe32(wide->palette(0) + 16), 0x10001000u);
}

TEST(RaniPartGeometry, QuadsOfAFrame) {
    const auto file = writeRani(rani_fixture::spec());
    const RaniView view = viewOf(file);
    RaniPartGeometry mesh;
    ASSERT_TRUE(buildRaniPartGeometry(view, 0, 0.5f, mesh));  // parts 0 and 1
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // Each part has 4 vertices and 12 indices: two triangles, then the same two with reversed
    // winding, so the quad shows from both sides.
    ASSERT_EQ(mesh.indices.size(), 24u);
    // Part 0: offset (-2, -1), size 2 x 2, source (0, 0) in a 4 x 2 image.
    const RaniPartVertex& first = mesh.vertices[0];
    // The quad grows by 0.1 pixel on each side while its texture rectangle shrinks by 0.1, and y
    // changes sign. So x = -2.1 * 0.5 = -1.05, y = -1.1 * -0.5 = 0.55 and u = 0.025.
    EXPECT_FLOAT_EQ(first.x, (-2 - 0.1f) * 0.5f);
    EXPECT_FLOAT_EQ(first.y, (-1 - 0.1f) * -0.5f);
    EXPECT_FLOAT_EQ(first.u, 0.1f / 4);
    EXPECT_FLOAT_EQ(first.v, 0.1f / 2);
    // Vertices 0 and 1 are diagonal corners, shared by both triangles of the part; 2 and 3 are the
    // remaining two.
    const RaniPartVertex& opposite = mesh.vertices[1];
    EXPECT_FLOAT_EQ(opposite.x, (0 + 0.1f) * 0.5f);
    EXPECT_FLOAT_EQ(opposite.u, (2 - 0.1f) / 4);
    EXPECT_FLOAT_EQ(opposite.v, (2 - 0.1f) / 2);
    EXPECT_FLOAT_EQ(first.a, 1.0f);
    const std::vector<std::uint16_t> second(mesh.indices.begin() + 12, mesh.indices.end());
    EXPECT_EQ(second, (std::vector<std::uint16_t>{4, 6, 5, 4, 5, 7, 4, 5, 6, 4, 7, 5}));

    ASSERT_TRUE(buildRaniPartGeometry(view, 1, 0.5f, mesh));  // scale 2 x 3, one part
    EXPECT_EQ(mesh.vertices.size(), 4u);
    // The frame's scale applies after the 0.1 margin, so the margin is scaled too: x = 4.9 * 2 *
    // 0.5 = 4.9 and y = 5.9 * -3 * 0.5 = -8.85.
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, (5 - 0.1f) * 2 * 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].y, (6 - 0.1f) * -3 * 0.5f);
    // The mesh still holds the previous frame's quad at this point; a refused frame must empty it
    // rather than leave old geometry to be drawn.
    EXPECT_FALSE(buildRaniPartGeometry(view, 3, 0.5f, mesh));  // no image
    EXPECT_TRUE(mesh.vertices.empty());
}
