/*
 * Runs the character reset screen as a small state machine: a step table opens and leaves the
 * screen, and the input state in between moves the cursor and asks before a reset. The character
 * list lives in the shared play state, while the mode keeps the cursor, the first visible row and
 * eight fixed sets of row layers. The dialog answers through onResult, which changes the save
 * record. redraw() refills the rows when the cursor differs from the one last drawn, so a change
 * to the data must reset drawnCursor_ to show.
 */
#include "game/menus/option_chara_reset_mode.h"

#include <algorithm>

#include "game/app/game_app.h"
#include "game/menus/chara_screen_frame.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/mode_helper_host.h"
#include "game/menus/mode_helpers.h"
#include "game/objects/chara_type_param.h"
#include "game/save/progress.h"
#include "game/ui/layer_behavior.h"

namespace option_chara_reset_mode {
constexpr std::uint16_t kPanelSet = 72, kFaceSet = 77, kCornerSet = 36;
constexpr std::uint16_t kGaugeSet = 75, kLevelGlyphs = 74;
// Row i stands at y 40 + 16 x i, so the eight rows take up y 40 to 168, where the corner panel
// begins.
constexpr float kListX = 32, kListY = 40, kRowHeight = 16;
constexpr int kCharaListKindUnlocked = 5;
constexpr float kNameCentreX = 328, kNameY = 50;
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RColor kNameColour{1.0f, 0.7529412f, 0.0f, 1.0f};
constexpr RColor kLocked{0.502f, 0.502f, 0.502f, 1.0f};
using Reset = LGameMode_option_selectInitChara;
// kInput has no row here because update() handles it itself. Opening runs kFadeIn, kOpened,
// kInput; leaving runs kLeave, kLeft and then asks for the options mode.
constexpr std::array kResetSteps{
    LMenuStep{.state = Reset::kFadeIn, .kind = LMenuStepKind::openMenu, .next = Reset::kOpened},
    LMenuStep{.state = Reset::kOpened, .kind = LMenuStepKind::pass, .next = Reset::kInput},
    LMenuStep{.state = Reset::kLeave, .kind = LMenuStepKind::afterFade, .next = Reset::kLeft},
    LMenuStep{.state = Reset::kLeft, .kind = LMenuStepKind::askMode, .mode = kModeOption}};
constexpr RColor kStar{1.0f, 1.0f, 0.5019608f, 1.0f};
constexpr std::u16string_view kChoicesJp[] = {u"は　い", u"いいえ"};
constexpr std::u16string_view kChoicesEn[] = {u"Reset", u"Back"};
}  // namespace option_chara_reset_mode

// No donations give a cap of 5, three donations give 20.
int resetBonusCap(int donationCount) {
    return 5 * (donationCount + 1);
}

// The order matters: the level is tested before it is set to 1, and the bonus rises before it is
// copied to the stat points. At level 99 with bonus 5 and one donation the cap is 10, so bonus and
// points both become 10; another such reset stays at 10.
void resetCharacterRecord(SaveCharaRecord& record, int donationCount) {
    if (record.level == kMaxLevel)
        record.resetBonus =
            std::uint16_t(std::min(resetBonusCap(donationCount), int(record.resetBonus) + 5));
    record.statPoints = record.resetBonus;
    record.experience = 0;
    record.level = 1;
    record.stats.stats = {};
}

LGameMode_option_selectInitChara::LGameMode_option_selectInitChara(GameApp* app, LMenuContext& menu)
    : app_(app), menu_(menu) {}

// The layers are null if start() has not run, hence the tests.
LGameMode_option_selectInitChara::~LGameMode_option_selectInitChara() {
    if (arrow_) removeLayerBehaviors(arrow_.get());
    if (bar_) removeLayerBehaviors(bar_.get());
}

// app_ may be null, as createOptionFlowMode passes it, so the application is reached through
// modeApp and not by using app_ directly.
LGameData& LGameMode_option_selectInitChara::data() const {
    return modeApp(app_).services().save->gameData();
}

// Checks the cursor against the count in the play state, so an empty list gives 0 instead of a
// stale entry.
int LGameMode_option_selectInitChara::chosenCharacter() const {
    const PlayState& play = data().play;
    if (cursor_ < 0 || cursor_ >= play.charaListCount) return 0;
    return play.charaList[std::size_t(cursor_)];
}

