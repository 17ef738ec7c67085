/*
 * Runs the equipment screen as a numbered state machine that update() advances. start() reads the
 * play state, builds the layers and shows the categories; state 100 then takes input, which moves
 * the cursor or sets another state: 210 equips, 500 leads to the shop, 1000 to the next mode and
 * 2000 back to the character choice. showList() switches between the categories and one category's
 * items and resets the rows, scroll and cursor they share. Drawing follows the cursor: redraw()
 * repaints when cursor_ differs from drawnCursor_, so setting drawnCursor_ to -1 forces a repaint.
 */
#include "game/menus/equip_mode.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/mode_helper_host.h"
#include "game/menus/mode_helpers.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/item_table.h"
#include "game/objects/stat_block.h"
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/layer_behavior.h"

namespace equip_mode {

constexpr int kShopMode = 14;
constexpr int kCharaSelectMode = 10;
constexpr int kShopMedal = 7;
constexpr int kShopAchievement = 1;
constexpr int kShopkeeper = 8;
constexpr int kCategoryRows = 6;
constexpr int kItemRowsShown = 8;
constexpr int kConfirmWaitSteps = 20;
constexpr int kStageFadeSteps = 10;
constexpr int kAllItemsMedal = 11;
constexpr int kConfirmAnimationOffset = 1;
constexpr int kPressSteps = 10;  // a pressed label shrinks from 1.1 to 1.0 over these

constexpr std::uint16_t kScreenSet = 72, kHintSet = 36, kIconSet = 41, kUnequipIconSet = 42,
                        kEquippedIconSet = 43, kMarkSet = 40, kStatGlyphs = 56;
constexpr std::uint16_t kHeaderFrame = 4, kExitLabelFrame = 21, kStatPanelFrame = 22,
                        kShopHintFrame = 8, kSortHintFrame = 8, kRestockFrame = 11;
constexpr float kListX = 32, kListY = 40, kRowHeight = 16;
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RColor kEquipped{160.0f / 255.0f, 1.0f, 160.0f / 255.0f, 1.0f};
constexpr RColor kNotForThem{128.0f / 255.0f, 96.0f / 255.0f, 96.0f / 255.0f, 224.0f / 255.0f};
constexpr RColor kUnobtained{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 224.0f / 255.0f};
constexpr RColor kNameColour{1.0f, 0.7529412f, 0.0f, 1.0f};

// Where a play type goes after this screen. shop only permits the shop, which also needs its
// medal; confirmAnime makes the exit row change the preview's animation before leaving.
struct NextModeRow {
    int nextMode;
    bool shop;
    bool confirmAnime;
};

// By play type 0..16 (0, 13 and 15 as any other).
constexpr std::array<NextModeRow, 17> kNextModes = {{
    {5, false, false},  // 0
    {9, true, true},    // 1 campaign: the quest select
    {8, true, true},
    {8, true, true},
    {8, true, true},   // 2-4: the stage
    {8, false, true},  // 5 test stage
    {18, true, true},
    {18, true, true},
    {18, true, true},
    {18, true, true},
    {18, true, true},
    {18, true, true},
    {18, true, true},   // 6-12: the matching menu
    {5, false, false},  // 13
    {18, true, true},   // 14
    {5, false, false},  // 15
    {19, true, true},   // 16: straight to the network entry
}};
static_assert(kNextModes.size() == 17);

// Screen order of the stat panel and the sort labels.
constexpr std::array<int, 6> kPanelStats = {kStatVitality, kStatPiety, kStatAttack,
                                            kStatDefence,  kStatMind,  kStatSpeed};

// The screen opens at 0; 500 leaves for the shop, 1001 for the next mode and 2000 back to the
// character choice once the screens are faded out.
constexpr std::array kEquipSteps{
    LMenuStep{.state = 0, .kind = LMenuStepKind::openMenu, .next = 1},
    LMenuStep{.state = 500, .kind = LMenuStepKind::afterFade, .next = 501},
    LMenuStep{.state = 501, .kind = LMenuStepKind::askMode, .mode = kShopMode},
    LMenuStep{.state = 1001, .kind = LMenuStepKind::afterFade, .next = 1002},
    LMenuStep{.state = 2000, .kind = LMenuStepKind::afterFade, .next = 2001},
    LMenuStep{.state = 2001, .kind = LMenuStepKind::askMode, .mode = kCharaSelectMode}};
}  // namespace equip_mode

