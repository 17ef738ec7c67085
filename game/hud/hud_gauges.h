// The main display's gauges: the local player's own gauge in the top left corner and the
// target gauge along the bottom edge (the lock-on target, else the stage's first boss).
// Main thread only; made and updated by the stage HUD (stage_hud.h).
#pragma once

#include "game/app/stage_play.h"
#include "game/hud/hud_parts.h"
#include "game/objects/object_handle.h"
#include "game/ui/frame_layer.h"

class LBgTask_gaugeSelf : public LBgTask {
public:
    LBgTask_gaugeSelf();
    void update() override;
    void reset() override;
    void setVisible(bool show) override;
    bool isVisible() const override { return visible_; }
    void setRoomInfo(bool, int, int, bool) override {}  // no room line

    static constexpr float kBarLength = 91.0f;
    LAnimeSprite* frame() const { return frame_.get(); }
    LAnimeSprite* hpBar() const { return hpBar_.get(); }
    LAnimeSprite* lowerBar() const { return lowerBar_.get(); }
    LAnimeSprite* mpBar() const { return mpBar_.get(); }
    const LAnimeTextLayer& hpText() const { return *hpText_; }
    const LAnimeTextLayer& mpText() const { return *mpText_; }

private:
    void refresh();
    void forget();

    bool visible_ = false;
    ObjectHandle handle_ = 0;
    int lowerHp_ = -1, hp_ = -1, maxHp_ = -1, mp_ = -1, maxMp_ = -1;
    RRef<LAnimeSprite> frame_;
    RRef<LAnimeTextLayer> hpText_, mpText_;
    RRef<LAnimeSprite> lowerBar_, hpBar_, mpBar_;
};

class LBgTask_gaugeTarget : public LBgTask {
public:
    LBgTask_gaugeTarget();
    void update() override;
    void reset() override;
    void setVisible(bool show) override;
    bool isVisible() const override { return visible_; }
    void setRoomInfo(bool, int, int, bool) override {}  // no room line

    ObjectHandle target() const { return target_; }
    const LFrameLayer& frame() const { return *frame_; }
    LAnimeSprite* icon() const { return icon_.get(); }
    LAnimeSprite* hpBar() const { return hpBar_.get(); }
    LAnimeSprite* lowerBar() const { return lowerBar_.get(); }
    // The frame's width for a maximum of hit points (bars are 34 shorter).
    static int gaugeWidth(int maxHp) { return maxHp < 1000 ? 156 : maxHp < 5000 ? 348 : 400; }

private:
    void refresh(bool hideOnly);
    void layOut(bool bossA, int width);

    bool visible_ = true;
    bool layoutDirty_ = true;
    ObjectHandle target_ = 0;
    bool lockedOn_ = false;
    int lowerHp_ = -1, hp_ = -1, maxHp_ = -1;
    RRef<LFrameLayer> frame_;
    RRef<LAnimeSprite> icon_, lowerBar_, hpBar_;
};

// A frame and a long text that nothing fills; only shown and hidden.
class LBgTask_messageBox : public LBgTask {
public:
    LBgTask_messageBox();
    void update() override {}
    void reset() override;
    void setVisible(bool show) override;
    bool isVisible() const override { return visible_; }
    void setRoomInfo(bool, int, int, bool) override {}  // no room line

private:
    bool visible_ = false;
    RRef<LFrameLayer> frame_;
};
