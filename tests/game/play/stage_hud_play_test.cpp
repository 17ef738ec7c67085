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
#include <functional>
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
#include "game/hud/hud_gauges.h"
#include "game/hud/hud_head_gauges.h"
#include "game/hud/hud_host.h"
#include "game/hud/hud_quest_info.h"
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
    int lang = 0;

    int language() const override { return lang; }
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
        produceQuestTargets(root);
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
        // The application's display host outside the stage, which answers its language when
        // the display is built; the stage mode's services answer the same one.
        setHudHost(&appHud_);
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
        setHudHost(nullptr);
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

    // ---- the heads-up display's elements read as drawn ----

    // A box of display 0's pixels, x1 and y1 past it.
    struct Box {
        int x0, y0, x1, y1;
        bool holds(int x, int y, int slack = 0) const {
            return x >= x0 - slack && x < x1 + slack && y >= y0 - slack && y < y1 + slack;
        }
    };
    // One element of the display's table: what shows or hides it alone, the box its picture
    // fills where the code places it, whether it is a text or digits (read for contrast), and the
    // frame it stands in, whose rim (its outer two pixels) it must leave clear, and the elements
    // the layout stands over it.
    struct HudElement {
        const char* name;
        std::function<void(bool)> show;
        Box box;
        bool text = false;
        std::optional<Box> in;
        std::vector<std::string> under;
        // How far the code places it past the display's edges, on a side where its picture is
        // open (a frame that hangs over the edge).
        int overEdge = 0;
        double leastContrast = 4.5;
    };
    // What a player sees of one element in the composed window.
    struct Shown {
        int drawn = 0;  // pixels it changes drawn alone over the stage
        int seen = 0;   // of those, pixels it changes in the window with everything else shown
        int away = 0;   // pixels it changes outside its box
        int onRim = 0;  // pixels it changes on the rim of the frame it stands in
        int past = 0;   // how far its box reaches past the display's edges
        double contrast = 0;  // texts: the tenth weakest stroke against what lies under it
    };
    static double luminance(std::array<int, 3> p) {
        double l = 0;
        const double weights[3] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            const double c = p[i] / 255.0;
            l += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return l;
    }
    static double contrast(std::array<int, 3> a, std::array<int, 3> b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    // Reads each element of the table: drawn alone over the stage (every other element hidden)
    // against the stage bare, and in the whole window against the window without it. A pixel it
    // draws alone but does not change in the window lies under another layer (one that the
    // layout stands over it is left out of both).
    std::vector<Shown> readElements(const std::vector<HudElement>& table) {
        const Pixels full = draw();
        EXPECT_EQ(changedIn(full, draw(), 0, 0, 400, 240), 0) << "the stage stands still";
        for (const HudElement& e : table) e.show(false);
        const Pixels bare = draw();
        std::vector<Shown> out;
        for (const HudElement& e : table) {
            e.show(true);
            const Pixels alone = draw();
            e.show(false);
            for (const HudElement& o : table)
                if (&o != &e && std::count(e.under.begin(), e.under.end(), o.name) == 0)
                    o.show(true);
            const Pixels without = draw();
            e.show(true);
            const Pixels with = draw();
            e.show(false);
            for (const HudElement& o : table) o.show(false);
            Shown s;
            s.past = std::max({-e.box.x0, -e.box.y0, e.box.x1 - 400, e.box.y1 - 240, 0});
            std::vector<std::pair<double, double>> strokes;  // luminance, contrast
            double brightest = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 400; ++x) {
                    const bool drawn = pixel(alone, 0, x, y) != pixel(bare, 0, x, y);
                    const bool seen = pixel(with, 0, x, y) != pixel(without, 0, x, y);
                    // A pixel the window shows as the element draws it alone is seen, though it
                    // stands over a pixel of its own colour.
                    if (drawn)
                        ++s.drawn, s.seen += seen ||
                                             near(pixel(alone, 0, x, y), pixel(with, 0, x, y)) ||
                                             near(pixel(alone, 0, x, y), pixel(without, 0, x, y));
                    if ((drawn || seen) && !e.box.holds(x, y, 1)) ++s.away;
                    if (drawn && e.in && e.in->holds(x, y) && !e.in->holds(x, y, -2)) ++s.onRim;
                    if (!e.text || !seen) continue;
                    const double l = luminance(pixel(with, 0, x, y));
                    brightest = std::max(brightest, l);
                    strokes.emplace_back(l,
                                         contrast(pixel(with, 0, x, y), pixel(without, 0, x, y)));
                }
            std::vector<double> ratios;
            for (const auto& [l, ratio] : strokes)
                if (l >= 0.6 * brightest) ratios.push_back(ratio);
            std::sort(ratios.begin(), ratios.end());
            if (!ratios.empty()) s.contrast = ratios[ratios.size() / 10];
            out.push_back(s);
        }
        for (const HudElement& e : table) e.show(true);
        return out;
    }
    // Checks and prints each element of the table: drawn, every pixel of it seen, nothing away
    // from its box, its box on the display, clear of its frame's rim, a text at 4.5:1.
    void expectElementsShow(const char* table, const std::vector<HudElement>& elements) {
        const std::vector<Shown> shown = readElements(elements);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const HudElement& e = elements[i];
            const Shown& s = shown[i];
            std::printf(
                "[ elements ] %s, %s: %d drawn, %d seen, %d away from its box, %d past "
                "the display, %d on its frame's rim",
                table, e.name, s.drawn, s.seen, s.away, s.past, s.onRim);
            if (e.text) std::printf(", strokes %.2f:1", s.contrast);
            std::printf("\n");
            EXPECT_GT(s.drawn, 0) << table << ", " << e.name << ": not drawn";
            EXPECT_EQ(s.seen, s.drawn) << table << ", " << e.name << ": under another layer";
            EXPECT_EQ(s.away, 0) << table << ", " << e.name << ": away from its place";
            EXPECT_EQ(s.past, e.overEdge) << table << ", " << e.name << ": past the display's edge";
            EXPECT_EQ(s.onRim, 0) << table << ", " << e.name << ": on its frame's rim";
            if (e.text) EXPECT_GE(s.contrast, e.leastContrast) << table << ", " << e.name;
        }
    }
    // A quad of a player's overhead gauge shown or hidden alone (its corners drawn to one point),
    // and the box it covers on display 0 where the gauge's node stands.
    std::function<void(bool)> showingQuad(int slot, int quad) {
        return [this, slot, quad](bool show) {
            hiddenQuads_[std::size_t(quad)] = !show;
            LHeadGaugeMesh mesh = gauges().playerGauge(slot).mesh;
            for (std::size_t q = 0; q < hiddenQuads_.size(); ++q)
                if (hiddenQuads_[q])
                    for (std::size_t v = 4 * q + 1; v < 4 * q + 4; ++v)
                        mesh.positions[v] = mesh.positions[4 * q];
            ASSERT_TRUE(writeHeadGaugeMesh(*gauges().node(2 + slot)->mesh(), mesh));
        };
    }
    Box quadBox(int slot, int quad) {
        const RMeshNode& node = *gauges().node(2 + slot);
        const LHeadGaugeMesh& mesh = gauges().playerGauge(slot).mesh;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (std::size_t v = 4 * std::size_t(quad); v < 4 * std::size_t(quad) + 4; ++v) {
            const auto& p = mesh.positions[v];
            const LScreenPoint at = worldToScreen(
                *camera_, {node.position.x + p[0], node.position.y + p[1], node.position.z + p[2]});
            x0 = std::min(x0, at.x), x1 = std::max(x1, at.x);
            y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
        }
        return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
    }
    static std::function<void(bool)> showing(LAnimeSprite* sprite) {
        return [sprite](bool show) { sprite->setVisible(show); };
    }
    static std::function<void(bool)> showing(const LLayer& layer) {
        return [&layer](bool show) {
            const_cast<LLayer&>(layer).setVisible(show);
            stepHudLayers();  // a layer's pieces follow it in the layers' step pass
        };
    }

    std::array<bool, 10> hiddenQuads_{};
    RRenderContext context_;
    RSceneDefaults sceneDefaults_;
    std::array<RRef<R2dScreen>, k2dScreenCount> screens_;
    std::optional<OffscreenTarget> target_;
    RRef<RWorldNode> world_;
    RRef<RCameraNode> camera_;
    std::unique_ptr<LStageObjectPresentation> presentation_;
    std::unique_ptr<LMapLoader> maps_;
    RgbaImage sheetImage_{1, 1};
    LEffectTextureFiles files_{[this] { return services_.lang; }, [] { return false; }, 1.0f};
    LEffectTextureCache effects_{files_};
    SoundLog sounds_;
    LStageHud hud_;
    LStagePlayService stagePlay_;
    HudServices services_;
    LHudHostOutsideStage appHud_{[this] { return services_.lang; }};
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

