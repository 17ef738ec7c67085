/*
 * Runs the title screen as a state machine stepped once per update. It saves pending changes
 * behind a notice, starts the music, fades in and then stays in the menu state until a choice, a
 * page change or the idle limit moves it on. Choices are carried out in two parts: choose()
 * records the entry and starts the label animations, and later states wait for the fades before
 * they write the play state and request the next mode. The page and cursors are kept outside the
 * mode object, so they outlive it.
 */
#include "game/menus/title_mode.h"

#include "engine/core/files/file_system.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/util/random.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture_loader.h"
#include "game/anime/anime_sprite.h"
#include "game/app/game_app.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/ui/anime_layer.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/image_layer.h"
#include "game/ui/layer_behavior.h"

namespace title_mode {
struct Remembered {
    int page = kTitleTopPage;
    std::array<int, 2> cursors{};
};
// Lives at namespace scope so that a title built anew opens on the page and entry last chosen.
// Only choose() stores positions here; moving the cursor or going back with B does not.
Remembered g_remembered;

constexpr int kLowerScreen = 2;  // 320 x 240
constexpr std::array<float, 4> kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr int kTitleMusic = 1;
constexpr int kMusicStopFadeMs = 30;
constexpr int kNoticeStyle = 1;
constexpr int kSavedDialogFrames = 60;
constexpr int kMusicEndedIdle = 4680, kPressedAfterMusicIdle = 4500;
constexpr KeyBits kChooseKeys = KEY_A | KEY_START;  // 0x802
constexpr std::uint16_t kPictureSet = 59, kArrowSet = 60;
// Lower values lie nearer the front. Where one layer belongs just over another the code subtracts
// 1: the glow gets 39 over the background's 40, the label text 9 over the plates' 10.
constexpr int kBackPriority = 40, kBandPriority = 30, kHelpPriority = 25, kFramePriority = 20,
              kLabelPriority = 10, kArrowPriority = 5;
// The key help left of the menu, the language's help on the right, over the lower band; both
// fade in, the language's sliding in from the right.
constexpr std::u16string_view kKeyHelpPath = u"/spec_win/ui/usekey.rtex";
constexpr std::u16string_view kLanguageHelpPaths[] = {u"/spec_win/ui/background_apphelp_en.rtex",
                                                      u"/spec_win/ui/background_apphelp_jp.rtex"};
constexpr float kKeyHelpX = 8, kKeyHelpY = 145, kKeyHelpScale = 0.33f;
constexpr float kLanguageHelpX = 283, kLanguageHelpY = 190, kLanguageHelpScale = 0.5f;
constexpr float kLanguageHelpSlide = 50;
constexpr std::int32_t kHelpFadeSteps = 30;
constexpr int kLabelHeight = 16;
// The names' letters stand in the upper rows of the font's 16-row line, above the room its
// descenders take: the line one row below the plate's top centres them on the plate's face.
constexpr float kNameDrop = 1;
constexpr float kGlowStep = 0.0025f;

// Behaviours are registered apart from the handle, so they are removed while the pointer is still
// at hand; dropping the handle alone would leave them registered. A null layer is accepted, which
// lets releasePage() run before a page exists.
void dropLayer(RRef<LAnimeLayer>& layer) {
    if (!layer) return;
    removeLayerBehaviors(layer.get());
    layer = nullptr;
}

// Uses the same split as titleMenuPage(): page 1 is slot 0, any other value slot 1, so the index
// stays inside the two cursors.
int rememberedSlot(int page) {
    return page == kTitleTopPage ? 0 : 1;
}

// A picture of the data root on screen 0, its top left at (x, y), drawn at the scale and fading
// in; none when the file cannot be read.
RRef<LImageLayer> helpPicture(std::u16string_view path, float x, float y, float scale) {
    constexpr std::uint32_t kRead = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);
    // A missing or unreadable picture is not an error. Callers get null and must test it before
    // adding behaviours.
    if (!fileExists(path, kRead)) return nullptr;
    const RRef<RTexture> texture =
        loadTexture(path, TEXTURE_FORMAT_FROM_FILE, 1, kRead, nullptr, nullptr);
    if (!texture) return nullptr;
    RRef<LImageLayer> layer = makeRef<LImageLayer>(SCREEN_UI_WORLD0, kHelpPriority);
    layer->setTexture(texture);
    layer->setScale(scale, scale);
    layer->setPosition(x, y, 0.0f);
    layer->setVisible(true);
    addLayerBehavior(
        std::make_unique<LLayerBehavior_changeAlpha>(layer, kHelpFadeSteps, 0.0f, 1.0f));
    return layer;
}
}  // namespace title_mode

