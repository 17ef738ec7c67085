/*
 * Runs the test modes: plain screens, a sample with moving stars, a text display, and previewers
 * for characters and stages. Each is a small state machine that update moves on, starting from
 * black screens, and leaving asks for the previous game mode and returns 1. The simple modes share
 * the steps of runUntilKey. The previewers use their own step numbers with enter and entering,
 * which mark the first update of a step so that loads, fades and texts start once. When
 * finishRequested is set, update returns 1 at once and asks for no mode.
 */
#include "game/menus/test_modes.h"

#include "engine/core/files/file_system.h"
#include "engine/core/util/random.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture_loader.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/app/game_app.h"
#include "game/app/map_loader.h"
#include "game/app/stage_play.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_screen_kit.h"
#include "game/objects/anime_source.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_setup.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_tables.h"

namespace test_modes {
constexpr int kLeaveFadeSteps = 10;
constexpr std::array<float, 4> kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr std::u16string_view kCharaPath = u"/common/sampleTest/test_chara.png";
constexpr std::u16string_view kStarPath = u"/common/sampleTest/star.png";
constexpr std::uint32_t kRead = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);
// The character previewer's player slot, its resource keep count and streaming pictures, the
// controller of a character no pad drives, its camera mode and how long an animation may play.
constexpr int kPreviewSlot = 0, kPreviewKeep = 4, kPreviewTextureType = 2;
constexpr int kPreviewController = 4, kPreviewCameraMode = 2, kPreviewPlaySteps = 3600;
// One more than the largest 16-bit animation id, so the search in playNextAnimation wraps from
// 65,535 to 0.
constexpr int kAnimationIdCount = 0x10000;

RRef<RTexture> loadSampleTexture(std::u16string_view path) {
    // A missing picture gives a null reference; the sample mode tests for it and keeps the layer
    // without a texture.
    if (!fileExists(path, kRead)) return {};
    return loadTexture(path, TEXTURE_FORMAT_FROM_FILE, 1, kRead, nullptr, nullptr);
}

RRef<LTextLayer> makeText(float x, float y, std::u16string_view text) {
    RRef<LTextLayer> layer = makeRef<LTextLayer>(SCREEN_UI_WORLD0, 3, 1, 0, 0);
    layer->setPosition(x, y, 0);
    layer->setText(text);
    return layer;
}

// The steps of the simple modes, in running order. The plain test screen uses just kFadeIn, kRun
// and kLeave; the previewers have their own numbers.
enum Step : std::int32_t {
    kFadeIn = 0,
    kWaitFade = 1,
    kRun = 100,
    kLeave = 1000,
    kWaitLeave = 1001,
    kLeft = 1002
};
}  // namespace test_modes

// Turns a list index from 0 into a type id from 1: index 0 is type 1. An index outside the list
// gives 0.
int previewCharacterType(int index) {
    return index >= 0 && index < kPreviewCharacterCount ? index + 1 : 0;
}

int previewColour(int index) {
    return index >= 0 && index < 4 ? index : 0;
}

// Walks the ring 1 .. kPreviewStageCount - 1, leaving out stage 0. From stage 1 the sum wraps to
// 0, which is replaced by the last stage.
int previousPreviewStage(int stage) {
    const int n = (stage + kPreviewStageCount - 1) % kPreviewStageCount;
    return n == 0 ? kPreviewStageCount - 1 : n;
}

// The same ring forwards: from the last stage the remainder is 0, which becomes 1.
int nextPreviewStage(int stage) {
    const int n = (stage + 1) % kPreviewStageCount;
    return n == 0 ? 1 : n;
}

GameApp& LTestMode::app() const {
    return modeApp(app_);
}

void LTestMode::coverScreens() {
    using namespace test_modes;
    // A fade of 0 steps: the screens are to be black before the first update starts the fade-in.
    app().services().screens->fadeOut(kAllScreens, kBlack, 0);
}

