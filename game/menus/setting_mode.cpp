/*
 * Lets the player change the screen mode, vertical sync and pad buttons, working on two snapshots:
 * current_ takes the edits, while initial_ keeps the values from entry for comparison and undo.
 * Captured buttons become live at once, but the screen mode and sync wait until the player
 * confirms. Leaving runs through kLeave, kApply, a fade-out, kStore and, if something changed,
 * kSave, before the title is requested. updateVisuals redraws the chosen and glowing parts from
 * current_ and cursor_ on each step that does not end the mode.
 */
#include "game/menus/setting_mode.h"

#include <cmath>
#include <numbers>

#include "engine/core/files/file_system.h"
#include "engine/core/input/default_input.h"
#include "engine/core/input/key_config.h"
#include "engine/core/input/keyboard_snapshot.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/text_encoding.h"
#include "engine/graphics/texture_loader.h"
#include "game/app/game_app.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_screen_kit.h"
#include "game/save/live_settings.h"
#include "game/ui/dialog_launchers.h"

namespace setting_mode {
// Sheet positions and sizes are three times the screen's units, so a 1200 wide picture covers 400.
constexpr float kSheetScale = 1.0f / 3.0f;
constexpr int kMusicStopFadeMs = 120;
constexpr std::int16_t kSheetScreen = 1;
// The key rows' keyboard column, right of the buttons' names and inside the rows' boxes.
constexpr float kKeyboardColumnX = 172.0f;
// Indexes into kSettingSheetRectTable, so values and table order must change together. The bands
// take rows 2 to 5, and the marks start at 18 with one row for each key in turn.
enum SheetRow : int {
    kPictureA = 0,
    kPictureB = 1,
    kBand0 = 2,
    kWindowChosen = 7,
    kWindowOff = 6,
    kWindowGlow = 8,
    kFullOff = 9,
    kFullChosen = 10,
    kFullGlow = 11,
    kSyncOffOff = 12,
    kSyncOffChosen = 13,
    kSyncOffGlow = 14,
    kSyncOnOff = 15,
    kSyncOnChosen = 16,
    kSyncOnGlow = 17,
    kMark0 = 18,
    kKeyGlow = 27
};
// The order is what onResult reads: 0 confirms, 1 undoes, and anything else returns to the screen.
constexpr std::u16string_view kChoicesJp[] = {u"はい", u"変更を取り消す", u"キャンセル"};
constexpr std::u16string_view kChoicesEn[] = {u"Yes", u"Undo Changes", u"Cancel"};
using Setting = LGameMode_setting;
// The screen fades in over the music that plays, and stores the settings once the screens are
// faded out after the changed ones applied.
constexpr std::array kSettingSteps{
    LMenuStep{.state = Setting::kFadeIn, .kind = LMenuStepKind::fadeIn, .next = Setting::kWaitFade},
    LMenuStep{
        .state = Setting::kWaitFade, .kind = LMenuStepKind::afterFade, .next = Setting::kInput},
    LMenuStep{
        .state = Setting::kWaitApply, .kind = LMenuStepKind::afterFade, .next = Setting::kStore}};
}  // namespace setting_mode

// Each entry is a source rectangle (x, y, width, height) followed by its screen position before
// scaling. The states of one choice share a position: entries 6, 7 and 8 all lie at 426, 164,
// which setSheet turns into 142 and about 54.7.
const std::array<LSettingSheetRect, kSettingSheetRows> kSettingSheetRectTable{{
    {2, 2, 1200, 720, 0, 0},         {2, 724, 1200, 720, 0, 0},
    {0, 0, 1200, 98, 0, 61},         {0, 98, 1200, 60, 0, 159},
    {0, 158, 1200, 60, 0, 219},      {0, 214, 1200, 438, 0, 275},
    {1288, 42, 162, 56, 426, 164},   {1458, 42, 162, 56, 426, 164},
    {1628, 42, 162, 56, 426, 164},   {1288, 105, 190, 56, 576, 164},
    {1486, 105, 190, 56, 576, 164},  {1684, 105, 190, 56, 576, 164},
    {1288, 170, 112, 56, 326, 220},  {1408, 170, 112, 56, 326, 220},
    {1528, 170, 112, 56, 326, 220},  {1288, 234, 112, 56, 454, 220},
    {1408, 234, 112, 56, 454, 220},  {1528, 234, 112, 56, 454, 220},
    {1400, 296, 104, 96, 1042, 405}, {1288, 296, 104, 96, 1042, 405},
    {1624, 296, 104, 96, 1042, 405}, {1512, 296, 104, 96, 1042, 405},
    {1288, 400, 456, 56, 701, 320},  {1288, 464, 456, 56, 701, 320},
    {1752, 400, 96, 64, 1045, 509},  {1752, 472, 96, 64, 1045, 509},
    {1288, 524, 100, 60, 882, 513},  {1288, 2, 336, 32, 0, 356},
}};
static_assert(kSettingSheetRectTable.size() == kSettingSheetRows);

