/*
 * Builds what the game needs before its first frame and takes it down again, and holds the helpers
 * both phases share: camera presets, screen layouts, backgrounds and the anime-list cache. Set-up
 * depends on its order: pools are configured before the world and screens are made, the world
 * exists before the camera is hung in it, and the game modes are initialised only once textures,
 * layers and save data are in place. Tear-down stops online play and ends the modes before it
 * drops what they could still be using, and leaves the base class for last. The frame hooks share
 * the world, camera and screens made here and test them for null, since a step of set-up may leave
 * them empty.
 */
#include "game/app/game_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "engine/core/app/graphic_api_adapter.h"
#include "engine/core/app/platform_info.h"
#include "engine/core/cloud/cloud_save.h"
#include "engine/core/files/file_loader.h"
#include "engine/core/files/file_system.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_config.h"
#include "engine/core/memory/heap.h"
#include "engine/core/memory/object_pool.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/render_object.h"
#include "engine/graphics/texture_loader.h"
#include "game/anime/anime_sets.h"
#include "game/app/app_tables.h"
#include "game/app/screen_layouts.h"

namespace {
constexpr std::uint32_t kDataReadMode = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);
constexpr std::uint32_t kEffectTextureCommonUi = 223;
constexpr std::uint32_t kLastPreloadedEffectTexture = 221;
// Set-up acquires this group's textures and tear-down releases them, so both must go on using the
// same index.
constexpr int kBootAnimeSetGroup = 1;

struct BackgroundRow {
    const char16_t* path;
    std::int16_t screenId;
    float width, height;  // design px the texture is stretched to
};
// The row number is also the index into backgroundTexture_ and backgroundLayer_, which hold two
// entries each; a further row needs larger arrays in the header.
constexpr std::array<BackgroundRow, 2> kBackgrounds{{
    {u"/spec_win/ui/background_app.rtex", SCREEN_UI_WORLD_BG_APP, 854.0f, 480.0f},
    {u"/spec_win/ui/background_disp_1.rtex", SCREEN_UI_WORLD_BG_1, 400.0f, 240.0f},
}};
constexpr int kBackgroundPriority = 100;

RRef<RMemBlock> loadDataFile(std::u16string_view path) {
    return loadFile(HEAP_MAIN, 4, kDataReadMode, nullptr, nullptr, path);
}

// Present, not null, and not false.
bool present(const RsonValue& v) {
    // Zero and an empty text count as present; only null and false do not.
    return !v.isNull() && (v.kind() != RSON_BOOL || v.toBool());
}

// A missing member reads as an empty text.
std::u16string textOf(const RsonValue& v) {
    return v.isNull() ? std::u16string() : v.toString();
}

}  // namespace

GameApp::GameApp() {
    language_ = isLanguageJapanese() ? kLanguageJapanese : kLanguageEnglish;
    setDefault2dFlags(default2dFlags() | R2D_DEPTH_SORT);
}

// stop() has to be called here and not left to the base destructor: by then the GameApp part is
// gone and a virtual call would no longer reach this class's tearDown(). The host check covers an
// application that is still registered after stop().
GameApp::~GameApp() {
    stop();
    if (inputHost() == this) setInputHost(nullptr);
}

// The base class's box comes first and its answer is what the caller gets. A covered screen is
// then faded in with length 0, as the dialog pushed next would otherwise lie behind the cover.
int GameApp::showMessageBox(std::u16string_view caption, std::u16string_view text) {
    const int answer = RAppBase::showMessageBox(caption, text);
    if (services_.screens->isCovered(0)) services_.screens->fadeIn(0, 0);
    pushSubMode(services_.modes->createMessageDialog(text));
    return answer;
}

void GameApp::setServices(const LAppServices& s) {
    // Generic because each service has its own pointer type; a null in the new set keeps the
    // current pointer, so services can be installed in several calls.
    auto pick = [](auto* given, auto* current) { return given ? given : current; };
    services_.online = pick(s.online, services_.online);
    services_.save = pick(s.save, services_.save);
    services_.modes = pick(s.modes, services_.modes);
    services_.screens = pick(s.screens, services_.screens);
    services_.ui = pick(s.ui, services_.ui);
    services_.stage = pick(s.stage, services_.stage);
    services_.sound = pick(s.sound, services_.sound);
    services_.charaCache = pick(s.charaCache, services_.charaCache);
    services_.effects = pick(s.effects, services_.effects);
}

