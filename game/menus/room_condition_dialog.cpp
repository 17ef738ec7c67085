/*
 * Shows a table of conditions, lets the player change an option per row, and reports the result to
 * a listener. The base class keeps the cursor and the table's selections. A on an option row opens
 * a second dialog whose answer comes back through onResult(); A on the action row or B anywhere
 * sets an end state, and the next update() calls the subclass's report method and returns 1. The
 * subclasses supply the table and translate row selections into the listener's arguments, so their
 * reports must match the rows of the table they asked for.
 */
#include "game/menus/room_condition_dialog.h"

#include <algorithm>
#include <vector>

#include "game/menus/menu_context.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/mode_helpers.h"
#include "game/ui/layer_behavior.h"

namespace room_condition_dialog {
constexpr std::int32_t kPriority = 2;
constexpr std::uint16_t kWindowSet = 28, kBarSet = 33, kCursorSet = 32;
constexpr int kChoiceSkin = 28;
}  // namespace room_condition_dialog

// The cursor starts on the last row. For an empty table that is -1, which is why the uses of
// cursor_ as an index are guarded by a check for rows.
LRoomConditionDialog::LRoomConditionDialog(LMenuContext& context, RoomConditionTable table,
                                           bool searchDialog)
    : context_(context), table_(table), cursor_(std::int32_t(table.rows.size()) - 1) {
    if (searchDialog && context_.japanese()) {
        searchJapanese_ = true;
        labelX_ = 90, valueX_ = 182, cursorX_ = 56, barLeft_ = 72;
    } else if (searchDialog) {
        valueX_ = 206;
    }
    // Without rows no layers are made, so the destructor and setShown() test them for null.
    if (table_.rows.empty()) return;
    build();
    const float barWidth = searchDialog ? (searchJapanese_ ? 260.0f : 290.0f) : 300.0f;
    bar_->width = barWidth;
    frame_->width = searchJapanese_ ? 320.0f : 328.0f;
}

void LRoomConditionDialog::build() {
    using namespace room_condition_dialog;
    frame_ = makeRef<LFrameLayer>(0, kPriority);
    // Each row takes 16 and the rim 56: four rows give a height of 120 and a y of 84. Adding half
    // the height keeps the top edge at 24 for any number of rows.
    frame_->height = float(table_.rows.size()) * 16.0f + 56.0f;
    frame_->setPosition(200.0f, 24.0f + frame_->height / 2.0f, 0.0f);
    frame_->setPieces(kWindowSet, 1, 6, 2, 8, 5, 9, 3, 7, 4);
    bar_ = makeRef<LFrameLayer>(0, kPriority);
    bar_->setHorizontalPieces(kBarSet, 1, 2, 3);
    bar_->height = 16.0f;
    bar_->setColor(236.0f / 255.0f, 215.0f / 255.0f, 158.0f / 255.0f, 1.0f);
    // The bar and the cursor stay hidden until redraw() has given them a row.
    bar_->setVisible(false);
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(bar_, 60, 1.0f, 0.2f));
    cursorLayer_ = makeRef<LAnimeLayer>(0, kPriority);
    cursorLayer_->sprite()->animeId = kCursorSet;
    cursorLayer_->sprite()->position = 1;
    cursorLayer_->sprite()->applyFrame();
    cursorLayer_->setVisible(false);
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(cursorLayer_, LVec3{-2, 0, 0},
                                                                     LVec3{2, 0, 0}, 8, 22));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i].setPriority(kPriority);
        values_[i].setPriority(kPriority);
    }
}

LRoomConditionDialog::~LRoomConditionDialog() {
    // The behaviours were registered outside this object in build(), so they have to be taken off
    // here or they would go on after the dialog has closed.
    if (bar_) removeLayerBehaviors(bar_.get());
    if (cursorLayer_) removeLayerBehaviors(cursorLayer_.get());
}