void LGameMode_option_selectInitChara::start() {
    using namespace option_chara_reset_mode;
    state_ = kFadeIn;
    LGameData& d = data();
    // The list is built in the shared play state, and later reads of it go there. rowCount_ is a
    // copy taken once below, so the list must not be rebuilt while this mode runs.
    d.play.charaListCount = 0;
    buildCharaList(d, true, false, false, kCharaListKindUnlocked, false);
    cursor_ = 0;
    // No row has index -1, so the first redraw is not skipped.
    drawnCursor_ = -1;
    rowCount_ = d.play.charaListCount;
    firstRow_ = 0;
    panels_[0] = makeFrameLayer(kPanelSet, 1, kCharaScreenBackPriority, 0, 0);
    panels_[1] = makeFrameLayer(kPanelSet, 3, kCharaScreenPanelPriority, 148, 0);
    panels_[2] = makeFrameLayer(kPanelSet, 23, kCharaScreenPanelPriority, 0, 0);
    panels_[3] = makeFrameLayer(kPanelSet, 6, kCharaScreenPanelPriority, 260, 40);
    panels_[4] = makeFrameLayer(kCornerSet, 2, kCharaScreenWindowPriority - 1, 2, 168);
    arrow_ = makeCursorArrow();
    arrow_->setVisible(false);
    bar_ = makeHighlightBar(kCharaScreenBarPriority);
    bar_->setVisible(false);
    scrollArrows_ = std::make_unique<LScrollArrows>(kCharaScreenArrowsPriority, kCharaScreenArrowsX,
                                                    kCharaScreenAboveY, kCharaScreenBelowY);
    // These layers belong to screen rows, not to characters. They start hidden, and redraw() gives
    // them new contents as the list scrolls.
    for (int i = 0; i < kVisibleRows; ++i) {
        // The face and the gauge of the cursor row show over the highlight bar.
        faces_[std::size_t(i)] = makeFrameLayer(kFaceSet, 0, kCharaScreenRowPriority, 0, 0);
        gaugeBacks_[std::size_t(i)] = makeFrameLayer(kGaugeSet, 1, kCharaScreenRowPriority, 0, 0);
        gaugeBars_[std::size_t(i)] =
            makeFrameLayer(kGaugeSet, 2, kCharaScreenRowPriority - 1, 0, 0);
        RRef<LAnimeTextLayer>& level = levelTexts_[std::size_t(i)];
        level = makeRef<LAnimeTextLayer>(0, kCharaScreenTextPriority + 1);
        // The glyph string must hold each character that placeLevel writes: the letter L and the
        // digits.
        level->setGlyphSet(kLevelGlyphs, u" L0123456789", -2);
        showRow(i, false, false);
    }
    descriptionWindow_ = makeDescriptionWindow(kCharaScreenWindowPriority);
    preview_ = makeCharaPreviewLayer(kCharaScreenPreviewPriority);
    for (RFontText* text :
         {static_cast<RFontText*>(&listText_), static_cast<RFontText*>(&descriptionText_),
          static_cast<RFontText*>(&nameText_)})
        text->setPriority(kCharaScreenTextPriority);
    descriptionText_.setOrigin(36, 184);
    descriptionText_.setSpacing(0, -2);
    scrollToCursor();
}

// Returning 1 ends the mode. In kInput a finish request is obeyed before keys are read; in the
// other states the step table decides. Input comes before redraw(), so a cursor move shows in the
// same frame.
int LGameMode_option_selectInitChara::update() {
    using namespace option_chara_reset_mode;
    if (state_ == kInput) {
        if (finishRequested) return 1;
        handleInput();
    } else if (runMenuStep(kResetSteps, LMenuModeKit(modeApp(app_)), state_)) {
        return 1;
    }
    redraw();
    // Stores the time the preview has reached, so that the picture can go on from there and not
    // start over.
    data().play.previewTime = preview_->time;
    return 0;
}

