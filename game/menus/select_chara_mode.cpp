/*
 * Drives the character select as a state machine. start builds the row list, places the cursor and
 * creates the pictures; update then runs through opening (0, 1), medal notices (10), input (100),
 * and either confirmation (1000, 1001) or cancel (2000, 2001). Input only moves cursor_ and
 * colour_; redraw notices that cursor_ differs from drawnCursor_ and then refreshes the play
 * state, preview, texts and rows together. Both ways out write the choice into the play state
 * before they request the next mode.
 */
#include "game/menus/select_chara_mode.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "engine/core/util/random.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/mode_helper_host.h"
#include "game/menus/mode_helpers.h"
#include "game/objects/chara_type_param.h"
#include "game/save/progress.h"

namespace select_chara_mode {

// What one play type changes on this screen. listKind and the flags go to buildCharaList, ranked
// also turns on the Random row and the confirm animation, and backMode and nextMode are the modes
// requested on cancel and confirm. Play type 13, for example, cancels to mode 17 and confirms to
// mode 18.
struct PlayTypeRow {
    int listKind;
    bool onlyUnlocked, colourChoice, ranked;
    int backMode, nextMode;
};

// By play type 0..16 (0 and 15 as any other).
constexpr std::array<PlayTypeRow, 17> kPlayTypeRows = {{
    {0, true, false, false, 7, 13},   // 0
    {0, false, false, false, 7, 13},  // 1 campaign
    {1, false, true, false, 9, 13},   // 2 bonus quests
    {2, false, true, false, 9, 13},   // 3 free play
    {3, false, false, false, 9, 13},  // 4 tutorial
    {5, true, true, false, 9, 13},    // 5 test stage
    {6, false, true, false, 17, 13},  // 6
    {12, true, true, false, 17, 13},  // 7
    {12, true, true, false, 17, 13},  // 8
    {12, true, true, false, 17, 13},  // 9
    {12, true, true, false, 17, 13},  // 10
    {12, true, true, false, 17, 13},  // 11
    {12, true, true, false, 17, 13},  // 12
    {12, true, true, true, 17, 18},   // 13 ranked versus
    {12, true, true, false, 17, 13},  // 14
    {0, true, false, false, 7, 13},   // 15 leaderboards
    {12, true, true, false, 17, 13},  // 16
}};
// chooseList bounds its index with a literal 17, so the table, this check and that bound have to
// change together.
static_assert(kPlayTypeRows.size() == 17);

// Stands in for the name of locked characters and of the Random row in Japanese.
constexpr std::u16string_view kHiddenNameJp = u"？？？？？";
constexpr int kMenuPlayerSlot = 0;
// Passed to showRowPreview in place of 0 to play the confirm animation instead of the normal one.
constexpr int kConfirmAnimationOffset = 1;
// Loaded into wait_ when the confirm animation ends by itself; a key press that skips the
// animation skips this wait too.
constexpr int kConfirmEndWait = 20;

constexpr std::uint16_t kHeaderFrame = 3, kColourHintFrame = 9;
constexpr std::uint16_t kScreenSet = 72, kIconSet = 77, kLevelBarSet = 75, kLevelGlyphs = 74;
// Icon frames for rows that show no character of their own; the other rows take theirs from
// charaListIconFrame.
constexpr std::uint16_t kRandomIconFrame = 1, kLockedIconFrame = 0;
constexpr float kListX = 32, kListY = 40, kRowHeight = 16;
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RColor kGrey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
constexpr RColor kSelectedName{1.0f, 0.7529412f, 0.0f, 1.0f};

// The screen opens at 0 and shows for a step at 1; 2000 leaves once the screens are faded out.
constexpr std::array kCharaSteps{
    LMenuStep{.state = 0, .kind = LMenuStepKind::openMenu, .next = 1},
    LMenuStep{.state = 1, .kind = LMenuStepKind::pass, .next = 10},
    LMenuStep{.state = 2000, .kind = LMenuStepKind::afterFade, .next = 2001}};
}  // namespace select_chara_mode