int LRoomConditionDialog::update() {
    switch (state_) {
        // One update passes without reading keys, so the press that opened the dialog is not taken
        // as an answer if it is still reported.
        case Opening:
            state_ = Choosing;
            break;
        case Choosing:
            if (context_.pressed(KEY_A) && !table_.rows.empty()) {
                // True means the choice dialog has opened and the step ends; after the action row
                // the state is Confirmed and is reported in the next update().
                if (choose()) return 0;
                break;
            }
            if (context_.pressed(KEY_B)) {
                context_.playSoundEffect(kSeCancel);
                state_ = Cancelled;
                return 0;
            }
            moveCursor();
            break;
        case Cancelled:
            reportCancelled();
            return 1;
        case Confirmed:
            reportConfirmed();
            return 1;
    }
    if (!table_.rows.empty() && cursor_ != drawnCursor_) redraw();
    return 0;
}

// A on a row: the action row confirms, an option row opens its choices (true: return at once).
bool LRoomConditionDialog::choose() {
    using namespace room_condition_dialog;
    context_.playSoundEffect(kSeConfirm);
    const RoomConditionRow& row = table_.rows[std::size_t(cursor_)];
    if (row.kind == 1) {
        state_ = Confirmed;
        return false;
    }
    const bool jp = context_.japanese();
    std::vector<std::u16string_view> choices;
    // The choices keep the order of the options, so the answer can be stored as the row's
    // selection unchanged.
    for (std::int32_t i = 0; i < row.optionCount; ++i)
        choices.push_back(jp ? row.options[std::size_t(i)].japanese
                             : row.options[std::size_t(i)].english);
    context_.openDialog(jp ? row.label.japanese : row.label.english, choices,
                        selectedOption(std::size_t(cursor_)), kChoiceSkin, this);
    return true;
}

// Up and Down wrap round only on a fresh press, while a held key stops at the end: among five
// rows, holding Up from row 2 halts at row 0 and a new press goes to row 4. Left and Right move by
// one too but do not wrap.
void LRoomConditionDialog::moveCursor() {
    const std::int32_t last = std::int32_t(table_.rows.size()) - 1, before = cursor_;
    if (last < 0) return;
    if (context_.repeated(KEY_UP)) {
        if (cursor_ > 0)
            --cursor_;
        else if (context_.pressed(KEY_UP))
            cursor_ = last;
    } else if (context_.repeated(KEY_DOWN)) {
        if (cursor_ < last)
            ++cursor_;
        else if (context_.pressed(KEY_DOWN))
            cursor_ = 0;
    } else if (context_.repeated(KEY_LEFT)) {
        cursor_ = std::max(cursor_ - 1, 0);
    } else if (context_.repeated(KEY_RIGHT)) {
        cursor_ = std::min(cursor_ + 1, last);
    }
    if (cursor_ != before) context_.playSoundEffect(kSeCursor);
}

void LRoomConditionDialog::onResult(std::int32_t choice) {
    // -1 leaves the selection as it was.
    if (choice == -1 || table_.rows.empty()) return;
    // The cursor moves only in update(), so it still stands on the row whose choices were opened.
    table_.selection[std::size_t(cursor_)] = choice;
    drawnCursor_ = -1;
    redraw();
}

// Keeps the index within the row's options: with three options a stored 5 gives 2, and with none
// the result is 0.
std::int32_t LRoomConditionDialog::selectedOption(std::size_t row) const {
    const std::int32_t options = table_.rows[row].optionCount;
    return clampInt(table_.selection[row], 0, std::max(options - 1, 0));
}

void LRoomConditionDialog::redraw() {
    drawnCursor_ = cursor_;
    const float top = table_.rows[std::size_t(cursor_)].top;
    cursorLayer_->setVisible(true);
    cursorLayer_->setPosition(cursorX_, top, 0.0f);
    bar_->setVisible(true);
    bar_->setTopLeft(barLeft_, top + 3.0f);
    const bool jp = context_.japanese();
    // Rows beyond the number of text objects are not drawn.
    for (std::size_t i = 0; i < table_.rows.size() && i < labels_.size(); ++i) {
        const RoomConditionRow& row = table_.rows[i];
        labels_[i].clear();
        labels_[i].setPen(labelX_, row.top + 2.0f, 0.0f);
        labels_[i].append(jp ? row.label.japanese : row.label.english);
        // Only option rows have a value to show; the action row ends with its label.
        if (row.kind != 0) continue;
        const RoomConditionText& option = row.options[std::size_t(selectedOption(i))];
        values_[i].clear();
        values_[i].setPen(valueX_, row.top + 2.0f, 0.0f);
        values_[i].append(jp ? option.japanese : option.english);
    }
}