// A missing service is a wiring fault of the program: set-up stops it at once. Each later step
// that fails leaves its member empty; set-up always goes on.
void GameApp::setUp() {
    if (const char* missing = missingService(services_)) {
        std::fprintf(stderr, "GameApp: no %s service is installed\n", missing);
        std::abort();
    }
    RAppBase::setUp();
    setInputHost(this);
    readAppInfo();
    RRenderContext* context = RRenderContext::instance();
    if (context) context->setKeepFrames(1);
    // Has to come before the world, camera and screens are created, so that pooled objects among
    // them are allocated with the sizes from the table.
    configureObjectPools();
    if (context) context->setUpDefaults();
    // Where the driver refuses vertical sync the loop paces itself by sleeping.
    if (adapter()) setPacingMode(kPacingVSync);
    if (context) context->setDisplayColour(RColour{0.0f, 0.0f, 0.0f, 1.0f});
    createWorld();
    fonts_.create();
    services_.screens->createFadeSprites();
    eventFlags_ = 0;
    fastForwardAllowed_ = false;
    keepAnimeData(0);
    services_.ui->createNoticeLayers();
    // The shader library is rebuilt only when shaders were off until now; a context that already
    // has them on keeps its library.
    if (context && !context->shadersEnabled()) {
        context->setShadersEnabled(true);
        context->rebuildShaderLibrary();
    }
    if (RInputManager* input = RInputManager::instance()) {
        input->setDirectMode(true);
        loadKeyConfig(u"joystick.ini");
    }
    savedata_steam::setCloudSaveSettings({});
    services_.sound->init();
    services_.online->create();
    // The cache is emptied first, then filled: this one texture now, ids 1 to 221 in
    // preloadEffectTextures(). Its id, 223, lies outside that loop and so needs its own call.
    services_.effects->releaseAll();
    services_.effects->preload(kEffectTextureCommonUi);
    services_.stage->resetCamera();
    services_.online->setLocalPlayerSlot(0);
    machine_.clearStages();
    {
        // pauseState() may be called from another thread, so even this reset takes the lock.
        std::lock_guard lock(stepLock_);
        pauseState_ = 0;
    }
    offlinePlay_ = true;
    hud_.release();
    services_.stage->createStageGroups();
    services_.charaCache->loadSharedAnimations();
    services_.charaCache->init();
    services_.screens->createIndicatorSprites();
    // setScreenLayout() returns early when the row is unchanged. Going back to 0 first makes sure
    // row 2 is applied, even if the member still holds 2 from an earlier run.
    screenLayout_ = 0;
    setScreenLayout(2);
    createBackgrounds();
    services_.save->resetGameData(true);
    acquireAnimeSetTextures(true, kAnimeSetGroupTable[kBootAnimeSetGroup]);  // both languages
    preloadEffectTextures();
    machine_.initGameModes();
    setTargetFrameRate(60);
    // Paired with removeInvitationListener() in tearDown(). The listener is a member of this
    // object, so it must be unregistered before the object goes.
    services_.online->addInvitationListener(invitationListener_);
}

// Every failure returns early and leaves the version texts and the net play id as they were, which
// on a first start means empty texts and 0.
void GameApp::readAppInfo() {
    const std::u16string_view path = u"/common/app_info.rson";
    if (!fileExists(path, kDataReadMode)) return;
    const RRef<RMemBlock> block = loadDataFile(path);
    if (!block) return;
    const RsonValue root = rsonParseTextBlock(block.get(), kRsonDetectEncoding);
    if (!present(root)) return;
    appVersion_ = textOf(root.member(u"version"));
    engineVersion_ = textOf(root.member(u"version_nqlib"));
    netPlayVersionId_ = root.member(u"netPlayVersionId").toInt();
}

// Pools whose class is not part of the program are skipped.
void GameApp::configureObjectPools() {
    for (const LObjectPoolRow& row : kObjectPoolTable) {
        if (RObjectPool* pool = findObjectPool(row.name)) {
            // The table says whether a pool may grow, while configure() takes the opposite, hence
            // the negation.
            pool->configure(!row.grows, HEAP_MAIN, 4, row.objectSize, row.perChunk);
        }
    }
}

