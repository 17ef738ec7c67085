// Model loading through loadModel from a memory file system image: format choice by extension,
// model documents (texture sharing, vertex layout conversion, texture ids, damaged meshes),
// missing files and texture paths of the container formats.
#include "engine/scene/model_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/image_fixtures.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/texture_server.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/obj_reader.h"
#include "model_fixtures.h"
#include "tools/content/exchange_model_writer.h"
#include "tools/content/lwo_writer.h"
#include "tools/content/memfs_writer.h"
#include "tools/content/model_document_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 x 2 red 24-bit BMP.
Bytes redBmp() {
    // BMP pixels are stored blue, green, red, and rows are padded to a multiple of 4 bytes: two
    // pixels take 6 bytes, so two zeros follow.
    const Bytes rows = {0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
    return fixtures::bmp(2, 2, 24, 0, {}, rows);
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Three vertices of SIMPLE_PC: position, colour, texture coordinate.
std::vector<float> simpleTriangle() {
    // Nine floats a vertex: three for position, four for colour and two for the texture
    // coordinate. Three vertices make 27 floats, or 108 bytes.
    return {0, 0, 0, 1, 0, 0, 1, 0, 0,  //
            1, 0, 0, 0, 1, 0, 1, 1, 0,  //
            0, 1, 0, 0, 0, 1, 1, 0, 1};
}

// A valid one-triangle mesh that tests alter as needed. The counts are stored apart from the
// arrays, so a test can make them disagree. textureIds index the document's own texture list.
ModelMeshSpec triangleMesh(std::vector<std::int32_t> textureIds = {}) {
    ModelMeshSpec mesh;
    mesh.indexCount = 3;
    mesh.vertexCount = 3;
    mesh.indices = {0, 1, 2};
    mesh.vertices = floatBytes(simpleTriangle());
    mesh.textureIds = std::move(textureIds);
    return mesh;
}

class ModelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }

    // Only collects the file; it reaches a load once settings() has packed the list.
    void add(const std::string& path, Bytes data) { files_.push_back({path, std::move(data)}); }
    void addDocument(const std::string& path, const ModelDocumentSpec& spec) {
        add(path, writeRsonBinary(modelDocument(spec)));
    }
    // Packs files_ into a new image on every call. Changes made to files_ afterwards are not in
    // settings already returned, so a test that edits the list has to call this again.
    RModelLoadSettings settings(std::uint32_t flags = 0) {
        RModelLoadSettings s;
        s.image = blockOf(packMemfs(files_).image);
        s.flags = flags;
        return s;
    }
    // The mesh nodes under parent in load order.
    static std::vector<RMeshNode*> children(const RNode& parent) {
        // The sibling list starts with the node added last, hence the reversal. The cast is
        // unchecked, so parent may hold mesh nodes only.
        std::vector<RMeshNode*> nodes;
        for (RNode* n = parent.firstChildNode(); n; n = n->nextSiblingNode())
            nodes.push_back(static_cast<RMeshNode*>(n));
        std::reverse(nodes.begin(), nodes.end());
        return nodes;
    }
    // Copies the whole buffer as floats, which makes sense only for layouts whose attributes are
    // all stored as floats.
    static std::vector<float> vertexFloats(const RMeshNode& node) {
        const RVertexArray& a = node.mesh()->vertexBuffer()->array();
        const auto* f = reinterpret_cast<const float*>(a.data());
        return {f, f + a.byteSize() / 4};
    }

    std::vector<MemfsEntry> files_;
};

}  // namespace

