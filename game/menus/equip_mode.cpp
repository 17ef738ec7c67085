#include "game/menus/equip_mode.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/menus/menu_cursor.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/item_table.h"
#include "game/objects/stat_block.h"
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/ui/dialog_launchers.h"

namespace {

constexpr int kShopMode = 14;
constexpr int kCharaSelectMode = 10;
constexpr int kShopMedal = 7;
constexpr int kShopAchievement = 1;
constexpr int kShopkeeper = 8;
constexpr int kCategoryRows = 6;
constexpr int kItemRowsShown = 8;
constexpr int kConfirmWaitSteps = 20;
constexpr int kStageFadeSteps = 10;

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

constexpr std::array<std::array<std::u16string_view, 2>, kEquipCategoryCount> kCategoryNames = {{
    {u"ぶき", u"Weapon"},
    {u"たて", u"Shield"},
    {u"よろい", u"Armour"},
    {u"かぶと", u"Helmet"},
    {u"そうしょくひん", u"Trinket"},
}};
static_assert(kCategoryNames.size() == kEquipCategoryCount);
constexpr std::array<std::u16string_view, 6> kStatLabels = {u"Vit", u"Pie", u"Atk",
                                                            u"Def", u"Mnd", u"Spd"};

// Screen order of the stat panel and the sort labels.
constexpr std::array<int, 6> kPanelStats = {kStatVitality, kStatPiety, kStatAttack,
                                            kStatDefence,  kStatMind,  kStatSpeed};

}  // namespace

void LGameMode_equip::start() {
    state_ = 0;
    wait_ = 0;
    cursor_ = 0;
    drawnCursor_ = -1;
    category_ = 0;
    dialogKind_ = 0;
    LGameData& data = kit_.data();
    PlayState& play = data.play;
    const int count = std::clamp(play.charaListCount, 0, int(play.charaList.size()));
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
    clearPartyList(play);
    sortOrder_ = std::min<int>(data.record.itemSortOrder, kItemSortOrderCount - 1);
    screen_ = std::make_unique<LMenuListScreen>();
    showList(kCategories, -1);
    cursor_ = kExitRow;
    scrollToCursor();
}

void LGameMode_equip::suspend() {
    if (screen_) screen_->setCursorShown(false);
}

void LGameMode_equip::resume() {
    if (screen_) screen_->setCursorShown(true);
}

void LGameMode_equip::finish() {
    LGameData& data = kit_.data();
    if (sortOrder_ == data.record.itemSortOrder) return;
    data.record.itemSortOrder = std::uint16_t(sortOrder_);
    data.play.unsavedChanges = 1;
}

void LGameMode_equip::showList(int mode, int category) {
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
        for (int r = 0; r < rowCount_ && equipped != 0; ++r) {
            if (list_.items[std::size_t(r)] == equipped) cursor_ = r;
        }
    }
    firstRow_ = 0;
    drawnCursor_ = -1;
    updateStatPanel();
    scrollToCursor();
}

void LGameMode_equip::scrollToCursor() {
    if (cursor_ >= 0 && cursor_ < firstRow_) firstRow_ = cursor_;
    if (cursor_ >= firstRow_ + visibleRows_) firstRow_ = cursor_ - visibleRows_ + 1;
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, rowCount_ - visibleRows_));
}

int LGameMode_equip::cursorItem() const {
    if (listMode_ != kItems || cursor_ < 0 || cursor_ >= rowCount_) return 0;
    return list_.items[std::size_t(cursor_)];
}

int LGameMode_equip::update() {
    if (wait_ > 0) {
        --wait_;
        return 0;
    }
    LGameData& data = kit_.data();
    switch (state_) {
        case 0:
            kit_.startMenuMusicAndFadeIn();
            state_ = 1;
            break;
        case 1:
            announceShop();
            state_ = 100;
            break;
        case 100:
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
                drawnCursor_ = -1;
            }
            state_ = 100;
            break;
        }
        case 500:
            if (!kit_.fading()) state_ = 501;
            break;
        case 501:
            kit_.requestMode(kShopMode, 0);
            return 1;
        case 1000: {
            // The preview's confirm animation is not drawn yet: it counts as ended.
            if (nextMode_ == GAMEMODE_STAGE)
                kit_.fadeToBlack(kStageFadeSteps);
            else
                wait_ = kConfirmWaitSteps;
            state_ = 1001;
            break;
        }
        case 1001:
            if (!kit_.fading()) state_ = 1002;
            break;
        case 1002:
            addPartyEntry();
            kit_.requestMode(nextMode_, data.play.chosenStage);
            return 1;
        case 2000:
            if (!kit_.fading()) state_ = 2001;
            break;
        case 2001:
            kit_.requestMode(kCharaSelectMode, 0);
            return 1;
        default:
            break;
    }
    redraw();
    return 0;
}

// Once, when the shop has just opened: a notice naming its keeper.
void LGameMode_equip::announceShop() {
    LGameData& data = kit_.data();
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
    for (int c = 0; c < kEquipCategoryCount; ++c)
        entry.equipment[std::size_t(c)] = std::uint8_t(getEquippedItem(data, characterId_, c));
}

void LGameMode_equip::handleInput() {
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
            wait_ = 6;
            state_ = 500;
        }
        return;
    }
    moveCursor(keys);
}