// Moves at most one step per call and returns 1 only from kLeft, in the same call that asks for
// the previous mode. Keys are read in kRun alone, so a press during either fade has no effect.
int LTestMode::runUntilKey() {
    using namespace test_modes;
    LScreenEffects& screens = *app().services().screens;
    switch (step_) {
        case kFadeIn:
            screens.fadeIn(kAllScreens, kMenuFadeSteps);
            step_ = kWaitFade;
            return 0;
        case kWaitFade:
            if (!screens.isFading(kAllScreens)) step_ = kRun;
            return 0;
        case kRun:
            if (menu_.pressed(KEY_A) || menu_.pressed(KEY_B)) step_ = kLeave;
            return 0;
        case kLeave:
            screens.fadeOut(kAllScreens, kBlack, kLeaveFadeSteps);
            step_ = kWaitLeave;
            return 0;
        case kWaitLeave:
            if (!screens.isFading(kAllScreens)) step_ = kLeft;
            return 0;
        case kLeft:
            app().requestGameMode(app().previousModeId(), 0);
            return 1;
        default:
            return 0;
    }
}

void LGameMode_test_screen::start() {
    using namespace test_modes;
    step_ = kFadeIn;
    coverScreens();
}

int LGameMode_test_screen::update() {
    using namespace test_modes;
    if (finishRequested) return 1;
    if (step_ == kFadeIn) {
        app().services().screens->fadeIn(kAllScreens, kMenuFadeSteps);
        step_ = kRun;
    } else if (step_ == kRun) {
        if (menu_.pressed(KEY_A) || menu_.pressed(KEY_B)) step_ = kLeave;
    } else if (step_ == kLeave) {
        // Leaves without a fade-out, one update after the key was pressed.
        app().requestGameMode(app().previousModeId(), 0);
        return 1;
    }
    return 0;
}

void LGameMode_test_sample::start() {
    using namespace test_modes;
    step_ = kFadeIn;
    text_ = makeText(10, 10, u"これはサンプルです\n○ボタンか×ボタンでタイトル画面へ戻ります\n");
    text_->setColor(0.5f, 1.0f, 0.5f, 1.0f);
    text_->setScale(0.75f, 0.75f);
    chara_ = makeRef<LImageLayer>(SCREEN_UI_WORLD0, 100);
    if (RRef<RTexture> texture = loadSampleTexture(kCharaPath)) chara_->setTexture(texture);
    // Centres the picture on x = 200 with its lower edge at y = 240: one of 100 by 160 goes to
    // (150, 80).
    chara_->setPosition(200.0f - chara_->width() / 2, 240.0f - chara_->height(), 0);
    const RRef<RTexture> star = loadSampleTexture(kStarPath);
    RRandom32& random = generalRandom();
    // A speed of 1 to 3 pixels per update in either direction, from two draws: 0.25 then 0.4 gives
    // 1.5, then the minus sign.
    auto speed = [&random] {
        const float v = 1.0f + 2.0f * random.nextFloat();
        return random.nextFloat() < 0.5f ? -v : v;
    };
    for (int i = 0; i < kStarCount; ++i) {
        RRef<LImageLayer> layer = makeRef<LImageLayer>(SCREEN_UI_WORLD0, 101);
        // The stars share one texture, loaded once before the loop.
        if (star) layer->setTexture(star);
        const float r = random.nextFloat(), g = random.nextFloat(), b = random.nextFloat();
        layer->setColor(r, g, b, 1.0f);
        // Whole positions from 0 to 400 and 0 to 240, the same bounds at which update turns the
        // stars round.
        const float x = float(int(random.nextFloat() * 401)),
                    y = float(int(random.nextFloat() * 241));
        layer->setPosition(x, y, 0);
        // The braces fix the order of the two calls, x before y.
        velocity_[std::size_t(i)] = LVec2{speed(), speed()};
        stars_[std::size_t(i)] = layer;
    }
    app().services().sound->playBgm(kBgmUi);
    coverScreens();
}

int LGameMode_test_sample::update() {
    if (finishRequested) return 1;
    for (int i = 0; i < kStarCount; ++i) {
        LImageLayer& star = *stars_[std::size_t(i)];
        LVec2& v = velocity_[std::size_t(i)];
        const LVec3& at = star.position();
        // The turn comes one update after the edge is crossed: from x = 399 at speed 2 the star
        // goes to 401, then the sign flips and it returns to 399. As the size of the speed stays
        // the same, one step brings it back inside, so the sign does not flip again at once.
        if (at.x < 0 || at.x > 400) v.x = -v.x;
        if (at.y < 0 || at.y > 240) v.y = -v.y;
        star.setPosition(at.x + v.x, at.y + v.y, at.z);
    }
    // Comes after the movement, so the stars also move during the fades.
    return runUntilKey();
}