// Returns 0 for a row outside the list, so callers may pass cursor_ while it is -1. The row is
// checked against the array's size as well as rowCount_.
int LGameMode_selectChara::rowChara(int row) const {
    const PlayState& play = kit_.data().play;
    if (row < 0 || row >= rowCount_ || row >= int(play.charaList.size())) return 0;
    return play.charaList[std::size_t(row)];
}

// Characters 1 to 4 have four colours and every other value has two, including the 0 that rowChara
// gives for no row. Valid colours therefore run from 0 to 3 or from 0 to 1.
int LGameMode_selectChara::colourCount(int chara) const {
    return chara >= 1 && chara <= 4 ? 4 : 2;
}

// Turns the play type into the list and the screen's switches. It must run before placeCursor,
// which relies on randomEntry_ and rowCount_.
void LGameMode_selectChara::chooseList() {
    using namespace select_chara_mode;
    LGameData& data = kit_.data();
    PlayState& play = data.play;
    const int type = play.playType;
    // A play type outside 0 to 16 falls back to row 0 instead of reading past the table.
    const PlayTypeRow& row = kPlayTypeRows[type >= 0 && type < 17 ? std::size_t(type) : 0];
    play.charaListCount = 0;
    // This filter is asked for only in ranked versus over the internet; ranked play in another
    // connect mode builds the list without it.
    const bool skipSome = row.ranked && play.connectMode == kConnectInternet;
    buildCharaList(data, row.onlyUnlocked, skipSome, row.ranked, row.listKind,
                   kit_.app().titleEntry());
    colourChoice_ = row.colourChoice;
    // One flag drives both: only a ranked list has the Random row in front and plays an animation
    // on confirmation.
    confirmAnime_ = randomEntry_ = row.ranked;
    backMode_ = row.backMode;
    nextMode_ = row.nextMode;
    if (row.listKind == 12) play.versusLevelChoice = 0;
    // Every later loop and index trusts rowCount_, so it is held within the array's size here.
    rowCount_ = std::clamp(play.charaListCount, 0, int(play.charaList.size()));
}

// Puts the cursor on the character chosen before, or on the first real row if that one is not
// listed. The search skips the Random row, whose entry could otherwise match. An empty list gives
// -1.
void LGameMode_selectChara::placeCursor() {
    const PlayState& play = kit_.data().play;
    const int from = randomEntry_ ? 1 : 0;
    cursor_ = rowCount_ > 0 ? from : -1;
    for (int r = from; r < rowCount_; ++r) {
        if (rowChara(r) == play.chosenChara) {
            cursor_ = r;
            break;
        }
    }
    // Covers a list holding nothing but the Random row: from is 1 and rowCount_ is 1, so the
    // cursor drops back to 0.
    if (cursor_ >= rowCount_) cursor_ = rowCount_ - 1;
}

// The order matters: the list comes before the cursor, the pending gold is credited before
// buildRows hands the total to the frame, and the frame exists before its preview is used.
void LGameMode_selectChara::start() {
    using namespace select_chara_mode;
    state_ = 0;
    wait_ = 0;
    partyValue_ = 1.0f;
    chooseList();
    LGameData& data = kit_.data();
    PlayState& play = data.play;
    clearPartyList(play);
    // The sum is made in 64 bits so that it cannot overflow before it is clamped to 0..kGoldCap.
    // Clearing the pending amount keeps a second visit from crediting it again, and unsavedChanges
    // records that the save data now differs.
    if (play.onlineGoldEarned != 0) {
        data.record.gold = std::int32_t(std::clamp<std::int64_t>(
            std::int64_t(data.record.gold) + play.onlineGoldEarned, 0, kGoldCap));
        play.onlineGoldEarned = 0;
        play.unsavedChanges = 1;
    }
    placeCursor();
    // No row has this number, so the first redraw sees a change whenever the list has a row.
    drawnCursor_ = -1;
    firstRow_ = 0;
    colour_ = colourChoice_ ? play.chosenColour : 0;
    // placeCursor never picks the Random row, so an earlier Random choice is restored here. The
    // flag is then cleared, and redraw sets it again if the cursor is still on that row.
    if (randomEntry_ && play.randomChara && rowCount_ > 0) {
        cursor_ = 0;
        colour_ = 0;
    }
    play.randomChara = 0;
    scrollToCursor();
    frame_ = std::make_unique<LCharaScreenFrame>(kHeaderFrame);
    preview_ = frame_->preview();
    buildRows();
    showRowPreview(0);
}