void GameApp::createWorld() {
    world_ = RRef<RWorldNode>(new RWorldNode);
    if (world_) world_->setDepthMeasure(1);
    camera_ = RRef<RCameraNode>(new RCameraNode(RCameraNode::kPerspective));
    // Needs both world_ and camera_: without a camera it does nothing, and with a null pivot it
    // attaches the camera to the world.
    setupCamera(0, nullptr);
    screens_ = create2dScreens();
}

void GameApp::createBackgrounds() {
    for (std::size_t i = 0; i < kBackgrounds.size(); ++i) {
        const BackgroundRow& row = kBackgrounds[i];
        RRef<RTexture> texture =
            loadTexture(row.path, TEXTURE_FORMAT_FROM_FILE, 1, kDataReadMode, nullptr, nullptr);
        if (!texture || !texture->hasPixels())
            texture = makeSolidTexture(0xFF000000);  // opaque black
        backgroundTexture_[i] = texture;
        const float w = texture->displayWidth(), h = texture->displayHeight();
        // The scale stretches whatever size the file has to the design size: a texture 1024 wide
        // on the 854 row gets 854 / 1024, about 0.83. A zero size gives 1 instead of a division by
        // zero.
        const float sx = w > 0.0f ? row.width / w : 1.0f;
        const float sy = h > 0.0f ? row.height / h : 1.0f;
        backgroundLayer_[i] =
            services_.ui->createImageLayer(row.screenId, kBackgroundPriority, texture, sx, sy);
    }
}

void GameApp::preloadEffectTextures() {
    for (std::uint32_t id = 1; id <= kLastPreloadedEffectTexture; ++id) {
        services_.effects->preload(id);
    }
}

// Rows outside the table (a damaged saved screen mode) are ignored.
void GameApp::setScreenLayout(int layout) {
    if (!isScreenLayout(layout) || layout == screenLayout_) return;
    screenLayout_ = layout;
    services_.screens->applyLayout(layout);
    // The window keeps its size; the call is there to fit the displays again under the new layout.
    onResize(windowWidth(), windowHeight());
}

// Every setting is written anew, so nothing of an earlier preset, parent or target survives. An
// unknown row or a missing camera leaves everything unchanged.
void GameApp::setupCamera(int row, const RRef<RNode>& pivot) {
    if (!camera_ || row < 0 || row >= kCameraPresetCount) return;
    const LCameraPreset& p = kCameraPresetTable[row];
    RCameraNode& c = *camera_;
    // A node kept under its old parent would still be moved by it, so the camera is detached
    // before it is attached elsewhere below.
    if (RRef<RNode> parent = c.parent()) parent->removeChild(camera_);
    c.setTargetNode(nullptr);
    c.offset = {};
    c.position = {0.0f, 0.0f, p.distance};
    c.scale = {1.0f, 1.0f, 1.0f};
    c.rotation = {};
    c.setUp({0.0f, 1.0f, 0.0f});
    if (windowWidth() > 0 && windowHeight() > 0) c.setViewport(windowWidth(), windowHeight());
    c.setNearFar(p.nearDistance, p.farDistance);
    c.setFieldOfView(p.fieldOfViewDeg * std::numbers::pi_v<float> / 180.0f);
    c.setZoom(1.0f);
    c.focusDistance = p.valueA;
    c.depthScaleFactor = std::clamp(p.valueB, 0.0f, 1.0f);
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    // The pivot is put at the origin and turned by the preset's angles. The camera hangs under it
    // at the preset distance along z and targets it, so turning the pivot swings the camera around
    // it. The pivot's previous transform is lost, and it is not added to the world here.
    if (pivot) {
        pivot->position = {};
        pivot->scale = {1.0f, 1.0f, 1.0f};
        pivot->rotation = {p.pivotRotationDeg[0] * kDegToRad, p.pivotRotationDeg[1] * kDegToRad,
                           p.pivotRotationDeg[2] * kDegToRad};
        pivot->markDirty();
        pivot->addChild(camera_);
        c.setTargetNode(pivot);
    } else if (world_) {
        world_->addChild(camera_);
    }
    c.markDirty();
    c.markCameraDirty();
    if (world_) world_->setCamera(camera_);
}

