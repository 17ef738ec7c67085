// Quest stage 1 played with its heads-up display, as the application runs it: the five HUD tasks
// made by the stage play service and updated after each step of the stage mode, which is their
// host, switches their panels and arms the quest alert; the overhead gauges hang under the world.
// The sample root's fighter (twice, as a party of two) and slime, the sample map and the
// generated interface sheet and effect textures read through the effect texture cache; frames
// drawn into a 400 x 480 target (display 0 over display 1).
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"
#include "support/stage_stand_ins.h"

// file_test_support.h needs it first.
#include "engine/core/memory/mem_block.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/files/file_test_support.h"
#include "engine/core/util/random.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/offscreen_target.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/scene_defaults.h"
#include "engine/scene/world_node.h"
#include "game/actions/common_actions.h"
#include "game/anime/anime_sets.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/map_loader.h"
#include "game/app/menu_sounds.h"
#include "game/app/stage_hud.h"
#include "game/hud/hud_tasks.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_test_support.h"
#include "game/objects/object_update.h"
#include "game/play/stage_app_host.h"
#include "game/shots/effect_texture_files.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_field_view.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_object_presentation.h"
#include "game/stage/stage_play_service.h"
#include "game/stage/stage_record_host.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_tables.h"
#include "hud_probe.h"
#include "stage_play_support.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

constexpr int kAllScreens = 4;
constexpr int kFlashLength = 40;
constexpr int kAlertSound = 161;
constexpr std::uint8_t kBossAKind = 0x08;

// The application's side of the HUD: its task set shown and armed as GameApp's hosts do.
class HudServices : public LStageModeServicesStandIn {
public:
    LStageHud* hud = nullptr;
    RRef<RNode> root;
    bool coveredScreens[2] = {};
    int requested = -1;

    void coverScreen(int screen) override { coveredScreens[screen & 1] = true; }
    bool covered(int screen) const override { return coveredScreens[screen & 1]; }
    bool anyEnabledScreenCovered() const override { return coveredScreens[0]; }
    void requestMode(int mode) override { requested = mode; }
    int requestedMode() const override { return requested; }
    RRef<RNode> sceneRoot() const override { return root; }
    void showHudPanels(bool show) override {
        hud->showGauges(show);
        hud->showQuestInfo(show);
    }
    void armTargetAlert() override { armQuestTargetAlert(hud->task(LHudTask::QuestInfo)); }
};

class PartyCommands : public LStageCommandHostStandIn {
public:
    PartyCommands(HudServices& services, std::vector<LStagePartyEntry> party)
        : services_(services), party_(std::move(party)) {}
    void fadeOut(int, const std::array<float, 4>&, int) override {
        services_.coveredScreens[0] = services_.coveredScreens[1] = true;
    }
    void fadeIn(int screen, int) override {
        if (screen == 0 || screen == kAllScreens) services_.coveredScreens[0] = false;
        if (screen == 1 || screen == kAllScreens) services_.coveredScreens[1] = false;
    }
    void setStageWait(int frames) override {
        if (LGameMode_stage* m = stageMode()) m->setStageWait(frames);
    }
    void beginMapLoad(const char16_t* path) override {
        if (path && maps) {
            maps->load(path);
            while (!maps->poll()) std::this_thread::yield();
        }
    }
    std::span<const LStagePartyEntry> party() const override { return party_; }
    LMapLoader* maps = nullptr;

private:
    HudServices& services_;
    std::vector<LStagePartyEntry> party_;
};

class QuestRecords : public LStageRecordHostStandIn {
public:
    bool stageModeExists() const override { return stageMode() != nullptr; }
    int playType() const override { return 1; }
    int quest() const override { return 1; }
    int chosenCharacter() const override { return 1; }
};

class SoundLog : public LMenuSounds {
public:
    std::vector<int> ids;
    void playSoundEffect(int id) override { ids.push_back(id); }
};

std::vector<LStagePartyEntry> partyOfTwo() {
    LStagePartyEntry first, second;
    first.order = 0;
    second.order = 1;
    return {first, second};
}