void LRoomConditionDialog::setShown(bool shown) {
    if (frame_) frame_->setVisible(shown);
    if (bar_) bar_->setVisible(shown);
    if (cursorLayer_) cursorLayer_->setVisible(shown);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i].setVisible(shown);
        values_[i].setVisible(shown);
    }
}

void LRoomConditionDialog::suspend() {
    setShown(false);
}

void LRoomConditionDialog::resume() {
    setShown(true);
    // The redraw puts the bar and cursor back on the current row; an empty table has no row to
    // index.
    if (!table_.rows.empty()) redraw();
}

// The role and play type that select the table are kept, because reportConfirmed() needs the same
// pair to know what each row means.
LSubMode_net_dialogRoomSearch::LSubMode_net_dialogRoomSearch(
    LMenuContext& context, int roomRole, int playType,
    LDialogListener_net_dialogRoomSearch* listener)
    : LRoomConditionDialog(context, roomSearchTable(roomRole, playType), true),
      roomRole_(roomRole),
      playType_(playType),
      listener_(listener) {}

void LSubMode_net_dialogRoomSearch::reportCancelled() {
    if (listener_) listener_->onRoomSearch(true, 2, 2, 3);
}

void LSubMode_net_dialogRoomSearch::reportConfirmed() {
    if (!listener_) return;
    if (roomRole_ == 1) {
        // For role 1 only the first row counts, and any option but the first is reported as 2.
        listener_->onRoomSearch(false, selection(0) != 0 ? 2 : 0, 2, 3);
        return;
    }
    if (playType_ < 6 || playType_ > 14) return;
    // These turn the option's position into the area value. Option 2 becomes area 4, but for play
    // type 13, whose list lacks the leading 0, it becomes 5.
    static constexpr std::int32_t kAreas[] = {0, 1, 4, 5, 2};
    static constexpr std::int32_t kPublicAreas[] = {1, 4, 5, 2};
    const std::int32_t pick = selection(0);
    const std::int32_t area =
        playType_ == 13 ? kPublicAreas[clampInt(pick, 0, 3)] : kAreas[clampInt(pick, 0, 4)];
    // The number of rows read differs by play type: 6 reads the area alone, 7 to 11 pass row 1 as
    // the last argument, and 12 to 14 use rows 1 and 2.
    if (playType_ == 6)
        listener_->onRoomSearch(false, area, 2, 3);
    else if (playType_ >= 12)
        listener_->onRoomSearch(false, area, selection(1), selection(2));
    else
        listener_->onRoomSearch(false, area, 2, selection(1));
}

LSubMode_net_dialogRoomWish::LSubMode_net_dialogRoomWish(
    LMenuContext& context, int playType, LDialogListener_net_dialogRoomWish* listener)
    : LRoomConditionDialog(context, roomWishTable(playType), false),
      playType_(playType),
      listener_(listener) {}

void LSubMode_net_dialogRoomWish::reportCancelled() {
    if (listener_) listener_->onRoomWish(true, 0, 0, 0, 0);
}

void LSubMode_net_dialogRoomWish::reportConfirmed() {
    if (!listener_) return;
    // Play types 12 and 14 read just two rows, and the second one goes to the third condition; the
    // conditions without a row are reported as 0.
    if (playType_ >= 6 && playType_ <= 11)
        listener_->onRoomWish(false, selection(0), selection(1), selection(2), selection(3));
    else if (playType_ == 12 || playType_ == 14)
        listener_->onRoomWish(false, selection(0), 0, selection(1), 0);
}
