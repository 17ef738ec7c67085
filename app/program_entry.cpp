#include "app/program_entry.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/driver_step_gate.h"
#include "app/effect_cache_service.h"
#include "engine/core/app/message_boxes.h"
#include "engine/core/app/platform_info.h"
#include "engine/core/files/file_system.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/memory/process_heaps.h"
#include "engine/core/text/string_format.h"
#include "engine/graphics/gl_info.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/wgl_adapter.h"
#include "engine/scene/scene_defaults.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/voice.h"
#include "game/actions/chara_type_registry.h"
#include "game/app/game_app.h"
#include "game/app/initial_services.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/menus/menu_wiring.h"
#include "game/objects/stage_world.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/online/scenes/online_play.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/play/app_netplay.h"
#include "game/play/netplay_wiring.h"
#include "game/play/stage_wiring.h"
#include "game/save/game_data.h"
#include "game/shots/effect_install.h"
#include "game/stage/stage_play_service.h"
#include "game/stage/stage_tables.h"
#include "game/ui/app_movie_frames.h"
#include "game/ui/ui_layers_service.h"
#include "platform/language.h"

namespace {
StartupProbe gStartupProbe = nullptr;
constexpr int kVoiceCount = 16;
constexpr float kRequiredGlVersion = 1.5f;

// Where the four displays sit in the 400 x 480 design area, and how each follows the window.
struct DisplayConfig {
    RDisplayRect rect;
    int order;
    int placement;  // 0 design layout, 1 whole window, 2 fit inside, 3 cover
    bool excluded;  // left out of the bounds
    int offsetX, offsetY;
    float scaleX, scaleY;
};
constexpr std::array<DisplayConfig, RRenderContext::kDisplayCount> kDisplays{{
    {{0, 0, 400, 240}, 3, 0, false, 0, 0, 1.0f, 1.0f},
    {{40, 240, 360, 480}, 2, 0, false, 0, 0, 1.0f, 1.0f},
    {{-227, 0, 627, 480}, 0, 1, true, 0, 0, 1.0f, 1.0f},
    {{0, 240, 400, 480}, 1, 0, false, 0, 0, 1.0f, 1.0f},
}};

void setUpDisplays(RRenderContext& context) {
    std::array<RDisplayRect, RRenderContext::kDisplayCount> rects;
    std::array<RDisplaySettings, RRenderContext::kDisplayCount> settings;
    for (std::size_t i = 0; i < kDisplays.size(); ++i) {
        const DisplayConfig& config = kDisplays[i];
        rects[i] = config.rect;
        RDisplaySettings& s = settings[i];
        s.order = config.order;
        s.offsetX = config.offsetX;
        s.offsetY = config.offsetY;
        s.scaleX = config.scaleX;
        s.scaleY = config.scaleY;
        if (config.placement == 1) s.flags |= RDisplaySettings::kWholeWindow;
        if (config.placement == 2) s.flags |= RDisplaySettings::kFitInside;
        if (config.placement == 3) s.flags |= RDisplaySettings::kCover;
        if (config.excluded) s.flags |= RDisplaySettings::kExcluded;
    }
    context.setUpDisplays(rects, &settings);
}

void showSteamError() {
    const bool japanese = platform::isJapanese();
    showPlatformMessageBox(
        u"OK",
        japanese ? u"SteamAPIが初期化できませんでした。\nゲームが起動できません。"
                 : u"It is not able to initialize the SteamAPI.\nThe game can not be continued.",
        japanese ? u"初期化エラー\n" : u"Initialization Error\n", platform::MessageBoxIcon::Error);
}

// Heap 0 serves every operator new of the process, the shared libraries' too: the GL driver's
// code generator keeps such objects in its statics until the process exits. So the heaps and
// their blocks stay until then; shutdown only closes them, after which frees are ignored.
RProcessHeaps& processHeaps() {
    static RProcessHeaps* heaps = new RProcessHeaps;
    return *heaps;
}

// Every fixed heap got its block; with system heaps there are no blocks to get.
bool checkHeaps(RProcessHeaps& heaps, const RProcessHeapSizes& sizes) {
    if constexpr (kSystemHeaps) return true;
    const std::pair<int, std::size_t> fixedHeaps[] = {{HEAP_MAIN, sizes.main},
                                                      {HEAP_DEVICE, sizes.device},
                                                      {HEAP_BGM, sizes.bgm},
                                                      {HEAP_SCRIPT, sizes.script}};
    for (const auto& [index, size] : fixedHeaps) {
        const RHeap* heap = heaps.table().heap(index);
        if (heap && heap->baseAddress() != 0) continue;
        char text[160];
        std::snprintf(
            text, sizeof text,
            "[Memory Error]: The memory of the heap \"%s\" can not be reserved <%zu bytes>",
            heap ? heap->name() : "?", size);
        showPlatformMessageBox(u"OK", widenString(text), getAppTitle(),
                               platform::MessageBoxIcon::Error);
        return false;
    }
    return true;
}

void startInput(RInputManager& manager, RDefaultInput& defaultInput, RDummyInput& dummyInput) {
    manager.clear();
    createInputDevices(manager);
    manager.setStarted(true);
    defaultInput.start();
    dummyInput.resetState();
    manager.setPortInput(0, &defaultInput);
    manager.setPortInput(1, &dummyInput);
}

void startSound(RSoundSystem& sound, std::array<RVoice, kVoiceCount>& voices) {
    bool engineStarted = false;
    {
        std::lock_guard lock(sound.lock());
        engineStarted = sound.startEngine();
        sound.setStarted(true);
    }
    for (int i = 0; i < kVoiceCount; ++i) {
        voices[i].init();
        sound.assignVoice(i, &voices[i]);
    }
    if (!engineStarted) {
        showPlatformMessageBox(
            u"OK",
            u"[Audio Warning]: The initialization is failed <Requred: an audio output device>",
            getAppTitle(), platform::MessageBoxIcon::Warning);
    }
}

bool checkGlVersion() {
    const float version = glInfo().version;
    if (version >= kRequiredGlVersion) return true;
    char text[128];
    std::snprintf(text, sizeof text,
                  "[Graphic Error]: The version of the OpenGL is %1.1f <Requred: %1.1f upper>",
                  static_cast<double>(version), static_cast<double>(kRequiredGlVersion));
    showPlatformMessageBox(u"OK", widenString(text), getAppTitle(),
                           platform::MessageBoxIcon::Error);
    return false;
}

// The character types' set-ups and placements, merged once from the fighters' and the enemies'
// rows.
void installCharaTypes() {
    static const LCharaTypeTable types = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
    static const LCharaTypeInitTable inits = charaTypeInitsOf(types);
    static const LCharaTypePlacementTable placements = charaTypePlacementsOf(types);
    setCharaTypeInits(&inits);
    setCharaTypePlacements(&placements);
}

int runApplication(RWglAdapter& adapter, NetworkManager& network) {
    installCharaTypes();
    // The application is made first and stopped before its services go; its mode machine owns
    // the game's stage world, which the effects fill.
    GameApp app;
    // AMBRELLE_STEP_REPORT=1 has the program say on its error stream how far it has run, for
    // whoever drives it and needs to count the game's steps rather than seconds.
    if (const char* report = std::getenv("AMBRELLE_STEP_REPORT");
        report && report == std::string_view("1"))
        app.setStepReport(stderr);
    LInitialServices initial(&app, &network);
    static const std::array<LQuestRow, kStageRowCount> quests = questCatalogue();
    initial.save.setQuestCatalogue(quests);
    LStagePlayService stagePlay;
    LUiLayersService ui(&app);
    LAppMovieFrames movieFrames;
    setMovieFrameSource(&movieFrames);
    LAppServices services = initial.services();
    services.stage = &stagePlay;
    services.ui = &ui;
    LEffectCacheService effects(app);
    setEffectTextureService(&effects.textures());
    services.effects = &effects;
    if (!installEffects(stageWorld())) return kExitStartupFailed;
    LStageModeFactory stageModes(app);
    app.setServices(services);
    // The program's one set of netplay helpers, over the application's save data, handed to the
    // menus over quest play, the online modes, the stage's hosts and online play's wiring.
    LAppNetplay netplay(&app);
    LMenuWiring menus(app, stageModes, &initial.sound.player(), &netplay.helpers());
    app.setServices(LAppServices{.modes = &menus.modes()});
    LOnlineModesWiring onlineModes(app, menus, &netplay.helpers());
    const bool started = app.start(&adapter);
    if (app.isStarted()) {
        LStageWiring stage(app, initial.charaCache, netplay);
        // Online play's session record and scenes, attached to the helpers.
        LNetplayWiring online(app, initial.online, netplay);
        if (gStartupProbe) gStartupProbe(app, netplay.helpers());
        // A gate the start-up probe installed stays unless the environment names one.
        const std::unique_ptr<LDriverStepGate> gate = LDriverStepGate::fromEnvironment();
        if (gate) app.setFrameGate(gate.get());
        app.setRunning(true);
        app.run();
        app.setRunning(false);
        app.setFrameGate(nullptr);
        app.clearQuit();
        app.stop();  // the game modes finish while the stage's services are still installed
    }
    app.stop();
    setEffectTextureService(nullptr);
    setMovieFrameSource(nullptr);
    return started ? kExitOk : kExitStartupFailed;
}

platform::WindowSizingRule mainWindowSizing(const RWglAdapter& adapter) {
    platform::WindowSizingRule rule;
    rule.keepAspect = true;
    rule.aspect = 16.0f / 9.0f;
    rule.snapSizes = true;
    rule.snapBaseWidth = adapter.logicalWidth();
    rule.snapBaseHeight = adapter.logicalHeight();
    rule.snapTolerance = 16;
    return rule;
}

// Every service lives in this frame; the shutdown steps run before their destructors, which
// run in reverse order of construction.
int runServices() {
    RFileSystem fileSystem;
    fileSystem.start();

    RInputManager inputManager;
    const RRef<RDefaultInput> defaultInput = makeRef<RDefaultInput>();
    const RRef<RDummyInput> dummyInput = makeRef<RDummyInput>();
    startInput(inputManager, *defaultInput, *dummyInput);

    RSoundSystem sound;
    std::array<RVoice, kVoiceCount> voices;
    startSound(sound, voices);

    RRenderContext renderContext;
    setUpDisplays(renderContext);
    RSceneDefaults sceneDefaults;  // the light, meshes, display cameras and quads

    // Online play's process-wide objects, the network manager's buffers among them.
    LOnlinePlay online;
    NetworkManager& network = online.manager();
    network.allocBuffers();

    RWglAdapter adapter;
    adapter.create(1.0f, 1.0f);
    adapter.setSizingRule(mainWindowSizing(adapter));

    const int status = checkGlVersion() ? runApplication(adapter, network) : kExitStartupFailed;

    adapter.destroy();
    steam_leaderboard::stopLeaderboards();
    network.stop(false);
    network.freeBuffers();
    renderContext.setReady(false);
    sound.releaseVoices();
    sound.shutdown();
    inputManager.stopPorts();
    inputManager.shutdown();
    fileSystem.stop();
    return status;
}
}  // namespace

void setStartupProbeForTesting(StartupProbe probe) {
    gStartupProbe = probe;
}

std::array<LQuestRow, kStageRowCount> questCatalogue() {
    std::array<LQuestRow, kStageRowCount> rows{};
    for (int n = 0; n < kStageRowCount; ++n) {
        if (const LStageRow* row = stageRow(n)) {
            rows[std::size_t(n)] = {row->questKind, row->hero, (row->flags & kStageListed) != 0};
        }
    }
    return rows;
}

int programEntry() {
    if (!platformStartup()) return kExitPlatformFailed;
    if (!isSteamStarted()) {
        showSteamError();
        platformShutdown();
        return kExitStartupFailed;
    }
    const RProcessHeapSizes sizes;
    RProcessHeaps& heaps = processHeaps();
    const bool heapsStarted = heaps.start(sizes);  // refused only where another set runs
    setHeapsClosed(false);
    const bool heapsReady = heapsStarted && checkHeaps(heaps, sizes);
    const int status = heapsReady ? runServices() : kExitStartupFailed;
    setHeapsClosed(true);
    platformShutdown();
    return status;
}
