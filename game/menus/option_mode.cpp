/*
 * Runs the options screen as a state machine that update() steps: fade in, input, fade out,
 * compare, perhaps save, leave. Keys go through handleInput() to the row under the cursor, which
 * changes a volume in the live settings, the edited language in the visit record, or opens the
 * reset questions, whose answers come back through onResult(). The visit record is static, so it
 * outlives the mode object and carries the entry copy, language and row across a trip to the
 * character reset. start() must run before update(), as it makes the layers and the entry copy.
 */
#include "game/menus/option_mode.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/input/input_manager.h"
#include "engine/core/util/random.h"
#include "game/app/game_app.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_screen_kit.h"
#include "game/save/live_settings.h"
#include "game/save/save_game_data.h"
#include "game/save/save_record_codec.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/layer_behavior.h"

namespace option_mode {
constexpr std::uint16_t kBackdropSet = 63, kRowSet = 64, kCornerSet = 36;
constexpr std::int32_t kPriority = 3;
constexpr std::array<int, 11> kEffectSamples{31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
constexpr std::array<int, 13> kVoiceSamples{629, 640, 225, 204, 1068, 1090, 48,
                                            122, 772, 848, 909, 956,  490};
// onResult() takes choice 0 as the confirmation, so the confirming text must stay first in both
// languages.
constexpr std::u16string_view kResetChoicesJp[] = {u"は　い", u"いいえ"};
constexpr std::u16string_view kResetChoicesEn[] = {u"Reset", u"Back"};
using Option = LGameMode_option;
// Only the two fades are driven by this table; update() handles the other states in its own
// switch.
constexpr std::array kOptionSteps{
    LMenuStep{.state = Option::kFadeIn, .kind = LMenuStepKind::openMenu, .next = Option::kInput},
    LMenuStep{.state = Option::kFadeOut, .kind = LMenuStepKind::fadeOut, .next = Option::kCompare}};

// What outlives one visit: the record as it was at the first entry, the language being edited
// and the row the cursor was on.
struct OptionVisit {
    // Null means that no visit is under way, which makes start() take a new copy and read the
    // language again.
    std::unique_ptr<SaveRecord> snapshot;
    // 1 is Japanese and 0 English. The live settings get the value only in compareAndLeave().
    int language = 0;
    std::int32_t row = 0;
};
OptionVisit& visit() {
    static OptionVisit kept;
    return kept;
}

// Compares the encoded forms, so only a difference that reaches the stored bytes counts as a
// change. The two buffers are on the heap, which keeps them off the stack.
bool sameStoredBytes(const SaveRecord& a, const SaveRecord& b) {
    auto bytesA = std::make_unique<std::array<std::uint8_t, kSaveRecordBytes>>();
    auto bytesB = std::make_unique<std::array<std::uint8_t, kSaveRecordBytes>>();
    encodeSaveRecord(a, *bytesA);
    encodeSaveRecord(b, *bytesB);
    return *bytesA == *bytesB;
}
}  // namespace option_mode

// With the music maximum of 1.5, a volume of 0.8 scales to 5.33 and reads as step 5. A volume
// above the maximum reads as step 10.
int volumeStep(float volume, float max) {
    // The negated test also catches a NaN maximum, along with zero and negative ones, before the
    // division.
    if (!(max > 0.0f)) return 0;
    const float scaled = volume * float(kVolumeSteps) / max;
    return std::clamp(int(std::round(scaled)), 0, kVolumeSteps);
}

// Snaps to the step grid before moving: music at 0.8 reads as step 5, so +1 gives 6 x 0.1 x 1.5 =
// 0.9. At either end the step is clamped and the volume stays at 0 or max.
float steppedVolume(float volume, float max, int delta) {
    const int step = std::clamp(volumeStep(volume, max) + delta, 0, kVolumeSteps);
    return std::clamp(float(step) * 0.1f * max, 0.0f, max);
}

bool optionSnapshotHeld() {
    using namespace option_mode;
    return visit().snapshot != nullptr;
}

void freeOptionSnapshot() {
    using namespace option_mode;
    visit().snapshot.reset();
}

LGameMode_option::LGameMode_option(GameApp* app, LMenuContext& menu, LLiveSettings& settings)
    : app_(app), menu_(menu), settings_(settings) {}

// The scale effect started by changeVolume() or confirmRow() may still be attached to a row. The
// layers are null if start() never ran, hence the tests.
LGameMode_option::~LGameMode_option() {
    if (arrow_) removeLayerBehaviors(arrow_.get());
    for (const RRef<LAnimeLayer>& row : rows_)
        if (row) removeLayerBehaviors(row.get());
}

int LGameMode_option::editedLanguage() const {
    using namespace option_mode;
    return visit().language;
}

void LGameMode_option::start() {
    using namespace option_mode;
    state_ = kFadeIn;
    resetStep_ = 0;
    LGameData& data = modeApp(app_).services().save->gameData();
    // Must come before the copy below: otherwise live settings not yet in the record would later
    // count as changes made on this screen.
    storeLiveSettings(data, settings_);
    OptionVisit& kept = visit();
    // On the return from the character reset the copy still exists, so both it and a language
    // edited but not yet applied are kept.
    if (!kept.snapshot) {
        kept.snapshot = std::make_unique<SaveRecord>(data.record);
        kept.language = settings_.language();
    }
    cursor_ = kept.row;
    // No row has this index, so the first redraw() places the arrow.
    drawnCursor_ = -1;
    backdrop_ = makeFrameLayer(kBackdropSet, 1, kPriority + 1, 0, 0);
    arrow_ = makeCursorArrow();
    arrow_->setPriority(kPriority - 1);  // over the backdrop and the rows, which draw before it
    for (int r = 0; r < kOptionRowCount; ++r) {
        const LOptionRow& at = kOptionRowTable[std::size_t(r)];
        rows_[std::size_t(r)] = makeFrameLayer(kRowSet, 0, kPriority, at.x, at.y + 8);
    }
    // Needs the row layers made above, and replaces their frame and x but keeps their y.
    for (int r = kMusic; r <= kVoices; ++r) showVolume(r);
    showLanguage();
    corner_ = makeFrameLayer(kCornerSet, 2, kPriority, 2, 219);
}

float LGameMode_option::sliderX(int row) const {
    return rows_[std::size_t(row)]->position().x;
}

int LGameMode_option::sliderFrame(int row) const {
    return int(rows_[std::size_t(row)]->sprite()->position);
}

// The sound groups start with master, so row 0 (music) is group 1. Step 0 gives frame 1 at x 49,
// step 10 gives frame 11 at x 297.
void LGameMode_option::showVolume(int row) {
    const int group = row + 1;
    const int step =
        volumeStep(settings_.volumes()[std::size_t(group)], kVolumeMaxTable[std::size_t(group)]);
    LAnimeLayer& layer = *rows_[std::size_t(row)];
    layer.sprite()->position = float(step + 1);
    layer.sprite()->applyFrame();
    layer.setPosition(kSliderXTable[std::size_t(step)], layer.position().y, 0);
}

void LGameMode_option::showLanguage() {
    using namespace option_mode;
    LAnimeLayer& layer = *rows_[kLanguage];
    const bool jp = visit().language == 1;
    layer.sprite()->position = jp ? 12.0f : 13.0f;
    layer.sprite()->applyFrame();
    layer.setPosition(jp ? 133.0f : 226.0f, layer.position().y, 0);
}

void LGameMode_option::changeValue(int row, int delta) {
    using namespace option_mode;
    if (row == kLanguage) {
        menu_.playSoundEffect(kSeCursor);
        int language = visit().language + delta;
        // Wraps between the two languages: 0 - 1 becomes 1, and 1 + 1 becomes 0.
        visit().language = language < 0 ? 1 : language >= 2 ? 0 : language;
        showLanguage();
    } else if (row >= kMusic && row <= kVoices) {
        changeVolume(row, delta);
    }
}

// Sets the live volume first, so that the knob and the sample both reflect the new value. At the
// end of the range the volume stays put, but the sample and the scale effect still run.
void LGameMode_option::changeVolume(int row, int delta) {
    const int group = row + 1;
    const float volume = steppedVolume(settings_.volumes()[std::size_t(group)],
                                       kVolumeMaxTable[std::size_t(group)], delta);
    settings_.setVolume(group, volume);
    // Group 1 is the music, and the movie volume follows it.
    if (group == 1) settings_.setMovieVolume(volume);
    showVolume(row);
    playSample();
    addLayerBehavior(
        std::make_unique<LLayerBehavior_changeScale>(rows_[std::size_t(row)], 10, 1.2f, 1.0f));
}

// Chooses by cursor_, not by a row argument, so callers must be acting on the row under the
// cursor.
void LGameMode_option::playSample() {
    using namespace option_mode;
    LGameSound& sound = *modeApp(app_).services().sound;
    RRandom32& random = generalRandom();
    if (cursor_ == kMusic) {
        menu_.playSoundEffect(kSeCursor);
    } else if (cursor_ == kEffects) {
        const auto i = std::size_t(random.nextFloat() * float(kEffectSamples.size()));
        // The min() keeps the index in the table should the random product reach its size.
        sound.playSoundEffect(kEffectSamples[std::min(i, kEffectSamples.size() - 1)]);
    } else if (cursor_ == kVoices) {
        const auto i = std::size_t(random.nextFloat() * float(kVoiceSamples.size()));
        sound.playNarration(kVoiceSamples[std::min(i, kVoiceSamples.size() - 1)]);
    }
}

int LGameMode_option::update() {
    using namespace option_mode;
    GameApp& app = modeApp(app_);
    switch (state_) {
        case kInput:
            if (finishRequested) {
                visit().row = cursor_;
                return 1;
            }
            handleInput();
            // Tested again because handleInput() may just have asked for the character reset.
            if (finishRequested) return 1;
            break;
        case kCompare:
            if (!app.services().screens->isFading(kAllScreens)) compareAndLeave();
            break;
        case kSave:
            // Runs in the update after the one that opened the saving notice. The save is an
            // argument, so it finishes before the result is shown.
            showSaveResult(app, menu_.japanese(), app.services().save->saveGameData());
            state_ = kLeave;
            break;
        case kLeave:
            app.requestGameMode(kModeTitle, 0);
            visit().row = cursor_;
            return 1;
        default:
            runMenuStep(kOptionSteps, LMenuModeKit(app), state_);
    }
    if (state_ == kInput) redraw();
    return 0;
}

// Applies the edited language, then copies the live settings into the record, then compares; in
// another order a language change would be missing from the comparison and the save. The entry
// copy must still be held here.
void LGameMode_option::compareAndLeave() {
    using namespace option_mode;
    GameApp& app = modeApp(app_);
    LGameData& data = app.services().save->gameData();
    if (settings_.language() != visit().language) settings_.setLanguage(visit().language);
    storeLiveSettings(data, settings_);
    SaveRecord& snapshot = *visit().snapshot;
    // Play time goes on counting while the screen is open, and would otherwise make every visit
    // look like a change.
    snapshot.playTime = data.record.playTime;
    if (sameStoredBytes(snapshot, data.record)) {
        state_ = kLeave;
        return;
    }
    showSavingNotice(app, menu_.japanese());
    state_ = kSave;
}

// Handles one action per update, in the order A, B, left, right; the cursor moves only when none
// of them applies.
void LGameMode_option::handleInput() {
    if (menu_.pressed(KEY_A)) {
        confirmRow();
    } else if (menu_.pressed(KEY_B)) {
        menu_.playSoundEffect(kSeCancel);
        state_ = kFadeOut;
    } else if (menu_.repeated(KEY_LEFT)) {
        changeValue(cursor_, -1);
    } else if (menu_.repeated(KEY_RIGHT)) {
        changeValue(cursor_, +1);
    } else {
        stepMenuCursor(menu_, cursor_, kOptionRowCount, 1);
    }
}

// A does nothing on the music and language rows, and the two reset rows ignore it while
// inputAgingEnabled() holds.
void LGameMode_option::confirmRow() {
    using namespace option_mode;
    const bool jp = menu_.japanese();
    if (cursor_ == kEffects || cursor_ == kVoices) {
        playSample();
        addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(rows_[std::size_t(cursor_)],
                                                                      10, 1.2f, 1.0f));
    } else if (cursor_ == kCharaReset && !inputAgingEnabled()) {
        menu_.playSoundEffect(kSeConfirm);
        modeApp(app_).requestGameMode(kModeOptionCharaReset, 0);
        visit().row = cursor_;
    } else if (cursor_ == kDataReset && !inputAgingEnabled()) {
        menu_.playSoundEffect(kSeConfirm);
        resetStep_ = 1;
        menu_.openDialog(
            jp ? u"ゲームデータを初期化してよろしいですか？\n\n初期化すると、キャラクターのレベルや"
                 u"アイテム、\nインターネットの戦績など全てのデータが失われます"
               : u"Reset save data?\n\nThis will reset all character levels, \nbattle records, "
                 u"items, etc.",
            jp ? kResetChoicesJp : kResetChoicesEn, 1, kMessageSkin, this);
    }
}