class StageHudPlayTest : public FileTest {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    static constexpr int kWidth = 400, kHeight = 480;
    using Pixels = std::vector<std::uint8_t>;

    void SetUp() override {
        if (!GlTestContext::get()) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no OpenGL context";
        GlTestContext::recordLimits();
        buildVertexFormats();
        FileTest::SetUp();
        SampleRoot root;
        // Stage 1 fields the heroine and the slime: their files alone, not the whole cast.
        produceDescribedCharacter(root, voskDescription());
        produceDescribedCharacter(root, slimeDescription());
        produceMaps(root);
        produceUi(root);
        produceEffects(root);
        ASSERT_TRUE(writeSampleRoot(root, folder_ / "fsroot"));
        setUpTarget();
        sheetImage_ = drawUiSheet();
        // The effect textures as the program loads them: the generated files through the cache.
        ASSERT_NE(effects_.preloadEffectTexture(kTexCommonUiSheet, true), nullptr);
        for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id)
            ASSERT_NE(effects_.preloadEffectTexture(id, false), nullptr) << id;
        setEffectTextureService(&effects_);
        setMenuSounds(&sounds_);
        startCleanStage();
        cache_ = std::make_unique<LCharaResourceCache>(typePaths, nullptr);
        host_ = std::make_unique<WaitingHost>(cache_.get());
        host_->install();
        maps_ = std::make_unique<LMapLoader>(world_.get());
        commands_.maps = maps_.get();
        services_.hud = &hud_;
        services_.root = RRef<RNode>(world_.get());
        setStageModeServices(&services_);
        setStageCommandHost(&commands_);
        setStageRecordHost(&records_);
        stageCamera().attach(camera_.get());  // set up for its preset through the host
    }
    void setUpTarget() {
        setDefault2dFlags(R2D_DEPTH_SORT);
        const std::array<RDisplayRect, 4> rects{
            {{0, 0, 400, 240}, {40, 240, 360, 480}, {0, 0, 400, 240}, {0, 240, 400, 480}}};
        context_.setUpDisplays(rects, nullptr);
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        screens_ = create2dScreens();
        target_.emplace(kWidth, kHeight);
        world_ = makeRef<RWorldNode>();
        world_->setDepthMeasure(1);
        camera_ = makeRef<RCameraNode>(RCameraNode::kPerspective);
        camera_->setViewport(400, 240);
        world_->setCamera(camera_);
        presentation_ = std::make_unique<LStageObjectPresentation>(world_.get(), nullptr);
        setObjectPresentation(presentation_.get());
    }
    void TearDown() override {
        if (!GlTestContext::get()) return;
        if (mode_) mode_->finish();
        mode_.reset();
        hud_.release();
        setStageRecordHost(nullptr);
        setStageCommandHost(nullptr);
        setStageModeServices(nullptr);
        host_->uninstall();
        stageCommands().clear();
        stageGroups().clear();
        clearObjects();
        setObjectPresentation(nullptr);
        stageCamera().attach(nullptr);
        setCurrentCameraNode(nullptr);
        maps_.reset();
        presentation_.reset();
        host_.reset();
        cache_.reset();
        setMenuSounds(nullptr);
        setEffectTextureService(nullptr);
        world_ = nullptr;
        camera_ = nullptr;
        screens_ = {};
        context_.releaseAll();
        target_.reset();
        // The GL context serves the whole test program: the last display's scissor would clip
        // the next test's clears and draws to that display.
        glDisable(GL_SCISSOR_TEST);
        setDefault2dFlags(0);
        FileTest::TearDown();
        releaseVertexFormats();
    }

    // The game world a mode starts on: the HUD built, the stage mode made and started, the HUD
    // reset; then steps until the slime stands and the pads are free.
    void begin() {
        hud_.build(stagePlay_);
        mode_ = std::make_unique<LGameMode_stage>(1);
        mode_->start();
        hud_.reset();
        for (int i = 0; i < 100 && (!slime() || stageLock() != 0); ++i) step();
    }
    // A fixed step as the application runs it: the mode, the HUD tasks, the layers' step pass.
    void step() {
        mode_->update();
        hud_.update();
        stepHudLayers();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    LCharacter* player(int slot = 0) const {
        return asCharacter(lookupObject(playerSlotCharacter(slot)));
    }
    LCharacter* slime() const {
        for (ObjectHandle h : stageGroups().collect(LStageGroup::Enemies))
            if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp > 0) return c;
        return nullptr;
    }
    QuestLineProbe questLine() const { return probeQuestLine(hud_.task(LHudTask::QuestInfo)); }
    GaugeProbe ownGauge() const { return probeOwnGauge(hud_.task(LHudTask::GaugeSelf)); }
    GaugeProbe targetGauge() const { return probeTargetGauge(hud_.task(LHudTask::GaugeTarget)); }
    PanelProbe panel() const { return probePanel(hud_.task(LHudTask::CharaParam)); }
    const LHeadGaugeSet& gauges() const { return mode_->headGauges(); }

    // One drawn frame: the world, then each display's screens over it.
    Pixels draw() {
        syncAllObjects();
        animateHudLayers();
        world_->advance(1);
        for (const RRef<R2dScreen>& s : screens_) s->update(1.0f);
        target_->bind();
        glClearColor(0, 0, 0, 1);
        glClearDepth(1);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int display = 0; display < 2; ++display) {
            const RDisplayRect r = context_.displayRect(display);
            context_.setScissorViewport(r.x0, kHeight - r.y1, r.width(), r.height());
            context_.beginDisplay(display);
            if (display == 0 && world_->draw()) renderCache().state.dirty = RS_DIRTY_ALL;
            for (const RRef<R2dScreen>& s : screens_)
                if (s->displayIndex() == display) s->draw();
        }
        world_->afterDraw();
        glFinish();
        Pixels rgba(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // A pixel of a display, counted from its top left.
    std::array<int, 3> pixel(const Pixels& p, int display, int x, int y) const {
        const RDisplayRect r = context_.displayRect(display);
        const std::size_t i =
            (std::size_t(kHeight - 1 - (r.y0 + y)) * kWidth + std::size_t(r.x0 + x)) * 4;
        return {p[i], p[i + 1], p[i + 2]};
    }
    // Pixels of display 0 that differ between two frames inside a box.
    int changedIn(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) const {
        int changed = 0;
        for (int y = std::max(0, y0); y < std::min(240, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(400, x1); ++x)
                if (pixel(a, 0, x, y) != pixel(b, 0, x, y)) ++changed;
        return changed;
    }
    // An opaque sheet pixel's colour.
    std::array<int, 3> sheet(int x, int y) const {
        const Rgba c = sheetImage_.at(x, y);
        EXPECT_EQ(c.a, 255) << "sheet pixel " << x << ", " << y << " is not opaque";
        return {c.r, c.g, c.b};
    }
    static bool near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 8) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }

    RRenderContext context_;
    RSceneDefaults sceneDefaults_;
    std::array<RRef<R2dScreen>, k2dScreenCount> screens_;
    std::optional<OffscreenTarget> target_;
    RRef<RWorldNode> world_;
    RRef<RCameraNode> camera_;
    std::unique_ptr<LStageObjectPresentation> presentation_;
    std::unique_ptr<LMapLoader> maps_;
    RgbaImage sheetImage_{1, 1};
    LEffectTextureFiles files_{[] { return 0; }, [] { return false; }, 1.0f};
    LEffectTextureCache effects_{files_};
    SoundLog sounds_;
    LStageHud hud_;
    LStagePlayService stagePlay_;
    HudServices services_;
    PartyCommands commands_{services_, partyOfTwo()};
    QuestRecords records_;
    std::unique_ptr<LCharaResourceCache> cache_;
    std::unique_ptr<WaitingHost> host_;
    std::unique_ptr<LGameMode_stage> mode_;
};

}  // namespace