void LGameMode_equip::start() {
    using namespace equip_mode;
    state_ = 0;
    wait_ = 0;
    cursor_ = 0;
    drawnCursor_ = -1;
    category_ = 0;
    dialogKind_ = 0;
    LGameData& data = kit_.data();
    PlayState& play = data.play;
    const int count = std::clamp(play.charaListCount, 0, int(play.charaList.size()));
    // When the chosen character is not in the list, index 0 stands and the first entry is used
    // instead; with an empty list the chosen character itself is used.
    int listIndex = 0;
    for (int i = 0; i < count; ++i) {
        if (play.charaList[std::size_t(i)] == play.chosenChara) {
            listIndex = i;
            break;
        }
    }
    characterId_ = count > 0 ? play.charaList[std::size_t(listIndex)] : play.chosenChara;
    const int type = play.playType;
    const NextModeRow& row = kNextModes[type >= 0 && type < 17 ? std::size_t(type) : 0];
    nextMode_ = row.nextMode;
    shopOpen_ = row.shop && hasMedalFlag(data, kShopMedal);
    confirmAnime_ = row.confirmAnime;
    if (type == kPlayJoinInvitation) {
        play.roomRole = kRoomGuest;
        play.passwordFlag = 0;
    }
    // The party is emptied here and gets its local entry again in state 1002, so that the entry
    // carries the equipment chosen on this screen.
    clearPartyList(play);
    // A stored order of 9 becomes 7, the last valid one; finish() then finds that the two differ
    // and writes a valid order back.
    sortOrder_ = std::min<int>(data.record.itemSortOrder, kItemSortOrderCount - 1);
    // The layers must exist before showList(), whose picture and panel updates skip their layer
    // work while frame_ is null.
    buildScreen();
    showList(kCategories, -1);
    // showList() leaves the cursor on the first category; the screen opens on the exit row
    // instead, so that A at once goes on with the equipment as it is.
    cursor_ = kExitRow;
    scrollToCursor();
}

// The frame with the character's name and preview, the exit label, the stat panel and its six
// texts, the hints and the restock badge, and a pair of row pictures per visible row.
void LGameMode_equip::buildScreen() {
    using namespace equip_mode;
    frame_ = std::make_unique<LCharaScreenFrame>(kHeaderFrame);
    preview_ = frame_->preview();
    const LGameData& data = kit_.data();
    if (LModeHelperHost* host = modeHelperHost())
        setCharaPreviewAnime(*host, characterId_, data.play.chosenColour, preview_, 0);
    const char16_t* name = charaTypeParam(characterId_).shortName[kit_.japanese() ? 0 : 1];
    frame_->setName(isCharacterUnlocked(data, characterId_) && name
                        ? std::u16string_view(name)
                        : kit_.text(u"？？？？？", u"???"),
                    kNameColour);
    frame_->setGold(data.record.gold);
    // The stat panel lies over the right end of the highlight bar.
    constexpr std::int32_t kPanel = kCharaScreenBarPriority - 1;
    // The exit label by its middle, level with the cursor on the exit row.
    exitLabel_ =
        makeCentredFrameLayer(kScreenSet, kExitLabelFrame, kCharaScreenRowPriority, 118, 142);
    statPanel_ = makeFrameLayer(kScreenSet, kStatPanelFrame, kPanel, 200, 34);
    shopHint_ = makeFrameLayer(kScreenSet, shopOpen_ ? kShopHintFrame : 0, kCharaScreenTextPriority,
                               123, 175);
    // The sort pill sits in the description window's top right corner, beside the description's
    // lines rather than over their start as at x 94, where it hid the item's description; it ends
    // left of the window's right rim (from x 376).
    sortHint_ = makeFrameLayer(kHintSet, kSortHintFrame, kCharaScreenTextPriority, 318, 177);
    restockBadge_ = makeFrameLayer(kScreenSet, kRestockFrame, kCharaScreenTextPriority, 98, 158);
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(restockBadge_, LVec3{0, -1, 0},
                                                                     LVec3{0, 1, 0}, 8, 22));
    for (std::size_t k = 0; k < statLayers_.size(); ++k) {
        statLayers_[k] = makeRef<LAnimeTextLayer>(0, kPanel - 1);
        statLayers_[k]->setGlyphSet(kStatGlyphs, u" 0123456789-.△%↑↓^", -2);
        statLayers_[k]->setPosition(244.0f, 78.0f + 14.0f * float(k), 0.0f);
    }
    for (RowPictures& row : rows_) {
        row.icon = makeFrameLayer(kIconSet, 0, kCharaScreenRowPriority, 0, 0);
        row.mark = makeFrameLayer(kMarkSet, 0, kCharaScreenMarkPriority, 0, 0);
    }
    listText_.setPriority(kCharaScreenTextPriority);
}

