/*
 * Writes small model documents with the content tools, reads them back with readExchangeModel and
 * checks the resulting RModelData. The model tests start from a valid one-triangle spec and alter
 * just the fields under test, so that defaults, caps and refusals can be told apart. Refusal is
 * provoked both by damaging the spec before it is written and by removing members from the
 * finished document tree.
 */
#include "engine/scene/exchange_model.h"

#include <gtest/gtest.h>

#include "engine/scene/model_data.h"
#include "model_fixtures.h"
#include "tools/content/exchange_model_writer.h"
#include "tools/content/rson_text_writer.h"

namespace {

using Colour = RModelMaterial::Colour;

ExchangeMaterialSpec material(std::u16string name) {
    ExchangeMaterialSpec m;
    m.name = std::move(name);
    return m;
}

// vertexCount must agree with the streams: three vertices need nine position floats. Tests that
// change one side alone make the document inconsistent on purpose.
ExchangeNodeSpec triangleNode() {
    ExchangeNodeSpec node;
    node.name = u"tri";
    node.vertexCount = 3;
    node.position = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    node.index = {0, 1, 2};
    return node;
}

ExchangeModelSpec oneTriangle() {
    ExchangeModelSpec spec;
    spec.materials = {material(u"mat")};
    spec.nodes = {triangleNode()};
    return spec;
}

bool read(const ExchangeModelSpec& spec, RModelData& model) {
    return readExchangeModel(documentBlock(exchangeModelDocument(spec)), model);
}

}  // namespace

TEST(BlendModeNames, EveryNameAndItsIndex) {
    // Going from number to name and back must return the same number, so no two of the 32 modes
    // may share a name.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(parseBlendModeName(blendModeName(i)), i) << i;
    EXPECT_EQ(parseBlendModeName(u"ALPHA_MASK"), 8);
    EXPECT_EQ(parseBlendModeName(u"ATEST_DEPTH_XOR"), 31);
    // Names that match no mode give 0 and are not reported as an error.
    EXPECT_EQ(parseBlendModeName(u"alpha"), 0);
    EXPECT_EQ(parseBlendModeName(u"null"), 0);
    EXPECT_EQ(blendModeName(32), nullptr);
}

TEST(ExchangeModel, MaterialsDefaultsAndCaps) {
    ExchangeModelSpec spec = oneTriangle();
    spec.materials = {material(u"a"), material(u"b"), material(u"")};
    spec.materials[0].diffuse = {0.5f, 0.5f, 0.5f, 0};  // alpha 0 becomes 1
    spec.materials[0].specular = {1, 1, 1};             // element 3 missing: 0
    // Ten ids for eight slots: the first eight are kept in order and the last two dropped.
    spec.materials[1].textureIds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    spec.materials[1].shininess = 12;
    spec.textures = {u"a.png"};
    RModelData model;
    ASSERT_TRUE(read(spec, model));
    ASSERT_EQ(model.materialCount(), 3);
    const RModelMaterial& a = *model.material(0);
    EXPECT_EQ(a.ambient, (Colour{0, 0, 0, 1}));
    EXPECT_EQ(a.diffuse, (Colour{0.5f, 0.5f, 0.5f, 1}));
    // The alpha repair seen on diffuse does not extend to specular, which keeps its 0.
    EXPECT_EQ(a.specular, (Colour{1, 1, 1, 0}));
    EXPECT_EQ(a.emission, (Colour{0, 0, 0, 0}));
    EXPECT_EQ(a.textureCount, 0u);
    EXPECT_EQ(model.material(1)->textureCount, 8u);  // a material has eight slots
    EXPECT_EQ(model.material(1)->textureIndices[7], 7);
    EXPECT_EQ(model.material(1)->power, 12.0f);
    // An empty name is replaced by a generated one that ends in the material's index, here 2.
    EXPECT_EQ(model.material(2)->name, u"nq_def_matreial_2");
    EXPECT_EQ(model.texture(0)->name, u"a.png");
}

TEST(ExchangeModel, NodeStreamsCountsAndIndices) {
    ExchangeModelSpec spec = oneTriangle();
    ExchangeNodeSpec& node = spec.nodes[0];
    node.normal = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    // Twelve floats are three vertices of four channels, so a kept set has three entries.
    node.colorSets.assign(10, std::vector<float>(12, 0.5f));  // only eight are kept
    node.texCoordSets = {{0, 0, 1, 0, 0, 1}};
    node.weightSets = {{1, 1, 1}, {0, 0, 0}};
    node.boneIdSets = {{3, 4, 5}};  // one id set: one weight set is used
    // 70000 does not fit a 16-bit index: 70000 - 65536 leaves 4464.
    node.index = {0, 1, 70000};
    node.alpha = 0.5f;
    node.blendMode = u"ADD";
    node.materialId = 2;
    RModelData model;
    ASSERT_TRUE(read(spec, model));
    const RModelNodeEntry& n = *model.node(0);
    EXPECT_EQ(n.name, u"tri");
    EXPECT_EQ(n.colorSetCount, 8u);
    EXPECT_EQ(n.colorSets[7].size(), 3u);
    EXPECT_EQ(n.texCoordSets[0][2], (std::array<float, 2>{0, 1}));
    EXPECT_TRUE(n.hasNormals);
    EXPECT_TRUE(n.hasBones);
    // Weights and bone ids are used in pairs, so the smaller count decides: two weight sets and
    // one id set give one.
    EXPECT_EQ(n.boneWeightCount, 1u);
    EXPECT_EQ(n.boneIndices[0], (std::vector<std::uint16_t>{3, 4, 5}));
    EXPECT_EQ(n.indices, (std::vector<std::uint16_t>{0, 1, 4464}));  // low 16 bits
    EXPECT_EQ(n.alpha, 0.5f);
    EXPECT_EQ(n.blendMode, 2u);
    EXPECT_EQ(n.materialIndex, 2);
}