// The default button source. The name is widened one char at a time, which is right for ASCII
// names.
std::optional<LPressedButton> pollControllerPress() {
    std::optional<FoundControllerButton> found = findPressedControllerButton();
    if (!found) return std::nullopt;
    const std::string& name = found->pressed.button;
    return LPressedButton{found->controllerId, std::u16string(name.begin(), name.end())};
}

LGameMode_setting::LGameMode_setting(GameApp* app, LMenuContext& menu, LLiveSettings& settings,
                                     LButtonSource buttons)
    : app_(app), menu_(menu), settings_(settings), buttons_(std::move(buttons)) {
    // An empty source is replaced here, so captureAssignedButton can call buttons_ without
    // checking it.
    if (!buttons_) buttons_ = pollControllerPress;
}

LGameMode_setting::~LGameMode_setting() = default;

bool LGameMode_setting::japanese() const {
    return menu_.japanese();
}

// readCurrent comes before the copy, so initial_ already holds the normalized assignment and
// normalizing does not count as a change. refreshKeyTexts comes last because it needs both
// snapshots and the text layers that buildScreen makes.
void LGameMode_setting::start() {
    using namespace setting_mode;
    state_ = kFadeIn;
    cursor_ = 0;
    phase_ = 0.0f;
    changed_ = false;
    readCurrent();
    initial_ = copySettingsSnapshot(current_);
    buildScreen();
    refreshKeyTexts();
    modeApp(app_).services().sound->stopBgm(kMusicStopFadeMs);
}

// The stored configuration made safe, or the live assignment when none is stored or readable.
void LGameMode_setting::readCurrent() {
    GameApp& app = modeApp(app_);
    const SaveRecord& record = app.services().save->gameData().record;
    current_ = LSettingsSnapshot{};
    // The stored length is limited to kKeyConfigBytes, so a larger value cannot make the parser
    // read further than that.
    const std::size_t length = std::min<std::size_t>(record.keyConfigLength, kKeyConfigBytes);
    if (length != 0)
        current_.keyConfig = rsonParseText(record.keyConfigText.data(), length, TEXT_DETECT);
    current_.fullScreen = settings_.isFullScreen() ? 1 : 0;
    // The record's sync value is used only together with a key configuration that could be parsed;
    // otherwise the running pacing mode decides. This has to be tested before normalizeKeyConfig,
    // which may alter the configuration.
    if (!current_.keyConfig.isNull())
        current_.vsync = record.vsync;
    else
        current_.vsync = app.pacingMode() == kPacingVSync ? 1 : 0;
    const std::vector<int> controllers = settings_.controllerIds();
    normalizeKeyConfig(current_.keyConfig, kAssignableKeys, controllers);
    // If normalizing leaves no table, the live assignment takes its place and goes through the
    // same normalizing, so both sources end up in one form.
    if (!current_.keyConfig.isTable()) {
        current_.keyConfig = buildKeyConfig();
        normalizeKeyConfig(current_.keyConfig, kAssignableKeys, controllers);
    }
    // Makes the pads behave as the screen is about to show them.
    settings_.applyKeyConfig(current_.keyConfig);
}

// With a texture this binds the sheet and the rectangle; with an empty one it changes only the
// rectangle and keeps the sheet bound earlier. updateVisuals uses the second form to switch
// states.
void LGameMode_setting::setSheet(const RRef<LImageLayer>& layer, const RRef<RTexture>& texture,
                                 int row) {
    using namespace setting_mode;
    const LSettingSheetRect& r = kSettingSheetRectTable[std::size_t(row)];
    if (texture)
        layer->setTextureRect(texture, r.x, r.y, r.w, r.h);
    else
        layer->setSourceRect(r.x, r.y, r.w, r.h);
    layer->setPosition(float(r.screenX) * kSheetScale, float(r.screenY) * kSheetScale, 0.0f);
    layer->setScale(kSheetScale, kSheetScale);
}

