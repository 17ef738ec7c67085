// Game mode 13, the equipment: the chosen character gets one item per category. The category
// list (five categories and the exit row) opens an item list (the unequip entry and the
// category's items in the chosen sort order); A equips a selectable item, X opens the sort
// dialog, X in the category list goes to the shop once it is open, and the exit row adds the
// local player's party entry with the character's equipment and asks for the next mode by play
// type. B in the category list returns to the character select. A changed sort order is stored
// in the save record when the mode ends; nothing is saved to the cloud. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/menus/chara_screen_frame.h"
#include "game/menus/equip_item_list.h"
#include "game/menus/menu_mode_kit.h"

class GameApp;

class LGameMode_equip final : public LGameMode, public LVoskDialogListener {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_equip(GameApp& app) : kit_(app) {}
    ~LGameMode_equip() override;

    void start() override;
    void finish() override;
    int update() override;
    void suspend() override;
    void resume() override;
    void onResult(std::int32_t choice) override;

    static constexpr int kExitRow = 5;
    enum ListMode : int { kCategories = 0, kItems = 1 };

    int state() const { return state_; }
    int listMode() const { return listMode_; }
    int category() const { return category_; }
    int cursor() const { return cursor_; }
    int firstRow() const { return firstRow_; }
    int rowCount() const { return rowCount_; }
    int sortOrder() const { return sortOrder_; }
    int nextMode() const { return nextMode_; }
    bool shopOpen() const { return shopOpen_; }
    bool downArrow() const { return firstRow_ < rowCount_ - visibleRows_; }
    const LEquipItemList& list() const { return list_; }
    // The six stat-change texts (Vitality, Piety, Attack, Defence, Mind, Speed); empty when the
    // entry under the cursor is not applicable.
    const std::array<std::u16string, 6>& statTexts() const { return statTexts_; }
    // The character preview; null before start.
    const RRef<LRaniLayer>& preview() const { return preview_; }
    bool statPanelShown() const { return statPanel_ && statPanel_->visible(); }

private:
    void showList(int mode, int category);
    void announceShop();
    void addPartyEntry();
    void scrollToCursor();
    void handleInput();
    void confirm();
    void moveCursor(const LMenuPortKeys& keys);
    void openSortDialog();
    void updateStatPanel();
    void redraw();
    int cursorItem() const;
    bool confirmAnimationEnded() const;
    void buildScreen();
    void showListPictures();
    void drawScreen();
    void drawCategoryRow(int i, int r);
    void drawItemRow(int i, int r);
    void showRowPicture(const RRef<LAnimeLayer>& layer, std::uint16_t set, std::uint16_t frame,
                        float x, float y);
    std::u16string itemName(int itemId) const;
    std::u16string itemEffect(int itemId) const;

    // The per-row pictures of the visible rows: an item icon and a mark (new item) each.
    struct RowPictures {
        RRef<LAnimeLayer> icon, mark;
    };

    LMenuModeKit kit_;
    std::unique_ptr<LCharaScreenFrame> frame_;
    RRef<LRaniLayer> preview_;
    std::array<RowPictures, 8> rows_;
    RRef<LAnimeLayer> exitLabel_, statPanel_, shopHint_, sortHint_, restockBadge_;
    std::array<RRef<LAnimeTextLayer>, 6> statLayers_;
    LText1024 listText_;
    int state_ = 0;
    int wait_ = 0;
    int nextMode_ = 5;
    bool shopOpen_ = false;
    bool confirmAnime_ = false;
    int characterId_ = 0;
    int listMode_ = kCategories;
    int category_ = 0;
    int dialogKind_ = 0;
    int sortOrder_ = 0;
    LEquipItemList list_;
    int cursor_ = 0;
    int drawnCursor_ = -1;
    int rowCount_ = 0;
    int firstRow_ = 0;
    int visibleRows_ = 6;
    std::array<std::u16string, 6> statTexts_{};
};
