/*
 * Builds LWO2 files in memory with LwoWriter, runs RLwoReader over them and checks both the model
 * and the log. A file is a run of chunks whose order matters: a layer has to be open before points
 * are read, and later polygons, maps and tags refer to what that layer holds. The tests cover the
 * flag word, surfaces, vertex maps and layers, then damage that stops the read and content that
 * merely leaves a note.
 */
#include "engine/scene/lwo_reader.h"

#include <gtest/gtest.h>

#include "engine/scene/model_data.h"
#include "tools/content/lwo_writer.h"

namespace {

using Indices = std::vector<std::uint16_t>;
using Colour = RModelMaterial::Colour;
using P3 = std::array<float, 3>;

// One layer: points (0..3), a triangle (0, 1, 2) of surface "skin"; point 3 unused.
LwoWriter oneLwoTriangle(const LwoBody& surface = {}) {
    // Tag 0 is "skin", and the SURF pair {0, 0} gives polygon 0 that tag, which is how the
    // triangle finds its surface. The layer has to come before the points.
    LwoWriter lwo;
    lwo.tags({"skin"});
    lwo.layer(0, "base");
    lwo.points({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}});
    lwo.faces({{0, 1, 2}});
    lwo.polygonTags("SURF", {{0, 0}});
    lwo.surface("skin", surface);
    return lwo;
}

// Member order matters: C++ initialises members in declaration order, and ok is set by running
// reader, which fills model. Both must therefore stand before ok.
struct LwoRead {
    RModelData model;
    RLwoReader reader{model};
    bool ok;
    LwoRead(const std::vector<std::uint8_t>& file, std::uint32_t flags)
        : ok(reader.read(file.data(), file.size(), flags)) {}
    // The last line of the log, its end of line included.
    std::u16string lastLine() const {
        const std::u16string& log = reader.log();
        // The search starts at size - 2 to step over the final line end: in "a\nb\n" it finds
        // index 1, and the result is "b\n".
        const std::size_t start = log.rfind(u'\n', log.size() - 2);
        return log.substr(start == std::u16string::npos ? 0 : start + 1);
    }
};

}  // namespace

TEST(LwoReader, FlagWordsAndCompaction) {
    struct Case {
        std::uint32_t flags;
        P3 first;
        Indices indices;
        float v;
    };
    const Case cases[] = {
        {0x0, {1, 2, -3}, {0, 2, 1}, 0.75f},  // V flipped, Z negated, winding reversed
        {0xF, {-1, 2, 3}, {0, 1, 2}, 0.25f},  // X negated only
    };
    for (const Case& c : cases) {
        LwoWriter lwo = oneLwoTriangle();
        // Only point 0 gets a coordinate. Its V of 0.25 reads as 1 - 0.25 = 0.75 when the flags
        // ask for the flip.
        lwo.uvMap({{0, {0.5f, 0.25f}}});
        LwoRead read(lwo.bytes(), c.flags);
        ASSERT_TRUE(read.ok) << c.flags;
        ASSERT_EQ(read.model.nodeCount(), 1);
        const RModelNodeEntry& node = *read.model.node(0);
        EXPECT_EQ(node.name, u"skin");
        EXPECT_EQ(node.vertexCount(), 3u);  // point 3 is dropped
        EXPECT_EQ(node.positions[0], c.first);
        EXPECT_EQ(node.indices, c.indices);
        EXPECT_EQ(node.texCoordSetCount, 1u);
        EXPECT_FLOAT_EQ(node.texCoordSets[0][0][1], c.v);
        // A read with nothing to note logs just its start and end lines.
        EXPECT_EQ(read.reader.log(), u"LWO読み取り開始：\n読み取り終了\n");
    }
}

