/*
 * Shows the quest target, enemy and defeat counts and the remaining time, and flashes the frame
 * when play starts. Each update reads the quest state from the host, reduces it to a picture frame
 * and two counts with questInfoLine, writes the texts, then fires a waiting alert and advances the
 * flash. A changed picture arms the alert; it stays armed until the line is visible, the display
 * is free and play has begun.
 */
#include "game/hud/hud_quest_info.h"

#include <algorithm>

#include "engine/core/text/string_format.h"

namespace {
// Covers what the formats below produce: the padding space of "%2d", the digits, and the dashes
// and colon of the timer.
constexpr std::u16string_view kQuestGlyphs = u" 0123456789-:";

bool isVersusPlay(int playType) {
    return playType >= 12 && playType <= 14;
}

// Picture frames of area kinds 2..10.
constexpr int kAreaPictures[] = {3, 4, 5, 6, 8, 7, 9, 10, 11};

// Read whole, once; drawn at a third of its pixel size.
RRef<LRaniLayer8888> makeTargetPicture(bool japanese) {
    // If the file fails to load, the layer is still returned without an animation, so the task can
    // use it without null tests; update checks rani() before stepping it.
    RRef<LRaniLayer8888> picture = makeRef<LRaniLayer8888>(kHudMainScreen, 6, nullptr, 100);
    RRef<RRaniLoader8888> loader = makeRef<RRaniLoader8888>();
    if (loader->load(false, japanese ? LBgTask_questInfo::kTargetPictureJapanese
                                     : LBgTask_questInfo::kTargetPictureEnglish)) {
        picture->setRani(RRef<RRaniLoader>(loader));
        picture->setPixelScale(3);
    }
    picture->setScale(1, 1);
    picture->setPosition(324, 23, 0);
    return picture;
}
}  // namespace

// Counts left at -1 mean that update clears the text, which differs from a count of 0, shown as "
// 0".
LQuestInfoLine questInfoLine(const LHudQuestState& state, int playType, int liveEnemies) {
    LQuestInfoLine line;
    if (isVersusPlay(playType)) {
        line.pictureFrame = 1;
    } else if (state.areaKind == 1) {
        line.pictureFrame = state.defeatTarget != 0 ? 2 : 1;
        line.enemyCount = liveEnemies;
        // Held at 0 when more were defeated than asked for: a target of 10 with 12 defeated would
        // otherwise give -2, which update takes as no count.
        if (state.defeatTarget != 0)
            line.defeatsLeft = std::max(state.defeatTarget - state.defeatedCount, 0);
    } else if (state.areaKind >= 2 && state.areaKind <= 10) {
        // Area kind 2 is index 0. The table is not a plain offset: kind 6 gives frame 8 and kind 7
        // gives frame 7.
        line.pictureFrame = kAreaPictures[state.areaKind - 2];
    }
    return line;
}

std::u16string questTimerText(bool shown, int timeLeft) {
    if (!shown) return u"--:--";
    // Rounds up, so 0:00 appears only when nothing is left: 1 gives 60 / 60 = 1 second, and 3601
    // gives 61 seconds, shown as " 1:01".
    const int seconds = (timeLeft + 59) / 60;
    return formatWString(u"%2d:%02d", seconds / 60, seconds % 60);
}

LBgTask_questInfo::LBgTask_questInfo() {
    const bool jp = hudHost().language() == 1;
    frame_ = makeHudSprite(kHudMainScreen, 7, 44, 2, 116, 0);
    targetPicture_ = makeTargetPicture(jp);
    enemyCountText_ =
        makeHudGlyphText(kHudMainScreen, 6, 51, kQuestGlyphs, -1, jp ? 293.0f : 288.0f, 6);
    defeatCountText_ =
        makeHudGlyphText(kHudMainScreen, 6, 51, kQuestGlyphs, -1, jp ? 155.0f : 172.0f, 6);
    enemyCountText_->setTint(1, 1, 0, 1);
    defeatCountText_->setTint(1, 1, 0, 1);
    timerText_ = makeHudGlyphText(kHudMainScreen, 6, 51, kQuestGlyphs, -1, 338, 8);
    // Fills the texts before the line is first shown. pictureFrame_ starts at -1, so with a stage
    // mode present this first update also arms the alert, which cannot fire while visible_ is
    // false.
    update();
    setVisible(false);
}

void LBgTask_questInfo::update() {
    LHudHost& host = hudHost();
    if (!host.stageModeExists()) return;
    const LHudQuestState state = host.questState();
    const LQuestInfoLine line = questInfoLine(state, host.playType(), host.liveEnemyCount());
    if (line.pictureFrame != pictureFrame_) armTargetAlert(true);
    pictureFrame_ = line.pictureFrame;
    // The frame number doubles as the animation's time; the layer is refreshed only when that
    // changes.
    if (targetPicture_->rani() && targetPicture_->time != float(pictureFrame_)) {
        targetPicture_->time = float(pictureFrame_);
        targetPicture_->refresh();
    }
    if (line.enemyCount >= 0)
        enemyCountText_->setTextf(u"%2d", line.enemyCount);
    else
        enemyCountText_->clearText();
    if (line.defeatsLeft >= 0)
        defeatCountText_->setTextf(u"%2d", line.defeatsLeft);
    else
        defeatCountText_->clearText();
    timerText_->setText(questTimerText(state.timerShown, state.timeLeft));
    // Firing comes first, so a new flash takes its first step in the same update.
    fireAlert(state);
    stepFlash();
}

void LBgTask_questInfo::fireAlert(const LHudQuestState& state) {
    // Returning here leaves the alert armed, so it is delayed rather than lost while the line is
    // hidden or the main display is busy.
    if (!alertArmed_ || !visible_ || hudHost().mainDisplayBusy()) return;
    if (state.stageState != 2 && state.versusEndMode != 2) return;
    alertArmed_ = false;
    hudHost().playSound(kAlertSound);
    flashStep_ = 0;
    flashLength_ = kFlashLength;
}

void LBgTask_questInfo::stepFlash() {
    // A length of 0 means that no flash is running.
    if (flashLength_ == 0) return;
    if (++flashStep_ >= flashLength_) {
        flashStep_ = flashLength_ = 0;
        frame_->setSortFlags(1);
        frame_->setColor(1, 1, 1, 1);
        return;
    }
    const float t = static_cast<float>(flashStep_) / static_cast<float>(flashLength_);
    const bool wasPlain = frame_->blendMode() == 0;
    frame_->setSortFlags(2);
    // Colour falls from 255 towards 1 and opacity from 1 towards 0.1. At step 20 of 40, t is 0.5,
    // the colour 128 and the opacity 0.55. Step 40 is not drawn faded; it restores the plain frame
    // above.
    const float c = 255.0f - 254.0f * t;
    frame_->setColor(c, c, c, 1.0f - 0.9f * t);
    if (wasPlain) frame_->setDepth(0.0f);
}

void LBgTask_questInfo::setVisible(bool show) {
    // The play type is read at this call, and update does not move the frame, so a changed play
    // type shows only after another call. Versus keeps just the frame and the timer.
    const bool versus = isVersusPlay(hudHost().playType());
    frame_->setPosition(versus ? 332.0f : 116.0f, 0.0f, 0.0f);
    showHudFrame(*frame_, 44, versus ? 7 : 2);
    frame_->setVisible(show);
    targetPicture_->setVisible(show && !versus);
    enemyCountText_->setVisible(show && !versus);
    defeatCountText_->setVisible(show && !versus);
    timerText_->setVisible(show);
    visible_ = show;
}
