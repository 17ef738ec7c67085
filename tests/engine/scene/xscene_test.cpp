// Exchange scene documents and scene loading without OpenGL: defaults and fallbacks of the
// reader, curves and their time conversion, the node build with its left-out nodes and the
// incomplete flag, and loadScene over .rxscene and .rscn files in memory images.
#include "engine/scene/xscene_data.h"

#include <gtest/gtest.h>

#include "engine/core/files/memfs_image.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/model_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_node.h"
#include "model_fixtures.h"
#include "tools/content/xscene_writer.h"

namespace {

// Writes the value as a document block and loads it back, so the reader gets data that went
// through the serialised form.
RsonValue rson(const PackValue& value) {
    return rsonLoad(documentBlock(value));
}

// The description of one node table.
RRef<RXSceneNodeDesc> parsed(const PackValue& node, int version = 101) {
    // The default version 101 takes curve times as they are; pass 100 to get the time conversion.
    RRef<RXSceneNodeDesc> d = makeRef<RXSceneNodeDesc>();
    RXSceneData::parseNode(*d, rson(node), version);
    return d;
}

// Starts from a default emitter and sets one key of its "particle" table, so a case depends on
// that key alone.
PackValue emitterWith(std::u16string_view key, PackValue value) {
    PackValue node = xsceneEmitter(u"e", {});
    put(xsceneParticle(node), key, std::move(value));
    return node;
}

class XSceneBuildTest : public ::testing::Test {
protected:
    // Model and emitter nodes create meshes during a build, so the vertex formats are set up
    // before each test and released after it.
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }

    // Builds the document from an image holding it and the files (nothing from disk).
    RRef<RSceneNode> build(const PackValue& document, std::vector<MemfsEntry> files = {}) {
        MemfsImage image = packRscn(document, std::move(files));
        settings_.image = blockOf(image.image);
        // Cleared for each build, since a test may build twice and the flag of the first document
        // must not carry over.
        incomplete_ = false;
        return loadScene(u"/index.rxscene", settings_, &incomplete_);
    }

    RModelLoadSettings settings_;
    bool incomplete_ = false;
};

}  // namespace

TEST(XSceneReader, CommonKeyDefaultsAndFallbacks) {
    // Only "type" is present, so the expectations below are the values for missing keys. A missing
    // "visible" means hidden and a missing "scale" means zero, and the absent names read as the
    // text "null", not as empty strings.
    PackValue bare = PackValue::table().set(u"type", PackValue::ofString(u"NULL"));
    RRef<RXSceneNodeDesc> d = parsed(bare);
    EXPECT_EQ(d->type, XSCENE_NULL);
    EXPECT_FALSE(d->visible);
    EXPECT_EQ(d->scale, (RVec3{0, 0, 0}));
    EXPECT_EQ(d->aliasName, u"null");
    EXPECT_EQ(d->shaderExtension, u"null");
    EXPECT_EQ(d->renderingId, 1);
    EXPECT_EQ(d->blendMode, 0);

    PackValue set = xsceneNode(u"NULL", u"n");
    set.set(u"renderingId", PackValue::ofString(u"high"));
    set.set(u"renderPriority", PackValue::ofInt(7));
    set.set(u"blendMode", PackValue::ofString(u"ADD"));
    set.set(u"position", PackValue::array().add(PackValue::ofInt(1)).add(PackValue::ofFloat(2)));
    d = parsed(set);
    EXPECT_EQ(d->renderingId, 0);              // present but not numeric
    EXPECT_EQ(d->layerId, 7);                  // layerId absent: renderPriority
    EXPECT_EQ(d->position, (RVec3{0, 0, 0}));  // two numbers are no triple
    EXPECT_NE(d->blendMode, 0);
    // Once present, layerId wins over renderPriority, and a negative value is kept as it is.
    set.set(u"layerId", PackValue::ofInt(-3));
    EXPECT_EQ(parsed(set)->layerId, -3);

    for (const char16_t* name : {u"NULL", u"MESH", u"MODEL", u"BONE_MODEL", u"PARTICLE_EMITTER",
                                 u"CAMERA", u"LIGHT", u"SCENE"})
        EXPECT_NE(parseXSceneNodeTypeName(name), XSCENE_UNKNOWN) << std::string(name, name + 4);
    // Names match exactly: neither another case nor a longer word that starts with a known name is
    // accepted.
    EXPECT_EQ(parseXSceneNodeTypeName(u"null"), XSCENE_UNKNOWN);
    EXPECT_EQ(parseXSceneNodeTypeName(u"SCENES"), XSCENE_UNKNOWN);
}

