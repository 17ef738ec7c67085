/*
 * Decides which form the panel takes and swaps it with a picture of the character. A reset drops
 * the old elements, picks the form, builds what that form needs and finishes through
 * setPictureShown, which lays out the backdrop, the touch area and the visibility. Each update
 * first handles the swap input, then refreshes the panels against their caches unless the picture
 * covers them. The form and the shown flag together steer the layout and the visibility, so both
 * must be set before either is applied.
 */
#include "game/hud/hud_chara_param.h"

#include <algorithm>

#include "game/hud/hud_host.h"

namespace {
constexpr std::uint16_t kPanelStage = 0x0010;
constexpr int kDecideSound = 2;

bool isPartyPlay(int playType) {
    return playType >= 6 && playType <= 14;
}
}  // namespace

// The sign is tested first because -1 has every bit set and would pass the kPanelStage test.
// Outside a stage only the four listed modes give a panel, and play types 12 and 13 lose it even
// there: mode 10 with type 12 gives None.
LPanelForm choosePanelForm(int stageFlags, int playType, int gameModeId) {
    if (stageFlags >= 0) {
        if ((stageFlags & kPanelStage) == 0) return LPanelForm::None;
        return isPartyPlay(playType) ? LPanelForm::PartyInStage : LPanelForm::OwnInStage;
    }
    const bool menuMode =
        gameModeId == 10 || gameModeId == 13 || gameModeId == 14 || gameModeId == 16;
    return menuMode && playType != 12 && playType != 13 ? LPanelForm::OwnOutside : LPanelForm::None;
}

LBgTask_charaParam::LBgTask_charaParam() {
    backdrop_ = makeRef<LFrameLayer>(kHudLowerScreen, 7);
    tab_ = makeHudSprite(kHudLowerScreen, 3, 54, 2, 86, 210);
    hostLine_.place(20, 28, 3);
    for (int row = 0; row < 4; ++row) {
        conditionLabels_[row].place(20, 50 + 16 * row, 3);
        conditionValues_[row].place(170, 50 + 16 * row, 3);
    }
    // Comes last because reset lays out and shows backdrop_ and tab_, which must exist by then.
    reset();
}

// Clamped because the result indexes the four panels and caches; a slot of -1 becomes 0.
int LBgTask_charaParam::localSlot() const {
    return std::clamp(hudHost().localPlayerSlot(), 0, 3);
}

void LBgTask_charaParam::reset() {
    picture_ = nullptr;
    partyBackdrop_ = nullptr;
    plates_ = {};
    // All four are released, whatever the new form is, since the form before may have filled other
    // slots.
    for (Panel& p : panels_) p.release();
    LHudHost& host = hudHost();
    form_ = choosePanelForm(hudStageFlags(), host.playType(), host.gameModeId());
    if (form_ != LPanelForm::None) buildPicture();
    if (form_ == LPanelForm::OwnInStage || form_ == LPanelForm::OwnOutside) {
        buildOwnPanel(localSlot());
        caches_[localSlot()] = Cache{};
    } else if (form_ == LPanelForm::PartyInStage) {
        partyBackdrop_ = makeHudSprite(kHudLowerScreen, 7, 54, 5, 0, 0);
        for (int k = 0; k < 4; ++k) {
            // The plates stand 54 pixels apart, at y 0, 54, 108 and 162.
            plates_[k] = makeHudSprite(kHudLowerScreen, 7, 54, 7, 36, 54.0f * k);
            buildPartyPanel(k);
            caches_[k] = Cache{};
        }
        fillPartyLines();
    }
    // Needs the form and its elements in place: it forces a refresh of the panels just built.
    setPictureShown(false);
}

void LBgTask_charaParam::setPictureShown(bool shown) {
    pictureShown_ = shown;
    // Forms without a swap button keep this empty area, which no point can be inside.
    touchLeft_ = touchTop_ = touchRight_ = touchBottom_ = 0;
    touchDown_ = touchPressedInside_ = false;
    int anime = 27, frame = 1;
    float height = 240, y = 120;
    if (form_ == LPanelForm::OwnInStage || form_ == LPanelForm::PartyInStage) {
        touchLeft_ = 76, touchTop_ = 206, touchRight_ = 244, touchBottom_ = 240;
        showHudFrame(*tab_, 54, shown ? 3 : 2);
    }
    if (form_ == LPanelForm::OwnInStage || form_ == LPanelForm::OwnOutside) {
        if (shown)
            frame = 2;
        else
            anime = 54;
        // The own panel is hidden here by hand because setVisible leaves it alone while the
        // picture is up. On the way back the refresh is forced, since update skipped the panels
        // meanwhile.
        if (shown)
            showPanel(localSlot(), false);
        else
            refreshPanel(localSlot(), true);
    } else if (form_ == LPanelForm::PartyInStage) {
        if (shown)
            frame = 2;
        else
            anime = 26, frame = 0, height = 80, y = 200;
        setHudVisible(partyBackdrop_.get(), !shown);
        // Only the plates are hidden here; the four panels follow in the setVisible call at the
        // end, which takes pictureShown_ into account.
        for (int k = 0; k < 4; ++k) {
            setHudVisible(plates_[k].get(), !shown);
            if (!shown) refreshPanel(k, true);
        }
    }
    if (picture_) picture_->setVisible(shown && form_ != LPanelForm::OwnOutside);
    backdrop_->width = 320, backdrop_->height = height;
    backdrop_->setPosition(160, y, 0);
    // Only the centre piece: the picture stretched over the backdrop's size and place.
    backdrop_->clearPieces();
    backdrop_->setCentre(static_cast<std::uint16_t>(anime), static_cast<std::uint16_t>(frame));
    // Applies the remembered visibility again, so a swap made while the panel is hidden does not
    // bring it up.
    setVisible(visible_);
}

