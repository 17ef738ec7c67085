// The character panel on the lower screen: no panel, the local player's panel in a stage, the
// party's four panels in an online or versus stage, or the local player's panel outside a
// stage. In the stage forms the touch button or KEY_L2 swaps the panel for a picture of the
// character. Main thread only; made and updated by the stage HUD.
#pragma once

#include <array>

#include "game/app/stage_play.h"
#include "game/objects/object_handle.h"
#include "game/stage/hud_parts.h"
#include "game/ui/frame_layer.h"

enum class LPanelForm { None = 0, OwnInStage = 1, PartyInStage = 2, OwnOutside = 3 };

// The form for the stage row's flags (-1: outside a stage), the play type and the game mode.
LPanelForm choosePanelForm(int stageFlags, int playType, int gameModeId);

class LBgTask_charaParam : public LBgTask {
public:
    struct Panel {
        RRef<LAnimeTextLayer> levelText, hpText, hpMaxText, mpText, mpMaxText;
        RRef<LAnimeSprite> hpBar, lowerBar, mpBar, reviveBar;
    };
    struct Cache {
        ObjectHandle handle = 0;
        int level = -1, lowerHp = -1, hp = -1, maxHp = -1, mp = -1, maxMp = -1;
    };

    LBgTask_charaParam();
    void update() override;
    void reset() override;
    void setVisible(bool show) override;
    bool isVisible() const override { return visible_; }

    LPanelForm form() const { return form_; }
    bool pictureShown() const { return pictureShown_; }
    const Panel& panel(int slot) const { return panels_[slot]; }
    const LFrameLayer& backdrop() const { return *backdrop_; }
    LAnimeSprite& tab() const { return *tab_; }

private:
    void setPictureShown(bool shown);
    void handlePointer();
    void toggle();
    void buildOwnPanel(int slot);
    void buildPartyPanel(int slot);
    void refreshPanel(int slot, bool force);
    void showPanel(int slot, bool show);
    int localSlot() const;

    bool visible_ = true;
    LPanelForm form_ = LPanelForm::None;
    bool pictureShown_ = false;
    int touchLeft_ = 0, touchTop_ = 0, touchRight_ = 0, touchBottom_ = 0;
    bool touchDown_ = false, touchPressedInside_ = false;
    std::array<Cache, 4> caches_{};
    std::array<Panel, 4> panels_{};
    RRef<LFrameLayer> backdrop_;
    RRef<LAnimeSprite> tab_, partyBackdrop_;
    std::array<RRef<LAnimeSprite>, 4> plates_{};
};
