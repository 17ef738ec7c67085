#include "game/stage/hud_chara_param.h"

#include <algorithm>

#include "game/stage/hud_host.h"

namespace {
constexpr std::uint16_t kPanelStage = 0x0010;
constexpr int kDecideSound = 2;
constexpr std::u16string_view kLevelGlyphs = u" 0123456789/";
constexpr std::u16string_view kValueGlyphs = u" 0123456789-.";

bool isPartyPlay(int playType) {
    return playType >= 6 && playType <= 14;
}
}  // namespace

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
    reset();
}

int LBgTask_charaParam::localSlot() const {
    return std::clamp(hudHost().localPlayerSlot(), 0, 3);
}

void LBgTask_charaParam::reset() {
    partyBackdrop_ = nullptr;
    plates_ = {};
    panels_ = {};
    LHudHost& host = hudHost();
    form_ = choosePanelForm(hudStageFlags(), host.playType(), host.gameModeId());
    if (form_ == LPanelForm::OwnInStage || form_ == LPanelForm::OwnOutside) {
        buildOwnPanel(localSlot());
        caches_[localSlot()] = Cache{};
    } else if (form_ == LPanelForm::PartyInStage) {
        partyBackdrop_ = makeHudSprite(kHudLowerScreen, 7, 54, 5, 0, 0);
        for (int k = 0; k < 4; ++k) {
            plates_[k] = makeHudSprite(kHudLowerScreen, 7, 54, 7, 36, 54.0f * k);
            buildPartyPanel(k);
            caches_[k] = Cache{};
        }
    }
    setPictureShown(false);
}

void LBgTask_charaParam::buildOwnPanel(int slot) {
    Panel& p = panels_[slot];
    const std::int16_t s = kHudLowerScreen;
    p.levelText = makeHudGlyphText(s, 6, 57, kLevelGlyphs, -2, 56, 33);
    p.hpText = makeHudGlyphText(s, 6, 57, kLevelGlyphs, -2, 80, 51);
    p.hpMaxText = makeHudGlyphText(s, 6, 56, kValueGlyphs, -2, 128, 53);
    p.hpBar = makeHudSprite(s, 4, 55, 5, 44, 65);
    p.lowerBar = makeHudSprite(s, 4, 55, 2, 44, 65);
    p.reviveBar = makeHudSprite(s, 4, 55, 4, 44, 65);
    p.reviveBar->setScale(0, 0);
    p.mpText = makeHudGlyphText(s, 6, 57, kLevelGlyphs, -2, 233, 51);
    p.mpMaxText = makeHudGlyphText(s, 6, 56, kValueGlyphs, -2, 279, 53);
    p.mpBar = makeHudSprite(s, 4, 55, 3, 196, 65);
}

void LBgTask_charaParam::buildPartyPanel(int slot) {
    Panel& p = panels_[slot];
    const float y0 = 54.0f * slot;
    p.hpBar = makeHudSprite(kHudLowerScreen, 4, 49, 2, 61, y0 + 43);
    p.lowerBar = makeHudSprite(kHudLowerScreen, 4, 49, 1, 61, y0 + 43);
    p.reviveBar = makeHudSprite(kHudLowerScreen, 4, 49, 3, 61, y0 + 43);
}

void LBgTask_charaParam::setPictureShown(bool shown) {
    pictureShown_ = shown;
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
        for (int k = 0; k < 4; ++k) {
            setHudVisible(plates_[k].get(), !shown);
            if (!shown) refreshPanel(k, true);
        }
    }
    backdrop_->width = 320, backdrop_->height = height;
    backdrop_->setPosition(160, y, 0);
    backdrop_->clearPieces();
    backdrop_->setPieces(static_cast<std::uint16_t>(anime), 0, 0, 0, 0,
                         static_cast<std::uint16_t>(frame), 0, 0, 0, 0);
    setVisible(visible_);
}