void LGameMode_option_selectInitChara::handleInput() {
    using namespace option_chara_reset_mode;
    if (menu_.pressed(KEY_A)) {
        const int chara = chosenCharacter();
        // An empty list has no character to reset, so A does nothing, not even a sound.
        if (chara == 0) return;
        // A locked character can be under the cursor but is refused before the question opens.
        if (!isCharacterUnlocked(data(), chara)) {
            menu_.playSoundEffect(kSeError);
            return;
        }
        menu_.playSoundEffect(kSeConfirm);
        const bool jp = menu_.japanese();
        menu_.openDialog(jp ? u"このキャラクターを初期化してよろしいですか？\n\n初期化するとキャラ"
                              u"クターのレベルが１に戻ります"
                            : u"Reset this character?\n\n(This will revert character to Lv. 1!)",
                         jp ? kChoicesJp : kChoicesEn, 1, kMessageSkin, this);
    } else if (menu_.pressed(KEY_B)) {
        menu_.playSoundEffect(kSeCancel);
        state_ = kLeave;
    } else {
        stepMenuCursor(menu_, cursor_, rowCount_, kVisibleRows);
    }
    scrollToCursor();
}

// The visible rows follow the cursor; the arrows show where rows lie above or below them.
void LGameMode_option_selectInitChara::scrollToCursor() {
    // The window depends on the cursor, the old first row and a fixed row count, so firstRow_
    // stays put while the cursor does. That is why redraw() need compare the cursor alone.
    const LListWindow window = scrollListWindow(cursor_, firstRow_, kVisibleRows, rowCount_);
    firstRow_ = window.first;
    if (scrollArrows_) scrollArrows_->show(window.moreAbove, window.moreBelow);
}

void LGameMode_option_selectInitChara::onResult(std::int32_t choice) {
    state_ = kInput;
    // Choice 0 is the first entry of the choice list, the reset; other answers leave the record
    // untouched.
    if (choice != 0) return;
    if (SaveCharaRecord* record = getSaveCharaRecord(data().record, chosenCharacter())) {
        resetCharacterRecord(*record, data().record.donationCount);
        // The cursor has not moved, so without this redraw() would return early and keep showing
        // the old level.
        drawnCursor_ = -1;
    }
}