TEST_F(ModelLoaderTest, ModelDocumentsShareTexturesThroughTheServer) {
    ModelDocumentSpec spec;
    // One real file, one empty name and one null entry, to cover the three ways a document can
    // give a texture.
    spec.textures = {{u"tex/red.bmp", u"NEAREST", u"CLAMP"}, {u""}, {std::nullopt}};
    // The third mesh asks for the null entry and for two ids outside the list of three. Such ids
    // must leave the slot empty and not fail the load.
    spec.meshes = {triangleMesh({0}), triangleMesh({1}), triangleMesh({2, 7, -1})};
    addDocument("/a/one.rmdl", spec);
    addDocument("/a/TWO.RMDL", spec);  // the extension test ignores case
    add("/a/tex/red.bmp", redBmp());
    RModelLoadSettings s = settings();
    RRef<RTextureServer> server = makeRef<RTextureServer>();
    // Both loads get the same server, which is what lets the second model find the texture of the
    // first.
    s.textureServer = server.get();
    RRef<RNode> first = makeRef<RNode>(), second = makeRef<RNode>();
    ASSERT_TRUE(loadModel(*first, u"/a/one.rmdl", s));
    ASSERT_TRUE(loadModel(*second, u"/a/TWO.RMDL", s));
    const auto a = children(*first), b = children(*second);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    ASSERT_TRUE(a[0]->texture(0));
    // The same object, not just an equal one: both documents lie in /a, so tex/red.bmp leads to
    // one path.
    EXPECT_EQ(a[0]->texture(0).get(), b[0]->texture(0).get());
    // NEAREST in the document becomes filter 0 and CLAMP becomes wrap 1.
    EXPECT_EQ(a[0]->texture(0)->filter(), 0);
    EXPECT_EQ(a[0]->texture(0)->wrap(), 1);
    // Six meshes were loaded, yet the server holds a single texture, because the empty and null
    // names add none.
    EXPECT_EQ(server->usedCount(), 1u);
    EXPECT_FALSE(a[1]->texture(0));  // the black texture needs a render context
    EXPECT_FALSE(a[2]->texture(0));  // "null" is not found; ids 7 and -1 are outside
    EXPECT_EQ(a[0]->mesh()->usedIndexCount(), 3u);
}

TEST_F(ModelLoaderTest, DocumentMeshesConvertStoredLayouts) {
    ModelDocumentSpec spec;
    ModelMeshSpec stored = triangleMesh();
    stored.shaderName = u"SIMPLE_PS4";  // same attributes as SIMPLE_PC, another shader id
    ModelMeshSpec compressed = triangleMesh();
    // The same triangle with its vertex data compressed, so it has to come out with identical
    // floats.
    compressed.compress = true;
    spec.meshes = {stored, compressed};
    addDocument("/m.rmdl", spec);
    RRef<RNode> parent = makeRef<RNode>();
    ASSERT_TRUE(loadModel(*parent, u"/m.rmdl", settings()));
    const auto nodes = children(*parent);
    ASSERT_EQ(nodes.size(), 2u);
    for (const RMeshNode* node : nodes) {
        // Both meshes end in format 2 with shader 2, whatever shader name the document stored.
        EXPECT_EQ(node->mesh()->vertexBuffer()->array().formatId(), 2);
        EXPECT_EQ(vertexFloats(*node), simpleTriangle());
        EXPECT_EQ(node->material()->shaderId, 2);
    }
    // Shows that the stored name is a known shader with its own id, so the 2 above comes from
    // conversion and not from a failed lookup.
    EXPECT_EQ(findShaderId(u"SIMPLE_PS4"), 71);
}

// Each of these damaged meshes is refused and ends the build; earlier meshes stay.
TEST_F(ModelLoaderTest, DamagedDocumentMeshesRefused) {
    struct Case {
        const char* what;
        void (*damage)(ModelMeshSpec&);
    };
    // Each entry breaks one value of a valid mesh. 1 << 30 indices are claimed where 3 are stored,
    // and 70000 vertices are more than the 65536 that 16-bit indices can reach.
    const Case cases[] = {
        {"index past the vertices",
         [](ModelMeshSpec& m) {
             m.indices = {0, 1, 3};
         }},
        {"negative count", [](ModelMeshSpec& m) { m.vertexCount = -3; }},
        {"more indices than stored", [](ModelMeshSpec& m) { m.indexCount = 1 << 30; }},
        {"too many vertices", [](ModelMeshSpec& m) { m.vertexCount = 70000; }},
        {"inflates past the buffer",
         [](ModelMeshSpec& m) {
             // Four times the data, 432 bytes, while vertexCount still says 3 vertices, or 108
             // bytes. The excess shows up only while the data is being unpacked.
             m.vertices.resize(m.vertices.size() * 4);
             m.compress = true;
         }},
    };
    for (const Case& c : cases) {
        files_.clear();
        ModelDocumentSpec spec;
        spec.meshes = {triangleMesh(), triangleMesh()};
        // Only the second mesh is damaged, so the first is already attached when the load fails
        // and the child count is 1.
        c.damage(spec.meshes[1]);
        addDocument("/bad.rmdl", spec);
        RRef<RNode> parent = makeRef<RNode>();
        EXPECT_FALSE(loadModel(*parent, u"/bad.rmdl", settings())) << c.what;
        EXPECT_EQ(parent->childCount(), 1) << c.what;
    }
    add("/text.rmdl", text("false"));
    RRef<RNode> parent = makeRef<RNode>();
    EXPECT_FALSE(loadModel(*parent, u"/text.rmdl", settings()));
}