void LGameMode_setting::buildScreen() {
    using namespace setting_mode;
    constexpr std::uint32_t kRead = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);
    // The language's sheet, else the other language's (a data root may carry one pair only).
    const bool jp = japanese();
    const std::u16string_view folders[] = {u"/spec_win/lang_jp/setting/",
                                           u"/spec_win/lang_en/setting/"};
    // Tries the current language's folder first: Japanese goes 0 then 1, English 1 then 0. The
    // result is empty when neither folder has the file.
    auto load = [&](std::u16string_view name) -> RRef<RTexture> {
        for (int i = 0; i < 2; ++i) {
            const std::u16string path =
                std::u16string(folders[jp ? i : 1 - i]) + std::u16string(name);
            if (fileExists(path, kRead))
                return loadTexture(path, TEXTURE_FORMAT_FROM_FILE, 1, kRead, nullptr, nullptr);
        }
        return {};
    };
    body_ = load(u"vsk_STM_setting_body.rtex");
    cursorSheet_ = load(u"vsk_STM_setting_casol.rtex");
    auto layer = [&](const RRef<RTexture>& sheet, int row, std::int32_t priority) {
        RRef<LImageLayer> made = makeRef<LImageLayer>(kSheetScreen, priority);
        setSheet(made, sheet, row);
        // A layer without its sheet is still created, only hidden, so updateVisuals can use every
        // layer without a null check.
        made->setVisible(sheet != nullptr);
        return made;
    };
    pictureA_ = layer(body_, kPictureA, 100);
    pictureB_ = layer(body_, kPictureB, 90);
    // The first three bands belong to the rows above the keys, and the fourth is shared by all key
    // rows.
    for (int b = 0; b < 4; ++b) bands_[std::size_t(b)] = layer(cursorSheet_, kBand0 + b, 95);
    glow_ = layer(cursorSheet_, kKeyGlow, 96);
    mark_ = layer(cursorSheet_, kMark0, 96);
    screenA_ = layer(cursorSheet_, kWindowChosen, 95);
    screenB_ = layer(cursorSheet_, kFullOff, 95);
    syncA_ = layer(cursorSheet_, kSyncOffOff, 95);
    syncB_ = layer(cursorSheet_, kSyncOnChosen, 95);
    for (int k = 0; k < kAssignableKeyCount; ++k) {
        RRef<LTextLayer> text = makeRef<LTextLayer>(SCREEN_UI_WORLD0, 90, 1, 0, 0);
        text->setScale(0.5f, 0.5f);
        // Key rows are 32 sheet units apart, so the first text lies at 359 / 3, about 119.7, and
        // the second at 391 / 3, about 130.3.
        text->setPosition(112.0f, float(359 + 32 * k) / 3.0f, 0.0f);
        keyTexts_[std::size_t(k)] = text;
        // The keyboard's keys for the same key stay as they are: only pads are configured.
        RRef<LTextLayer> keys = makeRef<LTextLayer>(SCREEN_UI_WORLD0, 90, 1, 0, 0);
        keys->setScale(0.5f, 0.5f);
        keys->setPosition(kKeyboardColumnX, float(359 + 32 * k) / 3.0f, 0.0f);
        keys->setText(keyboardKeyLabel(kAssignableKeys[std::size_t(k)]));
        keys->setColor(0.0f, 0.0f, 0.0f, 1.0f);
        keyboardTexts_[std::size_t(k)] = keys;
    }
}

// Returns 1 when a finish was requested or the title has been asked for, otherwise 0. States
// without a case of their own are the fades, which the step table handles.
int LGameMode_setting::update() {
    if (finishRequested) return 1;
    switch (state_) {
        case kInput:
            handleInput();
            break;
        case kLeave:
            leave();
            break;
        case kApply:
            apply();
            break;
        case kStore:
            store();
            break;
        case kSave: {
            GameApp& app = modeApp(app_);
            const int result = app.services().save->saveGameData();
            // The save itself can succeed although the key assignment did not fit the record. That
            // case takes down the saving notice and shows its own message instead of the usual
            // result.
            if (result == 0 && stored_ == LSettingsStore::KeyConfigTooLong) {
                app.services().ui->hideNotice();
                openDialog(nullptr,
                           japanese() ? u"セーブしましたが、キー設定は長すぎるため保存されません"
                                      : u"Saved, but the key assignment is too long to keep.",
                           0, -1);
            } else {
                showSaveResult(app, japanese(), result);
            }
            state_ = kDone;
            break;
        }
        case kDone:
            modeApp(app_).requestGameMode(kModeTitle, 0);
            return 1;
        default:
            runMenuStep(setting_mode::kSettingSteps, LMenuModeKit(modeApp(app_)), state_);
    }
    updateVisuals();
    return 0;
}

