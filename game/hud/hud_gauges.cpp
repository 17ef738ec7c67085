/*
 * Shows hit points and magic points on the main display by comparing fresh values with remembered
 * ones and touching the layers only on a difference. Each gauge first settles which character it
 * follows; a change of character sets the remembered values to -1, which makes the next refresh
 * redraw. The player's gauge has a fixed layout, while the target gauge also lays itself out again
 * when the target, the lock or the maximum changes. The message box has only a frame to show or
 * hide.
 */
#include "game/hud/hud_gauges.h"

#include <algorithm>

#include "game/hud/hud_host.h"

namespace {
// The space is needed because "%5d" pads short numbers with spaces: 42 is drawn as three spaces
// and two digits.
constexpr std::u16string_view kGaugeDigits = u" 0123456789";
constexpr std::uint8_t kBossAKind = 0x08;
}  // namespace

LBgTask_gaugeSelf::LBgTask_gaugeSelf() {
    frame_ = makeHudSprite(kHudMainScreen, 7, 44, 1, 2, 0);
    hpText_ = makeHudGlyphText(kHudMainScreen, 6, 50, kGaugeDigits, 0, 72, 1);
    mpText_ = makeHudGlyphText(kHudMainScreen, 6, 50, kGaugeDigits, 0, 72, 17);
    // Of one priority, the later drawn stands in front: the white part in front of the hit
    // points, as on the target gauge.
    hpBar_ = makeHudSprite(kHudMainScreen, 6, 47, 2, 18, 7);
    lowerBar_ = makeHudSprite(kHudMainScreen, 6, 47, 1, 18, 7);
    mpBar_ = makeHudSprite(kHudMainScreen, 6, 47, 3, 18, 23);
    // Starts hidden, and refresh does not show it, so a later setVisible call has to.
    setVisible(false);
}

// Values read from a character are clamped to 0 or more, so -1 differs from them and forces both
// blocks of refresh to run.
void LBgTask_gaugeSelf::forget() {
    lowerHp_ = hp_ = maxHp_ = mp_ = maxMp_ = -1;
}

void LBgTask_gaugeSelf::reset() {
    handle_ = 0;
    forget();
}

void LBgTask_gaugeSelf::update() {
    const ObjectHandle h = localPlayerHandle();
    if (h != handle_) {
        handle_ = h;
        forget();
    }
    refresh();
}

void LBgTask_gaugeSelf::refresh() {
    // Without a character the current values fall to 0 but the maxima stay as remembered.
    int lower = 0, hp = 0, mp = 0, maxHp = maxHp_, maxMp = maxMp_;
    if (LHudChara c; readHudChara(handle_, c)) {
        lower = std::max(c.lowerHp, 0), hp = std::max(c.hp, 0), mp = std::max(c.mp, 0);
        maxHp = std::max(c.maxHp, 0), maxMp = std::max(c.maxMp, 0);
    }
    // The maximum is compared too, since it changes the bar even at equal hit points: 50 of 100 is
    // half, 50 of 200 a quarter.
    if (lower != lowerHp_ || hp != hp_ || maxHp != maxHp_) {
        lowerHp_ = lower, hp_ = hp, maxHp_ = maxHp;
        hpText_->setTextf(u"%5d", hp);
        setHudBar(lowerBar_.get(), hudFraction(lower, maxHp), kBarLength);
        setHudBar(hpBar_.get(), hudFraction(hp, maxHp), kBarLength);
    }
    if (mp != mp_ || maxMp != maxMp_) {
        mp_ = mp, maxMp_ = maxMp;
        mpText_->setTextf(u"%5d", mp);
        setHudBar(mpBar_.get(), hudFraction(mp, maxMp), kBarLength);
    }
}

void LBgTask_gaugeSelf::setVisible(bool show) {
    for (LAnimeSprite* s : {frame_.get(), lowerBar_.get(), hpBar_.get(), mpBar_.get()})
        setHudVisible(s, show);
    hpText_->setVisible(show);
    mpText_->setVisible(show);
    visible_ = show;
}

LBgTask_gaugeTarget::LBgTask_gaugeTarget() {
    frame_ = makeRef<LFrameLayer>(kHudMainScreen, 7);
    icon_ = makeHudSprite(kHudMainScreen, 7, 44, 0, 0, 0);
    // Of one priority, the later drawn stands in front: the white part (never longer than the hit
    // points) in front of the hit-point bar, whose end past it shows the red part.
    hpBar_ = makeHudSprite(kHudMainScreen, 7, 47, 2, 0, 0);
    lowerBar_ = makeHudSprite(kHudMainScreen, 7, 47, 1, 0, 0);
    // Only hides the gauge; layoutDirty_ stays true, so the first target is still laid out.
    refresh(true);
}

