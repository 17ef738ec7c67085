// The character panel's refresh: the values of the slot's character (or what stays of it, or the
// preview of the chosen character) written into the texts and bars that changed.
#include <algorithm>

#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_host.h"
#include "game/hud/hud_panel_texts.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character_stats.h"
#include "game/objects/item_table.h"

namespace {
// The panel's stat order (Vitality, Piety, Attack, Defence, Mind, Speed) in the stat block.
constexpr int kPanelStat[6] = {kStatVitality, kStatPiety, kStatAttack,
                               kStatDefence,  kStatMind,  kStatSpeed};
// X scales of a full bar: setHudBar multiplies them by a fraction, so half the hit points on the
// own panel give 0.5 x 96 = 48.
constexpr float kOwnBar = 96.0f, kPartyBar = 122.0f, kExpBar = 174.0f, kStatBar = 76.0f;
// The stat value that fills a stat bar; a stat of 80 draws 80 / 160 x 76 = 38.
constexpr float kStatCeilingF = 160.0f;
constexpr int kVersusLevel = 10;

// Reorders the stat block for display: out[0] is read from block[kStatVitality], out[1] from
// block[kStatPiety], and so on, so the panel's rows don't depend on the block's own order.
std::array<int, 6> panelStats(const std::array<std::int16_t, 6>& block) {
    std::array<int, 6> out{};
    for (int i = 0; i < 6; ++i) out[i] = block[kPanelStat[i]];
    return out;
}

void addItems(StatBlock& stats, const std::array<std::uint16_t, 5>& items) {
    const std::span<const LItemStats> table = itemStatsTable();
    // An id past the end of the table adds nothing instead of reading outside it. Id 0 gets no
    // special treatment here, unlike in showItems, so row 0 is added like another row.
    for (std::uint16_t id : items)
        if (id < table.size()) addItemStats(stats, table[id]);
}

}  // namespace

// Rebuilds the values from the type's weights, because no live character exists to read them from.
// Standard versus ignores the saved record altogether: level 10, no experience, the versus weights
// with their growth and the type's default items. Other play types use the saved level,
// experience, stats and items.
LPanelValues panelPreview(const LHudChosenChara& chosen, const LHudSavedChara& saved,
                          bool standardVersus) {
    const LCharaTypeParam& type = charaTypeParam(chosen.typeId);
    LPanelValues v;
    v.typeId = chosen.typeId;
    StatBlock stats;
    std::array<std::uint16_t, 5> items{};
    if (standardVersus) {
        v.level = kVersusLevel, v.experience = 0;
        stats.stats = type.versusWeights.stats;
        addLevelGrowth(stats, nullptr, type.versusWeights, kVersusLevel);
        items = type.defaultItems;
    } else {
        v.level = saved.level, v.experience = saved.experience;
        stats.stats = type.weights.stats;
        // The saved stats are amounts on top of the type's weights, not totals. The sum is made as
        // int and narrowed back to the block's 16 bits.
        for (int i = 0; i < kStatCount; ++i)
            stats[i] = static_cast<std::int16_t>(stats[i] + saved.stats[i]);
        items = saved.items;
    }
    addItems(stats, items);
    // Clamping must follow the items, which can push a stat past its limits, and must precede the
    // maxima below, which are derived from the clamped stats.
    clampStatsMax(stats);
    clampStatsMin(stats);
    v.stats = panelStats(stats.stats);
    // A preview has taken no damage, so current values equal the maxima and the bars are drawn
    // full.
    v.hp = v.lowerHp = v.maxHp = maxFromStat(stats[kStatVitality]);
    v.mp = v.maxMp = maxFromStat(stats[kStatPiety]);
    v.items = items;
    return v;
}

// Picks the source in a fixed order: the live character, then a blank panel if forced, then the
// cached remains of a character that has gone, then the preview. It only reads the cache;
// refreshPanel and its helpers write it.
LPanelValues LBgTask_charaParam::panelValues(const Cache& cache, bool force) const {
    const bool own = form_ != LPanelForm::PartyInStage;
    const LHudHost& host = hudHost();
    LPanelValues v;
    if (LHudChara c; readHudChara(cache.handle, c)) {
        v.character = true;
        v.typeId = c.typeId, v.level = c.level;
        v.lowerHp = c.lowerHp, v.hp = c.hp, v.maxHp = c.maxHp;
        if (own) {
            // Experience comes from the saved record of the character's type, not from the live
            // character.
            v.experience = host.savedCharacter(c.typeId).experience;
            v.mp = c.mp, v.maxMp = c.maxMp;
            v.stats = panelStats(c.stats);
            v.items = c.equipment;
        } else {
            v.reviveCount = c.reviveTimer, v.reviveTotal = kReviveTotal;
        }
        return v;
    }
    // Tested before the remains, so a forced refresh drops a character that has gone. refreshPanel
    // then clears characterShown, and the next unforced refresh can reach the preview.
    if (force) {
        v.level = 0;
        return v;
    }
    // Keeps the last character's type, level and maxima on the panel after its handle stops
    // resolving. Current hp and mp are not copied and stay at the defaults of LPanelValues; items
    // stay unset, so their labels are emptied.
    if (cache.characterShown) {
        v.character = true;
        v.typeId = cache.typeId, v.level = cache.level, v.maxHp = cache.maxHp;
        if (own) v.experience = cache.experience, v.maxMp = cache.maxMp, v.stats = cache.stats;
        return v;
    }
    // Party panels have no preview.
    if (!own) return v;
    const LHudChosenChara chosen = host.chosenCharacter();
    // A random choice has no type to show yet, and the id must be at least 1 before it is used to
    // look up the type and its saved record.
    if (chosen.chosen && !chosen.random && chosen.typeId >= 1)
        return panelPreview(chosen, host.savedCharacter(chosen.typeId),
                            isStandardVersus(host.playType()));
    return v;
}