// Model paths must be spelt "filepath"; the wrong file type or version refuses the document.
TEST(XSceneReader, DocumentHeaderAndModelList) {
    PackValue doc = xsceneDocument(101, {u"a.rmdl"}, xsceneNode(u"SCENE", u"s"));
    // Reaches the model list by its place among the document's members, so this index depends on
    // the order in which xsceneDocument writes them.
    PackValue& models = doc.members[2].value;
    // The key differs from "filepath" by its capital P. The entry reads as "null" instead of being
    // skipped, which keeps later model ids in step with their list positions.
    models.add(PackValue::table().set(u"filePath", PackValue::ofString(u"b.rmdl")));
    RXSceneData scene;
    ASSERT_TRUE(scene.load(rson(doc)));
    EXPECT_EQ(scene.modelPaths(), (std::vector<std::u16string>{u"a.rmdl", u"null"}));
    EXPECT_EQ(scene.root()->type, XSCENE_SCENE);
    put(doc, u"@version", PackValue::ofInt(100));
    EXPECT_TRUE(scene.load(rson(doc)));
    put(doc, u"@version", PackValue::ofInt(102));
    EXPECT_FALSE(scene.load(rson(doc)));
    // Back to an accepted version first, so that the refusal that follows can only come from the
    // file type.
    put(doc, u"@version", PackValue::ofInt(101));
    put(doc, u"@fileType", PackValue::ofString(u"nqlib/exchange-3d-model"));
    EXPECT_FALSE(scene.load(rson(doc)));
}

TEST(XSceneReader, CurvesAndParticleKeysTakenOnlyInTheirKind) {
    struct Case {
        const char* name;
        PackValue value;
        int kind;
        float fixed;
        std::size_t keys;
    };
    std::vector<std::pair<float, float>> twelve;
    // The reader keeps all twelve keys; the limit of ten applies later, when copyXSceneCurve fills
    // the runtime curve.
    for (int i = 0; i < 12; ++i) twelve.push_back({float(i) / 10, float(i)});
    PackValue notArray = PackValue::table().set(u"type", PackValue::ofString(u"CURVE"));
    // emitRate defaults to a fixed 1. That default survives a value that is no curve table, an
    // unknown type and a CURVE without a key array, while FIXED without a value gives 0. RANDOM
    // and CURVE change the kind but leave the fixed value at 1.
    const Case cases[] = {
        {"plain number", PackValue::ofInt(5), XSCENE_FIXED, 1.0f, 0},
        {"fixed", xsceneFixedCurve(3), XSCENE_FIXED, 3.0f, 0},
        {"fixed without value", PackValue::table().set(u"type", PackValue::ofString(u"FIXED")),
         XSCENE_FIXED, 0.0f, 0},
        {"random", xsceneRandomCurve(1, 2), XSCENE_RANDOM, 1.0f, 0},
        {"curve data no array", notArray, XSCENE_FIXED, 1.0f, 0},
        {"twelve keys", xsceneKeyCurve(twelve), XSCENE_CURVE, 1.0f, 12},
        {"other type", PackValue::table().set(u"type", PackValue::ofString(u"SPLINE")),
         XSCENE_FIXED, 1.0f, 0},
    };
    for (const Case& c : cases) {
        const XSceneCurve curve = parsed(emitterWith(u"emitRate", c.value))->particle.emitRate;
        EXPECT_EQ(curve.kind, c.kind) << c.name;
        EXPECT_EQ(curve.fixedValue, c.fixed) << c.name;
        EXPECT_EQ(curve.keys.size(), c.keys) << c.name;
    }
    // Keys taken only in exactly one kind.
    EXPECT_EQ(
        parsed(emitterWith(u"uvTileAnimeTileCountX", PackValue::ofFloat(4)))->particle.tileCountX,
        3);
    // The integer is taken, whereas the float 4 above leaves the default of 3.
    EXPECT_EQ(
        parsed(emitterWith(u"uvTileAnimeTileCountX", PackValue::ofInt(4)))->particle.tileCountX, 4);
    // The opposite case: this key wants a float, so the integer 1 leaves the default 0.
    EXPECT_EQ(parsed(emitterWith(u"pivotOffsetUnitX", PackValue::ofInt(1)))->particle.pivotOffsetX,
              0);
    // An integer is not accepted as a boolean here; converting 0 would have given false, but the
    // default true stays.
    EXPECT_EQ(
        parsed(emitterWith(u"scaleSettingXYZ", PackValue::ofInt(0)))->particle.scaleSettingXYZ,
        true);
    // A float is no model id, so the entry keeps -1.
    EXPECT_EQ(parsed(emitterWith(u"modelId", PackValue::ofFloat(1)))->particle.modelIds[0], -1);
    // Defaults of a missing "particle" table.
    PackValue bare = xsceneNode(u"PARTICLE_EMITTER", u"e");
    // Without the table the description still gets defaults for its curves, but a maximum of 0
    // particles.
    const XSceneParticleDesc p = parsed(bare)->particle;
    EXPECT_EQ(p.maxParticleCount, 0);
    EXPECT_EQ(p.lifeTime.fixedValue, 180.0f);
    EXPECT_EQ(p.velocity.fixedValue, 0.01f);
    EXPECT_TRUE(p.billboard);
    EXPECT_EQ(p.texturePath, u"null");
}