void LGameMode_title::forgetRememberedMenu() {
    using namespace title_mode;
    // Resets the stored values only. The page on screen keeps its own page_ and cursor_ until the
    // mode ends.
    g_remembered = Remembered{};
}

LGameMode_title::LGameMode_title(GameApp& app, LMenuContext& menu) : app_(app), menu_(menu) {}

LGameMode_title::~LGameMode_title() {
    using namespace title_mode;
    releasePage();
    for (RRef<LAnimeLayer>* layer : {&background_, &glowLayer_, &upperBand_, &lowerBand_})
        dropLayer(*layer);
    lowerBackground_ = nullptr;
    // The list holds copies of the handles, so this only takes the behaviours off; the members
    // release the pictures themselves once the body is done.
    for (const RRef<LImageLayer>& help : {keyHelp_, languageHelp_})
        if (help) removeLayerBehaviors(help.get());
}

bool LGameMode_title::japanese() const {
    return menu_.japanese();
}

void LGameMode_title::start() {
    using namespace title_mode;
    state_ = kBegin;
    idleSteps_ = 0;
    musicEndSeen_ = false;
    musicSteps_ = 0;
    steps_ = 0;
    glow_ = 0.0f;
    glowStep_ = kGlowStep;
    // Clears the party and puts the character choice back to its defaults, so nothing from an
    // earlier session carries over into the mode chosen here.
    PlayState& play = app_.services().save->gameData().play;
    play.partyCount = play.localPartyCount = play.remotePartyCount = 0;
    play.currentPartyEntry = -1;
    play.chosenChara = 1;
    play.chosenColour = 0;
    play.chosenValue = 1.0f;
    play.versusLevelChoice = 0;
    // Stays false until choose() accepts an entry that leads to another mode.
    app_.setTitleEntry(false);
    // The screen comes first: it sets the priority of labelTexts_, which buildPage() then fills.
    buildScreen();
    buildPage(g_remembered.page);
    app_.services().sound->stopBgm(kMusicStopFadeMs);
}

void LGameMode_title::buildScreen() {
    using namespace title_mode;
    background_ = makeFrameLayer(kPictureSet, 1, kBackPriority, 0, 0);
    glowLayer_ = makeFrameLayer(kPictureSet, 5, kBackPriority - 1, 0, 0);
    // Starts fully transparent; afterStates() drives the alpha from here on.
    glowLayer_->setColor(1.0f, 1.0f, 1.0f, 0.0f);
    upperBand_ = makeFrameLayer(kPictureSet, 2, kBandPriority, 0, 0);
    lowerBand_ = makeFrameLayer(kPictureSet, 3, kBandPriority, 0, 212);
    lowerBackground_ = makeRef<LAnimeSprite>(kLowerScreen, kBackPriority);
    lowerBackground_->animeId = kPictureSet;
    lowerBackground_->position = 4;
    lowerBackground_->applyFrame();
    lowerBackground_->setPosition(0, 0, 0);
    lowerBackground_->setVisible(true);
    name_.setScreen(kLowerScreen);
    description_.setScreen(kLowerScreen);
    description_.setOrigin(34, 102);
    labelTexts_.setPriority(kLabelPriority - 1);
    buildHelpPictures();
}

void LGameMode_title::buildHelpPictures() {
    using namespace title_mode;
    keyHelp_ = helpPicture(kKeyHelpPath, kKeyHelpX, kKeyHelpY, kKeyHelpScale);
    languageHelp_ = helpPicture(kLanguageHelpPaths[japanese() ? 1 : 0], kLanguageHelpX,
                                kLanguageHelpY, kLanguageHelpScale);
    // A second behaviour on the same layer, with the same 30 steps as the fade: the picture starts
    // at 283 + 50 = 333 and reaches 283 as it becomes opaque.
    if (languageHelp_)
        addLayerBehavior(std::make_unique<LLayerBehavior_moveOffset>(
            languageHelp_, LVec3{kLanguageHelpSlide, 0, 0}, LVec3{0, 0, 0}, kHelpFadeSteps));
}

void LGameMode_title::releasePage() {
    using namespace title_mode;
    for (RRef<LAnimeLayer>& label : labels_) dropLayer(label);
    for (RRef<LAnimeLayer>& arrow : arrows_) dropLayer(arrow);
    dropLayer(menuFrame_);
    // Names are appended one by one, so without this the old page's text would remain under the
    // new one.
    labelTexts_.clear();
}