// What each list shows beside its rows: the exit label, the shop hint and the restock badge with
// the categories, the sort hint with an item list (updateStatPanel shows its stat panel).
void LGameMode_equip::showListPictures() {
    using namespace equip_mode;
    if (!frame_) return;
    const LGameData& data = kit_.data();
    const bool categories = listMode_ == kCategories;
    shopHint_->setVisible(categories);
    restockBadge_->setVisible(categories && shopOpen_ && data.play.shopRestock &&
                              !hasMedalFlag(data, kAllItemsMedal));
    sortHint_->setVisible(!categories);
    exitLabel_->setVisible(categories);
}

// The four layers that were given behaviors, looping or on a press, are cleared of them so that
// none goes on running on a layer of a closed screen.
LGameMode_equip::~LGameMode_equip() {
    for (const RRef<LAnimeLayer>& layer : {restockBadge_, exitLabel_, shopHint_, sortHint_})
        if (layer) removeLayerBehaviors(layer.get());
}

void LGameMode_equip::suspend() {
    if (frame_) frame_->setCursorShown(false);
}

void LGameMode_equip::resume() {
    if (frame_) frame_->setCursorShown(true);
}

// The sort order lives in the member while the screen is open and reaches the save record here. An
// unchanged order returns early, so that merely visiting the screen does not mark the save as
// changed.
void LGameMode_equip::finish() {
    LGameData& data = kit_.data();
    if (sortOrder_ == data.record.itemSortOrder) return;
    data.record.itemSortOrder = std::uint16_t(sortOrder_);
    data.play.unsavedChanges = 1;
}

// Switches the screen to the categories or to one category's items. A category of -1 keeps the
// current one, which callers use to go back or to sort again. The list and cursor are set before
// updateStatPanel(), which reads the item under the cursor, and scrolling needs the new row
// counts.
void LGameMode_equip::showList(int mode, int category) {
    using namespace equip_mode;
    if (category >= 0) category_ = category;
    listMode_ = mode;
    if (mode == kCategories) {
        rowCount_ = kCategoryRows;
        visibleRows_ = kCategoryRows;
        cursor_ = category_;
        list_ = {};
    } else {
        list_ = buildEquipItemList(kit_.data(), category_, characterId_, sortOrder_);
        rowCount_ = int(list_.items.size());
        visibleRows_ = kItemRowsShown;
        const int equipped = getEquippedItem(kit_.data(), characterId_, category_);
        cursor_ = 0;
        // An empty slot skips the search and leaves the cursor on row 0, the unequip entry; a worn
        // item missing from the list also ends there.
        for (int r = 0; r < rowCount_ && equipped != 0; ++r) {
            if (list_.items[std::size_t(r)] == equipped) cursor_ = r;
        }
    }
    firstRow_ = 0;
    // The rows now belong to another list: a kept value could match the new cursor and suppress
    // the repaint, or make redraw() clear the new mark of the wrong item.
    drawnCursor_ = -1;
    showListPictures();
    updateStatPanel();
    scrollToCursor();
}

