// Particle emitters without OpenGL: curve evaluation, the emission clock, life and removal, the
// pool and vertex caps, tiles, gravity and bounce, the vertex build and cloning.
#include "engine/scene/particle_emitter_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/util/random.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/camera_node.h"

namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }

    static RRef<RParticleEmitterNode> emitter(int maxParticles = 64) {
        RRef<RParticleEmitterNode> e = makeRef<RParticleEmitterNode>();
        EXPECT_TRUE(e->setGeometry(maxParticles, PARTICLE_PLANE, 1, 1, nullptr, nullptr, nullptr));
        return e;
    }
    static void build(RParticleEmitterNode& e, RVec3 eye = {0, 0, 10}) {
        e.advance(1);
        e.updateSortDepth(nullptr, eye, 1000, 1, 0);
    }
    static const float* vertex(RParticleEmitterNode& e, std::uint32_t v, int semantic) {
        const RVertexArray& a = e.vertexBuffer(e.drawBuffer())->array();
        return reinterpret_cast<const float*>(a.pointer(semantic) + a.stride(semantic) * v);
    }
};

RParticleCurve curve(std::vector<RParticleKey> keys) {
    RParticleCurve c;
    c.kind = PARTICLE_CURVE_CURVE;
    c.count = std::uint16_t(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) c.keys[i] = keys[i];
    return c;
}

}  // namespace

// Catmull-Rom through the inner keys: key 1 at t = 0, the last inner key at t = 1.
TEST(ParticleCurve, EvaluatesFixedDefaultAndSplineCurves) {
    struct Case {
        const char* name;
        RParticleCurve c;
        float t, expected;
    };
    const Case cases[] = {
        {"fixed ignores t", fixedParticleCurve(3.5f), 0.7f, 3.5f},
        {"default keys are zero", curve({{-1, 0}, {0, 0}, {1, 0}, {2, 0}}), 0.5f, 0.0f},
        {"line start", curve({{-1, -1}, {0, 0}, {1, 1}, {2, 2}}), 0.0f, 0.0f},
        {"line middle", curve({{-1, -1}, {0, 0}, {1, 1}, {2, 2}}), 0.25f, 0.25f},
        {"line end", curve({{-1, -1}, {0, 0}, {1, 1}, {2, 2}}), 1.0f, 1.0f},
        {"t beyond 1 clamps", curve({{-1, -1}, {0, 0}, {1, 1}, {2, 2}}), 3.0f, 1.0f},
        // Five keys: the inner key at 0.5 splits the range into two segments.
        {"first segment", curve({{-1, 0}, {0, 0}, {0.5f, 10}, {1, 0}, {2, 0}}), 0.5f, 10.0f},
        {"second segment end", curve({{-1, 0}, {0, 0}, {0.5f, 10}, {1, 4}, {2, 0}}), 1.0f, 4.0f},
        // Catmull-Rom overshoots after a step: 10 + 2.5 - 2.5 + 0.625.
        {"segment middle", curve({{-1, 0}, {0, 0}, {0.5f, 10}, {1, 10}, {2, 10}}), 0.75f, 10.625f},
        {"too few keys", curve({{0, 5}, {1, 5}, {2, 5}}), 0.5f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.c.evaluate(c.t), c.expected, 1e-5f) << c.name;
    // Between two keys of a four-key curve the spline follows the uniform formula.
    const RParticleCurve s = curve({{-1, 1}, {0, 2}, {1, 4}, {2, 3}});
    const float u = 0.3f;
    const float expected = 2 + u / 2 * (4 - 1) + u * u / 2 * (2 * 1 - 5 * 2 + 4 * 4 - 3) +
                           u * u * u / 2 * (-1 + 3 * 2 - 3 * 4 + 3);
    EXPECT_NEAR(s.evaluate(u), expected, 1e-5f);
}

// RANDOM draws one value of the general generator per evaluation, within its bounds.
TEST(ParticleCurve, RandomDrawsFromTheGeneralGenerator) {
    RParticleCurve c;
    c.kind = PARTICLE_CURVE_RANDOM;
    c.randomMin = 2;
    c.randomMax = 4;
    const RRandomXor32::State start = generalRandom().getState();
    RRandomXor32 twin;
    twin.setState(start.w, start.x, start.y, start.z);
    for (int i = 0; i < 5; ++i) {
        const float v = c.evaluate(0.5f);
        EXPECT_FLOAT_EQ(v, 2 + twin.nextFloatClosed() * 2);
        EXPECT_GE(v, 2.0f);
        EXPECT_LE(v, 4.0f);
    }
}

TEST_F(ParticleEmitterTest, GeometryDefaultsAndRefusals) {
    RRef<RParticleEmitterNode> e = emitter(100);
    EXPECT_EQ(e->type(), RNodeType::ParticleEmitter);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->flags() & NODE_CULL_BOUNDS);
    EXPECT_EQ(e->blendMode(), 1);
    EXPECT_EQ(e->maxParticles(), 100);
    EXPECT_EQ(e->freeCount(), 100);
    EXPECT_FALSE(e->isEmitting());
    EXPECT_EQ(e->params.emitRate.fixedValue, 2.0f);
    EXPECT_EQ(e->params.lifeTime.fixedValue, 90.0f);
    EXPECT_EQ(e->params.endTime, 180.0f);
    EXPECT_EQ(e->params.tileCountX, 3);

    EXPECT_FALSE(e->setGeometry(0, PARTICLE_PLANE, 1, 1, nullptr, nullptr, nullptr));
    EXPECT_FALSE(e->hasGeometry());
    EXPECT_FALSE(e->setGeometry(-5, PARTICLE_PLANE, 1, 1, nullptr, nullptr, nullptr));
    EXPECT_FALSE(e->setModelGeometry(10, nullptr, nullptr, nullptr));  // mesh 1 required
    RRef<RMesh> normals = makeRef<RMesh>();
    ASSERT_TRUE(normals->allocateBuffers(4, 6, 4));  // a format with normals
    EXPECT_FALSE(e->setModelGeometry(10, normals, nullptr, nullptr));
    EXPECT_EQ(e->indexCount(), 0);
}