// Moves the cursor first and then acts on the row it lands on, so a direction and an action in one
// step apply to the new row.
void LGameMode_setting::handleInput() {
    if (menu_.repeated(KEY_UP)) {
        menu_.playSoundEffect(kSeCursor);
        // The cursor wraps: up from row 0 goes to the last row, and down from the last row goes to
        // 0.
        cursor_ = cursor_ - 1 < 0 ? kRowCount - 1 : cursor_ - 1;
    }
    if (menu_.repeated(KEY_DOWN)) {
        menu_.playSoundEffect(kSeCursor);
        cursor_ = cursor_ + 1 >= kRowCount ? 0 : cursor_ + 1;
    }
    // B leaves only from the rows above the keys. On a key row every pad button, B included, has
    // to stay free to be assigned.
    if (cursor_ < kFirstKeyRow && menu_.pressed(KEY_B)) {
        state_ = kLeave;
        menu_.playSoundEffect(kSeConfirm);
        return;
    }
    if (cursor_ == 0) {
        if (menu_.pressed(KEY_A) || menu_.pressed(KEY_START)) {
            state_ = kLeave;
            menu_.playSoundEffect(kSeConfirm);
        }
    } else if (cursor_ < kFirstKeyRow) {
        // Left sets the value to 0 and right to 1, whatever it was before. Only current_ changes
        // here; apply carries the choice out.
        std::uint8_t& flag = cursor_ == 1 ? current_.fullScreen : current_.vsync;
        if (menu_.pressed(KEY_LEFT)) {
            flag = 0;
            menu_.playSoundEffect(kSeCursor);
        } else if (menu_.pressed(KEY_RIGHT)) {
            flag = 1;
            menu_.playSoundEffect(kSeCursor);
        }
    } else {
        captureAssignedButton(cursor_ - kFirstKeyRow);
    }
}

// Does nothing without a press, with an empty name or when captureButton returns false. An
// accepted button is applied at once, and refreshKeyTexts then reads names_ again, so the next
// capture starts from current names.
void LGameMode_setting::captureAssignedButton(int k) {
    const std::optional<LPressedButton> pressed = buttons_();
    if (!pressed || pressed->name.empty()) return;
    if (!captureButton(current_, names_, k, pressed->joystickId, pressed->name)) return;
    menu_.playSoundEffect(kSeConfirm);
    settings_.applyKeyConfig(current_.keyConfig);
    refreshKeyTexts();
}