void LGameMode_test_sample::suspend() {
    // Hides the text alone; the character and the stars stay as they are.
    if (text_) text_->setVisible(false);
}

void LGameMode_test_sample::resume() {
    if (text_) text_->setVisible(true);
}

void LGameMode_test_tamsel::start() {
    using namespace test_modes;
    step_ = kFadeIn;
    // Both lines of the first text show this one word, taken from the application's language.
    const std::u16string_view system =
        app().language() == GameApp::kLanguageJapanese ? u"Japanese" : u"English (or other)";
    texts_[0] = makeText(10, 20, u"");
    texts_[0]->setTextf(u"Windows User Language:%ls\nSteam Current Language:%ls\n", system, system);
    texts_[1] = makeText(10, 75, u"スプライトフォント(.rfnt)の表示\n");
    texts_[2] = makeText(10, 130, u"ベクタフォント(.otf)の表示\n");
    app().services().sound->playBgm(kBgmUi);
    coverScreens();
}

int LGameMode_test_tamsel::update() {
    if (finishRequested) return 1;
    return runUntilKey();
}

void LGameMode_test_tamsel::suspend() {
    // Starts at 1: the language text stays visible while the mode is suspended, and resume
    // restores the same two layers.
    for (int i = 1; i < 3; ++i)
        if (texts_[std::size_t(i)]) texts_[std::size_t(i)]->setVisible(false);
}

void LGameMode_test_tamsel::resume() {
    for (int i = 1; i < 3; ++i)
        if (texts_[std::size_t(i)]) texts_[std::size_t(i)]->setVisible(true);
}

// Changes the step at once, but the new step's code first runs in the next update. The 2 makes the
// next call of entering return true and the one after it false.
void LPreviewMode::enter(std::int32_t step) {
    previous_ = step_;
    step_ = requested_ = step;
    countdown_ = 2;
}

// To be called once per update: it counts down 2, 1, 0 and is true only at 1, so a second call in
// the same update would lose the entry.
bool LPreviewMode::entering() {
    if (countdown_ > 0) --countdown_;
    return countdown_ > 0;
}

void LPreviewMode::fadeInThen(bool entry, std::int32_t next) {
    LScreenEffects& screens = *app().services().screens;
    if (entry) screens.fadeIn(kAllScreens, kMenuFadeSteps);
    // Asked in the entry update too, right after the fade is started, so a fade that is already
    // over moves on without waiting.
    if (!screens.isFading(kAllScreens)) enter(next);
}

// Starts the fade on entry and returns 0 for that update whatever the fade reports. Once the fade
// has ended it asks for the previous mode and returns 1, which the caller must pass on.
int LPreviewMode::fadeOutAndLeave(bool entry) {
    using namespace test_modes;
    LScreenEffects& screens = *app().services().screens;
    if (entry) screens.fadeOut(kAllScreens, kBlack, kLeaveFadeSteps);
    if (entry || screens.isFading(kAllScreens)) return 0;
    app().requestGameMode(app().previousModeId(), 0);
    return 1;
}

void LGameMode_test_preview_character::start() {
    using namespace test_modes;
    step_ = requested_ = previous_ = 0;
    // Set by hand as enter would do, so that the first update counts as the entry of step 0.
    countdown_ = 2;
    info_ = makeText(10, 10, u"");
    index_ = colour_ = 0;
    // -1 means nothing was loaded yet; startLoad then has no earlier character to release.
    loadedIndex_ = loadedColour_ = -1;
    character_ = 0;
    app().services().stage->setCameraMode(kPreviewCameraMode);
    coverScreens();
}

void LGameMode_test_preview_character::finish() {
    // The player characters are released before the objects are killed, and the dead are purged
    // here because this mode runs no further world step. The handle is cleared last, so
    // character() gives null afterwards.
    releasePlayerCharacters(stageGroups());
    killAllObjects();
    purgeDeadObjects();
    character_ = 0;
    stageField().areaReady = false;
}

