/*
 * Fills the play state's party array from the front and keeps its counters in step with it.
 * addLocalPartyEntry copies a character's saved progress into a field set, addPartyEntry makes the
 * new entry current, and appendPartyEntry does the writing beneath them. avoidDuplicateCharaColour
 * works from the current entry, so it has to run after an add.
 */
#include <algorithm>

#include "game/save/progress.h"

void clearPartyList(PlayState& play) {
    play.partyCount = 0;
    play.localPartyCount = 0;
    play.remotePartyCount = 0;
    play.currentPartyEntry = -1;
}

int appendPartyEntry(PlayState& play, const LPartyEntryFields& f, bool remote) {
    // A negative or full count is refused before any counter moves, so a failed append leaves the
    // party as it was.
    if (play.partyCount < 0 || play.partyCount >= kPartyCapacity) return -1;
    int index = play.partyCount++;
    (remote ? play.remotePartyCount : play.localPartyCount) += 1;
    PartyEntry& e = play.party[std::size_t(index)];
    e = PartyEntry{};
    e.order = f.order;
    e.charaId = f.charaId;
    e.colour = f.colour;
    e.teamValue = f.teamValue;
    e.stats = f.stats;
    e.equipment = f.equipment;
    e.level = f.level;
    e.remote = remote ? 1 : 0;
    e.value = f.value;
    e.entryKind = f.entryKind;
    return index;
}

int addPartyEntry(PlayState& play, const LPartyEntryFields& fields) {
    int index = appendPartyEntry(play, fields, false);
    // A failed append keeps the previous current entry.
    if (index >= 0) play.currentPartyEntry = index;
    return index;
}

int addLocalPartyEntry(LGameData& data, int order, int charaId, int colour, float value) {
    const SaveCharaRecord* chara = getSaveCharaRecord(data.record, charaId);
    if (!chara) return -1;
    LPartyEntryFields f;
    f.order = order;
    f.stats = chara->stats;
    f.equipment = chara->equipment;
    f.level = chara->level;
    f.charaId = charaId;
    f.colour = colour;
    f.value = value;
    f.entryKind = 1;
    return addPartyEntry(data.play, f);
}

void avoidDuplicateCharaColour(PlayState& play) {
    int current = play.currentPartyEntry;
    if (current < 0 || current >= std::min(play.partyCount, kPartyCapacity)) return;
    const PartyEntry& mine = play.party[std::size_t(current)];
    for (int i = 0; i < std::min(play.partyCount, kPartyCapacity); ++i) {
        PartyEntry& other = play.party[std::size_t(i)];
        if (i == current || other.charaId != mine.charaId || other.colour != mine.colour) continue;
        // The other entry gives way, not the current one: if the current colour is 0 the other
        // becomes 1, and if it is 3 the other becomes 0.
        other.colour = mine.colour == 0 ? 1 : 0;
    }
}

void sortPartyEntries(std::span<const PartyEntry*> refs, int partyCount) {
    // A negative count becomes 0, and the span's size limits it again: a count of 4 with 2
    // references sorts 2. The pointers move; the entries stay in place.
    auto n = std::size_t(std::clamp(partyCount, 0, kPartyCapacity));
    n = std::min(n, refs.size());
    std::stable_sort(refs.begin(), refs.begin() + std::ptrdiff_t(n),
                     [](const PartyEntry* a, const PartyEntry* b) { return a->order < b->order; });
}