void LGameMode_equip::confirm() {
    if (listMode_ == kCategories) {
        kit_.sound(kSeDecide);
        if (cursor_ == kExitRow) {
            if (confirmAnime_) kit_.data().play.previewTime = 0.0f;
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
    if (item != 0 && isItemObtained(kit_.data(), item)) {
        const char16_t* name = charaTypeParam(characterId_).shortName[kit_.japanese() ? 0 : 1];
        dialogKind_ = 1;
        openDialogf(kit_.text(u"%lsには装備できません", u"Cannot be equipped by %ls."),
                    name ? name : u"");
    }
}

void LGameMode_equip::openSortDialog() {
    dialogKind_ = 2;
    kit_.sound(kSeCursor);
    pushChoiceDialog(this, u"", sortOrder_, KEY_B,
                     {std::u16string(kit_.text(u"ソートなし", u"Default")), u"ID", u"Vitality",
                      u"Piety", u"Attack", u"Defence", u"Mind", u"Speed"});
}

void LGameMode_equip::onResult(std::int32_t choice) {
    if (choice >= 0 && choice < kItemSortOrderCount) {
        sortOrder_ = choice;
        showList(kItems, -1);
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

void LGameMode_equip::updateStatPanel() {
    for (std::u16string& text : statTexts_) text.clear();
    if (listMode_ != kItems) return;
    const int item = cursorItem();
    if (item == 0 || !isItemEquippable(kit_.data(), characterId_, item)) return;
    const int equipped = getEquippedItem(kit_.data(), characterId_, category_);
    for (std::size_t k = 0; k < kPanelStats.size(); ++k) {
        const int stat = kPanelStats[k];
        statTexts_[k] = formatStatDelta(itemStatBonus(item, stat) - itemStatBonus(equipped, stat));
    }
}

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

// The category list shows each category with the item in its slot and, a line lower, the exit
// row; the item list shows the entries in their colours.
std::vector<LMenuRow> LGameMode_equip::screenRows() const {
    constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    constexpr RColor kEquipped{160.0f / 255.0f, 1.0f, 160.0f / 255.0f, 1.0f};
    constexpr RColor kNotForThem{128.0f / 255.0f, 96.0f / 255.0f, 96.0f / 255.0f, 224.0f / 255.0f};
    constexpr RColor kUnobtained{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f,
                                 224.0f / 255.0f};
    const LGameData& data = kit_.data();
    std::vector<LMenuRow> rows;
    if (listMode_ == kCategories) {
        for (int c = 0; c < kEquipCategoryCount; ++c) {
            const auto& names = kCategoryNames[std::size_t(c)];
            rows.push_back({std::u16string(kit_.text(names[0], names[1])) + u": " +
                                itemName(getEquippedItem(data, characterId_, c)),
                            kWhite});
        }
        rows.push_back({});  // the empty line above the exit row
        rows.push_back({std::u16string(kit_.text(u"けってい", u"Done")), kWhite});
        return rows;
    }
    const int equipped = getEquippedItem(data, characterId_, category_);
    for (std::size_t r = 0; r < list_.items.size(); ++r) {
        const int item = list_.items[r];
        if (item == 0) {
            rows.push_back({std::u16string(kit_.text(u"なし", u"Unequip")), kWhite});
        } else if (!isItemObtained(data, item)) {
            rows.push_back(
                {std::u16string(kit_.text(u"　未入手　", u"　Unacquired　")), kUnobtained});
        } else {
            rows.push_back({itemName(item), item == equipped      ? kEquipped
                                            : list_.selectable[r] ? kWhite
                                                                  : kNotForThem});
        }
    }
    return rows;
}

// The character's name, the effect of the item under the cursor (or in the slot under it) and
// the stat changes.
std::u16string LGameMode_equip::sidePanelText() const {
    const LGameData& data = kit_.data();
    int item = 0;
    if (listMode_ == kCategories && cursor_ >= 0 && cursor_ < kEquipCategoryCount)
        item = getEquippedItem(data, characterId_, cursor_);
    else if (listMode_ == kItems && isItemObtained(data, cursorItem()))
        item = cursorItem();
    const char16_t* name = charaTypeParam(characterId_).shortName[kit_.japanese() ? 0 : 1];
    std::u16string side = isCharacterUnlocked(data, characterId_) && name
                              ? std::u16string(name)
                              : std::u16string(kit_.text(u"？？？？？", u"???"));
    if (const LItemRow* row = item > 0 ? itemRow(std::uint16_t(item)) : nullptr) {
        side += u"\n";
        side += kit_.japanese() ? row->effectJp : row->effectEn;
    }
    for (std::size_t k = 0; k < statTexts_.size(); ++k) {
        if (!statTexts_[k].empty())
            side += u"\n" + std::u16string(kStatLabels[k]) + u" " + statTexts_[k];
    }
    return side;
}

void LGameMode_equip::drawScreen() {
    if (!screen_) return;
    const bool categories = listMode_ == kCategories;
    // The exit row is drawn a line below the categories.
    const int shownCursor = categories && cursor_ == kExitRow ? kExitRow + 1 : cursor_;
    screen_->drawRows(screenRows(), firstRow_, shownCursor,
                      {32, 40, 16, categories ? kCategoryRows + 1 : visibleRows_});
    screen_->setSide(sidePanelText());
    screen_->setCorner(formatWString(u"%dG", int(kit_.data().record.gold)));
}