// Creates one set of pictures for each visible row, all hidden. Scrolling makes no new layers:
// drawRow moves and refills these for whichever list rows are in view.
void LGameMode_selectChara::buildRows() {
    using namespace select_chara_mode;
    for (RowPictures& row : rows_) {
        row.icon = makeFrameLayer(kIconSet, 0, kCharaScreenRowPriority, 0, 0);
        row.barBack = makeFrameLayer(kLevelBarSet, 1, kCharaScreenRowPriority, 0, 0);
        row.barFill = makeFrameLayer(kLevelBarSet, 2, kCharaScreenRowPriority - 1, 0, 0);
        // The bar starts with no width; drawLevel later sets the horizontal scale to the
        // experience progress.
        row.barFill->setScale(0.0f, 1.0f);
        row.level = makeRef<LAnimeTextLayer>(0, kCharaScreenTextPriority + 1);
        row.level->setGlyphSet(kLevelGlyphs, u" L0123456789", -2);
        row.show(false, false);
    }
    // The hint appears only for play types where handleInput accepts L and R.
    if (colourChoice_)
        colourHint_ =
            makeFrameLayer(kScreenSet, kColourHintFrame, kCharaScreenPanelPriority - 1, 284, 38);
    names_.setPriority(kCharaScreenTextPriority);
    wins_.setPriority(kCharaScreenTextPriority);
    if (frame_) frame_->setGold(kit_.data().record.gold);
}

// Dereferences all four layers, so buildRows must have filled the row first.
void LGameMode_selectChara::RowPictures::show(bool iconShown, bool levelShown) const {
    icon->setVisible(iconShown);
    barBack->setVisible(levelShown);
    barFill->setVisible(levelShown);
    level->setVisible(levelShown);
}

// The mode can be suspended before start has made the frame, hence the null check here and in
// resume.
void LGameMode_selectChara::suspend() {
    if (frame_) frame_->setCursorShown(false);
}

void LGameMode_selectChara::resume() {
    if (frame_) frame_->setCursorShown(true);
}

// Moves the window just far enough to contain the cursor. With 12 rows and the window at 0, cursor
// 9 gives 9 - 8 + 1 = 2; the last line then limits the window to 4. With fewer than eight rows
// that limit is negative and max brings it back to 0.
void LGameMode_selectChara::scrollToCursor() {
    if (cursor_ >= 0 && cursor_ < firstRow_) firstRow_ = cursor_;
    if (cursor_ >= firstRow_ + kVisibleRows) firstRow_ = cursor_ - kVisibleRows + 1;
    firstRow_ = std::max(0, std::min(firstRow_, rowCount_ - kVisibleRows));
}

// Returns 1 once another mode has been requested or a finish was asked for, and 0 while the screen
// goes on. A running wait holds up everything, including drawing.
int LGameMode_selectChara::update() {
    using namespace select_chara_mode;
    if (spendWaitStep(wait_)) return 0;
    switch (state_) {
        case 10:
            // The state stays at 10 while the helper returns true, so it is asked again on each
            // update until it has nothing more to show. Without a host the step passes straight
            // through.
            if (LModeHelperHost* host = modeHelperHost(); host && showMedalUnlock(*host)) return 0;
            state_ = 100;
            break;
        case 100:
            if (finishRequested) return 1;
            handleInput();
            break;
        case 1000: {
            const LMenuPortKeys keys = kit_.keys();
            // A or B cuts the animation short, but not while a sub mode is open, because those
            // keys may be meant for it.
            if ((keys.pressed & (KEY_A | KEY_B)) && !kit_.subModeOpen()) {
                state_ = 1001;
            } else if (confirmAnimationEnded()) {
                wait_ = kConfirmEndWait;
                state_ = 1001;
            }
            break;
        }
        case 1001:
            // commit must come before the request, since it writes the character, colour and party
            // entry into the play state.
            commit();
            kit_.requestMode(nextMode_, kit_.data().play.chosenStage);
            return 1;
        case 2001:
            // Cancelling keeps the cursor's row as the choice too, so the next visit can start
            // there. The Random row stores character 1; start finds that row again through
            // randomChara, which redraw has set. An empty list leaves the play state alone.
            if (cursor_ >= 0 && cursor_ < rowCount_) {
                PlayState& play = kit_.data().play;
                play.chosenChara = randomRow(cursor_) ? 1 : rowChara(cursor_);
                play.chosenColour = colour_;
                play.chosenValue = partyValue_;
            }
            kit_.requestMode(backMode_, 0);
            return 1;
        default:
            runMenuStep(kCharaSteps, kit_, state_);
    }
    redraw();
    if (preview_) kit_.data().play.previewTime = preview_->time;
    return 0;
}