TEST(LwoReader, DefaultSurfaceMaterial) {
    // The surface carries no settings, so the values below are the reader's own defaults.
    LwoRead read(oneLwoTriangle().bytes(), 0);
    ASSERT_TRUE(read.ok);
    const RModelMaterial& m = *read.model.material(0);
    EXPECT_EQ(m.ambient, (Colour{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(m.diffuse[0], 0.78431f);
    EXPECT_EQ(m.diffuse[3], 1.0f);
    EXPECT_EQ(m.specular, (Colour{0, 0, 0, 1}));
    EXPECT_EQ(m.emission, (Colour{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(m.power, 0.4f);
    EXPECT_EQ(read.model.node(0)->alpha, 1.0f);
}

TEST(LwoReader, SurfaceColoursImageBlocksAndClips) {
    // COLR red 0.5 times SPEC 0.5 gives the 0.25 found in the specular channels, and TRAN 0.25
    // leaves a node alpha of 1 - 0.25 = 0.75.
    LwoBody colour;
    colour.f32(0.5f).f32(0.25f).f32(1).vx(0);
    LwoBody spec, tran;
    spec.f32(0.5f).vx(0);
    tran.f32(0.25f).vx(0);
    LwoBody surface;
    surface.sub("COLR", colour).sub("SPEC", spec).sub("TRAN", tran);
    surface.sub("BLOK", lwoImageBlock("\x82", 5, 2, 2, 2));
    surface.sub("BLOK", lwoImageBlock("\x80", 0, 1, 0, 1));  // sorts first; wraps differ
    LwoWriter lwo = oneLwoTriangle(surface);
    lwo.clip(1, "images/brick.png");
    LwoRead read(lwo.bytes(), 0xF);
    ASSERT_TRUE(read.ok);
    const RModelMaterial& m = *read.model.material(0);
    EXPECT_EQ(m.diffuse, (Colour{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(m.specular, (Colour{0.25f, 0.25f, 0.25f, 1}));  // red scales every channel
    ASSERT_EQ(m.textureCount, 2u);
    // Slots follow the blocks' ordinal strings, \x80 before \x82, and not their place in the file.
    // Slot 0 is therefore clip 1, whose folder is stripped from the name.
    const RModelTexture& brick = *read.model.texture(m.textureIndices[0]);
    EXPECT_EQ(brick.name, u"brick.png");
    EXPECT_EQ(brick.wrap, 1u);         // width wrap 0: clamp
    EXPECT_EQ(brick.opacityKind, 3u);  // opacity type 0
    const RModelTexture& missing = *read.model.texture(m.textureIndices[1]);
    EXPECT_EQ(missing.name, u"");  // clip 2 does not exist
    EXPECT_EQ(missing.wrap, 2u);
    const RModelNodeEntry& node = *read.model.node(0);
    EXPECT_EQ(node.alpha, 0.75f);
    EXPECT_EQ(node.blendMode, 1u);  // the last block (in file order) has opacity type 5
    // A texture holds one wrap value, so when width and height differ the width setting is used
    // and the log says so.
    EXPECT_NE(read.reader.log().find(u"横設定が使われます"), std::u16string::npos);
}

TEST(LwoReader, ColourMapsAndDiscontinuousUvs) {
    LwoWriter lwo = oneLwoTriangle();
    LwoBody rgb;
    // The map has an entry for point 1 alone. Points it leaves out become white, and the missing
    // alpha is filled with 1.
    rgb.id("RGB ").u16(3).str("paint").vx(1).f32(1).f32(0).f32(0);
    lwo.chunk("VMAP", rgb);
    lwo.uvMap({{0, {0, 0}}, {1, {1, 0}}, {2, {0, 1}}});
    LwoBody vmad;
    // Gives point 1 another coordinate, (0.5, 0.5), but only as a corner of polygon 0.
    vmad.id("TXUV").u16(2).str("UV").vx(1).vx(0).f32(0.5f).f32(0.5f);
    lwo.chunk("VMAD", vmad);
    LwoRead read(lwo.bytes(), 0xF);
    ASSERT_TRUE(read.ok) << std::string(read.reader.log().begin(), read.reader.log().end());
    const RModelNodeEntry& node = *read.model.node(0);
    ASSERT_EQ(node.colorSetCount, 1u);
    // Point 1 was split for the polygon: the polygon now uses a copy at the end.
    ASSERT_EQ(node.vertexCount(), 3u);
    // The copy of point 1 is appended as point 4 and the triangle becomes (0, 4, 2). Points 1 and
    // 3 are then unused and dropped, so 0, 2 and 4 move to places 0, 1 and 2, and the copy is read
    // at index 2.
    EXPECT_EQ(node.colorSets[0][0], (Colour{1, 1, 1, 1}));
    EXPECT_EQ(node.colorSets[0][2], (Colour{1, 0, 0, 1}));  // copied with the point
    EXPECT_EQ(node.texCoordSets[0][2], (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_EQ(node.positions[2], (P3{-4, 5, 6}));  // flag bit 1 negates x
}

TEST(LwoReader, TwoLayersOfOneSurface) {
    LwoWriter lwo = oneLwoTriangle();
    lwo.layer(1, "second");
    lwo.points({{9, 9, 9}, {8, 8, 8}, {7, 7, 7}});
    // Point and polygon numbers start again at 0 in the new layer, so these refer to its own three
    // points. Sharing a surface does not merge the layers; each yields a node.
    lwo.faces({{2, 1, 0}});
    lwo.polygonTags("SURF", {{0, 0}});
    LwoRead read(lwo.bytes(), 0xF);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.model.nodeCount(), 2);
    EXPECT_EQ(read.model.node(1)->name, u"skin");
    EXPECT_EQ(read.model.node(0)->positions[0], (P3{-1, 2, 3}));
    EXPECT_EQ(read.model.node(1)->positions[0], (P3{-9, 9, 9}));
}

TEST(LwoReader, ChunkOrderAndDamagedFiles) {
    // Errors found while reading a chunk end with this text after the chunk's name; other failures
    // have messages of their own.
    const std::u16string tagError = u"の読み取り中にエラーが発生しました\n";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::u16string lastLine;
    };
    std::vector<Case> cases;
    {
        LwoWriter lwo;
        lwo.points({{0, 0, 0}});
        cases.push_back({"points before a layer", lwo.bytes(), u"タグ'PNTS'" + tagError});
    }
    {
        LwoWriter lwo = oneLwoTriangle();
        lwo.uvMap({{0, {0, 0}}});
        lwo.uvMap({{0, {0, 0}}});
        cases.push_back({"second uv map", lwo.bytes(), u"タグ'VMAP'" + tagError});
    }
    {
        LwoWriter lwo = oneLwoTriangle();
        LwoBody vmad;
        vmad.id("TXUV").u16(2).str("UV").vx(0).vx(0).f32(0).f32(0);
        lwo.chunk("VMAD", vmad);
        cases.push_back({"vmad first", lwo.bytes(), u"タグ'VMAD'" + tagError});
    }
    {
        LwoWriter lwo = oneLwoTriangle();
        lwo.polygonTags("SURF", {{5, 0}});
        cases.push_back({"tag of a missing polygon", lwo.bytes(), u"タグ'PTAG'" + tagError});
    }
    {
        std::vector<std::uint8_t> file = oneLwoTriangle().bytes();
        // The extra byte makes the file longer than the size in its FORM header, so it is refused
        // as not being valid LWO2.
        file.push_back(0);
        cases.push_back({"form size", file, u"有効なLWO2ファイルではありません\n"});
    }
    {
        std::vector<std::uint8_t> file = oneLwoTriangle().bytes();
        // The FORM header takes 12 bytes, then come the chunk's four-byte id and its big-endian
        // size in bytes 4 to 7. Byte 5 counts units of 65536, so adding 1 adds 64 KiB.
        file[12 + 5] += 1;  // the TAGS chunk claims 64 KiB more than the file holds
        cases.push_back({"chunk past the end", file, u"タグ'TAGS'" + tagError});
    }
    {
        LwoWriter lwo = oneLwoTriangle();
        // The layer has points 0 to 3, so 9 is out of range. This is polygon 1 and gets a surface
        // tag of its own, which leaves the point number as the fault.
        lwo.faces({{0, 1, 9}});
        lwo.polygonTags("SURF", {{1, 0}});
        cases.push_back({"point outside", lwo.bytes(), u"エラー：ポリゴンの頂点番号が範囲外\n"});
    }
    {
        LwoWriter lwo = oneLwoTriangle();
        // Retags polygon 0 with tag 3, while the file defines only tag 0.
        lwo.polygonTags("SURF", {{0, 3}});
        cases.push_back({"tag outside", lwo.bytes(), u"タグIDエラー\n"});
    }
    for (const Case& c : cases) {
        LwoRead read(c.file, 0);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_EQ(read.lastLine(), c.lastLine) << c.what;
    }
    // Polygon tags before any layer are skipped.
    LwoWriter lwo;
    lwo.polygonTags("SURF", {{0, 0}});
    EXPECT_TRUE(LwoRead(lwo.bytes(), 0).ok);
}

TEST(LwoReader, NotesDoNotStopTheRead) {
    LwoWriter lwo = oneLwoTriangle();
    // An unsupported polygon kind is noted in the log, and the read still succeeds.
    lwo.faces({{0, 1}}, "MBAL");
    LwoRead read(lwo.bytes(), 0);
    EXPECT_TRUE(read.ok);
    EXPECT_NE(read.reader.log().find(u"POLS-MBAL:メタボールのポリゴンは非対応です\n"),
              std::u16string::npos);
}