// Version 100 counts curve time in a 180-step cycle: end time 60 turns 30 into 90; with end
// time 0 the converted curves lose their keys and yield 0.
TEST(XSceneReader, Version100CurveTimeConversion) {
    const PackValue keys = xsceneKeyCurve({{-1, 0}, {0, 1}, {30, 2}, {60, 3}, {61, 4}});
    // Both curves get the same keys, so any difference between them after reading comes from the
    // conversion alone.
    PackValue node = emitterWith(u"emitRate", keys);
    put(xsceneParticle(node), u"morph", keys);
    put(xsceneParticle(node), u"endTime", PackValue::ofFloat(60));
    XSceneParticleDesc p = parsed(node, 100)->particle;
    ASSERT_EQ(p.emitRate.keys.size(), 5u);
    // The key at 30 becomes 30 * 180 / 60 = 90. Version 101 leaves the same key at 30, as checked
    // below.
    EXPECT_FLOAT_EQ(p.emitRate.keys[2].time, 90.0f);
    EXPECT_FLOAT_EQ(p.morph.keys[2].time, 30.0f);  // not converted
    EXPECT_FLOAT_EQ(parsed(node, 101)->particle.emitRate.keys[2].time, 30.0f);

    // An end time of 0 offers nothing to scale by. The keys are dropped but the kind stays CURVE,
    // so code that looks at the kind must also cope with an empty key list.
    put(xsceneParticle(node), u"endTime", PackValue::ofFloat(0));
    p = parsed(node, 100)->particle;
    EXPECT_EQ(p.emitRate.kind, XSCENE_CURVE);
    EXPECT_TRUE(p.emitRate.keys.empty());
    RParticleCurve copy;
    copyXSceneCurve(p.emitRate, copy);
    EXPECT_EQ(copy.evaluate(0.5f), 0.0f);
}

// A CURVE keeps its first ten of at least four keys; fewer than four yield 0.
TEST(XSceneReader, CurveCopyCapsKeys) {
    XSceneCurve c;
    c.kind = XSCENE_CURVE;
    for (int i = 0; i < 12; ++i) c.keys.push_back({float(i), float(i)});
    RParticleCurve out;
    // Twelve keys go in and the first ten come out, so the last one kept is index 9 with value 9.
    copyXSceneCurve(c, out);
    EXPECT_EQ(out.count, 10);
    EXPECT_EQ(out.keys[9].value, 9.0f);
    // The target is reused on purpose: with three source keys the copy must replace the ten old
    // ones by four that evaluate to 0, not leave earlier values behind.
    c.keys.resize(3);
    copyXSceneCurve(c, out);
    EXPECT_EQ(out.count, 4);
    EXPECT_EQ(out.evaluate(0.5f), 0.0f);
    // The three keys are still in the source, but for RANDOM the copy takes the minimum and
    // maximum.
    c.kind = XSCENE_RANDOM;
    c.randomMin = 2;
    c.randomMax = 3;
    copyXSceneCurve(c, out);
    EXPECT_EQ(out.kind, PARTICLE_CURVE_RANDOM);
    EXPECT_EQ(out.randomMax, 3.0f);
}