// A looping confirm animation counts as ended at once; so does a preview without animations.
bool LGameMode_selectChara::confirmAnimationEnded() const {
    return !preview_ || !preview_->rani() || preview_->isLoopingAnime() || !preview_->playing;
}

// The Random row has no character to show, so it passes zeros and ignores the offset. Without a
// host or a valid row the preview stays as it is.
void LGameMode_selectChara::showRowPreview(int offset) {
    LModeHelperHost* host = modeHelperHost();
    if (!host || cursor_ < 0 || cursor_ >= rowCount_) return;
    if (randomRow(cursor_))
        setCharaPreviewAnime(*host, 0, 0, preview_, 0);
    else
        setCharaPreviewAnime(*host, rowChara(cursor_), colour_, preview_, offset);
}

// Used after a colour change, which redraw does not notice because it compares only the cursor.
void LGameMode_selectChara::showPreview() {
    if (cursor_ < 0 || cursor_ >= rowCount_ || randomRow(cursor_)) return;
    if (!isCharacterUnlocked(kit_.data(), rowChara(cursor_))) return;
    colour_ = std::clamp(colour_, 0, colourCount(rowChara(cursor_)) - 1);
    showRowPreview(0);
}

// Handles one action per step in the order A, B, colour, cursor, so a confirmation cannot also
// move the cursor and commit a different row.
void LGameMode_selectChara::handleInput() {
    using namespace select_chara_mode;
    const LMenuPortKeys keys = kit_.keys();
    const bool onRow = cursor_ >= 0 && cursor_ < rowCount_;
    LGameData& data = kit_.data();
    if ((keys.pressed & KEY_A) && onRow) {
        // The Random row goes through this check as well, with the character its list entry holds.
        // A refusal leaves the state at 100.
        if (!isCharacterUnlocked(data, rowChara(cursor_))) {
            kit_.sound(kSeError);
            return;
        }
        kit_.sound(kSeDecide);
        if (randomRow(cursor_)) {
            data.play.randomChara = 1;
        } else if (confirmAnime_) {
            // The preview time is reset before the confirm animation is set up. On the Random row
            // neither happens, so state 1000 goes by whatever preview is already showing.
            data.play.previewTime = 0.0f;
            showRowPreview(kConfirmAnimationOffset);
        }
        state_ = 1000;
        return;
    }
    if (keys.pressed & KEY_B) {
        kit_.sound(kSeCancel);
        // Only the way back to the title fades here; state 2000 waits for fades to finish in
        // either case.
        if (backMode_ == GAMEMODE_TITLE) kit_.fadeToBlack(kMenuFadeSteps);
        state_ = 2000;
        return;
    }
    if (colourChoice_ && onRow && (keys.repeated & (KEY_L | KEY_R))) {
        kit_.sound(kSeCursor);
        // Colours wrap at both ends: with four colours, L on 0 gives 3 and R on 3 gives 0. The min
        // also pulls in a colour_ that lies beyond this character's range.
        const int last = colourCount(rowChara(cursor_)) - 1;
        if (keys.repeated & KEY_L)
            colour_ = colour_ <= 0 ? last : std::min(colour_ - 1, last);
        else
            colour_ = colour_ >= last ? 0 : colour_ + 1;
        showPreview();
        return;
    }
    moveCursor(keys);
}