// Looks the object up by its handle each time instead of keeping a pointer, which could outlive
// the object. The result may be null, so callers test it.
LCharacter* LGameMode_test_preview_character::character() const {
    return character_ ? asCharacter(lookupObject(character_)) : nullptr;
}

// The preview stage's field, the last character gone, and the chosen one's pictures asked for.
void LGameMode_test_preview_character::startLoad() {
    using namespace test_modes;
    // Cleared before the area is set up anew, so the field does not count as ready from the
    // previous load.
    stageField().areaReady = false;
    setupArea(kPreviewFirstStage);
    if (loadedIndex_ >= 0) {
        releasePlayerCharacters(stageGroups());
        if (LCharacter* c = character()) killObject(c);
        character_ = 0;
    }
    // Notes what this load is for. spawnPreviewed builds the request from these two, so the
    // character matches the pictures asked for here.
    loadedIndex_ = index_;
    loadedColour_ = colour_;
    // Only asks for the pictures; step 1 of update polls characterLoadPending and spawns when
    // nothing is pending.
    stageHost().loadCharacterResource(kPreviewSlot, previewCharacterType(index_),
                                      previewColour(colour_), kPreviewKeep, kPreviewTextureType);
}

void LGameMode_test_preview_character::spawnPreviewed() {
    using namespace test_modes;
    LSpawnRequest request;
    request.kind = kSpawnPlayer;
    request.typeId = previewCharacterType(loadedIndex_);
    request.colour = previewColour(loadedColour_);
    request.controller = kPreviewController;
    request.team = kPreviewSlot;
    // If the spawn fails, the handle stays 0: step 2 then plays no animation but still takes the
    // keys, so another character can be chosen.
    if (LCharacter* c = spawnCharacter(request)) {
        c->controller = kPreviewController;  // the spawn gives a player its slot's behaviour
        character_ = c->handle;
        // From the first animation, whatever the stage's entry step began.
        playNextAnimation(*c, -1);
    }
    // Set again after the area setup and the spawn, also when the spawn failed.
    app().services().stage->setCameraMode(kPreviewCameraMode);
}

// The next animation id after the one given that the character's pictures hold, from 0 again
// after the last; without pictures the ids 0..82 in turn.
void LGameMode_test_preview_character::playNextAnimation(LCharacter& c, int after) {
    using namespace test_modes;
    const LAnimeSource* source = c.animePlayer.source();
    const int count = source ? kAnimationIdCount : kAnimationsWithoutData;
    int next = after;
    // At most one full round, so a source without any frames cannot loop for ever. The last try
    // reaches the starting id again, so a character with a single animation repeats it. Starting
    // from -1, the first id tried is 0.
    for (int tries = 0; tries < count; ++tries) {
        next = (next + 1) % count;
        if (!source || source->frameCount(std::uint16_t(next)) > 0) break;
    }
    setPlayAnimationAction(c, std::uint16_t(next), 1.0f, kPreviewPlaySteps);
}

// Objects are updated first, so the hits and then the camera work with the state of this step.
void LGameMode_test_preview_character::runWorldStep() {
    updateAllObjects();
    resolveHits();
    app().services().stage->updateStageCamera();
}

int LGameMode_test_preview_character::update() {
    using namespace test_modes;
    if (finishRequested) return 1;
    const bool entry = entering();
    switch (step_) {
        case 0:
            fadeInThen(entry, 1);
            break;
        case 1:
            // The load is asked for once, on entry, and polled from the same update on, so
            // pictures that are already there lead straight to the spawn.
            if (entry) startLoad();
            if (!stageHost().characterLoadPending()) {
                spawnPreviewed();
                enter(2);
            }
            break;
        case 2:
            // Uses the id now playing as the starting point, so the animations follow one another
            // until a key is pressed.
            if (LCharacter* c = character(); c && animationFinished(*c))
                playNextAnimation(*c, c->animId);
            // One key counts per update, in this order. A changed character or colour goes back to
            // step 1 and is loaded again; both wrap round, so left from index 0 gives the last
            // character and down from colour 0 gives 3.
            if (menu_.pressed(KEY_D_LEFT)) {
                index_ = index_ == 0 ? kPreviewCharacterCount - 1 : index_ - 1;
                enter(1);
            } else if (menu_.pressed(KEY_D_RIGHT)) {
                index_ = index_ == kPreviewCharacterCount - 1 ? 0 : index_ + 1;
                enter(1);
            } else if (menu_.pressed(KEY_D_DOWN)) {
                colour_ = colour_ == 0 ? 3 : colour_ - 1;
                enter(1);
            } else if (menu_.pressed(KEY_D_UP)) {
                colour_ = colour_ == 3 ? 0 : colour_ + 1;
                enter(1);
            } else if (menu_.pressed(KEY_B)) {
                enter(3);
            }
            break;
        case 3:
            // Returns before the world step; in the other steps, loading and fades included, the
            // world keeps running.
            if (fadeOutAndLeave(entry)) return 1;
            break;
    }
    runWorldStep();
    showInfo();
    return 0;
}