void LBgTask_gaugeTarget::reset() {
    if (target_ != 0 || lockedOn_) {
        layoutDirty_ = true, target_ = 0, lockedOn_ = false;
        lowerHp_ = hp_ = maxHp_ = -1;
    }
    setVisible(false);
}

void LBgTask_gaugeTarget::update() {
    ObjectHandle candidate = 0;
    bool locked = false;
    LHudChara self, other;
    // Both reads must succeed: without a local player, or with a lock whose character can't be
    // read, the choice falls to the first boss.
    if (readHudChara(localPlayerHandle(), self) && readHudChara(self.lockOnTarget, other)) {
        candidate = other.handle, locked = true;
    } else if (readHudChara(hudHost().firstBoss(), other)) {
        candidate = other.handle;
    }
    // The lock counts as a change by itself: locking on to the boss already shown keeps the handle
    // but needs another icon.
    if (candidate != target_ || locked != lockedOn_) {
        layoutDirty_ = true, target_ = candidate, lockedOn_ = locked;
        lowerHp_ = hp_ = maxHp_ = -1;
    }
    refresh(false);
}

void LBgTask_gaugeTarget::refresh(bool hideOnly) {
    LHudChara c;
    if (hideOnly || !readHudChara(target_, c)) {
        setVisible(false);
        return;
    }
    // The frame's width depends on the maximum, so a new maximum needs a new layout even for the
    // same target.
    if (c.maxHp != maxHp_) layoutDirty_ = true;
    const bool changed = c.lowerHp != lowerHp_ || c.hp != hp_ || c.maxHp != maxHp_;
    if (changed) lowerHp_ = c.lowerHp, hp_ = c.hp, maxHp_ = c.maxHp;
    const int width = gaugeWidth(maxHp_);
    if (layoutDirty_) {
        layOut((c.stageKinds & kBossAKind) != 0, width);
        // Shown only along with a new layout, so a gauge hidden by setVisible(false) stays hidden
        // until the target, the lock or the maximum changes.
        setVisible(true);
        layoutDirty_ = false;
    }
    if (changed) {
        // The bars are 34 shorter than the frame: 122 for a width of 156, 314 for 348 and 366 for
        // 400. A new maximum also sets changed, so the bars and the frame are resized in the same
        // refresh.
        const float length = static_cast<float>(width - 34);
        setHudBar(lowerBar_.get(), hudFraction(lowerHp_, maxHp_), length);
        setHudBar(hpBar_.get(), hudFraction(hp_, maxHp_), length);
    }
}

void LBgTask_gaugeTarget::layOut(bool bossA, int width) {
    const float w = static_cast<float>(width);
    frame_->setHorizontalPieces(bossA ? 46 : 45, 1, 2, 3);
    frame_->width = w;
    frame_->height = bossA ? 38.0f : 22.0f;
    frame_->markDirty();
    // The position is the frame's centre, so half the width puts its left edge at 0 whatever the
    // width.
    frame_->setPosition(w / 2, bossA ? 223.0f : 231.0f, 0.0f);
    const int barAnime = bossA ? 48 : 47;
    const float barX = bossA ? 15.0f : 16.0f, barY = bossA ? 221.0f : 231.0f;
    showHudFrame(*lowerBar_, barAnime, 1);
    showHudFrame(*hpBar_, barAnime, 2);
    lowerBar_->setPosition(barX, barY, 0.0f);
    hpBar_->setPosition(barX, barY, 0.0f);
    icon_->setPosition(18.0f, bossA ? 202.0f : 208.0f, 0.0f);
    // The icon's frame tells both the kind and the lock: 6 or 5 for the taller layout, 3 or 0 for
    // the other, the locked one first.
    showHudFrame(*icon_, 44, bossA ? (lockedOn_ ? 6 : 5) : (lockedOn_ ? 3 : 0));
}

void LBgTask_gaugeTarget::setVisible(bool show) {
    frame_->setVisible(show);
    for (LAnimeSprite* s : {icon_.get(), lowerBar_.get(), hpBar_.get()}) setHudVisible(s, show);
    visible_ = show;
}

LBgTask_messageBox::LBgTask_messageBox() {
    frame_ = makeRef<LFrameLayer>(kHudMainScreen, 2);
}

void LBgTask_messageBox::reset() {
    frame_->setVisible(false);
}

void LBgTask_messageBox::setVisible(bool show) {
    frame_->setVisible(show);
    visible_ = show;
}