// Nesting beyond the limit is not read: the too-deep description stays empty.
TEST(XSceneReader, DeepNestingIsRefused) {
    PackValue node = xsceneNode(u"NULL", u"leaf");
    // Builds the chain from the inside out: each round moves the node so far into a new parent,
    // which then becomes the node. The leaf ends up kMaxDepth + 5 levels below the root, beyond
    // what is read.
    for (int i = 0; i < RXSceneData::kMaxDepth + 5; ++i) {
        PackValue parent = xsceneNode(u"NULL", u"n");
        xsceneChildren(parent).add(std::move(node));
        node = std::move(parent);
    }
    RRef<RXSceneNodeDesc> d = parsed(node);
    int depth = 0;
    while (!d->children.empty()) {
        d = d->children[0];
        ++depth;
    }
    // The root is depth 0. One description is still created past the limit, at kMaxDepth + 1, but
    // it is not filled in, so its type stays unknown and it has no children.
    EXPECT_EQ(depth, RXSceneData::kMaxDepth + 1);
    EXPECT_EQ(d->type, XSCENE_UNKNOWN);
}

TEST_F(XSceneBuildTest, NullRootLoadsButBuildsNothing) {
    // Reading and building are separate steps: a root of another type than SCENE passes load, as
    // the next check shows, and is turned down by build. An empty table already fails in load for
    // lack of a header.
    EXPECT_FALSE(build(xsceneDocument(101, {}, xsceneNode(u"NULL", u"n"))));
    RXSceneData scene;
    EXPECT_TRUE(scene.load(rson(xsceneDocument(101, {}, xsceneNode(u"NULL", u"n")))));
    EXPECT_FALSE(scene.build(u"/", settings_));
    EXPECT_FALSE(build(PackValue::table()));
}

// Unsupported types, a SCENE below the root, a non-table child and a model id outside the list
// are left out with their subtrees; the rest is built and the incomplete flag set.
TEST_F(XSceneBuildTest, NodesThatCannotBeBuiltAreLeftOut) {
    PackValue root = xsceneNode(u"SCENE", u"root");
    PackValue& children = xsceneChildren(root);
    for (const char16_t* type : {u"SCENE", u"CAMERA", u"LIGHT", u"MESH", u"BONE_MODEL"}) {
        // Each unsupported node gets a child of a supported type, which shows that the whole
        // subtree goes and the child is not moved up to the root.
        PackValue bad = xsceneNode(type, u"bad");
        xsceneChildren(bad).add(xsceneNode(u"NULL", u"under bad"));
        children.add(std::move(bad));
    }
    children.add(PackValue::ofInt(3));
    // The document lists no models, so id 5 points outside the list.
    children.add(xsceneModelNode(u"far model", 5));
    children.add(xsceneNode(u"NULL", u"good"));
    RRef<RSceneNode> scene = build(xsceneDocument(101, {}, root));
    ASSERT_TRUE(scene);
    EXPECT_TRUE(incomplete_);
    EXPECT_EQ(scene->childCount(), 1);
    EXPECT_TRUE(scene->findNode(u"good"));
    EXPECT_FALSE(scene->findNode(u"under bad"));
    EXPECT_FALSE(scene->findNode(u"bad"));
    // Counts what was described, not what was built: the root, five unsupported nodes with one
    // child each, and the number, the far model and "good", 14 in all. The non-table child
    // therefore counts too.
    EXPECT_EQ(scene->nodeCount(), 1u + 5 * 2 + 3);

    PackValue fine = xsceneNode(u"SCENE", u"root");
    xsceneChildren(fine).add(xsceneNode(u"NULL", u"good"));
    ASSERT_TRUE(build(xsceneDocument(101, {}, fine)));
    EXPECT_FALSE(incomplete_);
}