void LBgTask_charaParam::toggle() {
    hudHost().playSound(kDecideSound);
    setPictureShown(!pictureShown_);
}

void LBgTask_charaParam::handlePointer() {
    const LHudPointer ptr = hudHost().pointer();
    // Brings the pointer to the 320 by 240 layout the touch area is given in; a scale of zero or
    // less counts as 1.
    const float scale = ptr.scale > 0 ? ptr.scale : 1.0f;
    int x = static_cast<int>(ptr.x / scale), y = static_cast<int>(ptr.y / scale);
    // Tested before the clamp, which would pull any point onto the screen: x 330 counts as
    // released, though it clamps to 315.
    const bool down = ptr.down && x >= 0 && x < 320 && y >= 0 && y < 240;
    x = std::clamp(x, 5, 315), y = std::clamp(y, 5, 235);
    if (!down) {
        touchDown_ = touchPressedInside_ = false;
        return;
    }
    const bool inside = touchLeft_ <= x && x < touchRight_ && touchTop_ <= y && y < touchBottom_;
    // Only the first step of a press can toggle. A press that starts outside is recorded too, so
    // sliding into the area does nothing.
    if (touchDown_) return;
    touchDown_ = true;
    if (!inside) return;
    if (!hudHost().randomInput()) toggle();
    // The switch clears the touch record; the press goes on, so a held pointer toggles once.
    touchDown_ = touchPressedInside_ = true;
}

void LBgTask_charaParam::update() {
    if (form_ == LPanelForm::None) return;
    if (form_ != LPanelForm::OwnOutside) {
        handlePointer();
        if ((hudHost().menuPressed() & KEY_L2) != 0 && !hudHost().randomInput()) toggle();
    }
    // Nothing is refreshed under the picture; closing it forces a refresh.
    if (pictureShown_) return;
    const bool party = form_ == LPanelForm::PartyInStage;
    for (int k = party ? 0 : localSlot(); k <= (party ? 3 : localSlot()); ++k) {
        const ObjectHandle h =
            form_ == LPanelForm::OwnOutside ? 0 : hudHost().playerSlotCharacter(k);
        // A new character in the slot starts from a fresh cache, whose -1 values keep the old
        // character's numbers from passing as current.
        if (h != caches_[k].handle) caches_[k] = Cache{h};
        refreshPanel(k, false);
    }
}

void LBgTask_charaParam::showPanel(int slot, bool show) {
    Panel& p = panels_[slot];
    p.nameText.setVisible(show);
    p.subText.setVisible(show);
    for (LAnimeTextLayer* t :
         {p.levelText.get(), p.hpText.get(), p.hpMaxText.get(), p.mpText.get(), p.mpMaxText.get(),
          p.rankText.get(), p.scoreText.get(), p.countdownText.get()})
        setHudVisible(t, show);
    for (const RRef<LAnimeTextLayer>& t : p.statTexts) setHudVisible(t.get(), show);
    for (int i = 0; i < 5; ++i) {
        p.itemNameTexts[i].setVisible(show);
        p.itemEffectTexts[i].setVisible(show);
        setHudVisible(p.itemIcons[i].get(), show);
    }
    for (LAnimeSprite* s :
         {p.expBar.get(), p.hpBar.get(), p.lowerBar.get(), p.mpBar.get(), p.reviveBar.get(),
          p.rankFrame.get(), p.localMark.get(), p.rankTitleIcon.get(), p.disconnectMark.get()})
        setHudVisible(s, show);
    for (const RRef<LAnimeSprite>& bar : p.statBars) setHudVisible(bar.get(), show);
}

// Keeps the request in visible_ for later swaps, then applies it as the form and the picture
// allow.
void LBgTask_charaParam::setVisible(bool show) {
    visible_ = show;
    switch (form_) {
        case LPanelForm::None:
            tab_->setVisible(false);
            break;
        case LPanelForm::OwnInStage:
            if (!pictureShown_) showPanel(localSlot(), show);
            tab_->setVisible(show);
            break;
        case LPanelForm::PartyInStage:
            for (int k = 0; k < 4; ++k) showPanel(k, show && !pictureShown_);
            tab_->setVisible(show);
            break;
        case LPanelForm::OwnOutside:
            showPanel(localSlot(), show);
            tab_->setVisible(false);
            break;
    }
    backdrop_->setVisible(show);
}
