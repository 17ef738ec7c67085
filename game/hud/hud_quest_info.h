// The quest line along the top of the main display: the quest target's picture, the enemies
// still alive, the defeats still needed and the time left, with a flash and a sound once play
// begins after an alert is armed. Main thread only; made and updated by the stage HUD.
#pragma once

#include <string>

#include "game/app/stage_play.h"
#include "game/hud/hud_host.h"
#include "game/hud/hud_parts.h"
#include "game/ui/rani_layer.h"

// The picture frame, enemy count and defeats left (-1: none) of a quest state.
struct LQuestInfoLine {
    int pictureFrame = 0;
    int enemyCount = -1;
    int defeatsLeft = -1;
};
LQuestInfoLine questInfoLine(const LHudQuestState& state, int playType, int liveEnemies);
// "m:ss" of a time left in fixed steps (a begun second counts whole), "--:--" when not shown.
std::u16string questTimerText(bool shown, int timeLeft);

class LBgTask_questInfo : public LBgTask {
public:
    static constexpr int kFlashLength = 40;
    static constexpr int kAlertSound = 161;
    // The quest-target pictures, by language; the picture's step is the target kind.
    static constexpr std::u16string_view kTargetPictureEnglish =
        u"/spec_win/lang_en/misc/quest_target.rani";
    static constexpr std::u16string_view kTargetPictureJapanese =
        u"/spec_win/lang_jp/misc/quest_target.rani";

    LBgTask_questInfo();
    void update() override;
    void reset() override {}
    void setVisible(bool show) override;
    bool isVisible() const override { return visible_; }
    void setRoomInfo(bool, int, int, bool) override {}  // no room line
    void armTargetAlert(bool armed) { alertArmed_ = armed; }

    bool alertArmed() const { return alertArmed_; }
    int flashStep() const { return flashStep_; }
    int flashLength() const { return flashLength_; }
    int pictureFrame() const { return pictureFrame_; }
    LAnimeSprite& frame() const { return *frame_; }
    // Empty (no animation) when its file did not load.
    const LRaniLayer8888& targetPicture() const { return *targetPicture_; }
    const LAnimeTextLayer& timerText() const { return *timerText_; }
    const LAnimeTextLayer& enemyCountText() const { return *enemyCountText_; }
    const LAnimeTextLayer& defeatCountText() const { return *defeatCountText_; }

private:
    void fireAlert(const LHudQuestState& state);
    void stepFlash();

    bool visible_ = false;
    bool alertArmed_ = false;
    int flashStep_ = 0, flashLength_ = 0;
    int pictureFrame_ = -1;
    RRef<LAnimeSprite> frame_;
    RRef<LRaniLayer8888> targetPicture_;
    RRef<LAnimeTextLayer> enemyCountText_, defeatCountText_, timerText_;
};
