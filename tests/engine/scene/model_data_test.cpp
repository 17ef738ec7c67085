/*
 * Exercises the in-memory model lists and the steps that turn a node entry into a drawable mesh.
 * Entries are filled by hand, changed by merging or compaction, and the resulting indices and
 * streams are compared with values worked out beforehand. The tests that build meshes run under a
 * fixture, which has the vertex formats built before each test and released after it. The list,
 * merge and compaction tests work on plain vectors and use no fixture.
 */
#include "engine/scene/model_data.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/mesh.h"

namespace {

using Indices = std::vector<std::uint16_t>;

// A node entry of count vertices along x, with normals when asked.
RModelNodeEntry& addStrip(RModelData& model, const char16_t* name, int count, int material,
                          bool normals = false) {
    // The index comes straight from addNode, so node() finds an entry. Each test is done with the
    // returned reference before it adds another node, so none relies on entries staying in place.
    RModelNodeEntry& node = *model.node(model.addNode(name));
    node.materialIndex = material;
    node.hasNormals = normals;
    for (int i = 0; i < count; ++i) {
        // x equals the vertex's own number, so a vertex can still be recognised after it has been
        // moved.
        node.positions.push_back({float(i), 0, 0});
        if (normals) node.normals.push_back({0, 0, 1});
    }
    return node;
}

class ModelDataTest : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }

    // Reads one vertex's colour out of the built buffer. The stride steps in bytes from the first
    // vertex's colour, so vertex 2 lies two strides on; the result assumes colours stored as four
    // floats.
    static std::array<float, 4> colour(const RMesh& mesh, std::uint32_t vertex) {
        const RVertexArray& array = mesh.vertexBuffer()->array();
        const auto* p = reinterpret_cast<const float*>(array.pointer(SEM_COLOR) +
                                                       vertex * array.stride(SEM_COLOR));
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace

TEST(ModelFan, QuadWithAndWithoutFlip) {
    RModelNodeEntry node;
    const std::uint16_t quad[4] = {10, 11, 12, 13};
    // Each triangle starts at the first corner and takes the next two neighbours, so n corners
    // give n - 2 triangles: four corners give (10,11,12) and (10,12,13).
    appendFanIndices(node, quad, 4, false);
    EXPECT_EQ(node.indices, (Indices{10, 11, 12, 10, 12, 13}));
    node.indices.clear();
    // Flipping swaps the last two corners of each triangle, which reverses the winding but keeps
    // the shared first corner.
    appendFanIndices(node, quad, 4, true);
    EXPECT_EQ(node.indices, (Indices{10, 12, 11, 10, 13, 12}));
    node.indices.clear();
    // Two corners make no triangle, so both variants must leave the list empty.
    appendFanIndices(node, quad, 2, false);
    appendFanIndices32(node, {1, 2}, false);
    EXPECT_TRUE(node.indices.empty());
    appendFanIndices32(node, {0x10005, 1, 2}, false);  // stored as its low 16 bits
    EXPECT_EQ(node.indices, (Indices{5, 1, 2}));
}

TEST(ModelDataLists, NamesIndicesAndLookups) {
    RModelData model;
    EXPECT_EQ(model.addNode(u"a"), 0);
    EXPECT_EQ(model.addNode(u"a"), 1);  // nodes always append; the name moves on
    EXPECT_EQ(model.findNode(u"a"), 1);
    // Unlike nodes, materials and textures are unique by name: a second add returns the index of
    // the first.
    EXPECT_EQ(model.addMaterial(u"m"), 0);
    EXPECT_EQ(model.addMaterial(u"m"), 0);
    EXPECT_EQ(model.addTexture(u"t.png", nullptr), 0);
    EXPECT_EQ(model.addTexture(u"t.png", nullptr), 0);
    EXPECT_EQ(model.addBone(u"b"), 0);
    // Two nodes exist, so 2 is the first index past the end. Both out-of-range lookups give null.
    EXPECT_EQ(model.node(2), nullptr);
    EXPECT_EQ(model.node(-1), nullptr);
    const RModelMaterial& m = *model.material(0);
    EXPECT_EQ(m.ambient, (RModelMaterial::Colour{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(m.specular, (RModelMaterial::Colour{0, 0, 0, 1}));
    EXPECT_EQ(model.texture(0)->filter, 1u);
    EXPECT_EQ(model.bone(0)->inverse.m, RMatrix44{}.m);
    model.clear();
    EXPECT_EQ(model.nodeCount() + model.materialCount() + model.textureCount(), 0);
    // The name lookup has to be emptied with the lists, or it would still return an index into an
    // empty list.
    EXPECT_EQ(model.findNode(u"a"), -1);
}

TEST(ModelDataMerge, OffsetsIndicesAndKeepsOtherMaterialsApart) {
    RModelData model;
    addStrip(model, u"first", 4, 1).indices = {0, 1, 2};
    addStrip(model, u"other", 3, 0).indices = {0, 1, 2};
    addStrip(model, u"second", 6, 1).indices = {0, 4, 5};
    RModelNodeEntry& separate = addStrip(model, u"separate", 3, 1);
    separate.indices = {2, 1, 0};
    separate.keepSeparate = true;
    // "first" and "second" share material 1. The 4 vertices of "first" shift the indices 0, 4, 5
    // of "second" to 4, 8, 9, and the merged entry holds 4 + 6 = 10 vertices. "separate" has the
    // same material but stays out because of its flag.
    model.mergeNodesByMaterial();
    ASSERT_EQ(model.nodeCount(), 3);
    EXPECT_EQ(model.node(0)->name, u"other");  // sorted by material, stable
    EXPECT_EQ(model.node(1)->indices, (Indices{0, 1, 2, 4, 8, 9}));
    EXPECT_EQ(model.node(1)->vertexCount(), 10u);
    EXPECT_EQ(model.node(2)->name, u"separate");
    // Sorting and merging move entries, so the names must lead to the new positions.
    EXPECT_EQ(model.findNode(u"separate"), 2);
    EXPECT_EQ(model.findNode(u"first"), 1);
}

TEST(ModelDataMerge, LayoutsDisagreeOrIndicesWouldWrap) {
    RModelNodeEntry a, b;
    a.positions.resize(3);
    b.positions.resize(3);
    b.hasNormals = true;
    // The flag alone makes the layouts differ, as b holds no normals at all.
    EXPECT_FALSE(RModelData::appendNode(a, b));
    b.hasNormals = false;
    // 3 + (max - 2) is one vertex over the limit. The refusal must leave a as it was, still with 3
    // vertices.
    b.positions.resize(kModelMaxVertices - 2);
    EXPECT_FALSE(RModelData::appendNode(a, b));  // 16-bit indices would wrap
    EXPECT_EQ(a.vertexCount(), 3u);
    // 3 + (max - 3) is exactly the limit, which is still accepted.
    b.positions.resize(kModelMaxVertices - 3);
    EXPECT_TRUE(RModelData::appendNode(a, b));
}

TEST(ModelDataCompaction, KeepsUsedVerticesInOrder) {
    RModelData model;
    RModelNodeEntry& node = addStrip(model, u"n", 10, 0, true);
    node.texCoordSetCount = 1;
    for (int i = 0; i < 10; ++i) node.texCoordSets[0].push_back({float(i), 0});
    node.indices = {5, 2, 5, 9};
    // Vertices 2, 5 and 9 are used and become 0, 1 and 2 in their old order, not in order of first
    // use. The indices 5, 2, 5, 9 therefore turn into 1, 0, 1, 2.
    RModelData::removeUnusedVertices(node);
    EXPECT_EQ(node.indices, (Indices{1, 0, 1, 2}));
    ASSERT_EQ(node.vertexCount(), 3u);
    EXPECT_EQ(node.positions[0][0], 2.0f);
    EXPECT_EQ(node.positions[2][0], 9.0f);
    EXPECT_EQ(node.normals.size(), 3u);
    // The other streams must shrink in step with the positions: new vertex 1 is old vertex 5 here
    // too.
    EXPECT_EQ(node.texCoordSets[0][1][0], 5.0f);
}

TEST_F(ModelDataTest, FormatChoiceFromTheStreams) {
    struct Case {
        bool normals, bones;
        int format;
    };
    // Normals and bones each change the layout, so the four combinations lead to four different
    // format ids.
    for (const Case c :
         {Case{false, false, 2}, {true, false, 4}, {false, true, 5}, {true, true, 6}}) {
        RModelData model;
        RModelNodeEntry& node = addStrip(model, u"n", 3, -1, c.normals);
        node.indices = {0, 1, 2};
        node.hasBones = c.bones;
        node.boneWeightCount = c.bones ? 1 : 0;
        if (c.bones) {
            node.boneWeights[0] = {1, 1, 1};
            node.boneIndices[0] = {0, 0, 0};
        }
        RRef<RMesh> mesh = model.buildMesh(0, 0);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->vertexBuffer()->array().formatId(), c.format);
        // A format without bones has no weight attribute, and its pointer is null.
        EXPECT_EQ(mesh->vertexBuffer()->array().pointer(SEM_WEIGHT0) != nullptr, c.bones);
    }
}

TEST_F(ModelDataTest, AlphaWhitensOrScalesVertexColours) {
    RModelData model;
    RModelNodeEntry& plain = addStrip(model, u"plain", 3, -1);
    plain.indices = {0, 1, 2};
    plain.alpha = 0.5f;
    RModelNodeEntry& coloured = addStrip(model, u"coloured", 3, -1);
    coloured.indices = {0, 1, 2};
    coloured.alpha = 0.5f;
    coloured.colorSetCount = 1;
    coloured.colorSets[0] = {{1, 0, 0, 0.8f}, {0, 1, 0, 1}, {0, 0, 1, 0.2f}};
    RRef<RMesh> white = model.buildMesh(0, 0), tinted = model.buildMesh(1, 0);
    ASSERT_TRUE(white && tinted);
    // Without a colour set the vertices become white and take the entry's alpha.
    EXPECT_EQ(colour(*white, 2), (std::array<float, 4>{1, 1, 1, 0.5f}));
    // Stored colours keep their red, green and blue, and only alpha is scaled: 0.8 * 0.5 = 0.4,
    // and for vertex 2, 0.2 * 0.5 = 0.1. Halving a float is exact here, so comparing for equality
    // works.
    EXPECT_EQ(colour(*tinted, 0), (std::array<float, 4>{1, 0, 0, 0.4f}));
    EXPECT_EQ(colour(*tinted, 2), (std::array<float, 4>{0, 0, 1, 0.1f}));
}

// Each of these would have the draw read outside the vertex buffer or wrap 16-bit indices.
TEST_F(ModelDataTest, RefusesEntriesItCannotDrawSafely) {
    RModelData model;
    // Three vertices allow indices 0 to 2, so 3 is the first one outside.
    addStrip(model, u"outside", 3, -1).indices = {0, 1, 3};
    addStrip(model, u"no indices", 3, -1);
    addStrip(model, u"no positions", 0, -1).indices = {0, 0, 0};
    addStrip(model, u"too many", int(kModelMaxVertices) + 1, -1).indices = {0, 1, 2};
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_FALSE(model.buildMesh(i, 0)) << i;
    // Four entries were added, so index 4 names none and is refused as well.
    EXPECT_FALSE(model.buildMesh(4, 0));
}

TEST_F(ModelDataTest, MaterialFromEntry) {
    RModelMaterial entry;
    entry.diffuse = {0.25f, 0.5f, 0.75f, 1};
    entry.power = 64;
    // The shader id comes from the argument, while the colours and power come from the entry.
    RRef<RMaterial> material = RModelData::buildMaterial(entry, 4);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shaderId, 4);
    EXPECT_EQ(material->diffuse, entry.diffuse);
    EXPECT_EQ(material->ambient, entry.ambient);
    EXPECT_EQ(material->power, 64.0f);
    EXPECT_EQ(material->rimPower, 6.0f);
}