void LGameMode_selectChara::moveCursor(const LMenuPortKeys& keys) {
    const int before = cursor_;
    if (!movePortCursor(keys, cursor_, rowCount_, kVisibleRows)) return;
    // Silent when the cursor was on no row before, or when the move ended on the row it began
    // from.
    if (before >= 0 && cursor_ != before) kit_.sound(kSeCursor);
    scrollToCursor();
}

std::u16string LGameMode_selectChara::rowName(int row) const {
    using namespace select_chara_mode;
    if (row < 0 || row >= rowCount_) return {};
    const std::u16string hidden(kit_.text(kHiddenNameJp, u"???"));
    // Tested ahead of the lock, because the Random row's entry is a character number whose name
    // must not appear.
    if (randomRow(row)) return hidden;
    const int chara = rowChara(row);
    if (!isCharacterUnlocked(kit_.data(), chara)) return hidden;
    const char16_t* name = charaTypeParam(chara).shortName[kit_.japanese() ? 0 : 1];
    return name ? name : u"";
}

// Makes everything that depends on the cursor follow it, and does nothing while the row is
// unchanged. A locked row publishes character 0 with charaValid 0, so the play state never names a
// locked character as chosen.
void LGameMode_selectChara::redraw() {
    if (cursor_ == drawnCursor_) return;
    drawnCursor_ = cursor_;
    PlayState& play = kit_.data().play;
    const int chara = rowChara(cursor_);
    const bool unlocked = cursor_ >= 0 && isCharacterUnlocked(kit_.data(), chara);
    play.chosenChara = unlocked ? chara : 0;
    play.charaValid = unlocked ? 1 : 0;
    play.randomChara = randomEntry_ && cursor_ == 0 ? 1 : 0;
    // The colour carries over between rows but must fit the new character: colour 3 from a
    // four-colour character becomes 1 on one with two.
    colour_ = colour_ < 0 ? 0 : std::min(colour_, colourCount(chara) - 1);
    showRowPreview(0);
    describeCursor(unlocked);
    drawScreen();
}

// Both texts are cleared first, so an empty list shows nothing and a locked row shows the hidden
// name without a description.
void LGameMode_selectChara::describeCursor(bool unlocked) {
    using namespace select_chara_mode;
    selectedName_.clear();
    description_.clear();
    if (cursor_ < 0 || cursor_ >= rowCount_) return;
    if (randomRow(cursor_)) {
        selectedName_ = kit_.text(kHiddenNameJp, u"Random");
        description_ =
            kit_.text(u"ランダムでキャラクターを選択します", u"Select a character at random.");
        return;
    }
    selectedName_ = rowName(cursor_);
    if (!unlocked) return;
    const LCharaTypeParam& type = charaTypeParam(rowChara(cursor_));
    const int lang = kit_.japanese() ? 0 : 1;
    description_ = std::u16string(type.fullName[lang] ? type.fullName[lang] : u"") + u"\n" +
                   (type.profile[lang] ? type.profile[lang] : u"");
}

void LGameMode_selectChara::drawScreen() {
    using namespace select_chara_mode;
    if (!frame_) return;
    // The cursor is hidden first and the shared texts emptied, because drawRow places the cursor
    // only on its own row and appends names and wins one row after another.
    frame_->hideCursor();
    names_.clear();
    wins_.clear();
    for (int i = 0; i < kVisibleRows; ++i) drawRow(i, kListY + kRowHeight * float(i));
    frame_->setScrollArrows(upArrow(), downArrow());
    frame_->setName(selectedName_, kSelectedName);
    frame_->setDescription(description_);
}