// Updates names_ as well as the texts. Names that differ from those at entry turn red, and turn
// black again once they match.
void LGameMode_setting::refreshKeyTexts() {
    names_ = readKeyNames(current_.keyConfig);
    const LKeyNames first = readKeyNames(initial_.keyConfig);
    for (int k = 0; k < kAssignableKeyCount; ++k) {
        LTextLayer& text = *keyTexts_[std::size_t(k)];
        text.setText(shownButtonName(names_[std::size_t(k)]));
        if (names_[std::size_t(k)] != first[std::size_t(k)])
            text.setColor(1.0f, 0.0f, 0.0f, 1.0f);
        else
            text.setColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

void LGameMode_setting::updateVisuals() {
    using namespace setting_mode;
    const bool full = current_.fullScreen != 0, sync = current_.vsync != 0;
    // Both options of a pair are set on each step, so one always shows as chosen and the other as
    // off.
    setSheet(screenA_, {}, full ? kWindowOff : kWindowChosen);
    setSheet(screenB_, {}, full ? kFullChosen : kFullOff);
    setSheet(syncA_, {}, sync ? kSyncOffOff : kSyncOffChosen);
    setSheet(syncB_, {}, sync ? kSyncOnChosen : kSyncOnOff);
    const bool sheet = cursorSheet_ != nullptr;
    // min stops at kFirstKeyRow, so every key row lights the same band.
    const int band = std::min<int>(cursor_, kFirstKeyRow);
    for (int b = 0; b < 4; ++b) bands_[std::size_t(b)]->setVisible(sheet && b == band);
    // The first row has no glow. Resetting the phase makes the next glow start from the same
    // brightness each time.
    if (cursor_ == 0) {
        glow_->setVisible(false);
        phase_ = 0.0f;
    } else {
        if (cursor_ == 1) {
            setSheet(glow_, {}, full ? kFullGlow : kWindowGlow);
        } else if (cursor_ == 2) {
            setSheet(glow_, {}, sync ? kSyncOnGlow : kSyncOffGlow);
        } else {
            // Key rows share one glow rectangle and only its height on the screen changes: row 3
            // gives (96 + 260) / 3, about 118.7, the place table row 27 holds.
            glow_->setSourceRect(1288, 2, 336, 32);
            glow_->setPosition(0.0f, float(32 * cursor_ + 260) / 3.0f, 0.0f);
        }
        glow_->setVisible(sheet);
        const LColor4& colour = glow_->color();
        // The phase stays between 0 and pi, where the sine is not negative, so alpha swings
        // between 0.5 and 1. At 0.05 a step, one pulse takes about 63 steps.
        const float alpha = (std::sin(phase_) + 1.0f) / 2.0f;
        if (colour[3] != alpha) glow_->setColor(colour[0], colour[1], colour[2], alpha);
        phase_ += 0.05f;
        while (phase_ > std::numbers::pi_v<float>) phase_ -= std::numbers::pi_v<float>;
    }
    const bool keyRow = cursor_ >= kFirstKeyRow;
    // The mark moves to the table row of the selected key: the first key row uses 18, the next 19.
    if (keyRow) setSheet(mark_, {}, kMark0 + cursor_ - kFirstKeyRow);
    mark_->setVisible(sheet && keyRow);
}

// With nothing changed it goes on without asking. Otherwise it opens the question and leaves the
// state at kLeave, which only onResult moves on.
void LGameMode_setting::leave() {
    using namespace setting_mode;
    if (current_.fullScreen == initial_.fullScreen && settingsSnapshotEquals(current_, initial_)) {
        changed_ = false;
        state_ = kApply;
        return;
    }
    changed_ = true;
    const bool jp = japanese();
    menu_.openDialog(jp ? u"この設定内容でよろしいですか？" : u"Are these settings okay?",
                     jp ? kChoicesJp : kChoicesEn, 0, kMessageSkin, this);
}

// Undo restores the values from entry and the key texts but stays on the screen. Any choice other
// than 0 and 1 also returns to input, with the edits kept.
void LGameMode_setting::onResult(std::int32_t choice) {
    if (choice == 0) {
        state_ = kApply;
    } else if (choice == 1) {
        changed_ = false;
        current_ = copySettingsSnapshot(initial_);
        refreshKeyTexts();
        state_ = kInput;
    } else {
        state_ = kInput;
    }
}

// Runs once: it carries out sync and screen mode only after a confirmed change, starts the
// fade-out in either case and hands over to kWaitApply, so store runs when the screens are dark.
void LGameMode_setting::apply() {
    if (changed_) {
        settings_.setVerticalSync(current_.vsync != 0);
        // Full screen is left only when it is really on, so confirming another change in a window
        // does not touch the window.
        if (current_.fullScreen != 0)
            settings_.enterFullScreen();
        else if (settings_.isFullScreen())
            settings_.leaveFullScreen();
    }
    modeApp(app_).services().screens->fadeOut(kAllScreens, {0, 0, 0, 1}, kMenuFadeSteps);
    state_ = kWaitApply;
}

void LGameMode_setting::store() {
    GameApp& app = modeApp(app_);
    if (changed_) {
        // The result is kept for kSave, which needs it to choose the message. The saving notice
        // goes up here and the save runs in a later update, so the notice is requested before the
        // save begins.
        stored_ = storeSettingsToSaveRecord(current_, app.services().save->gameData().record);
        showSavingNotice(app, japanese());
        state_ = kSave;
    } else {
        // After an undo the live assignment can still hold captured buttons, because onResult
        // restores only the snapshot. This puts the one from entry back, and the record stays
        // untouched.
        settings_.applyKeyConfig(initial_.keyConfig.clone());
        state_ = kDone;
    }
}
