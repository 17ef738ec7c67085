// Mesh nodes made from node entries: shader choice, materials made once, alpha and blend modes,
// and the texture a material names.
#include <gtest/gtest.h>

#include "engine/graphics/image_fixtures.h"
#include "engine/graphics/texture_format.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_data.h"

namespace {

// Holds one model for each test. gtest makes a new fixture object per test, so entries pile up
// within a test but never carry over to the next.
class ModelMeshNodeTest : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }

    // A triangle node entry with the given streams and material.
    std::int32_t addTriangle(bool normals, bool bones, std::int32_t material = -1) {
        const std::int32_t index = model_.addNode(u"tri");
        RModelNodeEntry& node = *model_.node(index);
        node.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        node.indices = {0, 1, 2};
        node.hasNormals = normals;
        if (normals) node.normals.assign(3, {0, 0, 1});
        // Only the flag is set and no weights are filled in, so the shader choice has to follow
        // the flags and not the contents of the streams.
        node.hasBones = bones;
        node.materialIndex = material;
        return index;
    }
    static int formatOf(const RRef<RMeshNode>& node) {
        return node->mesh()->vertexBuffer()->array().formatId();
    }
    // A 1 x 1 texture loaded from a TGA of 24 or 32 bits.
    static RRef<RTexture> texture(bool alpha) {
        // TGA stores blue, green, red and then alpha, so both pixels are red and the 32-bit one is
        // half transparent.
        const fixtures::Bytes pixel =
            alpha ? fixtures::Bytes{0, 0, 255, 128} : fixtures::Bytes{0, 0, 255};
        RRef<RTexture> t = makeRef<RTexture>();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return a texture.
        EXPECT_TRUE(t->load(
            fixtures::toBlock(fixtures::tga(2, 1, 1, alpha ? 32 : 24, alpha ? 8 : 0, pixel)),
            TEXTURE_FORMAT_FROM_FILE, 1));
        return t;
    }

    RModelData model_;
};

}  // namespace

TEST_F(ModelMeshNodeTest, ShaderChoice) {
    struct Case {
        bool normals, bones;
        int asked, built;
    };
    // Asking for 0 leaves the choice to the streams. 19 is kept only for normals without bones:
    // with bones it turns into 6, even without normals, and with neither it turns into 2. 7 is
    // used as asked.
    const Case cases[] = {
        {false, false, 0, 2}, {true, false, 0, 4},   {false, true, 0, 5},
        {true, true, 0, 6},   {true, false, 19, 19}, {false, false, 19, 2},
        {true, true, 19, 6},  {false, true, 19, 6},  {false, false, 7, 7},
    };
    char16_t name = u'a';
    for (const Case& c : cases) {
        // A new name for each case, because addMaterial returns the existing entry for a name it
        // knows.
        const std::int32_t material = model_.addMaterial(std::u16string(1, name++));
        const std::int32_t index = addTriangle(c.normals, c.bones, material);
        RRef<RMeshNode> node = model_.createMeshNode(index, nullptr, c.asked, 255);
        ASSERT_TRUE(node);
        EXPECT_EQ(formatOf(node), c.built) << c.asked << c.normals << c.bones;
        // The material is made with 19 when 19 was asked, else with the chosen id.
        EXPECT_EQ(node->material()->shaderId, c.asked == 19 ? 19 : c.built);
    }
    // Nine nodes were added, so 99 is out of range and gives null.
    EXPECT_FALSE(model_.createMeshNode(99, nullptr, 0, 255));
}

