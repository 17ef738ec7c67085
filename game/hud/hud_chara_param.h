// The character panel on the lower screen: no panel, the local player's panel in a stage, the
// party's four panels in an online or versus stage, or the local player's panel outside a
// stage. In the stage forms the touch button or KEY_L2 swaps the panel for a picture of the
// character. The same object shows the online room's host line and conditions. Main thread
// only; made and updated by the stage HUD.
//
//   LBgTask_charaParam panel;                 // reads the game through hudHost()
//   panel.update();                           // each fixed step
//   panel.setRoomInfo(true, 1, 20, false);    // an online room's host, level 20
#pragma once

#include <array>
#include <optional>

#include "game/app/stage_play.h"
#include "game/hud/hud_parts.h"
#include "game/objects/object_handle.h"
#include "game/ui/frame_layer.h"
#include "game/ui/rani_layer.h"

enum class LPanelForm { None = 0, OwnInStage = 1, PartyInStage = 2, OwnOutside = 3 };

// The form for the stage row's flags (-1: outside a stage), the play type and the game mode.
LPanelForm choosePanelForm(int stageFlags, int playType, int gameModeId);

// What a panel shows of a character; stats in the panel's order Vitality, Piety, Attack,
// Defence, Mind, Speed.
struct LPanelValues {
    int typeId = 0;  // 0: none
    int level = 1, experience = 0;
    int lowerHp = 0, hp = 0, maxHp = 0, mp = 0, maxMp = 0;
    std::array<int, 6> stats{};
    std::optional<std::array<std::uint16_t, 5>> items;  // none: the item rows are cleared
    int reviveCount = 0, reviveTotal = 0;
    bool character = false;  // from a character (or kept from one that is gone)
};
struct LHudChosenChara;
struct LHudSavedChara;
// The own panel's preview of the chosen character: its saved record (or, in standard versus
// play, level 10 with the versus weights and items) with the maxima its stats give.
LPanelValues panelPreview(const LHudChosenChara& chosen, const LHudSavedChara& saved,
                          bool standardVersus);

class LBgTask_charaParam : public LBgTask {
public:
    static constexpr int kReviveTotal = 1800;

    struct Panel {
        LHudLabel<32> nameText, subText;
        std::array<LHudLabel<24>, 5> itemNameTexts;
        std::array<LHudLabel<16>, 5> itemEffectTexts;
        RRef<LAnimeTextLayer> levelText, hpText, hpMaxText, mpText, mpMaxText;
        std::array<RRef<LAnimeTextLayer>, 6> statTexts;
        std::array<RRef<LAnimeSprite>, 5> itemIcons;
        RRef<LAnimeSprite> expBar, lowerBar, hpBar, mpBar, reviveBar;
        std::array<RRef<LAnimeSprite>, 6> statBars;
        RRef<LAnimeSprite> rankFrame, localMark, rankTitleIcon, disconnectMark;
        RRef<LAnimeTextLayer> rankText, scoreText, countdownText;

        // Clears the texts and drops every element.
        void release();
    };
    struct Cache {
        ObjectHandle handle = 0;
        int typeId = 0;
        bool characterShown = false;  // the values came from a character, not the preview
        int level = -1, experience = -1, lowerHp = -1, hp = -1, maxHp = -1, mp = -1, maxMp = -1;
        std::array<int, 6> stats{-1, -1, -1, -1, -1, -1};
    };

    LBgTask_charaParam();
    void update() override;
    void reset() override;
    void setVisible(bool show) override;
    bool isVisible() const override { return visible_; }
    void setRoomInfo(bool show, int typeId, int level, bool random) override;
    bool isRoomInfoShown() const { return roomInfoShown_; }

    LPanelForm form() const { return form_; }
    bool pictureShown() const { return pictureShown_; }
    const Panel& panel(int slot) const { return panels_[slot]; }
    const LFrameLayer& backdrop() const { return *backdrop_; }
    LAnimeSprite& tab() const { return *tab_; }
    LAnimeSprite* plate(int slot) const { return plates_[slot].get(); }
    LRaniLayer8888* picture() const { return picture_.get(); }
    const LHudLabel<64>& hostLine() const { return hostLine_; }
    const LHudLabel<24>& conditionLabel(int row) const { return conditionLabels_[row]; }
    const LHudLabel<24>& conditionValue(int row) const { return conditionValues_[row]; }

private:
    void setPictureShown(bool shown);
    void buildPicture();
    void handlePointer();
    void toggle();
    void buildOwnPanel(int slot);
    void buildPartyPanel(int slot);
    void fillPartyLines();
    void refreshPanel(int slot, bool force);
    LPanelValues panelValues(const Cache& cache, bool force) const;
    void showHitPoints(Panel& p, Cache& cache, const LPanelValues& v, bool force);
    void showOwnValues(Panel& p, Cache& cache, const LPanelValues& v, bool force);
    void showItems(Panel& p, const LPanelValues& v);
    void showRevival(int slot, const LPanelValues& v);
    void showPanel(int slot, bool show);
    int localSlot() const;

    bool visible_ = true;
    LPanelForm form_ = LPanelForm::None;
    bool pictureShown_ = false;
    int touchLeft_ = 0, touchTop_ = 0, touchRight_ = 0, touchBottom_ = 0;
    bool touchDown_ = false, touchPressedInside_ = false;
    std::array<Cache, 4> caches_{};
    RRef<LFrameLayer> backdrop_;
    RRef<LAnimeSprite> tab_;
    RRef<LRaniLayer8888> picture_;
    std::array<Panel, 4> panels_;
    RRef<LAnimeSprite> partyBackdrop_;
    std::array<RRef<LAnimeSprite>, 4> plates_{};
    bool roomInfoShown_ = false;
    LHudLabel<64> hostLine_;
    std::array<LHudLabel<24>, 4> conditionLabels_, conditionValues_;
};