// Moves the window just far enough to hold the cursor: row 12 with 8 rows shown gives 12 - 8 + 1 =
// 5. The clamp stops it at the end, so the 38 entries of category 0 never start beyond row 30. A
// list that fits whole stays at 0, and a negative cursor does not pull the window.
void LGameMode_equip::scrollToCursor() {
    if (cursor_ >= 0 && cursor_ < firstRow_) firstRow_ = cursor_;
    if (cursor_ >= firstRow_ + visibleRows_) firstRow_ = cursor_ - visibleRows_ + 1;
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, rowCount_ - visibleRows_));
}

// Gives 0 both for the unequip entry and while the categories are shown, so a caller that must
// tell them apart checks listMode_ as well.
int LGameMode_equip::cursorItem() const {
    if (listMode_ != kItems || cursor_ < 0 || cursor_ >= rowCount_) return 0;
    return list_.items[std::size_t(cursor_)];
}

int LGameMode_equip::update() {
    using namespace equip_mode;
    // While wait steps remain nothing below runs, neither input nor redraw, which gives press
    // effects time to show before the state goes on.
    if (spendWaitStep(wait_)) return 0;
    LGameData& data = kit_.data();
    switch (state_) {
        case 1:
            announceShop();
            state_ = 100;
            break;
        case 100:
            // The request is looked at in this state alone, so an equip or a departure under way
            // finishes first.
            if (finishRequested) return 1;
            handleInput();
            break;
        case 210: {
            const int item = cursorItem();
            setEquippedItem(data, characterId_, category_, item);
            data.play.unsavedChanges = 1;
            if (item == 0) {
                showList(kCategories, -1);
            } else {
                // The cursor stays on the same row, so the repaint must be forced to show the new
                // worn marking and stat differences.
                drawnCursor_ = -1;
            }
            state_ = 100;
            break;
        }
        case 1000: {
            const bool skipped = (kit_.keys().pressed & (KEY_A | KEY_B)) && !kit_.subModeOpen();
            if (!skipped && !confirmAnimationEnded()) break;
            // The stage gets a 10-step fade to black, other modes a 20-step pause. State 1001
            // follows in either case and waits for the fade.
            if (nextMode_ == GAMEMODE_STAGE)
                kit_.fadeToBlack(kStageFadeSteps);
            else
                wait_ = kConfirmWaitSteps;
            state_ = 1001;
            break;
        }
        case 1002:
            // Not a table step like the other departures: the party entry must be written before
            // the mode is asked for, and the chosen stage goes with the request.
            addPartyEntry();
            kit_.requestMode(nextMode_, data.play.chosenStage);
            return 1;
        default:
            if (runMenuStep(kEquipSteps, kit_, state_)) return 1;
    }
    redraw();
    if (preview_) data.play.previewTime = preview_->time;
    return 0;
}

// A looping confirm animation counts as ended at once; so does a preview without animations.
bool LGameMode_equip::confirmAnimationEnded() const {
    return !preview_ || !preview_->rani() || preview_->isLoopingAnime() || !preview_->playing;
}

// Once, when the shop has just opened: a notice naming its keeper.
void LGameMode_equip::announceShop() {
    using namespace equip_mode;
    LGameData& data = kit_.data();
    // State 1 runs on every visit; the new flag, cleared below, is what limits the notice and the
    // achievement to the first one with the shop open.
    if (!shopOpen_ || !isMedalFlagNew(data, kShopMedal)) return;
    kit_.sound(kSeGetItem);
    dialogKind_ = 1;
    const char16_t* keeper = charaTypeParam(kShopkeeper).shortName[kit_.japanese() ? 0 : 1];
    const std::u16string name = keeper ? keeper : u"";
    openChoiceDialog(nullptr,
                     kit_.japanese()
                         ? u"「" + name + u"の店」が開きました！\n装備画面から行けます。"
                         : name + u"'s shop is open!\nVisit it from the equipment screen.",
                     0);
    clearMedalFlagNew(data, kShopMedal);
    if (data.achievements) data.achievements->unlock(kShopAchievement);
}