// The area's start shows the gauges and the quest line and arms the alert, which fires once the
// screen is uncovered and play has begun: sound 161 and a flash of 40 steps. The timer counts
// down the area's time limit.
TEST_F(StageHudPlayTest, QuestLineShowsTheTimerAndFlashesOnceWhenPlayBegins) {
    begin();
    ASSERT_NE(slime(), nullptr);
    EXPECT_TRUE(questLine().visible);
    EXPECT_TRUE(ownGauge().visible);
    ASSERT_EQ(mode_->stageState(), kStageInPlay);
    for (int i = 0; i < 20 && questLine().flashLength == 0; ++i) step();
    ASSERT_EQ(questLine().flashLength, kFlashLength);
    EXPECT_FALSE(questLine().alertArmed);
    EXPECT_EQ(std::count(sounds_.ids.begin(), sounds_.ids.end(), kAlertSound), 1);
    EXPECT_EQ(questLine().frameBlend, 2u) << "flashing";
    steps(kFlashLength);
    EXPECT_EQ(questLine().flashLength, 0);
    EXPECT_EQ(questLine().frameBlend, 1u);
    EXPECT_EQ(std::count(sounds_.ids.begin(), sounds_.ids.end(), kAlertSound), 1) << "a one-shot";

    // 180 seconds from the area's start; a begun second counts whole.
    const int limit = stageRow(1)->timeLimit * 60;
    const int left = mode_->timeLeft();
    ASSERT_GT(left, limit - 200);
    const int s = (left + 59) / 60;
    EXPECT_EQ(questLine().timer, formatQuestTimer(left));
    EXPECT_EQ(questLine().timer[1], u'0' + s / 60);
    steps(left - 61);  // 61 steps left: 0:02
    EXPECT_EQ(questLine().timer, u" 0:02");
    step();
    EXPECT_EQ(questLine().timer, u" 0:01");
}