TEST_F(ModelLoaderTest, FormatChoiceAndMissingFiles) {
    struct Case {
        const char16_t* path;
        bool result;
    };
    // The readers differ on a missing file: .lwo and .rxmodel report success and add nothing,
    // while .obj and .rmdl fail. An extension without a reader fails even though the file exists,
    // and the mixed-case names must choose the same readers as lower case.
    const Case cases[] = {
        {u"/none.lwo", true},   {u"/none.rxmodel", true}, {u"/none.obj", false},
        {u"/none.rmdl", false}, {u"/model.fbx", false},   {u"/no_mtl.obj", false},
        {u"/quad.OBJ", true},   {u"/quad.Lwo", true},     {u"/quad.RXMODEL", true},
    };
    add("/model.fbx", text("v 0 0 0\n"));
    add("/no_mtl.obj", text("mtllib missing.mtl\n"));
    add("/quad.OBJ", text("v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n"));
    LwoWriter lwo;
    lwo.tags({"s"});
    lwo.layer(0, "");
    lwo.points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // LWO faces count points from 0, whereas the OBJ text above counts from 1.
    lwo.faces({{0, 1, 2}});
    lwo.polygonTags("SURF", {{0, 0}});
    lwo.surface("s", {});
    add("/quad.Lwo", lwo.bytes());
    ExchangeModelSpec rx;
    ExchangeNodeSpec node;
    node.name = u"n";
    node.vertexCount = 3;
    node.position = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    node.index = {0, 1, 2};
    rx.nodes = {node};
    add("/quad.RXMODEL", writeRsonBinary(exchangeModelDocument(rx)));
    const RModelLoadSettings s = settings();
    for (const Case& c : cases) {
        RRef<RNode> parent = makeRef<RNode>();
        EXPECT_EQ(loadModel(*parent, c.path, s), c.result) << std::string(c.path, c.path + 12);
        // A true result alone does not mean a mesh was made, since a missing .lwo or .rxmodel also
        // returns true. Only the quad files add a child.
        const bool built = c.result && std::u16string_view(c.path).starts_with(u"/quad");
        EXPECT_EQ(parent->childCount(), built ? 1 : 0);
    }
    // The exchange model was added last, so back() is that file. settings() is called anew below
    // because s still holds the undamaged image.
    files_.back().data[0] ^= 0xFF;  // a damaged exchange model fails the load
    RRef<RNode> parent = makeRef<RNode>();
    EXPECT_FALSE(loadModel(*parent, u"/quad.RXMODEL", settings()));
}

TEST_F(ModelLoaderTest, ContainerTexturesFromTheModelFolder) {
    // Both models use this text and so name the same library and texture.
    const std::string obj =
        "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nusemtl w\nf 1/1 2/1 3/1\n";
    add("/models/a.obj", text(obj));
    add("/models/b.obj", text(obj));
    // The texture path is relative to the model's folder: tex/wood.png is looked up as
    // /models/tex/wood.png.
    add("/models/m.mtl", text("newmtl w\nKd 1 1 1 1\nmap_Kd tex/wood.png\n"));
    add("/models/tex/wood.png", redBmp());  // sniffed as BMP whatever its name
    add("/models/tex/wood.rtx", redBmp());
    RRef<RNode> a = makeRef<RNode>(), b = makeRef<RNode>();
    ASSERT_TRUE(loadModel(*a, u"/models/a.obj", settings()));
    ASSERT_TRUE(loadModel(*b, u"/models/b.obj", settings()));
    ASSERT_EQ(a->childCount(), 1);
    const RRef<RTexture> first = children(*a)[0]->texture(0), second = children(*b)[0]->texture(0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());  // no texture server for the container formats

    // Files keep the order they were added in, so index 3 is wood.png, after the two models and
    // the library.
    files_.erase(files_.begin() + 3);  // only wood.rtx is left
    RRef<RNode> rtx = makeRef<RNode>(), plain = makeRef<RNode>();
    // The loader's flag and the OBJ reader's flag travel in one word. With the first set, the .rtx
    // file beside the named .png is used.
    ASSERT_TRUE(loadModel(*rtx, u"/models/a.obj",
                          settings(std::uint32_t(MODEL_LOAD_RTX_TEXTURES) | OBJ_KEEP_V)));
    EXPECT_TRUE(children(*rtx)[0]->texture(0));
    ASSERT_TRUE(loadModel(*plain, u"/models/a.obj", settings()));
    // Without the flag the .png is simply missing. The model still loads, only with an empty
    // texture slot.
    EXPECT_FALSE(children(*plain)[0]->texture(0));
}
