// The character panel's elements: the own panel, the party panels with their member lines and
// the character picture, made when the panel is reset.
#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_host.h"
#include "game/hud/hud_panel_texts.h"

namespace {
constexpr std::int16_t kScreen = kHudLowerScreen;
constexpr std::u16string_view kLevelGlyphs = u" 0123456789/";
constexpr std::u16string_view kValueGlyphs = u" 0123456789-.";
constexpr std::u16string_view kRankGlyphs = u" 0123456789-.△%↑↓^";
// Stats 0..2 run down the left column and 3..5 down the right. Each bar starts 81 units left of
// its number's x and 2 further in y: stat 4 has its number at (285, 90) and its bar at (204, 92).
constexpr int kStatX[6] = {137, 137, 137, 285, 285, 285};
constexpr int kStatY[6] = {78, 90, 102, 78, 90, 102};
constexpr int kStatBarX[6] = {56, 56, 56, 204, 204, 204};
constexpr int kStatBarY[6] = {80, 92, 104, 80, 92, 104};
// The float divisors matter: as integers, 224 / 255 would give 0.
constexpr RColor kCpuColour{224 / 255.0f, 128 / 255.0f, 176 / 255.0f, 1.0f};
constexpr int kPictureEnglish = 7, kPictureJapanese = 8;

RRef<LAnimeTextLayer> glyphs(int priority, int anime, std::u16string_view set, float x, float y) {
    return makeHudGlyphText(kScreen, priority, anime, set, -2, x, y);
}
}  // namespace

// Leaves the sprite and glyph pointers null, while the name, sub and item texts stay as members
// and are only cleared. A build method has to run again before anything dereferences the panel's
// elements.
void LBgTask_charaParam::Panel::release() {
    nameText.clear();
    subText.clear();
    for (auto& t : itemNameTexts) t.clear();
    for (auto& t : itemEffectTexts) t.clear();
    levelText = hpText = hpMaxText = mpText = mpMaxText = nullptr;
    statTexts = {};
    itemIcons = {};
    expBar = lowerBar = hpBar = mpBar = reviveBar = nullptr;
    statBars = {};
    rankFrame = localMark = rankTitleIcon = disconnectMark = nullptr;
    rankText = scoreText = countdownText = nullptr;
}

void LBgTask_charaParam::buildPicture() {
    LHudHost& host = hudHost();
    // Made with an empty source first, so the layer exists even when no shared picture was loaded;
    // the early return below then leaves it without a source and not set playing.
    picture_ = makeRef<LRaniLayer8888>(kScreen, 4, RRef<LRaniSource>(), 0);
    const RRef<LRaniSource> rani =
        host.sharedRani32(host.language() == 1 ? kPictureJapanese : kPictureEnglish);
    if (!picture_ || !rani || !rani->view().isValid()) return;
    picture_->setRani(rani);
    picture_->setPixelScale(3);
    picture_->setScale(1, 1);
    picture_->setPosition(416, 362, 0);
    // Animation 0 stands when the play state has no current party entry.
    picture_->animation = 0;
    if (const std::optional<LHudPartyEntry> entry = host.currentPartyEntry())
        picture_->animation = static_cast<std::uint16_t>(panelPictureAnimation(entry->typeId));
    picture_->time = 0;
    picture_->playing = true;
    // Comes last, once the source, animation and time are all set.
    picture_->refresh();
}

// Makes none of the rank, score, countdown, local mark or disconnect elements, so on a panel built
// here they stay null after release().
void LBgTask_charaParam::buildOwnPanel(int slot) {
    Panel& p = panels_[slot];
    const int language = hudHost().language();
    p.nameText.place(32, 15, 6);
    p.levelText = glyphs(6, 57, kLevelGlyphs, 56, 33);
    p.hpText = glyphs(6, 57, kLevelGlyphs, 80, 51);
    p.hpMaxText = glyphs(6, 56, kValueGlyphs, 128, 53);
    // The three bars share one position and priority and differ only in frame, so they overlap.
    // The revival bar starts at scale 0 and takes no room until something scales it up.
    p.hpBar = makeHudSprite(kScreen, 4, 55, 5, 44, 65);
    p.lowerBar = makeHudSprite(kScreen, 4, 55, 2, 44, 65);
    p.reviveBar = makeHudSprite(kScreen, 4, 55, 4, 44, 65);
    p.reviveBar->setScale(0, 0);
    p.mpText = glyphs(6, 57, kLevelGlyphs, 233, 51);
    p.mpMaxText = glyphs(6, 56, kValueGlyphs, 279, 53);
    for (int i = 0; i < 6; ++i) p.statTexts[i] = glyphs(6, 56, kValueGlyphs, kStatX[i], kStatY[i]);
    // Japanese item names stand a little further right.
    const int nameX = language == 1 ? 46 : 44, effectX = language == 1 ? 204 : 192;
    // Rows are 16 units apart: the last, i = 4, has its texts at y 188 and its icon, frame 5, at y
    // 189.
    for (int i = 0; i < 5; ++i) {
        p.itemNameTexts[i].place(nameX, 124 + 16 * i, 5);
        p.itemEffectTexts[i].place(effectX, 124 + 16 * i, 5);
        p.itemIcons[i] = makeHudSprite(kScreen, 3, 41, i + 1, 26, 125.0f + 16 * i);
    }
    p.expBar = makeHudSprite(kScreen, 4, 55, 1, 80, 37);
    p.mpBar = makeHudSprite(kScreen, 4, 55, 3, 196, 65);
    for (int i = 0; i < 6; ++i)
        p.statBars[i] = makeHudSprite(kScreen, 4, 55, 4, kStatBarX[i], kStatBarY[i]);
}