// The local player's entry with the chosen character and colour, carrying its equipment.
void LGameMode_equip::addPartyEntry() {
    LGameData& data = kit_.data();
    PlayState& play = data.play;
    addLocalPartyEntry(data, 0, play.chosenChara, play.chosenColour, play.chosenValue);
    const int current = play.currentPartyEntry;
    if (current < 0 || current >= kPartyCapacity) return;
    PartyEntry& entry = play.party[std::size_t(current)];
    if (entry.charaId != characterId_) return;
    // Ids are narrowed to eight bits, which holds while the category ranges stay at or below 255;
    // the highest is now 182.
    for (int c = 0; c < kEquipCategoryCount; ++c)
        entry.equipment[std::size_t(c)] = std::uint8_t(getEquippedItem(data, characterId_, c));
}

void LGameMode_equip::handleInput() {
    using namespace equip_mode;
    const LMenuPortKeys keys = kit_.keys();
    if (keys.pressed & KEY_A) return confirm();
    if (keys.pressed & KEY_B) {
        kit_.sound(kSeCancel);
        if (listMode_ == kCategories) {
            state_ = 2000;
        } else {
            showList(kCategories, -1);
        }
        return;
    }
    if (keys.pressed & KEY_X) {
        if (listMode_ == kItems) return openSortDialog();
        if (shopOpen_) {
            kit_.sound(kSeDecide);
            if (frame_) {
                frame_->fadeCursorOut();
                addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(
                    shopHint_, kPressSteps, 1.1f, 1.0f));
            }
            wait_ = 6;
            state_ = 500;
        }
        return;
    }
    moveCursor(keys);
}

void LGameMode_equip::confirm() {
    using namespace equip_mode;
    if (listMode_ == kCategories) {
        kit_.sound(kSeDecide);
        if (cursor_ == kExitRow) {
            PlayState& play = kit_.data().play;
            LModeHelperHost* host = modeHelperHost();
            if (confirmAnime_ && host) {
                play.previewTime = 0.0f;
                setCharaPreviewAnime(*host, characterId_, play.chosenColour, preview_,
                                     kConfirmAnimationOffset);
            }
            if (frame_) {
                frame_->fadeCursorOut();
                addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(
                    exitLabel_, kPressSteps, 1.1f, 1.0f));
            }
            state_ = 1000;
        } else if (cursor_ >= 0 && cursor_ < kExitRow) {
            showList(kItems, cursor_);
        }
        return;
    }
    if (cursor_ >= 0 && cursor_ < rowCount_ && list_.selectable[std::size_t(cursor_)]) {
        kit_.sound(kSeDecide);
        state_ = 210;
        return;
    }
    kit_.sound(kSeError);
    const int item = cursorItem();
    // An unobtained item gets just the error sound; the message is for one that is owned but whose
    // mask lacks this character.
    if (item != 0 && isItemObtained(kit_.data(), item)) {
        const char16_t* name = charaTypeParam(characterId_).shortName[kit_.japanese() ? 0 : 1];
        dialogKind_ = 1;
        openDialogf(kit_.text(u"%lsには装備できません", u"Cannot be equipped by %ls."),
                    name ? name : u"");
    }
}