// Four vertices a quad: 16383 quads fill the 16-bit indices; capacity keeps the request.
TEST_F(ParticleEmitterTest, QuadPoolIsCappedAtTheIndexRange) {
    RRef<RParticleEmitterNode> e = emitter(100000);
    EXPECT_EQ(e->maxParticles(), 16383);
    EXPECT_EQ(e->capacity(), 100000);
    ASSERT_TRUE(e->setFrontBackPlaneGeometry(20000, 2, 2));
    EXPECT_EQ(e->maxParticles(), 16383);
    EXPECT_EQ(e->mesh(0)->usedIndexCount(), 12u);
    // A very large request is computed in 64 bits.
    EXPECT_TRUE(e->setGeometry(0x7FFFFFFF, PARTICLE_PLANE, 1, 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(e->maxParticles(), 16383);

    e->params.emitRate.reset(100000);  // the interval floor of 0.001 binds: 1000 a step
    e->restartEmission();
    e->step();
    EXPECT_EQ(e->liveCount(), 2000);  // the slots from -1 up to the first step
    for (int i = 0; i < 15; ++i) e->step();
    EXPECT_EQ(e->liveCount(), 16383);
    EXPECT_EQ(e->freeCount(), 0);
    e->step();  // a full pool skips emissions; the clock goes on
    EXPECT_EQ(e->liveCount(), 16383);
    EXPECT_NEAR(e->lastEmitTime(), e->time() - 0.001f, 2e-3f);
}

TEST_F(ParticleEmitterTest, EmissionRates) {
    struct Case {
        float rate;
        std::vector<int> liveAfterSteps;
    };
    const Case cases[] = {
        {2, {3, 5, 7}},  // -1, -0.5, 0, 0.5 while time is 1; then two per step
        {0, {0, 0, 0}}, {-3, {0, 0, 0}}, {0.5f, {0, 1, 1, 2}}, {1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        RRef<RParticleEmitterNode> e = emitter(64);
        e->params.emitRate.reset(c.rate);
        e->restartEmission();
        for (int expected : c.liveAfterSteps) {
            e->step();
            EXPECT_EQ(e->liveCount(), expected) << "rate " << c.rate;
        }
    }
}

TEST_F(ParticleEmitterTest, NonLoopingEmitterStopsAtItsEndTime) {
    RRef<RParticleEmitterNode> e = emitter(512);
    e->setEndTime(60);
    e->params.loop = false;
    e->params.emitRate.reset(1);
    e->params.lifeTime.reset(1000);
    e->restartEmission();
    for (int i = 0; i < 59; ++i) e->step();
    EXPECT_TRUE(e->isEmitting());
    e->step();
    EXPECT_FALSE(e->isEmitting());
    EXPECT_EQ(e->time(), 60.0f);
    const int live = e->liveCount();
    for (int i = 0; i < 10; ++i) e->step();
    EXPECT_EQ(e->time(), 60.0f);
    EXPECT_EQ(e->liveCount(), live);

    // A looping one starts its cycle again.
    e->params.loop = true;
    e->restartEmission();
    for (int i = 0; i < 60; ++i) e->step();
    EXPECT_EQ(e->time(), 0.0f);
    EXPECT_EQ(e->lastEmitTime(), -1.0f);
    EXPECT_TRUE(e->isEmitting());
}

// Life 10: ten updates (tp 0 .. 0.9), removed at the eleventh step.
TEST_F(ParticleEmitterTest, ParticleLivesItsLifeInSteps) {
    RRef<RParticleEmitterNode> e = emitter(8);
    e->params.emitRate.reset(1);
    e->params.lifeTime.reset(10);
    e->params.animMoveSpeed = [] {
        RParticleCurve c;
        c.kind = PARTICLE_CURVE_CURVE;  // a line from 0 to 1: the speed is tp
        c.keys = {{{-1, -1}, {0, 0}, {1, 1}, {2, 2}}};
        return c;
    }();
    e->restartEmission();
    e->step();
    ASSERT_EQ(e->liveCount(), 1);
    e->params.emitRate.reset(0);
    const RParticle* p = e->liveParticles()[0];
    for (int i = 1; i < 10; ++i) e->step();
    EXPECT_EQ(e->liveCount(), 1);
    EXPECT_EQ(p->age, 10.0f);
    // Positions summed the speeds 0, 0.1, .., 0.9 of the default velocity 0.1 straight up.
    EXPECT_NEAR(p->position.y, 0.1f * 4.5f, 1e-4f);
    e->step();
    EXPECT_EQ(e->liveCount(), 0);
    EXPECT_EQ(e->freeCount(), 8);
}

// The live list runs by descending record address after each step's compaction.
TEST_F(ParticleEmitterTest, RemovalKeepsTheListByDescendingAddress) {
    RRef<RParticleEmitterNode> e = emitter(16);
    e->params.emitRate.reset(3);
    e->params.lifeTime.fixedValue = 0;  // replaced below by a random life
    e->params.lifeTime.kind = PARTICLE_CURVE_RANDOM;
    e->params.lifeTime.randomMin = 1;
    e->params.lifeTime.randomMax = 6;
    e->restartEmission();
    for (int s = 0; s < 12; ++s) {
        e->step();
        // Survivors (older than this step) first, by descending address; this step's new
        // particles after them in emission order.
        int survivors = 0;
        while (survivors < e->liveCount() && e->liveParticles()[survivors]->age > 1) ++survivors;
        for (int i = 1; i < survivors; ++i)
            EXPECT_GT(e->liveParticles()[i - 1], e->liveParticles()[i]) << "step " << s;
        for (int i = survivors; i < e->liveCount(); ++i)
            EXPECT_EQ(e->liveParticles()[i]->age, 1.0f) << "step " << s;
        EXPECT_EQ(e->liveCount() + e->freeCount(), 16);
    }
    e->killAllParticles();
    EXPECT_EQ(e->liveCount(), 0);
    EXPECT_EQ(e->freeCount(), 16);
    EXPECT_TRUE(e->isEmitting());
}

TEST_F(ParticleEmitterTest, TileCountsAreClamped) {
    RRef<RParticleEmitterNode> e = emitter();
    const std::pair<int, int> cases[] = {{0, 1},     {-4, 1},    {1, 1},
                                         {255, 255}, {256, 255}, {9000, 255}};
    for (auto [in, out] : cases) {
        e->setTileCount(in, in);
        EXPECT_EQ(e->params.tileCountX, out) << in;
        EXPECT_EQ(e->params.tileCountY, out) << in;
    }
}

// tileStart 8, tileEnd 0 runs the tiles backwards: 8, 7, .. over the life.
TEST_F(ParticleEmitterTest, TilesRunBackwardsFromStartToEnd) {
    struct Case {
        int start, end;
        float speed;
        std::vector<int> tiles;
    };
    const Case cases[] = {
        {8, 0, 1, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {0, 8, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {0, 8, -1, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {2, 4, 2, {2, 2, 3, 4, 4, 2, 3, 3, 4}},  // two cycles a life
    };
    for (const Case& c : cases) {
        RRef<RParticleEmitterNode> e = emitter(4);
        e->params.uvTileEnable = true;
        e->params.tileStart = std::uint16_t(c.start);
        e->params.tileEnd = std::uint16_t(c.end);
        e->params.tilePlaySpeed = c.speed;
        e->params.emitRate.reset(1);
        e->params.lifeTime.reset(9);
        e->restartEmission();
        e->step();
        e->params.emitRate.reset(0);
        const RParticle* p = e->liveParticles()[0];
        for (std::size_t i = 0; i < c.tiles.size(); ++i) {
            if (i) e->step();
            const int tile = c.tiles[i];
            EXPECT_FLOAT_EQ(p->uvRect[0], float(tile % 3) / 3)
                << c.start << ">" << c.end << " " << i;
            EXPECT_FLOAT_EQ(p->uvRect[1], float(tile / 3) / 3)
                << c.start << ">" << c.end << " " << i;
            EXPECT_FLOAT_EQ(p->uvRect[2], 1.0f / 3);
        }
    }
}

// Falling through y = 0 reverses the particle with a tenth of its speed.
TEST_F(ParticleEmitterTest, GravityAndBounce) {
    RRef<RParticleEmitterNode> e = emitter(4);
    e->position = {0, 1, 0};
    e->markDirty();
    e->params.velocity.reset(0);
    e->params.gravityEnable = true;
    e->params.gravityIntensity.reset(0.25f);
    e->params.bounceEnable = true;
    e->params.emitRate.reset(1);
    e->restartEmission();
    e->step();
    e->params.emitRate.reset(0);
    const RParticle* p = e->liveParticles()[0];
    EXPECT_FLOAT_EQ(p->velocity.y, -0.25f);
    EXPECT_FLOAT_EQ(p->position.y, 0.75f);
    e->step();  // -0.5: 0.25
    e->step();  // -0.75 would pass 0: reversed to 0.075, x and z scaled too
    EXPECT_FLOAT_EQ(p->velocity.y, 0.075f);
    EXPECT_FLOAT_EQ(p->position.y, 0.325f);
}

// The emission direction follows orientX, orientY and the node's rotation; the node's scale
// scales speed and size.
TEST_F(ParticleEmitterTest, EmissionDirectionRotationAndScale) {
    RRef<RParticleEmitterNode> e = emitter(4);
    e->params.velocity.reset(2);
    e->params.orientX.reset(std::acos(-1.0f) / 2);  // from +y toward +z
    e->params.scale.reset(3);
    e->params.colorR.reset(1.5f);  // clamped
    e->scale = {2, 2, 2};
    e->markDirty();
    e->params.emitRate.reset(1);
    e->restartEmission();
    e->step();
    const RParticle* p = e->liveParticles()[0];
    EXPECT_NEAR(p->velocity.y, 0, 1e-5f);
    EXPECT_NEAR(p->velocity.z, 4, 1e-5f);
    EXPECT_EQ(p->scale, (RVec3{6, 6, 6}));
    EXPECT_EQ(p->colour[0], 1.0f);
    EXPECT_EQ(p->life, 90.0f);
}

TEST_F(ParticleEmitterTest, PrewarmRunsTheStartOffsetBounded) {
    RRef<RParticleEmitterNode> e = emitter(4096);
    e->params.emitRate.reset(1);
    e->params.startOffsetFrames = 30;
    e->restartEmission();
    EXPECT_EQ(e->time(), 30.0f);
    EXPECT_EQ(e->liveCount(), 30);
    e->params.startOffsetFrames = 2000000000;  // bounded
    e->params.endTime = 1e9f;
    e->restartEmission();
    EXPECT_EQ(e->time(), float(RParticleEmitterNode::kMaxPrewarmSteps));
}

// Two particles straight below and above the emitter: vertices in world space, far first,
// tinted, indices offset per particle, bounds around them.
TEST_F(ParticleEmitterTest, VertexBuildSortsFarFirstAndFillsBuffers) {
    RRef<RParticleEmitterNode> e = emitter(8);
    e->params.emitRate.reset(1);
    e->params.velocity.reset(1);
    e->params.colorG.reset(0.5f);
    e->restartEmission();
    e->step();
    e->step();  // particles at y 2 and y 1
    ASSERT_EQ(e->liveCount(), 2);
    build(*e, {0, 100, 0});  // eye above: the lower particle is farther
    EXPECT_EQ(e->liveParticles()[0]->position.y, 1.0f);
    // The indices draw the far particle's quad first.
    const RIndexArray& indices = e->indexBuffer(e->drawBuffer())->array();
    ASSERT_EQ(indices.used(), 12u);
    const std::uint32_t far = indices.data()[0] / 4 * 4, near = indices.data()[6] / 4 * 4;
    EXPECT_NE(far, near);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(indices.data()[i] / 4 * 4, far);
        EXPECT_EQ(indices.data()[6 + i] / 4 * 4, near);
    }
    const float* corner = vertex(*e, far, SEM_POSITION);
    EXPECT_FLOAT_EQ(corner[0], -0.5f);
    EXPECT_FLOAT_EQ(corner[1], 0.5f);
    EXPECT_FLOAT_EQ(vertex(*e, near, SEM_POSITION)[1], 1.5f);
    for (std::uint32_t v = 0; v < 8; ++v) EXPECT_FLOAT_EQ(vertex(*e, v, SEM_COLOR)[1], 0.5f);
    const float* uv = vertex(*e, near, SEM_TEXCOORD0);
    EXPECT_FLOAT_EQ(uv[0], 0.0f);
    EXPECT_FLOAT_EQ(uv[1], 1.0f);
    EXPECT_EQ(e->bounds().min, (RVec3{-0.5f, 0.5f, 0}));
    EXPECT_EQ(e->bounds().max, (RVec3{0.5f, 2.5f, 0}));
    EXPECT_EQ(e->indexCount(), 12);
    EXPECT_EQ(e->triangleCount(), 4);

    // Unsorted, the list order is drawn.
    e->params.sortParticles = false;
    build(*e, {0, -100, 0});
    EXPECT_EQ(indices.data()[0], 0u + (indices.data()[0] % 4));
    e->params.sortParticles = true;

    build(*e, {0, -100, 0});  // from below the order turns
    EXPECT_EQ(e->liveParticles()[0]->position.y, 2.0f);
    EXPECT_FLOAT_EQ(vertex(*e, indices.data()[0] / 4 * 4, SEM_POSITION)[1], 1.5f);
    e->afterDraw();
    EXPECT_EQ(e->drawBuffer(), 1);
}

// Morphing from mesh 1 toward mesh 2 and on to mesh 3.
TEST_F(ParticleEmitterTest, MorphBlendsBetweenTheModelMeshes) {
    auto square = [](float size) { return createPlaneMesh(0, size, size, 0, 0); };
    RRef<RParticleEmitterNode> e = makeRef<RParticleEmitterNode>();
    ASSERT_TRUE(e->setModelGeometry(4, square(2), square(4), square(8)));
    e->params.velocity.reset(0);
    e->params.morph.reset(0.75f);  // 1.5 over three meshes: halfway from 2 to 3
    e->params.emitRate.reset(1);
    e->restartEmission();
    e->step();
    build(*e);
    EXPECT_FLOAT_EQ(vertex(*e, 0, SEM_POSITION)[0], -3.0f);
    e->params.morph.reset(0.25f);  // halfway from 1 to 2
    e->step();
    build(*e);
    EXPECT_FLOAT_EQ(vertex(*e, 0, SEM_POSITION)[0], -1.5f);
}

TEST_F(ParticleEmitterTest, CloneCopiesGeometryAndParametersWithoutParticles) {
    RRef<RParticleEmitterNode> e = emitter(40);
    e->params.emitRate.reset(7);
    e->params.billboard = true;
    e->setEndTime(30);
    e->position = {1, 2, 3};
    e->restartEmission();
    e->step();
    RRef<RNode> copy = e->clone();
    RRef<RParticleEmitterNode> c = castToParticleEmitterNode(copy);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->hasGeometry());
    EXPECT_EQ(c->maxParticles(), 40);
    EXPECT_EQ(c->liveCount(), 0);
    EXPECT_EQ(c->params.emitRate.fixedValue, 7.0f);
    EXPECT_TRUE(c->params.billboard);
    EXPECT_FLOAT_EQ(c->params.inverseEndTime, 1.0f / 30);
    EXPECT_EQ(c->position, (RVec3{1, 2, 3}));
    EXPECT_FALSE(castToParticleEmitterNode(makeRef<RNode>()));
}
