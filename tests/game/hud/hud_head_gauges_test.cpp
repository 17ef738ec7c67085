#include "game/hud/hud_head_gauges.h"

#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/mesh.h"
#include "engine/scene/mesh_node.h"

#include "game/events/event_sample_sequences.h"
#include "game/stage/event_host_test_support.h"
#include "game/stage/stage_groups.h"
#include "hud_world_test.h"

namespace {

class HeadGaugeSetTest : public HudWorldTest {
protected:
    void SetUp() override {
        HudWorldTest::SetUp();
        LHudChara me;
        me.hp = me.lowerHp = me.maxHp = 100;
        host.slots[0] = makeHudChara(me);
        stageGroups().add(LStageGroup::Players, host.slots[0]);
    }
    ObjectHandle enemy(int lower, int hp, int maxHp, float x = 200, std::uint8_t kinds = 0) {
        LHudChara v;
        v.lowerHp = lower, v.hp = hp, v.maxHp = maxHp, v.stageKinds = kinds;
        const ObjectHandle h = makeHudChara(v, x, 100);
        stageGroups().add(LStageGroup::Enemies, h);
        return h;
    }
    void lockOn(ObjectHandle target) {
        LHudChara me;
        me.hp = me.lowerHp = me.maxHp = 100, me.lockOnTarget = target;
        setHudCharaValues(host.slots[0], me);
    }
};

std::array<float, 2> uvAt(const LHeadGaugeMesh& m, int q, int corner) {
    return m.uvs[4 * q + corner];
}

}  // namespace

TEST(HeadGaugeDigits, BlankLeadingPlacesAndDownState) {
    LStageWorld world;
    using D = std::array<int, 5>;
    EXPECT_EQ(headGaugeDigits(7, 0), (D{7, 10, 10, 10, 10}));
    EXPECT_EQ(headGaugeDigits(10203, 0), (D{3, 0, 2, 0, 1}));
    EXPECT_EQ(headGaugeDigits(0, 0), (D{0, 10, 10, 10, 10}));
    EXPECT_EQ(headGaugeDigits(-40, 0), (D{0, 10, 10, 10, 10}));
    EXPECT_EQ(headGaugeDigits(500, 0.5f), (D{10, 10, 10, 10, 10}));
}

// Each quad's corners are left-bottom, right-top, left-top, right-bottom; two triangles each.
TEST(HeadGaugeMesh, QuadsCornersAndIndices) {
    LStageWorld world;
    const LHeadGaugeMesh m = buildHeadGaugeMesh(1.5f);
    EXPECT_FLOAT_EQ(m.positions[0][0], -0.41f * 1.5f);
    EXPECT_FLOAT_EQ(m.positions[1][1], 0.09f * 1.5f);
    EXPECT_FLOAT_EQ(headGaugeBarEnd(m, 2), 0.36f * 1.5f);
    EXPECT_FLOAT_EQ(m.positions[4 * 2][1], 0.03f * 1.5f + 0.01f - 0.03f);
    EXPECT_FLOAT_EQ(m.positions[4 * 3][2], 0.03f);
    EXPECT_EQ(m.indices[6], 4);
    EXPECT_EQ(m.indices[10], 7);
    EXPECT_EQ(m.indices[59], 37);
    EXPECT_FLOAT_EQ(uvAt(m, 0, 0)[1], 20 / kHeadSheetHeight);  // frame's bottom row
}