void LGameMode_equip::openSortDialog() {
    using namespace equip_mode;
    dialogKind_ = 2;
    kit_.sound(kSeCursor);
    if (sortHint_)
        addLayerBehavior(
            std::make_unique<LLayerBehavior_changeScale>(sortHint_, kPressSteps, 1.1f, 1.0f));
    // The labels stand in the order of LItemSortOrder, so onResult() can use the chosen index
    // directly as the sort order.
    pushChoiceDialog(this, u"", sortOrder_, KEY_B,
                     {std::u16string(kit_.text(u"ソートなし", u"Default")), u"ID", u"Vitality",
                      u"Piety", u"Attack", u"Defence", u"Mind", u"Speed"});
}

// Receives the sort dialog's choice. A result outside 0 to 7 keeps the order and the list as they
// are; either way input resumes in state 100.
void LGameMode_equip::onResult(std::int32_t choice) {
    if (choice >= 0 && choice < kItemSortOrderCount) {
        sortOrder_ = choice;
        showList(kItems, -1);
        // showList() has put the cursor on the worn item; after a new sort the list is shown from
        // its top instead.
        cursor_ = 0;
        scrollToCursor();
    }
    state_ = 100;
    dialogKind_ = 0;
}

void LGameMode_equip::moveCursor(const LMenuPortKeys& keys) {
    const int before = cursor_;
    if (!movePortCursor(keys, cursor_, rowCount_, visibleRows_)) return;
    if (before >= 0 && cursor_ != before) kit_.sound(kSeCursor);
    scrollToCursor();
}

// Writes, for each stat, the change from the worn item to the one under the cursor: a bonus of 12
// against 5 gives 7 with an up arrow. An empty slot counts as 0, so the item's full bonus appears.
// The panel is hidden on the unequip entry and on items the character may not choose.
void LGameMode_equip::updateStatPanel() {
    using namespace equip_mode;
    for (std::u16string& text : statTexts_) text.clear();
    const int item = cursorItem();
    const bool shown =
        listMode_ == kItems && item != 0 && isItemEquippable(kit_.data(), characterId_, item);
    if (shown) {
        const int equipped = getEquippedItem(kit_.data(), characterId_, category_);
        for (std::size_t k = 0; k < kPanelStats.size(); ++k) {
            const int stat = kPanelStats[k];
            statTexts_[k] =
                formatStatDelta(itemStatBonus(item, stat) - itemStatBonus(equipped, stat));
        }
    }
    if (!frame_) return;
    statPanel_->setVisible(shown);
    for (std::size_t k = 0; k < statLayers_.size(); ++k) statLayers_[k]->setText(statTexts_[k]);
}

// Repaints on a cursor change and drops the new mark of the row just left, so the mark stays
// visible while the cursor rests on it. Going back to the categories resets drawnCursor_, so the
// item last pointed at keeps its mark.
void LGameMode_equip::redraw() {
    if (cursor_ == drawnCursor_) return;
    if (listMode_ == kItems && drawnCursor_ >= 0 && drawnCursor_ < rowCount_) {
        const int left = list_.items[std::size_t(drawnCursor_)];
        if (left > 0 && left < kSaveItemCount) kit_.data().record.itemsNew.set(left, false);
    }
    drawnCursor_ = cursor_;
    updateStatPanel();
    drawScreen();
}

std::u16string LGameMode_equip::itemName(int itemId) const {
    const LItemRow* row = itemId > 0 && itemId <= 0xFFFF ? itemRow(std::uint16_t(itemId)) : nullptr;
    if (!row) return {};
    return kit_.japanese() ? row->nameJp : row->nameEn;
}

std::u16string LGameMode_equip::itemEffect(int itemId) const {
    const LItemRow* row = itemId > 0 && itemId <= 0xFFFF ? itemRow(std::uint16_t(itemId)) : nullptr;
    if (!row) return {};
    return kit_.japanese() ? row->effectJp : row->effectEn;
}