TEST_F(ModelMeshNodeTest, DiffuseAlphaAppliesOnceAndSetsAlphaBlending) {
    const std::int32_t material = model_.addMaterial(u"glass");
    model_.material(material)->diffuse[3] = 0.5f;
    const std::int32_t first = addTriangle(false, false, material);
    const std::int32_t second = addTriangle(false, false, material);
    // The order matters: the first node takes the material's 0.5 into its own alpha and sets the
    // material's alpha to 1. The second then finds 1 and stays opaque, with blend mode 0.
    RRef<RMeshNode> a = model_.createMeshNode(first, nullptr, 0, 255);
    RRef<RMeshNode> b = model_.createMeshNode(second, nullptr, 0, 255);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(model_.node(first)->alpha, 0.5f);
    EXPECT_EQ(model_.node(second)->alpha, 1.0f);  // the material's alpha became 1
    EXPECT_EQ(a->blendMode(), 1);
    EXPECT_EQ(b->blendMode(), 0);
    EXPECT_EQ(a->material().get(), b->material().get());  // made once per material entry
}

// Fault: the material was made once with the shader of the first node using it, so a later node
// of another vertex layout got a program reading streams its buffer lacks.
TEST_F(ModelMeshNodeTest, NodesOfOneMaterialGetAMaterialPerShader) {
    const std::int32_t material = model_.addMaterial(u"stone");
    // A value that differs from the default, to show that each material made from this entry
    // carries its settings.
    model_.material(material)->power = 12.0f;
    // The streams lead to shaders 4, 2, 4 and 5 in this order. The repeated layout is not
    // adjacent, so reuse has to work across a different one made in between.
    const std::int32_t order[] = {
        addTriangle(true, false, material), addTriangle(false, false, material),
        addTriangle(true, false, material), addTriangle(false, true, material)};
    RRef<RMeshNode> nodes[4];
    for (int i = 0; i < 4; ++i) {
        nodes[i] = model_.createMeshNode(order[i], nullptr, 0, 255);
        ASSERT_TRUE(nodes[i]);
        EXPECT_EQ(nodes[i]->material()->shaderId, formatOf(nodes[i])) << i;
        EXPECT_EQ(nodes[i]->material()->power, 12.0f) << i;
    }
    // Nodes 0 and 2 both use shader 4 and share one material; the pairs below differ in shader and
    // must not share.
    EXPECT_EQ(nodes[0]->material().get(), nodes[2]->material().get());
    EXPECT_NE(nodes[0]->material().get(), nodes[1]->material().get());
    EXPECT_NE(nodes[1]->material().get(), nodes[3]->material().get());
}

TEST_F(ModelMeshNodeTest, TextureOfTheMaterialAndAlphaTextureBlend) {
    struct Case {
        bool alpha;
        int setting;
        std::uint32_t entryBlend;
        int expected;
    };
    // The setting applies only when the texture has alpha and the entry names no blend mode of its
    // own: an entry with 2 keeps 2. A setting of 255 leaves the mode at 0.
    const Case cases[] = {
        {true, 8, 0, 8},
        {true, 255, 0, 0},
        {false, 8, 0, 0},
        {true, 8, 2, 2},
    };
    for (const Case& c : cases) {
        RModelData& model = model_;
        // The name depends on the setting alone: 8 gives 'i' and 255 gives 'v'. The three cases
        // with 8 thus share one material entry, whose texture index is set again before each node
        // is made.
        const std::int32_t material =
            model.addMaterial(u"tex" + std::u16string(1, char16_t('a' + c.setting % 26)));
        RModelMaterial& m = *model.material(material);
        m.textureCount = 1;
        // Textures are unique by name too, so the index may be that of an earlier case. The check
        // below therefore compares with the entry's texture and not with the one made here.
        m.textureIndices[0] = model.addTexture(
            u"t" + std::u16string(1, char16_t(c.alpha ? 'a' : 'o')), texture(c.alpha));
        const std::int32_t index = addTriangle(false, false, material);
        model.node(index)->blendMode = c.entryBlend;
        RRef<RMeshNode> node = model.createMeshNode(index, nullptr, 0, c.setting);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->texture(0).get(), model.texture(m.textureIndices[0])->texture.get());
        EXPECT_EQ(node->blendMode(), c.expected) << c.alpha << " " << c.setting;
    }
}