// The own gauge as the window shows it in the top left corner: its frame hanging from the
// display's top edge, the white bar (the part damage lowers first) in front of the hit-point bar,
// the skill gauge's bar, and the hit points and skill gauge in digits over their bars' ends, each
// seen whole where the code places it, inside the frame's sides and foot, the digits at 4.5:1.
TEST_F(StageHudPlayTest, OwnGaugeElementsShowWhereTheyArePlaced) {
    begin();
    steps(60);
    LCharacter& me = *player();
    me.hp = std::int16_t(me.maxHp * 3 / 5);
    me.lowerHp = std::int16_t(me.maxHp * 3 / 10);
    me.mp = me.maxMp;
    step();
    const auto* gauge = dynamic_cast<const LBgTask_gaugeSelf*>(hud_.task(LHudTask::GaugeSelf));
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->isVisible());
    // Open at the top: its rim runs down its sides and along its foot.
    const Box frame{2, -2, 2 + 112, 36};
    const auto bar = [](int y, int length) { return Box{18, y, 18 + length + 1, y + 6}; };
    const auto digits = [](int y) { return Box{72, y, 72 + 5 * 8, y + 11}; };
    expectElementsShow(
        "own gauge",
        {{"frame",
          showing(gauge->frame()),
          {2, 0, 2 + 112, 36},
          false,
          {},
          {"white bar", "hit-point bar", "skill bar", "hit points", "skill gauge"}},
         {"white bar", showing(gauge->lowerBar()), bar(7, 91 * 3 / 10), false, frame},
         {"hit-point bar",
          showing(gauge->hpBar()),
          bar(7, 91 * 3 / 5),
          false,
          frame,
          {"white bar"}},
         {"skill bar", showing(gauge->mpBar()), bar(23, 91), false, frame, {"skill gauge"}},
         {"hit points", showing(gauge->hpText()), digits(1), true, frame},
         {"skill gauge", showing(gauge->mpText()), digits(17), true, frame}});
}