// Makes the elements that fillPartyLines() later fills; the sprites given frame 0 here get their
// real frame there.
void LBgTask_charaParam::buildPartyPanel(int slot) {
    Panel& p = panels_[slot];
    // Panels stack 54 units apart: slot 2 starts at 108, so its name stands at y 132 and its bars
    // at 151. The texts take the integer, the sprites the float.
    const int y0 = 54 * slot;
    const float y = static_cast<float>(y0);
    p.nameText.place(48, y0 + 24, 6);
    p.hpBar = makeHudSprite(kScreen, 4, 49, 2, 61, y + 43);
    p.lowerBar = makeHudSprite(kScreen, 4, 49, 1, 61, y + 43);
    p.subText.place(48, y0 + 8, 6);
    p.rankFrame = makeHudSprite(kScreen, 4, 54, 0, 205, y + 9);
    p.localMark = makeHudSprite(kScreen, 4, 54, 0, 6, y + 11);
    p.disconnectMark = makeHudSprite(kScreen, 5, 58, 8, 2, y + 36);
    p.rankTitleIcon = makeHudSprite(kScreen, 5, 58, 0, 261, y + 8);
    p.rankText = glyphs(5, 56, kRankGlyphs, 261, y + 21);
    p.scoreText = glyphs(5, 56, kRankGlyphs, 261, y + 34);
    p.countdownText = glyphs(5, 56, kRankGlyphs, 184, y + 37);
    p.countdownText->setText(u"  ");
    p.reviveBar = makeHudSprite(kScreen, 4, 49, 3, 61, y + 43);
}

// Each slot's line: an online member (nickname, name and level, and in internet play the rank
// box), else a computer player of the party list ("CPU1", "CPU2", ...), else an empty plate.
void LBgTask_charaParam::fillPartyLines() {
    const LHudHost& host = hudHost();
    const int language = host.language(), play = host.playType();
    const bool internet = host.connectMode() == 2;
    // Counts computer players only, so their numbers don't follow the slot. With one member and a
    // party count of 3, slot 0 shows the member, slots 1 and 2 show CPU1 and CPU2, and slot 3 is
    // an empty plate.
    int computers = 0;
    for (int k = 0; k < 4; ++k) {
        Panel& p = panels_[k];
        // Puts the rank elements back to frame 0 and no text. It is called in internet play only,
        // because no other mode fills them here.
        const auto emptyRank = [&] {
            showHudFrame(*p.rankFrame, 54, 0);
            showHudFrame(*p.rankTitleIcon, 58, 0);
            for (LAnimeTextLayer* t : {p.rankText.get(), p.scoreText.get(), p.countdownText.get()})
                t->clearText();
        };
        // Members win over the party list. Both are indexed by the slot itself, so a party entry
        // whose index is below the member count isn't shown.
        if (k < host.memberCount()) {
            const LHudMember m = host.member(k);
            showHudFrame(*plates_[k], 54, 6);
            // Undoes kCpuColour, which the slot keeps if a computer player stood in it before.
            p.subText.setColor(RColor{});
            p.subText.set(m.nickname);
            p.nameText.set(partyNameLine(m.typeId, m.level, play, language));
            if (internet) {
                showHudFrame(*p.rankFrame, 54, 9);
                // The + 1 keeps frame 0 for the empty state: title 0 shows frame 1.
                showHudFrame(*p.rankTitleIcon, 58, m.rankTitle + 1);
                p.scoreText->setTextf(u"%d", m.score);
                p.rankText->setText(leaderboardRankText(m.leaderboardRank, language));
            }
            showHudFrame(*p.localMark, 54, m.local ? 10 : 0);
        } else if (k < host.partyCount()) {
            const LHudPartyEntry entry = host.partyEntry(k);
            showHudFrame(*plates_[k], 54, 6);
            p.subText.setColor(kCpuColour);
            p.subText.set(formatWString(u"CPU%d", ++computers));
            p.nameText.set(partyNameLine(entry.typeId, entry.level, play, language));
            if (internet) emptyRank();
        } else {
            showHudFrame(*plates_[k], 54, 7);
            p.nameText.clear();
            p.subText.clear();
            if (internet) emptyRank();
        }
    }
}