// The own gauge follows the fighter's hit points (bars 91 long); the target gauge appears once
// the slime is the stage's boss, with its hit points, 156 wide below 1000 maximum, 348 below
// 5000, else 400; the boss's overhead gauge follows the same hit points.
TEST_F(StageHudPlayTest, GaugeWidthsFollowHitPoints) {
    begin();
    LCharacter& me = *player();
    LCharacter& foe = *slime();
    me.hp = me.lowerHp = std::int16_t(me.maxHp / 2);
    step();
    EXPECT_FLOAT_EQ(ownGauge().hpBar, 91.0f * float(me.maxHp / 2) / float(me.maxHp));
    EXPECT_FALSE(targetGauge().visible) << "no lock-on and no boss";
    stageGroups().add(LStageGroup::BossA, foe.handle);
    foe.stageKinds |= kBossAKind;
    struct Case {
        int maxHp, hp, width;
    };
    for (const Case& c : {Case{999, 333, 156}, Case{1000, 250, 348}, Case{5000, 5000, 400}}) {
        foe.maxHp = std::int16_t(c.maxHp);
        foe.hp = foe.lowerHp = std::int16_t(c.hp);
        step();
        SCOPED_TRACE(c.maxHp);
        const GaugeProbe target = targetGauge();
        EXPECT_TRUE(target.visible);
        EXPECT_EQ(target.target, foe.handle);
        EXPECT_FLOAT_EQ(target.frameWidth, float(c.width));
        EXPECT_FLOAT_EQ(target.hpBar, float(c.width - 34) * float(c.hp) / float(c.maxHp));
        // Over its head the bar moves toward the new ratio by 1/256 of its length a step.
        EXPECT_TRUE(gauges().bossGauge().shown);
        const float before = gauges().trackedRatios(foe.handle).hp;
        const float ratio = float(c.hp) / float(c.maxHp);
        step();
        const float after = gauges().trackedRatios(foe.handle).hp;
        EXPECT_FLOAT_EQ(after, ratio < before ? std::max(ratio, before - 1.0f / 256)
                                              : std::min(ratio, before + 1.0f / 256));
        EXPECT_FLOAT_EQ(headGaugeBarEnd(gauges().bossGauge().mesh, 2),
                        0.36f * 1.5f * (2 * after - 1));
    }
}