// resetStep_ tells which question was answered: 1 opens the second question, 2 carries out the
// reset. Any choice but 0 drops back to 0, so the next attempt starts from the first question.
void LGameMode_option::onResult(std::int32_t choice) {
    using namespace option_mode;
    if (choice != 0) {
        resetStep_ = 0;
        return;
    }
    const bool jp = menu_.japanese();
    if (resetStep_ == 1) {
        resetStep_ = 2;
        menu_.openDialog(jp ? u"本当に初期化してよろしいですか？" : u"Reset save data?",
                         jp ? kResetChoicesJp : kResetChoicesEn, 1, kMessageSkin, this);
    } else if (resetStep_ == 2) {
        GameApp& app = modeApp(app_);
        // Read before the reset and set again after it, so the display language survives.
        const int language = app.language();
        app.services().save->resetGameData(false);
        app.setLanguage(language);
        resetStep_ = 0;
        // Passes no listener, so closing this message does not come back to onResult().
        menu_.openDialog(jp ? u"ゲームデータを初期化しました" : u"Save data reset.", {}, 0,
                         kMessageSkin, nullptr);
        // Reads the live volumes again, so the knobs show what holds after the reset.
        for (int r = kMusic; r <= kVoices; ++r) showVolume(r);
    }
}

void LGameMode_option::redraw() {
    if (cursor_ == drawnCursor_) return;
    drawnCursor_ = cursor_;
    arrow_->setVisible(false);
    if (cursor_ < 0 || cursor_ >= kOptionRowCount) return;
    const LOptionRow& at = kOptionRowTable[std::size_t(cursor_)];
    arrow_->setPosition(at.x - 30, at.y - 3, 0);
    arrow_->setVisible(true);
}

void LGameMode_option::finish() {
    using namespace option_mode;
    // Dropping the copy also makes the next start() read the language afresh; the remembered row
    // stays.
    if (modeApp(app_).nextModeId() != kModeOptionCharaReset) visit().snapshot.reset();
}

void LGameMode_option::suspend() {
    if (arrow_) arrow_->setVisible(false);
}

void LGameMode_option::resume() {
    if (arrow_) arrow_->setVisible(cursor_ >= 0);
}