// The page's frame, labels and arrows anew; the cursor as the page was left.
void LGameMode_title::buildPage(int page) {
    using namespace title_mode;
    // The pages differ in length. Going from five entries to four without this would leave the
    // fifth label on screen.
    releasePage();
    page_ = page;
    entries_ = titleMenuPage(page);
    cursor_ = g_remembered.cursors[std::size_t(rememberedSlot(page))];
    // Matches no entry, so afterStates() draws the cursor for the new page even when its index
    // equals the old one.
    drawnCursor_ = -1;
    const int offset = entries_.offsetY;
    menuFrame_ = makeFrameLayer(entries_.animeSet, 1, kFramePriority, 107, float(134 + offset));
    const bool jp = japanese();
    labelTexts_.setColor(RColor{1.0f, 1.0f, 1.0f, 1.0f});
    for (std::size_t i = 0; i < entries_.entries.size() && i < labels_.size(); ++i) {
        const TitleMenuEntry& entry = entries_.entries[i];
        // A disabled entry leaves its label null, which dropLayer() and fadeChosen() both accept.
        if (!entry.enabled) continue;
        const float w = jp ? entry.widthJa : entry.widthEn;
        // Turns the table's centre into a top left corner. English Single Play on the top page:
        // top 146 - 10 - 8 = 128, left 203 - 122 / 2 = 142.
        const float top = float(entry.y + offset) - kLabelHeight / 2.0f;
        labels_[i] = makeFrameLayer(entries_.animeSet, std::uint16_t(2 + i), kLabelPriority,
                                    entry.x - w / 2.0f, top);
        const std::u16string_view text = jp ? entry.nameJa : entry.nameEn;
        const RTextSize size = labelTexts_.measureText(text, 0);
        // The name is centred by its measured width, not the plate's, so both share the centre x
        // whatever the language.
        labelTexts_.setPen(float(entry.x) - float(size.width) / 2.0f, top + kNameDrop, 0.0f);
        labelTexts_.append(text);
    }
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        arrows_[i] = makeFrameLayer(kArrowSet, std::uint16_t(1 + i), kArrowPriority, 0, 0);
        // Hidden at (0, 0) until drawCursor() has placed them.
        arrows_[i]->setVisible(false);
        addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(
            arrows_[i], LVec3{-2, 0, 0}, LVec3{2, 0, 0}, 8, 22));
    }
}

int LGameMode_title::update() {
    using namespace title_mode;
    LScreenEffects& screens = *app_.services().screens;
    LGameSound& sound = *app_.services().sound;
    app_.services().online->setLocalPlayerSlot(0);
    ++steps_;
    // Capped, so a title left open for long cannot overflow this counter.
    if (musicSteps_ < kEndlessBgmSteps) ++musicSteps_;
    switch (state_) {
        case kBegin:
            app_.services().online->stop();
            state_ = app_.services().save->gameData().play.unsavedChanges ? kSaveNotice : kMusic;
            break;
        case kSaveNotice:
            // The notice goes up one update before the save, giving it a chance to be drawn before
            // saveGameData() holds the thread.
            app_.services().ui->showNotice(
                japanese() ? u"セーブデータを保存しています..." : u"Saving data... ", kNoticeStyle);
            state_ = kSave;
            break;
        case kSave:
            saveState();
            break;
        case kMusic:
            // The step count restarts only together with the track, which keeps musicEnded() in
            // line with what is playing.
            if (sound.currentBgmId() != kTitleMusic) {
                sound.playBgm(kTitleMusic);
                musicSteps_ = 0;
            }
            screens.fadeIn(kAllScreens, 10);
            state_ = kMenu;
            break;
        case kPageChange:
            // With wait_ at 18, the count passes below zero on the 19th update, and the new page
            // is built then.
            if (--wait_ < 0) {
                buildPage(chosen_ ? kTitleSinglePlayPage : kTitleTopPage);
                state_ = kMenu;
            }
            break;
        case kMenu:
            // A finish request is honoured only in this state, so a save or a fade under way runs
            // to its end first.
            if (finishRequested) return 1;
            menuStep();
            break;
        case kLeave:
            screens.fadeOut(kAllScreens, kBlack, 40);
            state_ = kLeaveWait;
            break;
        case kLeaveWait:
            // The order of the test matters: while the fade runs, wait_ is not touched, so its 18
            // steps start only after the screens are black.
            if (screens.isFading(kAllScreens) || --wait_ >= 0) break;
            // The seed is the number of updates spent on the title, so it varies with how long the
            // player took.
            generalRandom().seed(std::uint32_t(steps_));
            // chosen_ points into the constant menu tables and is still valid here. Both values
            // are written before the request so that the next mode finds them in place.
            app_.services().save->gameData().play.playType = chosen_->playType;
            app_.services().save->gameData().play.connectMode = chosen_->connectMode;
            app_.requestGameMode(chosen_->nextMode, 0);
            return 1;
        case kIdleOut:
            screens.fadeOut(kAllScreens, kBlack, 30);
            state_ = kIdleOutWait;
            break;
        case kIdleOutWait:
            if (screens.isFading(kAllScreens)) break;
            app_.requestGameMode(GAMEMODE_BOOT_LOGO, 0);
            return 1;
        case kQuit:
            screens.fadeOut(kAllScreens, kBlack, 30);
            state_ = kQuitWait;
            break;
        case kQuitWait:
            if (screens.isFading(kAllScreens)) break;
            app_.requestQuit();
            // This state has no case of its own and falls to the default, so quitting is requested
            // once while the mode keeps running until the application stops.
            state_ = kQuitDone;
            break;
        default:
            break;
    }
    // Reached from every state that does not end the mode: the glow keeps moving during fades, and
    // a cursor moved or a page built above is drawn in the same update.
    afterStates();
    return 0;
}