// The bars' right ends, the digits' glyph columns and the badge by slot.
TEST(HeadGaugeMesh, UpdateSetsBarsDigitsAndBadge) {
    LStageWorld world;
    LHeadGaugeMesh m = buildHeadGaugeMesh(1.3f);
    const float g = 0.36f * 1.3f;
    updateHeadGaugeMesh(m, 1, false, 0, 42, 0.4f, 0.6f, 1.3f, 0.0f);
    EXPECT_FLOAT_EQ(headGaugeBarEnd(m, 1), -g);
    EXPECT_NEAR(headGaugeBarEnd(m, 2), g * 0.2f, 1e-6f);
    EXPECT_NEAR(headGaugeBarEnd(m, 3), -g * 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(uvAt(m, 4, 0)[0], (402 + 8 * 2) / kHeadSheetWidth);  // ones: 2
    EXPECT_FLOAT_EQ(uvAt(m, 4, 1)[0], (402 + 8 * 2 + 7) / kHeadSheetWidth);
    EXPECT_FLOAT_EQ(uvAt(m, 5, 0)[0], (402 + 8 * 4) / kHeadSheetWidth);   // tens: 4
    EXPECT_FLOAT_EQ(uvAt(m, 6, 0)[0], (402 + 8 * 10) / kHeadSheetWidth);  // blank
    EXPECT_FLOAT_EQ(uvAt(m, 9, 2)[0], 328 / kHeadSheetWidth);             // badge 6
    EXPECT_FLOAT_EQ(uvAt(m, 9, 2)[1], 400 / kHeadSheetHeight);

    updateHeadGaugeMesh(m, 0, false, 0, 42, 1, 1, 1.3f, 0);  // the local slot: badge 9
    EXPECT_FLOAT_EQ(uvAt(m, 9, 2)[1], 448 / kHeadSheetHeight);
    updateHeadGaugeMesh(m, 2, true, 0, 42, 1, 1, 1.3f, 0);  // disconnected: badge 10
    EXPECT_FLOAT_EQ(uvAt(m, 9, 2)[0], 346 / kHeadSheetWidth);
    updateHeadGaugeMesh(m, -1, false, 0, 42, 2.0f, -1.0f, 1.3f, 0.5f);  // no badge, clamps
    EXPECT_FLOAT_EQ(uvAt(m, 9, 1)[0], 0.0f);
    EXPECT_FLOAT_EQ(headGaugeBarEnd(m, 3), g);
    EXPECT_FLOAT_EQ(headGaugeBarEnd(m, 2), -g);
    EXPECT_NEAR(headGaugeBarEnd(m, 1), 0.0f, 1e-6f);
}

// A new enemy's bars start at their values; then they move 1/256 a step: 0.6 -> 0.5 in 26.
TEST_F(HeadGaugeSetTest, TrackedBarsSnapThenSlide) {
    const ObjectHandle e = enemy(80, 120, 200);
    LHeadGaugeSet set;
    set.step();
    set.step();
    EXPECT_FLOAT_EQ(set.trackedRatios(e).hp, 0.6f);
    EXPECT_FLOAT_EQ(set.trackedRatios(e).lower, 0.4f);
    LHudChara v;
    v.lowerHp = 80, v.hp = 100, v.maxHp = 200;
    setHudCharaValues(e, v);
    int steps = 0;
    while (set.trackedRatios(e).hp != 0.5f && steps < 100) set.step(), ++steps;
    EXPECT_EQ(steps, 26);
}

// Without a lock-on no normal enemy has a gauge; locking on shows the target gauge over it;
// a boss always gets the boss gauge, locked on or not.
TEST_F(HeadGaugeSetTest, TargetAndBossGauges) {
    const ObjectHandle normal = enemy(50, 50, 100);
    const ObjectHandle boss = enemy(900, 900, 1000, 220, 0x08);
    LHeadGaugeSet set;
    set.step();
    EXPECT_FALSE(set.targetGauge().shown);
    EXPECT_TRUE(set.bossGauge().shown);
    EXPECT_FLOAT_EQ(set.bossGauge().x, 220.0f);
    lockOn(normal);
    set.step();
    EXPECT_TRUE(set.targetGauge().shown);
    EXPECT_FLOAT_EQ(set.targetGauge().x, 200.0f);
    lockOn(boss);
    set.step();
    EXPECT_FALSE(set.targetGauge().shown);
    EXPECT_TRUE(set.bossGauge().shown);
}

// Other players get their badge gauges; the local player's only while it waits to be revived.
TEST_F(HeadGaugeSetTest, PlayerGaugesAndRevivalWait) {
    LHudChara other;
    other.hp = other.lowerHp = 30, other.maxHp = 60;
    host.slots[2] = makeHudChara(other, 150, 50);
    LHeadGaugeSet set;
    set.step();
    EXPECT_FALSE(set.playerGauge(0).shown);
    ASSERT_TRUE(set.playerGauge(2).shown);
    EXPECT_FLOAT_EQ(uvAt(set.playerGauge(2).mesh, 9, 2)[1], 416 / kHeadSheetHeight);

    LHudChara down;
    down.hp = 0, down.maxHp = 100, down.reviveTimer = 900;
    setHudCharaValues(host.slots[0], down);
    set.step();
    ASSERT_TRUE(set.playerGauge(0).shown);
    EXPECT_NEAR(headGaugeBarEnd(set.playerGauge(0).mesh, 1), 0.0f, 1e-6f);  // half length
    EXPECT_FLOAT_EQ(uvAt(set.playerGauge(0).mesh, 4, 0)[0], (402 + 80) / kHeadSheetWidth);
}

// The arrow points at the nearest off-screen enemy, on its edge, y kept in 28..207.
TEST_F(HeadGaugeSetTest, ArrowAtScreenEdgeForOffScreenEnemy) {
    LHeadGaugeSet set;
    enemy(10, 10, 10, 200);  // on screen: never marked
    set.step();
    EXPECT_TRUE(set.arrow().hidden);

    const ObjectHandle left = enemy(10, 10, 10, -30);
    setHudCharaPosition(left, -30, 5);
    set.step();
    EXPECT_EQ(set.markedHandle(), left);
    EXPECT_FALSE(set.arrow().hidden);
    EXPECT_EQ(set.arrow().frame, 1);
    EXPECT_FLOAT_EQ(set.arrow().x, 0.0f);
    EXPECT_FLOAT_EQ(set.arrow().y, 28.0f);

    setHudCharaPosition(left, 900, 400);  // now right, far below
    set.step();
    EXPECT_EQ(set.arrow().frame, 2);
    EXPECT_FLOAT_EQ(set.arrow().x, 336.0f);
    EXPECT_FLOAT_EQ(set.arrow().y, 207.0f);

    const ObjectHandle nearer = enemy(10, 10, 10, 0);  // x exactly 0 counts as off screen
    set.step();
    EXPECT_EQ(set.markedHandle(), nearer);
}

// An open message window hides every gauge and the arrow; the first step after it closes
// snaps the bars to their values.
TEST_F(HeadGaugeSetTest, HiddenWhileMessageWindowShowsThenSnaps) {
    const ObjectHandle e = enemy(100, 100, 100, -50, 0x08);
    LHeadGaugeSet set;
    set.step();
    EXPECT_TRUE(set.bossGauge().shown);
    host.window = 1;
    LHudChara v;
    v.lowerHp = v.hp = 20, v.maxHp = 100, v.stageKinds = 0x08;
    setHudCharaValues(e, v);
    set.step();
    EXPECT_FALSE(set.bossGauge().shown);
    EXPECT_TRUE(set.arrow().hidden);
    EXPECT_FLOAT_EQ(set.trackedRatios(e).hp, 1.0f);  // not refreshed while hidden
    host.window = 0;
    set.step();
    EXPECT_TRUE(set.bossGauge().shown);
    EXPECT_FLOAT_EQ(set.trackedRatios(e).hp, 0.2f);
}

// The stage's HUD host answers with the event message window's own state.
class EventWindowHudHost final : public TestHudHost {
public:
    explicit EventWindowHudHost(const LEventHost_stage& events) : events_(events) {}
    int messageWindowState() const override {
        return static_cast<int>(events_.messageWindow().state());
    }

private:
    const LEventHost_stage& events_;
};

// Through the real message window: a sequence's line hides the gauges from the step it opens,
// also once it is finished and only waits to be closed; the step after the sequence has ended
// and the window has closed shows them with the bars snapped to the values they missed. Each
// step runs in the stage mode's order: gauges, sequence, window.
TEST_F(HeadGaugeSetTest, HiddenThroughTheEventMessageWindowThenSnapped) {
    TestEventHost events;
    LEventSequences sequences(events);
    EventWindowHudHost windowHost(events);
    windowHost.slots[0] = host.slots[0];
    setHudHost(&windowHost);
    const ObjectHandle e = enemy(100, 100, 100, -50, 0x08);
    LHeadGaugeSet set;
    const auto step = [&] {
        set.step();
        sequences.step();
        events.updateMessageWindow({});
    };
    step();
    EXPECT_TRUE(set.bossGauge().shown);

    static constexpr LEventInstruction kLine[] = {
        {59, {kEventTextStage1LineJa, kEventTextStage1LineEn}}, {61}, {81, {0}}};
    const LEventSequence line{kLine};
    sequences.start(&line, {});
    step();
    ASSERT_TRUE(events.messageWindow().isOpen());
    LHudChara v;
    v.lowerHp = v.hp = 20, v.maxHp = 100, v.stageKinds = 0x08;
    setHudCharaValues(e, v);
    step();
    EXPECT_FALSE(set.bossGauge().shown);
    EXPECT_TRUE(set.arrow().hidden);

    int steps = 0;
    while (events.messageWindow().state() != LMessageState::Finished && steps++ < 400) step();
    ASSERT_EQ(events.messageWindow().state(), LMessageState::Finished);
    step();  // the gauges look before the sequence closes the finished window
    EXPECT_FALSE(set.bossGauge().shown);
    EXPECT_FLOAT_EQ(set.trackedRatios(e).hp, 1.0f);  // not refreshed while hidden

    for (int i = 0; i < 4 && (sequences.running() || events.messageWindow().isOpen()); ++i) step();
    ASSERT_FALSE(events.messageWindow().isOpen());
    step();
    EXPECT_TRUE(set.bossGauge().shown);
    EXPECT_FLOAT_EQ(set.trackedRatios(e).hp, 0.2f);
}

// The scene nodes follow the gauges: shown over their characters with the geometry written into
// their meshes, hidden with them, and gone from the root on detach.
TEST_F(HeadGaugeSetTest, SceneNodesFollowTheGauges) {
    LHudChara other;
    other.hp = other.lowerHp = 30, other.maxHp = 60;
    host.slots[1] = makeHudChara(other, 150, 50);
    buildVertexFormats();
    RRef<RNode> root = makeRef<RNode>();
    {
        LHeadGaugeSet set;
        set.attachNodes(root, nullptr);
        set.step();
        RMeshNode* node = set.node(2 + 1);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->mesh());
        EXPECT_TRUE(node->isVisible());
        EXPECT_FLOAT_EQ(node->position.x, 150.0f);
        EXPECT_EQ(node->parent().get(), root.get());
        EXPECT_FALSE(set.node(2)->isVisible());  // the local player, not waiting
        EXPECT_EQ(node->mesh()->usedIndexCount(), 60u);
        host.window = 2;
        set.step();
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_EQ(root->firstChild(), nullptr);
}

// The gauges' texture coordinates are fractions of the sheet they draw, whatever its size.
TEST_F(HeadGaugeSetTest, TextureCoordinatesFollowTheSheetSize) {
    buildVertexFormats();
    RRef<RTexture> sheet = makeRef<RTexture>();
    ASSERT_TRUE(sheet->createPixels(512, 256));
    RRef<RNode> root = makeRef<RNode>();
    LHeadGaugeSet set;
    set.attachNodes(root, sheet);
    set.step();
    const LHeadGaugeMesh& m = set.playerGauge(0).mesh;
    EXPECT_FLOAT_EQ(uvAt(m, 0, 2)[0], 391 / 512.0f);            // the frame's left edge
    EXPECT_FLOAT_EQ(uvAt(m, 0, 0)[1], 20 / 256.0f);             // its bottom row
    EXPECT_FLOAT_EQ(uvAt(m, 4, 0)[0], (402 + 8 * 0) / 512.0f);  // the ones digit: 0
    set.detachNodes();
}