void LGameMode_test_preview_character::showInfo() {
    const LCharaTypeParam& type = charaTypeParam(previewCharacterType(index_));
    const char16_t* name = type.shortName[0] ? type.shortName[0] : u"";
    // The blank is as many full-width characters as the loading text, so the name does not shift
    // when loading ends. Colours are shown from 1: colour 0 reads 1P.
    info_->setTextf(u"%ls [%ls](%dP color)\n上下：カラーチェンジ／左右：キャラチェンジ",
                    step_ == 1 ? u"ロード中・・・" : u"　　　　　　　", name,
                    previewColour(colour_) + 1);
}

LGameMode_test_preview_stage::LGameMode_test_preview_stage(GameApp* app, LMenuContext& menu)
    : LPreviewMode(app, menu) {}

// Defined here, where map_loader.h is included, because destroying maps_ needs the complete
// LMapLoader.
LGameMode_test_preview_stage::~LGameMode_test_preview_stage() = default;

const RRef<RNode>& LGameMode_test_preview_stage::mapNode() const {
    // Gives the returned reference something lasting to refer to before start has made the loader.
    static const RRef<RNode> none;
    return maps_ ? maps_->mapNode() : none;
}

// Goes from the stage's row to its scene row and on to the map path; a gap at any point gives an
// empty string.
std::u16string LGameMode_test_preview_stage::scenePath() const {
    const LStageRow* row = stageRow(stage_);
    const LSceneRow* scene = row ? sceneRow(row->sceneRow) : nullptr;
    return scene && scene->mapPath ? std::u16string(scene->mapPath) : std::u16string();
}

void LGameMode_test_preview_stage::finish() {
    if (maps_) maps_->unload();
}

void LGameMode_test_preview_stage::start() {
    using namespace test_modes;
    maps_ = std::make_unique<LMapLoader>(app().world());
    step_ = requested_ = previous_ = 0;
    countdown_ = 2;
    info_ = makeRef<LTextLayer>(SCREEN_UI_WORLD1, 20, 1, 0, 0);
    camera_ = makeText(0, 40, u"");
    camera_->setScale(0.8f, 0.8f);
    camera_->setVisible(false);
    help_ = makeText(0, 120, u"");
    help_->setScale(0.8f, 0.8f);
    helpVisible_ = true;
    // Only selects the stage. Step 0 leads to the selection in step 200, so no map is loaded until
    // KEY_A is pressed there.
    stage_ = kPreviewFirstStage;
    app().services().stage->setCameraMode(2);
    coverScreens();
}

void LGameMode_test_preview_stage::showStageName() {
    const LStageRow* row = stageRow(stage_);
    // A stage without a row gives an empty name. The name is in the menu's language and fills both
    // lines.
    const std::u16string name =
        row ? std::u16string(menu_.japanese() ? row->nameJa : row->nameEn) : std::u16string();
    info_->setTextf(u"%ls\n%ls", name, name);
}

// Runs at the end of each update that does not leave, so a change of step or of the help flag
// shows in the same update. The camera text needs both the flag and step 210.
void LGameMode_test_preview_stage::showLayers() {
    info_->setVisible(helpVisible_);
    help_->setVisible(helpVisible_);
    camera_->setVisible(helpVisible_ && step_ == 210);
}