// The target gauge as the window shows it over stage 1, in each of its forms: a normal enemy
// locked on (anime 45, icon 3), a boss A locked on (the tall anime 46, icon 6) and a boss A
// found through the boss list (icon 5). Its frame, its white and hit-point bars (the white part,
// which damage lowers first, in front of the hit points) and its icon each seen whole where the
// code places them, none under another layer, inside the display and clear of the frame's rim.
TEST_F(StageHudPlayTest, TargetGaugeElementsShowWhereTheyArePlaced) {
    begin();
    steps(60);
    LCharacter& me = *player();
    LCharacter& foe = *slime();
    struct Form {
        const char* name;
        bool boss, locked;
        int maxHp, width;
    };
    for (const Form& f : {Form{"enemy locked on", false, true, 400, 156},
                          Form{"boss A locked on", true, true, 1000, 348},
                          Form{"boss A from the boss list", true, false, 5000, 400}}) {
        SCOPED_TRACE(f.name);
        if (f.boss) {
            stageGroups().add(LStageGroup::BossA, foe.handle);
            foe.stageKinds |= kBossAKind;
        }
        foe.maxHp = std::int16_t(f.maxHp);
        foe.hp = std::int16_t(f.maxHp * 3 / 5);
        foe.lowerHp = std::int16_t(f.maxHp * 3 / 10);
        // Locked on after the rules' step, which lets go of a lock-on the pad does not hold.
        mode_->update();
        me.lockOnTarget = f.locked ? foe.handle : 0;
        hud_.update();
        stepHudLayers();
        ASSERT_TRUE(targetGauge().visible);
        const auto* gauge =
            dynamic_cast<const LBgTask_gaugeTarget*>(hud_.task(LHudTask::GaugeTarget));
        ASSERT_NE(gauge, nullptr);
        const int top = f.boss ? 223 - 19 : 231 - 11, barX = f.boss ? 15 : 16,
                  barY = f.boss ? 221 : 231, barHeight = f.boss ? 8 : 6, iconY = f.boss ? 202 : 208;
        const int length = f.width - 34;
        const Box frame{0, top, f.width, f.boss ? 223 + 19 : 231 + 11};
        expectElementsShow(
            f.name, {{"frame",
                      showing(gauge->frame()),
                      frame,
                      false,
                      {},
                      {"white bar", "hit-point bar", "icon"},
                      2},
                     {"white bar",
                      showing(gauge->lowerBar()),
                      {barX, barY, barX + length * 3 / 10 + 1, barY + barHeight},
                      false,
                      frame},
                     {"hit-point bar",
                      showing(gauge->hpBar()),
                      {barX, barY, barX + length * 3 / 5 + 1, barY + barHeight},
                      false,
                      frame,
                      {"white bar"}},
                     {"icon", showing(gauge->icon()), {18, iconY, 34, iconY + 16}, false, frame}});
        // The frame's rows past the display's foot lie in its open side: they carry on its face
        // and sides as the last row seen does, no rim that the edge would cut off.
        const int pieceY = f.boss ? 710 : 680, pieceHeight = frame.y1 - frame.y0;
        const int lastSeen = pieceHeight - (frame.y1 - 240) - 1;
        int rimPast = 0;
        for (int y = lastSeen + 1; y < pieceHeight; ++y)
            for (int x = 0; x < 160; ++x) {
                const Rgba c = sheetImage_.at(x, pieceY + y),
                           seen = sheetImage_.at(x, pieceY + lastSeen);
                rimPast += !near({c.r, c.g, c.b}, {seen.r, seen.g, seen.b}) || c.a != seen.a;
            }
        std::printf("[ elements ] %s, frame: %d rim pixels past the display\n", f.name, rimPast);
        EXPECT_EQ(rimPast, 0) << f.name << ": the frame's rim past the display's foot";
    }
}