// Settings reach the node: hidden without "visible", scale (0, 0, 0) without "scale", flags,
// transform, sort settings, blend colour and the shader extensions.
TEST_F(XSceneBuildTest, CommonSettingsAndShaderExtensions) {
    PackValue root = xsceneNode(u"SCENE", u"root");
    // Built by hand because xsceneNode already writes keys such as "visible", and this node has to
    // lack them.
    PackValue hidden = PackValue::table();
    hidden.set(u"type", PackValue::ofString(u"NULL")).set(u"aliasName", PackValue::ofString(u"h"));
    PackValue placed = xsceneNode(u"NULL", u"p");
    placed.set(u"position", PackValue::array()
                                .add(PackValue::ofFloat(1))
                                .add(PackValue::ofFloat(2))
                                .add(PackValue::ofFloat(3)));
    placed.set(u"scaleIndependent", PackValue::ofBool(true));
    // This flag accepts the integer 1, unlike scaleSettingXYZ, which takes only a boolean.
    placed.set(u"cameraBillboardY", PackValue::ofInt(1));
    placed.set(u"renderingId", PackValue::ofInt(2));
    placed.set(u"renderOrder", PackValue::ofInt(1000));
    // A model over a missing .rxmodel file loads as an empty model.
    PackValue model = xsceneModelNode(u"m", 0);
    model.set(u"shaderExtension", PackValue::ofString(u"distortOver"));
    model.set(u"blendColor", PackValue::array()
                                 .add(PackValue::ofInt(255))
                                 .add(PackValue::ofInt(0))
                                 .add(PackValue::ofInt(256 + 51))
                                 .add(PackValue::ofInt(255)));
    PackValue distorted = xsceneModelNode(u"d", 0);
    distorted.set(u"shaderExtension", PackValue::ofString(u"distortDraw"));
    // Has no modelId at all, which selects model 0, the only entry in the list.
    PackValue noModelId = xsceneNode(u"MODEL", u"zero");
    for (PackValue* n : {&hidden, &placed, &model, &distorted, &noModelId})
        xsceneChildren(root).add(std::move(*n));
    // The children were moved into the root just above, so their keys have to be set before that
    // loop.
    RRef<RSceneNode> scene = build(xsceneDocument(101, {u"missing.rxmodel"}, root));
    ASSERT_TRUE(scene);
    EXPECT_FALSE(incomplete_);

    RRef<RNode> h = scene->findNode(u"h");
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(h->scale, (RVec3{0, 0, 0}));
    RRef<RNode> p = scene->findNode(u"p");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->position, (RVec3{1, 2, 3}));
    EXPECT_TRUE(p->flags() & NODE_NO_PARENT_SCALE);
    EXPECT_TRUE(p->flags() & NODE_BILLBOARD_Y);
    EXPECT_FALSE(p->flags() & NODE_BILLBOARD_X);
    EXPECT_EQ(p->sortLayer(), 2);
    // The order is clamped and then biased to stay non-negative in its nine bits: 1000 becomes
    // 255, and 255 + 256 = 511 fills the field. The shift binds tighter than the mask, so the
    // field is moved down first.
    EXPECT_EQ(p->sortKey() >> node_key::kBiasShift & 0x1FF, 255u + 256);
    RRef<RModelNode> m = castToModelNode(scene->findNode(u"m"));
    ASSERT_TRUE(m);
    // No renderingId was set to 3 for this node; "distortOver" alone puts it on layer 3 with
    // priority 9.
    EXPECT_EQ(m->sortLayer(), 3);
    EXPECT_EQ(m->sortKey() >> node_key::kPriorityShift & 0xF, 9u);
    EXPECT_FLOAT_EQ(m->color().g, 0.0f);
    // Only the low byte of a colour component counts: 256 + 51 = 307 gives 51, not a clamped 255.
    EXPECT_FLOAT_EQ(m->color().b, 51 / 255.0f);
    // "distortDraw" hides the node but does not leave it out, so it can still be found by name.
    EXPECT_FALSE(scene->findNode(u"d")->isVisible());
    EXPECT_TRUE(castToModelNode(scene->findNode(u"zero")));  // modelId missing: model 0
    EXPECT_EQ(scene->type(), RNodeType::Scene);
    EXPECT_EQ(scene->scale, (RVec3{1, 1, 1}));  // the root keeps its own defaults
}

// A model that does not load leaves its node out.
TEST_F(XSceneBuildTest, ModelThatDoesNotLoadIsLeftOut) {
    PackValue root = xsceneNode(u"SCENE", u"root");
    // The extension decides here: a missing .rmdl file fails to load, while the missing .rxmodel
    // of the previous test gives an empty model and a complete scene.
    xsceneChildren(root).add(xsceneModelNode(u"m", 0));
    RRef<RSceneNode> scene = build(xsceneDocument(101, {u"missing.rmdl"}, root));
    ASSERT_TRUE(scene);
    EXPECT_TRUE(incomplete_);
    EXPECT_EQ(scene->childCount(), 0);
}