// The caches are weak: data and file block live only as long as someone holds them, and
// keepAnimeData() is what holds the data here. Textures are loaded only after a successful load; a
// failed one still returns an object, not null.
RRef<LAnimeData> GameApp::getAnimeData(int id) {
    if (id < 0 || id >= kAnimeListCount || !kAnimeListPathTable[id]) return nullptr;
    if (RRef<LAnimeData> cached = animeDataCache_.lock()) return cached;
    const std::u16string_view path = kAnimeListPathTable[id];
    RRef<RMemBlock> file = animeListFileCache_.lock();
    if (!file) {
        file = loadDataFile(path);
        animeListFileCache_ = RWeakRef<RMemBlock>(file);
    }
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    if (data->load(path, file)) data->loadTextures();
    animeDataCache_ = RWeakRef<LAnimeData>(data);
    return data;
}

RRef<LAnimeData> GameApp::keepAnimeData(int id) {
    animeDataKeep_ = getAnimeData(id);
    return animeDataKeep_;
}

void GameApp::tearDown() {
    if (inputHost() == this) setInputHost(nullptr);
    // Must precede destroy() below, while the online service can still take the listener off its
    // list.
    services_.online->removeInvitationListener(invitationListener_);
    services_.online->stop();
    // Stacked sub-modes go before the game modes they lie over, and both before the layers, sound
    // and stage groups released below.
    machine_.clearSubModes();
    machine_.finalGameModes();
    hud_.release();
    services_.modes->freeOptionCopy();
    services_.ui->deleteBehaviours();
    services_.sound->shutdown();
    services_.charaCache->release();
    services_.screens->releaseFades();
    services_.stage->destroyStageGroups();
    services_.charaCache->unloadSharedAnimations();
    backgroundLayer_ = {};
    backgroundTexture_ = {};
    services_.screens->releaseIndicators();
    releaseAnimeGroupTextures(kBootAnimeSetGroup);
    services_.effects->releaseAll();
    savedata_steam::stopCloudSaveThread();
    services_.online->destroyInvitations();
    services_.online->destroy();
    services_.stage->clearCameraTarget();
    services_.ui->releaseNoticeLayers();
    releaseGraphics();
    RAppBase::tearDown();
}

// The pools go last: every pooled object made above is gone by then.
void GameApp::releaseGraphics() {
    animeDataKeep_ = nullptr;
    animeDataCache_.reset();
    animeListFileCache_.reset();
    fonts_.release();
    // The camera is usually a child of the world, which then holds a reference too; emptying the
    // world first lets the next line drop the last one held here.
    if (world_) world_->removeAllChildren();
    camera_ = nullptr;
    world_ = nullptr;
    // Taken by reference so that the assignment clears the member itself. teardown() is called
    // explicitly because another holder could keep the screen alive past this point.
    for (RRef<R2dScreen>& screen : screens_) {
        if (screen) screen->teardown();
        screen = nullptr;
    }
    if (RRenderContext* context = RRenderContext::instance()) context->releaseAll();
    if (RObjectPool* weakData = findObjectPool("RWeakPtrSharedData")) weakData->releaseChunks();
    releaseAllPools();
}

// A frame a driver granted through the frame gate takes input whatever the window's focus: the
// driver plays the program, and its keys come with the grant.
bool GameApp::isWindowActive() const {
    return inLockstepFrame() || (adapter() && adapter()->isForeground());
}

// The pointer is read against display 1 when there are two or more displays.
bool GameApp::pointerDisplay(RPointerDisplay& out) const {
    // Returns false and leaves out untouched while there is no context or no display. Otherwise
    // the display index is 1 for two or more displays and 0 for a single one.
    const RRenderContext* context = RRenderContext::instance();
    if (!context || context->displayCount() == 0) return false;
    const int display = context->displayCount() >= 2 ? 1 : 0;
    const RViewportRect viewport = context->windowViewport(display);
    out.viewportX = viewport.x;
    out.viewportY = viewport.y;
    out.viewportWidth = viewport.width;
    out.viewportHeight = viewport.height;
    out.logicalWidth = context->logicalWidth(display);
    out.logicalHeight = context->logicalHeight(display);
    out.hasWindow = adapter() != nullptr;
    return true;
}