void LGameMode_option_selectInitChara::redraw() {
    using namespace option_chara_reset_mode;
    if (cursor_ == drawnCursor_) return;
    drawnCursor_ = cursor_;
    // Arrow and bar are shown again just when the cursor row is reached below, so they stay hidden
    // on an empty list.
    arrow_->setVisible(false);
    bar_->setVisible(false);
    LGameData& d = data();
    // Publishes the character under the cursor to the play state, with the random choice switched
    // off.
    d.play.chosenChara = chosenCharacter();
    d.play.randomChara = 0;
    d.play.charaValid = 1;
    listText_.clear();
    descriptionText_.clear();
    nameText_.clear();
    const bool jp = menu_.japanese();
    // Play types 12 and 13 show the rows without level and gauge.
    const bool versus = d.play.playType == 12 || d.play.playType == 13;
    for (int i = 0; i < kVisibleRows; ++i) {
        // Turns a screen row into a list index: with firstRow_ 3, screen row 2 shows list entry 5.
        const std::int32_t r = firstRow_ + i;
        RRef<LAnimeLayer>& face = faces_[std::size_t(i)];
        showRow(i, r < rowCount_, r < rowCount_ && !versus);
        // A list shorter than eight leaves rows over; showRow has just hidden them, and reading
        // charaList past the count would show wrong entries.
        if (r >= rowCount_) continue;
        const int chara = d.play.charaList[std::size_t(r)];
        const bool unlocked = isCharacterUnlocked(d, chara);
        const SaveCharaRecord* record = getSaveCharaRecord(d.record, chara);
        const float y = kListY + kRowHeight * float(i);
        // A locked character gets frame 0 instead of its own icon, and below a row of question
        // marks instead of its name.
        face->sprite()->position = unlocked ? float(charaListIconFrame(chara)) : 0.0f;
        face->sprite()->applyFrame();
        face->setPosition(kListX, y - 2, 0);
        const LCharaTypeParam& type = charaTypeParam(chara);
        listText_.setPen(kListX + 18, y - 1, 0);
        listText_.setColor(unlocked ? kWhite : kLocked);
        const char16_t* name = type.shortName[jp ? 0 : 1];
        const std::u16string_view shown =
            unlocked ? (name ? name : u"") : (jp ? u"？？？？？" : u"???");
        listText_.append(shown);
        // A character without a record shows level 1 and an empty gauge.
        if (!versus)
            placeLevel(
                i, y, record ? record->level : 1,
                unlocked && record ? levelExpProgress(record->level, record->experience) : 0.0f);
        // The star marks a character whose reset is worth more now: with two donations the cap is
        // 15, so level 99 with bonus 10 gets it and with bonus 15 does not. This comes after
        // showRow, which may have made the gauge visible.
        if (record && record->level == kMaxLevel &&
            record->resetBonus < resetBonusCap(d.record.donationCount)) {
            listText_.setColor(kStar);
            listText_.append(u" ★");
            gaugeBacks_[std::size_t(i)]->setVisible(false);  // the next reset raises the bonus
            gaugeBars_[std::size_t(i)]->setVisible(false);
        }
        // What follows is for the cursor row alone: arrow, bar, preview, large name and
        // description.
        if (r != cursor_) continue;
        arrow_->setPosition(kListX - 31, y - 2, 0);
        bar_->setTopLeft(kListX - 5, y);
        // With no host installed the preview layer is left as it is.
        if (const LModeHelperHost* helpers = modeHelperHost())
            setCharaPreviewAnime(*helpers, chara, 0, preview_, 0);
        showName(shown);
        if (unlocked) {
            const char16_t* full = type.fullName[jp ? 0 : 1];
            const char16_t* profile = type.profile[jp ? 0 : 1];
            descriptionText_.setColor(kWhite);
            descriptionText_.setPen(36, 184, 0);
            // The table may hold null texts, and formatting a null string with %ls is undefined,
            // so empty ones take their place.
            descriptionText_.appendFormat(u"%ls\n%ls", full ? full : u"", profile ? profile : u"");
        }
        arrow_->setVisible(true);
        bar_->setVisible(true);
    }
}

// The cursor row's name in gold, centred over the status backdrop.
void LGameMode_option_selectInitChara::showName(std::u16string_view name) {
    using namespace option_chara_reset_mode;
    if (name.empty()) return;
    // The width is measured first so the name can be centred: a name 60 wide starts at x 298 and
    // ends at 358, around 328.
    const float width = float(nameText_.measureText(name, 0).width);
    nameText_.setColor(kNameColour);
    nameText_.setPen(kNameCentreX - width / 2, kNameY, 0);
    nameText_.append(name);
}

// The level text and both gauge layers share one switch; the face has its own, because some play
// types list characters without levels.
void LGameMode_option_selectInitChara::showRow(int i, bool face, bool level) {
    faces_[std::size_t(i)]->setVisible(face);
    levelTexts_[std::size_t(i)]->setVisible(level);
    gaugeBacks_[std::size_t(i)]->setVisible(level);
    gaugeBars_[std::size_t(i)]->setVisible(level);
}

// The level at the row's right, the gauge of the experience towards the next level before it.
void LGameMode_option_selectInitChara::placeLevel(int i, float y, int level, float progress) {
    using namespace option_chara_reset_mode;
    LAnimeTextLayer& text = *levelTexts_[std::size_t(i)];
    text.setPosition(kListX + 200, y + 2, 0);
    text.setTextf(u"L%d", level);
    gaugeBacks_[std::size_t(i)]->setPosition(kListX + 144, y + 4, 0);
    LAnimeLayer& bar = *gaugeBars_[std::size_t(i)];
    bar.setPosition(kListX + 148, y + 4, 0);
    // The bar is stretched sideways by the progress: 0.5 draws it at half width and 0 leaves
    // nothing of it.
    bar.setScale(progress, 1.0f);
}

void LGameMode_option_selectInitChara::suspend() {
    if (arrow_) arrow_->setVisible(false);
}

void LGameMode_option_selectInitChara::resume() {
    // An empty list has no cursor row, so the arrow stays hidden after a resume too.
    if (arrow_) arrow_->setVisible(rowCount_ > 0);
}