int LGameMode_test_preview_stage::update() {
    using namespace test_modes;
    if (finishRequested) return 1;
    const bool entry = entering();
    switch (step_) {
        case 0:
            fadeInThen(entry, 200);
            break;
        case 10:
            if (entry) {
                const std::u16string path = scenePath();
                info_->setTextf(u"%ls\n%ls\nロード中・・・", path, path);
                app().services().stage->setCameraMode(2);
                maps_->loadSettings(u"/spec_win/map/map_setting.json");
                maps_->load(path);
            }
            // Polled on the entry update as well; the loading text stays until step 200 puts the
            // stage name in its place.
            if (maps_->poll()) enter(200);
            break;
        case 200:
            if (entry) {
                showStageName();
                help_->setText(
                    u"■ステージ選択モード\n[操作:xboxコントローラ]\nLボタン   : "
                    u"ヘルプ表示切替\nRボタン   : 操作モード変更\n左右キー  : 選択\nBボタン   : "
                    u"ロード\nAボタン   : 終了\n");
            }
            if (menu_.pressed(KEY_A)) {
                enter(10);
            } else if (menu_.pressed(KEY_B)) {
                enter(1000);
            } else if (menu_.pressed(KEY_R)) {
                enter(210);
            } else if (menu_.pressed(KEY_L)) {
                helpVisible_ = !helpVisible_;
            } else if (menu_.pressed(KEY_LEFT)) {
                // Changes the selection and its name; the map on display stays until the next
                // load.
                stage_ = previousPreviewStage(stage_);
                showStageName();
            } else if (menu_.pressed(KEY_RIGHT)) {
                stage_ = nextPreviewStage(stage_);
                showStageName();
            }
            break;
        case 210:
            if (entry) {
                showStageName();
                help_->setText(
                    u"■カメラ操作モード\n[操作:xboxコントローラ]\nLボタン   　: "
                    u"ヘルプ表示切替\nRボタン 　  : 操作モード変更\n上下左右キー: "
                    u"カメラ移動\nXボタン     : カメラデフォルト位置\n");
            }
            // Separate tests, unlike the chain in step 200: several keys can act in one update, so
            // up and right together move diagonally by 0.1 each.
            if (menu_.pressed(KEY_R)) enter(200);
            if (menu_.pressed(KEY_L)) helpVisible_ = !helpVisible_;
            if (menu_.repeated(KEY_UP)) cameraPosition_.y += 0.1f;
            if (menu_.repeated(KEY_DOWN)) cameraPosition_.y -= 0.1f;
            if (menu_.repeated(KEY_LEFT)) cameraPosition_.x -= 0.1f;
            if (menu_.repeated(KEY_RIGHT)) cameraPosition_.x += 0.1f;
            break;
        case 1000:
            if (fadeOutAndLeave(entry)) return 1;
            break;
    }
    camera_->setTextf(u"[カメラ情報]\npos    : %.2f, %.2f, %.2f\ntarget : %.2f, %.2f, %.2f\n",
                      double(cameraPosition_.x), double(cameraPosition_.y),
                      double(cameraPosition_.z), 0.0, 0.0, 0.0);
    showLayers();
    return 0;
}

void LGameMode_test_preview_stage::suspend() {
    if (info_) info_->setVisible(false);
}

void LGameMode_test_preview_stage::resume() {
    // Brings the text back only if the help was on, so a suspend does not undo the player's
    // choice.
    if (info_) info_->setVisible(helpVisible_);
}

// Several ids share a class: 29 to 33 give the sample and 34 to 41 the plain screen. Any other id
// gives null, which the caller must test; otherwise the caller owns the new mode.
std::unique_ptr<LGameMode> createTestMode(int id, GameApp* app, LMenuContext& menu) {
    if (id == 26) return std::make_unique<LGameMode_test_preview_character>(app, menu);
    if (id == 27) return std::make_unique<LGameMode_test_preview_stage>(app, menu);
    if (id == 28) return std::make_unique<LGameMode_test_tamsel>(app, menu);
    if (id >= 29 && id <= 33) return std::make_unique<LGameMode_test_sample>(app, menu);
    if (id >= 34 && id <= 41) return std::make_unique<LGameMode_test_screen>(app, menu);
    return nullptr;
}