void LGameMode_title::saveState() {
    using namespace title_mode;
    const int code = app_.services().save->saveGameData();
    // The notice is taken down before either dialog opens.
    app_.services().ui->hideNotice();
    if (code != 0) {
        openDialog(
            nullptr,
            japanese() ? u"セーブデータを保存できませんでした" : u"Unable to update save data.", 0,
            -1);
    } else {
        openDialog(nullptr, japanese() ? u"セーブデータを保存しました" : u"Successfully saved!", 0,
                   kSavedDialogFrames);
    }
    // Both outcomes go on to the menu; a failed save does not hold the player here.
    state_ = kMusic;
}

void LGameMode_title::menuStep() {
    using namespace title_mode;
    // Counts every step in the menu state, and key presses do not restart it; only the branch for
    // ended music below sets it back.
    if (++idleSteps_ >= kTitleIdleSteps) {
        forgetRememberedMenu();
        state_ = kIdleOut;
        return;
    }
    // Once the title music has ended the title waits at most 120 more steps; a press in those
    // steps gives it 300 from the press. The wait is shortened once, when the end is first seen,
    // so that the steps a press buys are not taken back on the next step.
    if (musicEnded()) {
        // The maximum keeps a count already past 4680 from being lowered.
        if (!musicEndSeen_) idleSteps_ = std::max(idleSteps_, kMusicEndedIdle);
        musicEndSeen_ = true;
        // The inverted zero has every key bit set, so any key counts. After a press the count is
        // 4500, and it takes 180 more steps to reach 4680, where another press can extend the wait
        // again.
        if (idleSteps_ >= kMusicEndedIdle && menu_.pressed(~KeyBits(0)))
            idleSteps_ = kPressedAfterMusicIdle;
    }
    const int count = int(entries_.entries.size());
    // Null for a cursor outside the page, which skips both key tests but still lets the cursor
    // step below run.
    const TitleMenuEntry* at =
        cursor_ >= 0 && cursor_ < count ? &entries_.entries[std::size_t(cursor_)] : nullptr;
    // Tested before the choose keys, so B wins when both are pressed in one step. The page is
    // rebuilt at once, without the wait that opening it has.
    if (at && at->backPage != 0 && menu_.pressed(KEY_B)) {
        menu_.playSoundEffect(kSeCancel);
        buildPage(at->backPage);
        return;
    }
    if (at && at->enabled && menu_.pressed(kChooseKeys)) {
        choose(*at);
        return;
    }
    // Reached only when no key acted, so the cursor cannot move in the step of a choice and
    // fadeChosen() finds the chosen label under it.
    stepMenuCursor(menu_, cursor_, count, 0);
}

// The track's length counted in the title's steps, not the audio device's clock: the device plays
// on while a driver holds the program between frames or a busy machine slows its steps.
bool LGameMode_title::musicEnded() const {
    using namespace title_mode;
    const LGameSound& sound = *app_.services().sound;
    // Any other current track, or none, also counts as ended, so the idle wait is shortened even
    // if the title music is not playing.
    return sound.currentBgmId() != kTitleMusic || musicSteps_ >= sound.bgmSteps();
}