// The panel's form comes from the stage row's flag 0x10 and the play type: the sample quest is a
// battle stage, so offline play shows the own panel and online quest play the party's panels;
// after the stage mode is gone a reset finds no stage and shows none.
TEST_F(StageHudPlayTest, PanelFormByStageFlagAndPlayType) {
    ASSERT_NE(stageRow(1)->flags & kStageBattle, 0);
    begin();
    EXPECT_EQ(panel().form, 1) << "own panel";
    EXPECT_FLOAT_EQ(panel().hpBar, 96.0f) << "full health";
    mode_->finish();
    mode_.reset();
    hud_.release();

    host_->setPlayType(6);
    begin();
    EXPECT_EQ(panel().form, 2) << "the party's panels";
    mode_->finish();
    mode_.reset();
    hud_.reset();
    EXPECT_EQ(panel().form, 0) << "no stage";
}

// The second party member's overhead gauge floats over it with its slot's badge and its hit
// points in digits; the local player's own stays hidden while it is not down.
TEST_F(StageHudPlayTest, OverheadGaugeShowsDigitsAndBadge) {
    begin();
    LCharacter& mate = *player(1);
    mate.hp = mate.lowerHp = 57;
    step();
    const LHeadGauge& g = gauges().playerGauge(1);
    ASSERT_TRUE(g.shown);
    EXPECT_FALSE(gauges().playerGauge(0).shown);
    // Texture coordinates divide by the interface sheet's own size.
    const auto u = [&](int quad) { return g.mesh.uvs[std::size_t(4 * quad + 2)]; };  // left-top
    EXPECT_FLOAT_EQ(u(4)[0], (402 + 8 * 7) / g.mesh.sheetWidth);                     // ones: 7
    EXPECT_FLOAT_EQ(u(5)[0], (402 + 8 * 5) / g.mesh.sheetWidth);                     // tens: 5
    EXPECT_FLOAT_EQ(u(6)[0], (402 + 8 * kBlankGlyph) / g.mesh.sheetWidth);
    EXPECT_FLOAT_EQ(u(9)[0], 328 / g.mesh.sheetWidth);  // badge 6: player slot 1
    EXPECT_FLOAT_EQ(u(9)[1], 400 / g.mesh.sheetHeight);
    RMeshNode* node = gauges().node(2 + 1);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->parent().get(), static_cast<RNode*>(world_.get()));
    EXPECT_FLOAT_EQ(node->position.x, mate.position.x);
    EXPECT_GT(node->position.y, mate.position.y);
    EXPECT_FALSE(gauges().node(2)->isVisible());
}

// An enemy that leaves the screen gets the arrow at the edge it went past, its height kept
// within 28..207; back in view, the arrow goes.
TEST_F(StageHudPlayTest, ArrowAtTheScreenEdgeForAnOffScreenEnemy) {
    begin();
    LCharacter& foe = *slime();
    foe.position.x = camera_->target().x;
    steps(2);
    EXPECT_TRUE(gauges().arrow().hidden) << "the slime stands in view";
    foe.position.x = camera_->target().x + 40;
    step();
    ASSERT_EQ(gauges().markedHandle(), foe.handle);
    EXPECT_FALSE(gauges().arrow().hidden);
    EXPECT_EQ(gauges().arrow().frame, 2);
    EXPECT_FLOAT_EQ(gauges().arrow().x, 400 - 64);
    EXPECT_GE(gauges().arrow().y, 28);
    EXPECT_LE(gauges().arrow().y, 207);
    RSprite* sprite = gauges().arrowSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FLOAT_EQ(sprite->x(), 400 - 64);
    EXPECT_FLOAT_EQ(sprite->y(), gauges().arrow().y);
    EXPECT_EQ(sprite->rect()[0], 446.0f) << "the right arrow's sheet frame";
    foe.position.x = camera_->target().x - 40;
    step();
    EXPECT_EQ(gauges().arrow().frame, 1);
    EXPECT_FLOAT_EQ(gauges().arrow().x, 0);
    EXPECT_EQ(sprite->rect()[0], 426.0f) << "the left arrow's sheet frame";
    foe.position.x = camera_->target().x;
    steps(2);
    EXPECT_TRUE(gauges().arrow().hidden);
    EXPECT_FALSE(sprite->isVisible());
}