void LBgTask_charaParam::refreshPanel(int slot, bool force) {
    Cache& cache = caches_[slot];
    Panel& p = panels_[slot];
    LPanelValues v = panelValues(cache, force);
    // Done before the comparisons with the cache, so hp falling from -5 to -25 counts as
    // unchanged, and neither a text nor a bar receives a negative value.
    for (int* value : {&v.hp, &v.lowerHp, &v.maxHp, &v.mp, &v.maxMp}) *value = std::max(*value, 0);
    const bool own = form_ != LPanelForm::PartyInStage;
    // Remains report character = true as well, so this flag holds from one refresh to the next
    // until a forced refresh finds no character.
    cache.characterShown = v.character;
    // The type is cached for party panels too, though they write no name here, because the remains
    // branch of panelValues reads it back.
    if (force || v.typeId != cache.typeId) {
        cache.typeId = v.typeId;
        if (own) {
            const std::u16string name = charaDisplayName(v.typeId, hudHost().language());
            if (name.empty())
                p.nameText.clear();
            else
                p.nameText.set(name);
        }
    }
    // Must run before showRevival: it scales the revival bar to nothing whenever hit points
    // change, and showRevival then gives the bar its proper length in the same refresh.
    showHitPoints(p, cache, v, force);
    if (own) {
        showOwnValues(p, cache, v, force);
        showItems(p, v);
    } else {
        showRevival(slot, v);
    }
}

void LBgTask_charaParam::showHitPoints(Panel& p, Cache& cache, const LPanelValues& v, bool force) {
    const bool own = form_ != LPanelForm::PartyInStage;
    if (!force && v.lowerHp == cache.lowerHp && v.hp == cache.hp && v.maxHp == cache.maxHp) return;
    // maxHp is left out on purpose: the test further down still needs the old maximum to decide
    // whether its text changes.
    cache.lowerHp = v.lowerHp, cache.hp = v.hp;
    const float length = own ? kOwnBar : kPartyBar;
    if (p.hpText) p.hpText->setTextf(u"%4d/", v.hp);
    setHudBar(p.lowerBar.get(), hudFraction(v.lowerHp, v.maxHp), length);
    setHudBar(p.hpBar.get(), hudFraction(v.hp, v.maxHp), length);
    if (p.reviveBar) p.reviveBar->setScale(0, 0);
    if (force || v.maxHp != cache.maxHp) {
        cache.maxHp = v.maxHp;
        if (p.hpMaxText) p.hpMaxText->setTextf(u"%4d", v.maxHp);
    }
}

// Writes through the mp, level and stat texts without null tests, so it may run only for the
// own-character forms, as refreshPanel ensures.
void LBgTask_charaParam::showOwnValues(Panel& p, Cache& cache, const LPanelValues& v, bool force) {
    if (force || v.mp != cache.mp || v.maxMp != cache.maxMp) {
        cache.mp = v.mp;
        p.mpText->setTextf(u"%4d/", v.mp);
        setHudBar(p.mpBar.get(), hudFraction(v.mp, v.maxMp), kOwnBar);
        if (force || v.maxMp != cache.maxMp)
            cache.maxMp = v.maxMp, p.mpMaxText->setTextf(u"%4d", v.maxMp);
    }
    if (force || v.level != cache.level) {
        cache.level = v.level;
        p.levelText->setTextf(u"%d", v.level);
    }
    if (force || v.level != cache.level || v.experience != cache.experience) {
        cache.experience = v.experience;
        setHudBar(p.expBar.get(), hudHost().levelExpProgress(v.level, v.experience), kExpBar);
    }
    for (int i = 0; i < 6; ++i) {
        if (!force && v.stats[i] == cache.stats[i]) continue;
        cache.stats[i] = v.stats[i];
        p.statTexts[i]->setTextf(u"%3d", v.stats[i]);
        setHudBar(p.statBars[i].get(), static_cast<float>(v.stats[i]) / kStatCeilingF, kStatBar);
    }
}

void LBgTask_charaParam::showItems(Panel& p, const LPanelValues& v) {
    const bool japanese = hudHost().language() == 1;
    // Rewritten on every refresh; the labels lay out only what changed.
    for (int i = 0; i < 5; ++i) {
        // Without items, or with id 0 or an id that has no row, both labels receive an empty
        // string, which clears them.
        const std::uint16_t id = v.items ? (*v.items)[i] : 0;
        const LItemRow* row = id != 0 ? itemRow(id) : nullptr;
        p.itemNameTexts[i].set(!row ? u"" : japanese ? row->nameJp : row->nameEn);
        p.itemEffectTexts[i].set(!row ? u"" : japanese ? row->effectJp : row->effectEn);
    }
}

// Keeps no cached values: mark, bar and countdown are written on every party refresh. A
// reviveCount at half of reviveTotal gives a bar of 0.5 x 122 = 61.
void LBgTask_charaParam::showRevival(int slot, const LPanelValues& v) {
    Panel& p = panels_[slot];
    setHudVisible(p.disconnectMark.get(), hudHost().isPlayerSlotDisconnected(slot));
    setHudBar(p.reviveBar.get(), hudFraction(v.reviveCount, v.reviveTotal), kPartyBar);
    p.countdownText->setText(reviveCountdownText(v.reviveCount));
}