// Row i: its icon, its name in white (grey when locked), the level and its bar, the ranked wins;
// the cursor arrow and the highlight bar on the cursor row.
void LGameMode_selectChara::drawRow(int i, float y) {
    using namespace select_chara_mode;
    RowPictures& pictures = rows_[std::size_t(i)];
    // Picture i shows list row firstRow_ + i; pictures past the end of the list are hidden.
    const int r = firstRow_ + i;
    if (r >= rowCount_) {
        pictures.show(false, false);
        return;
    }
    const LGameData& data = kit_.data();
    const int chara = rowChara(r);
    // The Random row counts as not unlocked here, which keeps the wins off it; the icon and name
    // colour test for it separately.
    const bool unlocked = !randomRow(r) && isCharacterUnlocked(data, chara);
    LAnimeSprite* icon = pictures.icon->sprite();
    icon->position = float(randomRow(r) ? kRandomIconFrame
                           : unlocked   ? charaListIconFrame(chara)
                                        : kLockedIconFrame);
    icon->applyFrame();
    pictures.icon->setPosition(kListX, y - 2, 0);
    names_.setColor(unlocked || randomRow(r) ? kWhite : kGrey);
    names_.setPen(kListX + 18, y - 1, 0);
    names_.append(rowName(r));
    drawLevel(i, y, chara, unlocked);
    const SaveCharaRecord* record = getSaveCharaRecord(data.record, chara);
    if (unlocked && record && data.play.playType == kPlayVersusRanked) {
        wins_.setColor(kWhite);
        wins_.setPen(kListX + 140, y - 1, 0);
        wins_.append(rankedWinsText(*record));
    }
    if (r == cursor_) frame_->placeCursor(kListX, y, kListX - 5);
}

// The level text and the experience bar of row i; hidden in ranked versus and on the Random row.
void LGameMode_selectChara::drawLevel(int i, float y, int chara, bool unlocked) {
    using namespace select_chara_mode;
    RowPictures& pictures = rows_[std::size_t(i)];
    const SaveCharaRecord* record = getSaveCharaRecord(kit_.data().record, chara);
    const bool shown = kit_.data().play.playType != kPlayVersusRanked &&
                       !randomRow(firstRow_ + i) && record != nullptr;
    // The icon is switched on in either case, which also brings back a picture that was hidden
    // while it lay past the list's end.
    pictures.show(true, shown);
    if (!shown) return;
    pictures.level->setPosition(kListX + 200, y + 2, 0);
    pictures.level->setTextf(u"L%d", int(record->level));
    pictures.barBack->setPosition(kListX + 144, y + 4, 0);
    pictures.barFill->setPosition(kListX + 148, y + 4, 0);
    pictures.barFill->setScale(
        unlocked ? levelExpProgress(record->level, record->experience) : 0.0f, 1.0f);
}

// Games played are wins plus losses, and each number is capped separately: 12000 wins and 500
// losses give "Wins: 9999/9999".
std::u16string LGameMode_selectChara::rankedWinsText(const SaveCharaRecord& record) {
    // Summed in 64 bits: the stored counters are unsigned 32-bit.
    const std::uint64_t wins = record.versusCounters[kVersusRankedWins];
    const std::uint64_t played = wins + record.versusCounters[kVersusRankedLosses];
    if (played == 0) return {};
    return formatWString(u"Wins: %d/%d", int(std::min<std::uint64_t>(wins, 9999)),
                         int(std::min<std::uint64_t>(played, 9999)));
}

std::u16string LGameMode_selectChara::levelText(int i) const {
    if (i < 0 || i >= kVisibleRows || !rows_[std::size_t(i)].level) return {};
    const LAnimeTextLayer& level = *rows_[std::size_t(i)].level;
    return level.visible() ? level.text() : std::u16string();
}

// Writes the final choice. The Random row takes the character held in its own list entry and draws
// only the colour here, between 0 and that character's last one. The party entry is added last
// because it is built from the play state fields set just above it.
void LGameMode_selectChara::commit() {
    using namespace select_chara_mode;
    LGameData& data = kit_.data();
    PlayState& play = data.play;
    const int chara = rowChara(cursor_);
    play.chosenChara = chara;
    if (randomRow(cursor_)) {
        const int last = colourCount(chara) - 1;
        colour_ = randomIntInRange(0, last);
    }
    play.chosenColour = colour_;
    play.chosenValue = partyValue_;
    addLocalPartyEntry(data, kMenuPlayerSlot, play.chosenChara, play.chosenColour,
                       play.chosenValue);
}