void LGameMode_title::choose(const TitleMenuEntry& entry) {
    using namespace title_mode;
    // Stored before any branch can return, so the position is kept even for an entry that is then
    // refused.
    g_remembered.cursors[std::size_t(rememberedSlot(page_))] = cursor_;
    g_remembered.page = page_;
    // While input aging is on, Quit, Internet Play, Options and System Settings return without
    // sound or state change; the single-play page and its entries still work.
    const bool aging = inputAgingEnabled();
    switch (entry.action) {
        case TitleMenuEntry::OpenSinglePlay:
            menu_.playSoundEffect(kSeConfirm);
            fadeChosen(0);
            chosen_ = &entry;
            // Shorter than the 24 steps given to the label and arrow fades. Building the next page
            // drops those layers with any behaviour still running.
            wait_ = 18;
            state_ = kPageChange;
            return;
        case TitleMenuEntry::Quit:
            if (aging) return;
            menu_.playSoundEffect(kSeConfirm);
            state_ = kQuit;
            return;
        default:
            break;
    }
    const int next = entry.nextMode;
    if (aging && (next == kModeSetting || next == kModeOption || next == GAMEMODE_SELECT_PLAYMODE))
        return;
    menu_.playSoundEffect(kSeConfirm);
    app_.setTitleEntry(true);
    // Here the frame fades too, since no new page replaces it.
    fadeChosen(36);
    chosen_ = &entry;
    wait_ = 18;
    state_ = kLeave;
}

// The arrows fade out, the chosen label grows and fades; the menu frame fades over frameFrames
// when it is given.
void LGameMode_title::fadeChosen(int frameFrames) {
    for (RRef<LAnimeLayer>& arrow : arrows_)
        addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(arrow, 24, 1.0f, 0.0f));
    // choose() is called only for an enabled entry inside the page, so the index is valid.
    if (RRef<LAnimeLayer>& label = labels_[std::size_t(cursor_)]) {
        // Growth takes half as long as the fade, so the label reaches full size while still partly
        // visible.
        addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(label, 12, 1.0f, 1.15f));
        addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(label, 24, 1.0f, 0.0f));
    }
    if (frameFrames > 0) {
        addLayerBehavior(
            std::make_unique<LLayerBehavior_changeAlpha>(menuFrame_, frameFrames, 1.0f, 0.0f));
    }
}

void LGameMode_title::afterStates() {
    using namespace title_mode;
    // The value swings from -1 to 2 but is clamped to 0..1 for the alpha, which adds rests at both
    // ends. At 0.0025 a step, a fade takes 400 steps and each rest 800, so a full cycle is about
    // 2400.
    glow_ += glowStep_;
    // The direction is set outright instead of flipped, so a value that stays past the limit for
    // another step cannot turn back outward.
    if (glow_ >= 2.0f) glowStep_ = -kGlowStep;
    if (glow_ < -1.0f) glowStep_ = kGlowStep;
    if (glowLayer_) glowLayer_->setColor(1.0f, 1.0f, 1.0f, std::clamp(glow_, 0.0f, 1.0f));
    if (cursor_ != drawnCursor_) drawCursor();
}

void LGameMode_title::drawCursor() {
    using namespace title_mode;
    // Noted before the range check, so a cursor outside the page is not tried again on every
    // update.
    drawnCursor_ = cursor_;
    const int count = int(entries_.entries.size());
    if (cursor_ < 0 || cursor_ >= count) return;
    const TitleMenuEntry& entry = entries_.entries[std::size_t(cursor_)];
    const bool jp = japanese();
    const float w = jp ? entry.widthJa : entry.widthEn;
    // The arrows sit 3 below the label's top and touch its sides. English Options on the top page:
    // y = 178 + 3 - 10 - 8 = 163, left arrow 203 - 48 - 16 = 139, right arrow 203 + 48 = 251.
    const float y = float(entry.y + 3 + entries_.offsetY) - kLabelHeight / 2.0f;
    const float arrowWidth = 16.0f;
    arrows_[0]->setPosition(entry.x - w / 2.0f - arrowWidth, y, 0.0f);
    arrows_[1]->setPosition(entry.x + w / 2.0f, y, 0.0f);
    for (RRef<LAnimeLayer>& arrow : arrows_) arrow->setVisible(true);
    const std::u16string_view name = jp ? entry.nameJa : entry.nameEn;
    const RTextSize size = name_.measureText(name, 0);
    // Centres the name on the 320 wide lower screen: a name 100 wide starts at 110. The origin is
    // set anew each time because it depends on the text, unlike the description's fixed one.
    name_.setOrigin(std::int16_t((320 - size.width) / 2), 80);
    name_.setText(name);
    description_.setText(jp ? entry.descriptionJa : entry.descriptionEn);
}