TEST(ExchangeModel, TextFormReadsLikeBinary) {
    const std::string text = writeRsonText(exchangeModelDocument(oneTriangle()));
    RModelData model;
    // The call is the same as for the binary form, so the reader has to tell the two apart from
    // the bytes themselves.
    ASSERT_TRUE(readExchangeModel(blockOf({text.begin(), text.end()}), model));
    ASSERT_EQ(model.nodeCount(), 1);
    EXPECT_EQ(model.node(0)->positions[1], (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(model.node(0)->indices.size(), 3u);
}

TEST(ExchangeModel, WeightsWithoutBoneIdsAndNodesWithoutPositions) {
    ExchangeModelSpec spec = oneTriangle();
    spec.nodes[0].weightSets = {{1, 1, 1}};
    ExchangeNodeSpec empty = triangleNode();
    empty.position.clear();
    // With no positions this count is not held against a stream. The node ends up with no vertices
    // but keeps its three indices.
    empty.vertexCount = 100;
    spec.nodes.push_back(empty);
    RModelData model;
    ASSERT_TRUE(read(spec, model));
    // Weights that name no bones are dropped without refusing the document.
    EXPECT_FALSE(model.node(0)->hasBones);
    EXPECT_EQ(model.node(0)->boneWeightCount, 0u);
    EXPECT_EQ(model.node(1)->vertexCount(), 0u);
    EXPECT_EQ(model.node(1)->indices.size(), 3u);
}

TEST(ExchangeModel, BonesInvertTheirBase) {
    ExchangeModelSpec spec = oneTriangle();
    ExchangeBoneSpec bone;
    bone.name = u"root";
    bone.base[3] = 5;  // translation x
    spec.bones = std::vector<ExchangeBoneSpec>{bone};
    RModelData model;
    ASSERT_TRUE(read(spec, model));
    ASSERT_EQ(model.boneCount(), 1);
    EXPECT_EQ(model.bone(0)->base.m[3], 5.0f);
    // The reader keeps the base and also stores its inverse: a base that moves x by 5 is undone by
    // -5.
    EXPECT_EQ(model.bone(0)->inverse.m[3], -5.0f);
}

// Each damaged document is refused; none may read outside the document.
TEST(ExchangeModel, DamagedDocumentsRefused) {
    // damage is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* what;
        void (*damage)(ExchangeModelSpec&);
    };
    // Stream lengths are checked against the vertex count. Three vertices need 9 normal floats, 12
    // colour floats, 6 texture coordinates and 3 bone ids, and each short case supplies fewer.
    // Raising the count to 4 asks for 12 position floats where there are 9.
    const Case cases[] = {
        {"version 101", [](ExchangeModelSpec& s) { s.version = 101; }},
        {"file type", [](ExchangeModelSpec& s) { s.fileType = u"nqlib/exchange-3d-scene"; }},
        {"short positions", [](ExchangeModelSpec& s) { s.nodes[0].vertexCount = 4; }},
        {"negative count", [](ExchangeModelSpec& s) { s.nodes[0].vertexCount = -1; }},
        {"short normals",
         [](ExchangeModelSpec& s) {
             s.nodes[0].normal = {0, 0, 1};
         }},
        {"short colours",
         [](ExchangeModelSpec& s) {
             s.nodes[0].colorSets = {{1, 1, 1, 1}};
         }},
        {"short uvs",
         [](ExchangeModelSpec& s) {
             s.nodes[0].texCoordSets = {{0, 0}};
         }},
        {"short bone ids",
         [](ExchangeModelSpec& s) {
             // The weights are needed too, because an id set counts only when paired with a weight
             // set.
             s.nodes[0].weightSets = {{1, 1, 1}};
             s.nodes[0].boneIdSets = {{0}};
         }},
    };
    for (const Case& c : cases) {
        ExchangeModelSpec spec = oneTriangle();
        c.damage(spec);
        RModelData model;
        EXPECT_FALSE(read(spec, model)) << c.what;
    }
    // A document without its node list, and a node without its "info" table.
    PackValue document = exchangeModelDocument(oneTriangle());
    // Copied before "node" is erased, since both edits address members by position: member 4 must
    // still be "node" when "info" is removed from its first element.
    PackValue withoutInfo = document;
    document.members.erase(document.members.begin() + 4);  // "node"
    RModelData model;
    EXPECT_FALSE(readExchangeModel(documentBlock(document), model));
    withoutInfo.members[4].value.elements[0].members.erase(
        withoutInfo.members[4].value.elements[0].members.begin());  // "info"
    EXPECT_FALSE(readExchangeModel(documentBlock(withoutInfo), model));
    // Text that ends inside its first key must fail as well.
    EXPECT_FALSE(readExchangeModel(blockOf({'{', '"'}), model));
}