void LBgTask_charaParam::toggle() {
    hudHost().playSound(kDecideSound);
    setPictureShown(!pictureShown_);
}

void LBgTask_charaParam::handlePointer() {
    const LHudPointer ptr = hudHost().pointer();
    const float scale = ptr.scale > 0 ? ptr.scale : 1.0f;
    int x = static_cast<int>(ptr.x / scale), y = static_cast<int>(ptr.y / scale);
    const bool down = ptr.down && x >= 0 && x < 320 && y >= 0 && y < 240;
    x = std::clamp(x, 5, 315), y = std::clamp(y, 5, 235);
    if (!down) {
        touchDown_ = touchPressedInside_ = false;
        return;
    }
    const bool inside = touchLeft_ <= x && x < touchRight_ && touchTop_ <= y && y < touchBottom_;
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
    if (pictureShown_) return;
    const bool party = form_ == LPanelForm::PartyInStage;
    for (int k = party ? 0 : localSlot(); k <= (party ? 3 : localSlot()); ++k) {
        const ObjectHandle h =
            form_ == LPanelForm::OwnOutside ? 0 : hudHost().playerSlotCharacter(k);
        if (h != caches_[k].handle) caches_[k] = Cache{h};
        refreshPanel(k, false);
    }
}

void LBgTask_charaParam::refreshPanel(int slot, bool force) {
    Cache& cache = caches_[slot];
    Panel& p = panels_[slot];
    int level = 1, lower = 0, hp = 0, maxHp = 0, mp = 0, maxMp = 0;
    if (LHudChara c; readHudChara(cache.handle, c)) {
        level = c.level, lower = c.lowerHp, hp = c.hp, maxHp = c.maxHp;
        mp = c.mp, maxMp = c.maxMp;
    } else if (!force && cache.maxHp > 0) {
        level = cache.level, maxHp = cache.maxHp, maxMp = std::max(cache.maxMp, 0);
    }
    lower = std::max(lower, 0), hp = std::max(hp, 0), maxHp = std::max(maxHp, 0);
    mp = std::max(mp, 0), maxMp = std::max(maxMp, 0);
    const float hpLength = form_ == LPanelForm::PartyInStage ? 122.0f : 96.0f;
    if (force || lower != cache.lowerHp || hp != cache.hp || maxHp != cache.maxHp) {
        cache.lowerHp = lower, cache.hp = hp;
        if (p.hpText) p.hpText->setTextf(u"%4d/", hp);
        setHudBar(p.lowerBar.get(), hudFraction(lower, maxHp), hpLength);
        setHudBar(p.hpBar.get(), hudFraction(hp, maxHp), hpLength);
        if (p.reviveBar) p.reviveBar->setScale(0, 0);
        if (force || maxHp != cache.maxHp) {
            cache.maxHp = maxHp;
            if (p.hpMaxText) p.hpMaxText->setTextf(u"%4d", maxHp);
        }
    }
    if (p.mpText && (force || mp != cache.mp || maxMp != cache.maxMp)) {
        cache.mp = mp;
        p.mpText->setTextf(u"%4d/", mp);
        setHudBar(p.mpBar.get(), hudFraction(mp, maxMp), 96.0f);
        if (force || maxMp != cache.maxMp)
            cache.maxMp = maxMp, p.mpMaxText->setTextf(u"%4d", maxMp);
    }
    if (p.levelText && (force || level != cache.level)) {
        cache.level = level;
        p.levelText->setTextf(u"%d", level);
    }
}

void LBgTask_charaParam::showPanel(int slot, bool show) {
    Panel& p = panels_[slot];
    for (LAnimeTextLayer* t :
         {p.levelText.get(), p.hpText.get(), p.hpMaxText.get(), p.mpText.get(), p.mpMaxText.get()})
        setHudVisible(t, show);
    for (LAnimeSprite* s : {p.hpBar.get(), p.lowerBar.get(), p.mpBar.get(), p.reviveBar.get()})
        setHudVisible(s, show);
}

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