// Repaints from a cleared state: text, description, cursor and row pictures are removed first, and
// the drawn rows put back what they need. With six category rows shown, the remaining picture
// pairs stay hidden.
void LGameMode_equip::drawScreen() {
    if (!frame_) return;
    frame_->hideCursor();
    listText_.clear();
    frame_->setDescription({});
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int r = firstRow_ + int(i);
        rows_[i].icon->setVisible(false);
        rows_[i].mark->setVisible(false);
        if (int(i) >= visibleRows_ || r >= rowCount_) continue;
        if (listMode_ == kCategories)
            drawCategoryRow(int(i), r);
        else
            drawItemRow(int(i), r);
    }
    // With 38 entries and 8 shown, the down arrow goes out once firstRow_ reaches 30.
    frame_->setScrollArrows(firstRow_ > 0, firstRow_ < rowCount_ - visibleRows_);
}

void LGameMode_equip::showRowPicture(const RRef<LAnimeLayer>& layer, std::uint16_t set,
                                     std::uint16_t frame, float x, float y) {
    LAnimeSprite* sprite = layer->sprite();
    sprite->animeId = set;
    sprite->position = frame;
    sprite->applyFrame();
    layer->setPosition(x, y, 0);
    layer->setVisible(true);
}

// A category row: the category's icon and the name of the item in its slot; the exit row, a line
// lower, shows the exit label alone (and no highlight bar).
void LGameMode_equip::drawCategoryRow(int i, int r) {
    using namespace equip_mode;
    // Placed by the row number itself, as this list never scrolls: category 4 lies at 40 + 16 * 4
    // = 104.
    const float y = kListY + kRowHeight * float(r == kExitRow ? kExitRow + 1 : r);
    int item = 0;
    if (r != kExitRow) {
        showRowPicture(rows_[std::size_t(i)].icon, kIconSet, std::uint16_t(r + 1), kListX, y);
        item = getEquippedItem(kit_.data(), characterId_, r);
        listText_.setColor(kWhite);
        listText_.setPen(kListX + 18, y - 1, 0);
        listText_.append(itemName(item));
    }
    if (r != cursor_) return;
    frame_->placeCursor(kListX, y, kListX - 10, r != kExitRow);
    if (item != 0) frame_->setDescription(itemEffect(item));
}

// An item row: the unequip entry, an obtained item (its icon marked when the character wears it,
// the new mark while it is new) or an unobtained one, in the colour of what the character may do
// with it.
void LGameMode_equip::drawItemRow(int i, int r) {
    using namespace equip_mode;
    const LGameData& data = kit_.data();
    const float y = kListY + kRowHeight * float(i);
    const int item = list_.items[std::size_t(r)];
    const bool obtained = item != 0 && isItemObtained(data, item);
    const bool worn = item != 0 && item == getEquippedItem(data, characterId_, category_);
    const RowPictures& pictures = rows_[std::size_t(i)];
    const std::uint16_t categoryFrame = std::uint16_t(category_ + 1);
    bool isNew = false;
    if (item == 0) {
        showRowPicture(pictures.icon, kUnequipIconSet, 0, kListX, y);
    } else {
        showRowPicture(pictures.icon, worn ? kEquippedIconSet : kIconSet, categoryFrame, kListX, y);
        isNew = obtained && item < kSaveItemCount && data.record.itemsNew.test(item);
    }
    showRowPicture(pictures.mark, kMarkSet, isNew ? 1 : 0, kListX - 4, y);
    // The order of the tests decides overlaps: a worn item may also be selectable but must show as
    // worn, and an unobtained one is grey whatever its mask.
    listText_.setColor(item == 0                          ? kWhite
                       : !obtained                        ? kUnobtained
                       : worn                             ? kEquipped
                       : list_.selectable[std::size_t(r)] ? kWhite
                                                          : kNotForThem);
    listText_.setPen(kListX + 18, y - 1, 0);
    listText_.append(item == 0  ? kit_.text(u"なし", u"Unequip")
                     : obtained ? std::u16string_view(itemName(item))
                                : kit_.text(u"　未入手　", u"　Unacquired　"));
    if (r != cursor_) return;
    frame_->placeCursor(kListX, y, kListX - 10);
    // An unobtained item keeps the empty description, so its effect is not given away.
    if (obtained) frame_->setDescription(itemEffect(item));
}