TEST_F(XSceneBuildTest, EmittersTakeTheirParameters) {
    PackValue root = xsceneNode(u"SCENE", u"root");
    XSceneEmitterSpec spec;
    spec.maxParticleCount = 50;
    spec.endTime = 90;
    spec.emitRate = 2;
    spec.partGeomType = u"PLANE_FRONT_BACK";
    spec.planeWidth = 2;
    PackValue node = xsceneEmitter(u"e", spec);
    PackValue& p = xsceneParticle(node);
    // The three values lie outside their ranges in different ways. Tile counts are clamped to
    // 1..255, so 300 gives 255 and 0 gives 1, while the end index is cut to 16 bits: 70000 - 65536
    // = 4464.
    put(p, u"uvTileAnimeTileCountX", PackValue::ofInt(300));
    put(p, u"uvTileAnimeTileCountY", PackValue::ofInt(0));
    put(p, u"uvTileAnimeTileEndIndex", PackValue::ofInt(70000));
    put(p, u"startOffsetFrame", PackValue::ofInt(4));
    put(p, u"gravityBounceIntensity", PackValue::ofFloat(0.5f));
    // Four keys are the fewest with which a curve is copied as given, so the emitter gets a real
    // CURVE here.
    put(p, u"lifeTime", xsceneKeyCurve({{-1, 0}, {0, 10}, {1, 20}, {2, 30}}));
    xsceneChildren(root).add(std::move(node));
    PackValue empty = xsceneEmitter(u"none", {});
    // A negative maximum leaves the emitter without geometry, but the node itself is still built
    // and can be found.
    put(xsceneParticle(empty), u"maxParticleCount", PackValue::ofInt(-1));
    xsceneChildren(root).add(std::move(empty));
    RRef<RSceneNode> scene = build(xsceneDocument(101, {}, root));
    ASSERT_TRUE(scene);
    RRef<RParticleEmitterNode> e = castToParticleEmitterNode(scene->findNode(u"e"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->hasGeometry());
    EXPECT_EQ(e->maxParticles(), 50);
    // Two faces of two triangles with three indices each make 12.
    EXPECT_EQ(e->mesh(0)->usedIndexCount(), 12u);  // both faces
    EXPECT_FLOAT_EQ(e->params.inverseEndTime, 1.0f / 90);
    EXPECT_EQ(e->params.emitRate.fixedValue, 2.0f);
    EXPECT_EQ(e->params.lifeTime.kind, PARTICLE_CURVE_CURVE);
    EXPECT_EQ(e->params.tileCountX, 255);
    EXPECT_EQ(e->params.tileCountY, 1);
    EXPECT_EQ(e->params.tileEnd, std::uint16_t(70000));
    EXPECT_EQ(e->params.startOffsetFrames, 4);
    EXPECT_EQ(e->params.bounceIntensity, 0.5f);
    EXPECT_FALSE(e->params.billboard);  // from "billboardEnable"
    EXPECT_FALSE(e->texture());         // "null" names no file
    EXPECT_FALSE(e->isEmitting());
    // A loaded emitter is idle until the scene restarts; the restart also runs the four steps
    // asked for by startOffsetFrame.
    scene->restart();
    // At a rate of 2 the first step emits 3 and the other three emit 2 each, so 9 particles are
    // alive.
    EXPECT_EQ(e->liveCount(), 3 + 3 * 2);  // four pre-warm steps; the first has one slot more

    RRef<RParticleEmitterNode> none = castToParticleEmitterNode(scene->findNode(u"none"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->hasGeometry());
}

// .rscn images hold the scene as /index.rxscene; extensions are matched in any case.
TEST_F(XSceneBuildTest, LoadSceneByExtension) {
    PackValue root = xsceneNode(u"SCENE", u"root");
    xsceneChildren(root).add(xsceneNode(u"NULL", u"inside"));
    const PackValue doc = xsceneDocument(101, {}, root);
    MemfsImage map = packRscn(doc);
    // Packs one image inside another: the .RSCN entry is itself an image with its own
    // /index.rxscene, while two.rxscene holds the document directly.
    MemfsImage outer =
        packMemfs({{"/maps/one.RSCN", map.image, false},
                   {"/maps/two.rxscene", writeRsonBinary(doc), false},
                   {"/maps/empty.rscn", packMemfs({{"/x", {1}, false}}).image, false},
                   {"/maps/three.scene", writeRsonBinary(doc), false}});
    settings_.image = blockOf(outer.image);
    RRef<RSceneNode> one = loadScene(u"/maps/one.RSCN", settings_);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->findNode(u"inside"));
    EXPECT_TRUE(loadScene(u"/maps/two.rxscene", settings_));
    // A readable image without /index.rxscene yields no scene.
    EXPECT_FALSE(loadScene(u"/maps/empty.rscn", settings_));
    // The content is a valid document, so it is the unknown extension that makes this fail.
    EXPECT_FALSE(loadScene(u"/maps/three.scene", settings_));
    EXPECT_FALSE(loadScene(u"/maps/missing.rscn", settings_));
}