// Two hundred steps into stage 1, the drawn frame shows the HUD from the interface sheet: the own
// gauge's frame and hit-point bar in the top left, the timer at its place, the own panel on the
// lower display, the party member's overhead gauge over the map, and the arrow at the right edge
// toward the slime beyond it.
TEST_F(StageHudPlayTest, ScreenshotShowsPanelGaugesAndTimer) {
    begin();
    steps(200);
    LCharacter& me = *player();
    me.hp = me.lowerHp = std::int16_t(me.maxHp / 2);
    // The slime steps out of the framing's reach on the right, so the arrow points at it.
    slime()->position.x = camera_->target().x + 12;
    step();
    const Pixels all = draw();

    // The own gauge's frame (anime 44 frame 1, sheet (0, 600)) stands at (2, 0); its hit-point
    // bar (sheet row 650) runs from x 18 for 45 of its 91 units at half health.
    EXPECT_TRUE(near(pixel(all, 0, 2 + 6, 30), sheet(6, 630))) << "gauge frame";
    EXPECT_TRUE(near(pixel(all, 0, 18 + 10, 9), sheet(245, 652))) << "hit-point bar";
    EXPECT_TRUE(near(pixel(all, 0, 18 + 44, 9), sheet(245, 652))) << "bar end";
    EXPECT_FALSE(near(pixel(all, 0, 18 + 50, 9), sheet(245, 652))) << "past the bar";
    // The own panel's backdrop (anime 54 frame 1, sheet (2, 2)) fills the lower display.
    EXPECT_TRUE(near(pixel(all, 1, 100, 20), sheet(2 + 100, 2 + 20))) << "panel backdrop";

    // The timer's glyphs stand from x 338 on the top line: hiding it changes pixels there only.
    const float timerX = questLine().timerX;
    EXPECT_GE(timerX, 338.0f);
    hud_.showQuestInfo(false);
    const Pixels noQuestLine = draw();
    hud_.showQuestInfo(true);
    EXPECT_GT(changedIn(all, noQuestLine, int(timerX), 0, 400, 24), 30) << "timer";
    EXPECT_EQ(changedIn(all, noQuestLine, 0, 40, 400, 240), 0) << "below the quest line";

    // The party member's overhead gauge over its head.
    RMeshNode* node = gauges().node(2 + 1);
    ASSERT_TRUE(node && node->isVisible());
    const LScreenPoint at =
        worldToScreen(*camera_, {node->position.x, node->position.y, node->position.z});
    node->setVisible(false);
    const Pixels noGauge = draw();
    node->setVisible(true);
    const int x = int(at.x), y = int(at.y);
    EXPECT_GT(changedIn(all, noGauge, x - 20, y - 12, x + 20, y + 12), 20) << "overhead gauge";

    ASSERT_FALSE(gauges().arrow().hidden);
    ASSERT_EQ(gauges().arrow().frame, 2);
    // Pixels inside flat areas of the sheet's arrow frame (its place on the screen is not whole).
    const int ax = int(gauges().arrow().x), ay = int(std::lround(gauges().arrow().y));
    const auto flat = [&](int x, int y) {
        for (int v = -2; v <= 2; ++v)
            for (int u = -2; u <= 2; ++u) {
                const Rgba c = sheetImage_.at(x + u, y + v), m = sheetImage_.at(x, y);
                if (c.a < 255 || c.r != m.r || c.g != m.g || c.b != m.b) return false;
            }
        return true;
    };
    int opaque = 0;
    for (int dy = 2; dy < 30; ++dy)
        for (int dx = 2; dx < 62; ++dx) {
            if (!flat(446 + dx, 114 + dy)) continue;
            ++opaque;
            EXPECT_TRUE(near(pixel(all, 0, ax + dx, ay + dy), sheet(446 + dx, 114 + dy)))
                << "arrow pixel " << dx << ", " << dy;
        }
    EXPECT_GT(opaque, 10);
}
