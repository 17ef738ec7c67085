/*
 * Feeds OBJ and MTL text from memory to the reader and checks the nodes, materials and indices it
 * leaves in the model. Each ObjRead parses the OBJ first and then, if one was given, the material
 * library, which is when materials are attached and nodes sharing one are merged. Most tests
 * append a few lines to a common four-vertex square, so the expected indices can be followed by
 * hand. No file is opened: the library path is only returned as a string.
 */
#include "engine/scene/obj_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/model_data.h"

namespace {

using Indices = std::vector<std::uint16_t>;

// A unit square in the z = 0 plane, listed counterclockwise. It has one texture coordinate and one
// normal, so 1 is the only index that resolves for either.
const char kQuad[] =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "vt 0.25 0.75 0\n"
    "vn 0 0 1\n";

// Owns the model and the reader that fills it. The model must be declared first, because members
// are initialised in declaration order and the reader is built from it.
struct ObjRead {
    RModelData model;
    RObjReader reader{model};
    std::u16string mtlPath;

    ObjRead(const std::string& obj, std::uint32_t options, const std::string& mtl = {}) {
        mtlPath = reader.parseObj(obj.data(), obj.size(), u"/models/room.obj", options);
        // Without library text this step is left out, so such tests see the nodes just as parseObj
        // made them.
        if (!mtl.empty()) reader.parseMtl(mtl.data(), mtl.size());
    }
    const RModelNodeEntry& node(int i) { return *model.node(i); }
};

}  // namespace

// A face becomes a fan around its first corner, 0 1 2 and 0 2 3, using four vertices rather than
// six. Reversing swaps the last two indices of each triangle and leaves the vertices in file
// order.
TEST(ObjReader, QuadFanAndWinding) {
    struct Case {
        std::uint32_t options;
        Indices indices;
    };
    for (const Case& c :
         {Case{0, {0, 1, 2, 0, 2, 3}}, Case{OBJ_REVERSE_WINDING, {0, 2, 1, 0, 3, 2}}}) {
        ObjRead read(std::string(kQuad) + "f 1 2 3 4\n", c.options);
        ASSERT_EQ(read.model.nodeCount(), 1);
        EXPECT_EQ(read.node(0).indices, c.indices);
        EXPECT_EQ(read.node(0).vertexCount(), 4u);
        EXPECT_FALSE(read.node(0).hasNormals);
        EXPECT_EQ(read.node(0).texCoordSetCount, 0u);
    }
}

TEST(ObjReader, CornerFormsAndTextureCoordinates) {
    struct Case {
        const char* face;
        std::uint32_t options;
        bool normals;
        bool texCoords;
        float v;  // of the first corner
    };
    const Case cases[] = {
        {"f 1//1 2//1 3//1\n", 0, true, false, 0.0f},
        {"f 1/1 2/1 3/1\n", 0, false, true, 0.25f},           // v becomes 1 - v
        {"f 1/1 2/1 3/1\n", OBJ_KEEP_V, false, true, 0.75f},  // unless bit 0 is set
        {"f 1/1/1 2/1/1 3/1/1\n", 0, true, true, 0.25f},
    };
    for (const Case& c : cases) {
        ObjRead read(std::string(kQuad) + c.face, c.options);
        const RModelNodeEntry& node = read.node(0);
        ASSERT_EQ(node.indices.size(), 3u) << c.face;
        EXPECT_EQ(node.hasNormals, c.normals) << c.face;
        EXPECT_EQ(node.texCoordSetCount, c.texCoords ? 1u : 0u) << c.face;
        // Read even when the face gave no normals, so the array must still have an entry for each
        // vertex, filled with zeros. The texture coordinate below follows the same rule.
        EXPECT_EQ(node.normals[0][2], c.normals ? 1.0f : 0.0f) << c.face;
        EXPECT_FLOAT_EQ(node.texCoordSets[0][0][1], c.v) << c.face;
    }
}

// Corner 1 goes from 1 2 3 to -1 2 -3, while its normal 1 0 1 keeps both signs.
TEST(ObjReader, NegationOptionsApplyToPositionsOnly) {
    ObjRead read("v 1 2 3\nv 0 0 0\nv 0 1 0\nvn 1 0 1\nf 1//1 2//1 3//1\n",
                 OBJ_NEGATE_X | OBJ_NEGATE_Z);
    EXPECT_EQ(read.node(0).positions[0], (std::array<float, 3>{-1, 2, -3}));
    EXPECT_EQ(read.node(0).normals[0], (std::array<float, 3>{1, 0, 1}));
}

// Bad corners end the face; what was read before stays and is triangulated.
TEST(ObjReader, UnresolvableCornersEndTheFace) {
    struct Case {
        const char* face;
        std::size_t indices;
    };
    // Corner 9 does not exist, but three were already read, so one triangle remains. The next
    // three faces stop after at most two corners and give none. Negative indices are not resolved,
    // and a bad texture index ends the face just as a bad position does. A comment or carriage
    // return simply ends the list, leaving both triangles of the quad.
    const Case cases[] = {
        {"f 1 2 3 9\n", 3}, {"f 1 2 -1 3\n", 0},       {"f 1 2/7 3\n", 0},   {"f 1 2 x 3\n", 0},
        {"f 1 2\n", 0},     {"f 1 2 3 4 # quad\n", 6}, {"f 1 2 3 4\r\n", 6},
    };
    for (const Case& c : cases) {
        // The good face appended to each case adds three indices, which shows that parsing goes on
        // after a bad line.
        ObjRead read(std::string(kQuad) + c.face + "f 1 2 3\n", 0);
        EXPECT_EQ(read.node(0).indices.size(), c.indices + 3) << c.face;
    }
}