// The second party member's overhead gauge as the window shows it over the map: the frame, the
// hit-point bar, the white bar in front of it, the ones and tens digits of its 57 hit points and
// its slot's badge, each seen whole where its quad lies, none under another layer, the digits at
// 4.5:1 against what lies under them.
TEST_F(StageHudPlayTest, OverheadGaugeElementsShowWhereTheyArePlaced) {
    begin();
    LCharacter& mate = *player(1);
    mate.maxHp = 100;
    mate.hp = 57;
    mate.lowerHp = 30;
    steps(130);  // the bars reach their values at 1/256 a step
    ASSERT_TRUE(gauges().playerGauge(1).shown);
    ASSERT_FLOAT_EQ(gauges().node(2 + 1)->position.x, mate.position.x);
    const Box frame = quadBox(1, 0);
    expectElementsShow(
        "overhead gauge",
        {{"frame",
          showingQuad(1, 0),
          frame,
          false,
          {},
          {"hit-point bar", "white bar", "ones digit", "tens digit", "badge"}},
         {"hit-point bar", showingQuad(1, 2), quadBox(1, 2), false, {}, {"white bar"}},
         {"white bar", showingQuad(1, 3), quadBox(1, 3)},
         {"ones digit", showingQuad(1, 4), quadBox(1, 4), true, {}, {"tens digit"}},
         {"tens digit", showingQuad(1, 5), quadBox(1, 5), true},
         {"badge", showingQuad(1, 9), quadBox(1, 9)}});
}

// The quest line as the window shows it along the top of stage 1, in English and in Japanese
// (the language the application runs in when it builds the display): its frame hanging from the
// display's top edge, the quest target's picture, the enemies alive, the defeats still needed and
// the time left, each seen whole where the code places it for the language, none under another
// layer, clear of the frame's rim, the numbers at 4.5:1 against what lies under them.
TEST_F(StageHudPlayTest, QuestLineElementsShowWhereTheyArePlaced) {
    struct Language {
        const char* name;
        int language, enemiesX, defeatsX;
    };
    for (const Language& l :
         {Language{"English", 0, 288, 172}, Language{"Japanese", 1, 293, 155}}) {
        SCOPED_TRACE(l.name);
        services_.lang = l.language;  // the application's
        begin();
        stageState().rules.defeatTarget = 20;  // 17 defeats left: two digits
        stageState().rules.defeatedCount = 3;
        steps(60);
        ASSERT_TRUE(questLine().visible);
        ASSERT_EQ(questLine().flashLength, 0) << "the flash is over";
        const auto* line = dynamic_cast<const LBgTask_questInfo*>(hud_.task(LHudTask::QuestInfo));
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->targetPicture().rani(), nullptr) << "the target picture loaded";
        EXPECT_EQ(line->pictureFrame(), 2) << "defeat a number of enemies";
        // Open at the top: its rim runs down its sides and along its foot.
        const Box frame{116, -2, 400, 34};
        // The cells of a text's glyphs from the first it draws (past the padding spaces) to its
        // last: 8 wide, each overlapping the one before by a column.
        const auto glyphs = [](const LAnimeTextLayer& text, int x, int y) {
            const std::u16string& t = text.text();
            const auto first = int(std::min(t.find_first_not_of(u' '), t.size()));
            return Box{x + 7 * first, y, x + 7 * int(t.size()) + 1, y + 11};
        };
        EXPECT_EQ(line->defeatCountText().text(), u"17");
        const std::string table = std::string("quest line, ") + l.name;
        expectElementsShow(
            table.c_str(),
            {{"frame",
              showing(&line->frame()),
              {116, 0, 400, 34},
              false,
              {},
              {"target picture", "enemies", "defeats left", "timer"}},
             {"target picture", showing(line->targetPicture()), {316, 15, 332, 31}, false, frame},
             {"enemies", showing(line->enemyCountText()),
              glyphs(line->enemyCountText(), l.enemiesX, 6), true, frame},
             {"defeats left", showing(line->defeatCountText()),
              glyphs(line->defeatCountText(), l.defeatsX, 6), true, frame},
             {"timer", showing(line->timerText()), glyphs(line->timerText(), 338, 8), true,
              frame}});
        // The game world let go as the application leaves a mode, for the next language's.
        mode_->finish();
        mode_.reset();
        hud_.release();
        stageCommands().clear();
        stageGroups().clear();
        clearObjects();
        startCleanStage();
    }
}