// A group line with no faces before the next one leaves no node, so "first" disappears and "named"
// wins. A new group also drops the current material, which is why the last node has none.
TEST(ObjReader, GroupAndMaterialNodeRules) {
    const std::string obj = std::string(kQuad) +
                            "g first\ng named\nusemtl red\nf 1 2 3\n"
                            "usemtl red\nf 1 3 4\n"   // same material: same node
                            "usemtl blue\nf 1 2 3\n"  // new node named after the material
                            "g\nf 2 3 4\n";           // empty group name
    ObjRead read(obj, 0);
    ASSERT_EQ(read.model.nodeCount(), 3);
    EXPECT_EQ(read.node(0).name, u"named");
    EXPECT_EQ(read.node(0).indices.size(), 6u);
    EXPECT_EQ(read.node(0).materialName, "red");
    EXPECT_EQ(read.node(1).name, u"blue");
    EXPECT_EQ(read.node(2).name, u"group");
    EXPECT_EQ(read.node(2).materialName, "");
    EXPECT_EQ(read.model.findNode(u"named"), 0);
    // An unnamed group is stored as "group", so an empty name finds nothing.
    EXPECT_EQ(read.model.findNode(u""), -1);
}

// Materials are numbered by their order in the library, not by first use: stone is 0 although the
// OBJ uses wood first. Ns 500 is limited to 64, and texture paths are resolved against the
// library's folder, not the OBJ's.
TEST(ObjReader, MaterialLibraryColoursPowerTexturesAndMerge) {
    const std::string obj = std::string(kQuad) +
                            "mtllib mats/room.mtl\n"
                            "usemtl wood\nf 1 2 3\ng other\nusemtl stone\nf 1 3 4\n"
                            "g third\nusemtl wood\nf 2 3 4\n";
    const std::string mtl =
        "Kd 0 0 0\n"  // before any newmtl: ignored
        "newmtl stone\nKa 0.1 0.2 0.3 1\nNs 500\n"
        "newmtl wood\nKd 0.5 0.25\nmap_Kd tex/wood.png\n";
    ObjRead read(obj, 0, mtl);
    EXPECT_EQ(read.mtlPath, u"/models/mats/room.mtl");
    ASSERT_EQ(read.model.materialCount(), 2);
    const RModelMaterial& stone = *read.model.material(0);
    EXPECT_EQ(stone.ambient, (RModelMaterial::Colour{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(stone.power, 64.0f);
    const RModelMaterial& wood = *read.model.material(1);
    EXPECT_EQ(wood.diffuse, (RModelMaterial::Colour{0.5f, 0.25f, 0, 0}));  // line ended early
    ASSERT_EQ(wood.textureCount, 1u);
    EXPECT_EQ(read.model.texture(wood.textureIndices[0])->name, u"/models/mats/tex/wood.png");
    // The two wood nodes merge into one after the stone node (sorted by material index).
    ASSERT_EQ(read.model.nodeCount(), 2);
    EXPECT_EQ(read.node(0).materialIndex, 0);
    EXPECT_EQ(read.node(1).materialIndex, 1);
    // Each wood node had vertices 0 to 2; when merged, the second one's indices move up by the
    // three vertices before them.
    EXPECT_EQ(read.node(1).indices, (Indices{0, 1, 2, 3, 4, 5}));
}

TEST(ObjReader, ShiftJisNamesStayWhole) {
    // "木材" (0x96 0xD8 0x8D 0xDE); 0x5C, a trail byte that is also '\', must not split it.
    const std::string name = "\x96\xD8\x8D\xDE\x83\x5C";
    const std::string obj = std::string(kQuad) + "mtllib a.mtl\nusemtl " + name + "\nf 1 2 3\n";
    // The same bytes name the material in both texts, so the node gets index 0 only if usemtl and
    // newmtl decode them alike.
    ObjRead read(obj, 0, "newmtl " + name + "\nKd 1 0 0 1\n");
    ASSERT_EQ(read.model.materialCount(), 1);
    EXPECT_EQ(read.model.material(0)->name, u"木材ソ");
    EXPECT_EQ(read.node(0).materialIndex, 0);
}

TEST(ObjReader, LargeNodesSplitInsteadOfWrappingIndices) {
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // Division rounds down by at most two vertices and ten faces add thirty, so the total passes
    // the limit by at least 28.
    const int faces = int(kModelMaxVertices / 3) + 10;
    for (int i = 0; i < faces; ++i) obj += "f 1 2 3\n";
    ObjRead read(obj, 0);
    ASSERT_EQ(read.model.nodeCount(), 2);
    // Faces do not share vertices even when they repeat the same corners, so the two nodes
    // together must hold three per face, with none lost or doubled at the split.
    EXPECT_EQ(read.node(0).vertexCount() + read.node(1).vertexCount(), std::size_t(faces) * 3);
    for (int n = 0; n < 2; ++n) {
        // Indices start again from zero in each node, so each must stay below that node's own
        // vertex count.
        for (std::uint16_t index : read.node(n).indices)
            ASSERT_LT(index, read.node(n).vertexCount());
    }
}
