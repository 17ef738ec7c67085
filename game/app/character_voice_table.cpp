/*
 * Answers which voice bank entries may be played for a voice kind of a character row. A lookup
 * checks the row's kind count, then takes the first source that applies: the listed alternatives,
 * the single entry equal to the kind, or the computed sample pair. All of it is constant, so
 * lookups share no changing state.
 */
#include "game/app/character_voice_table.h"

#include <iterator>
#include <span>

namespace {
// kindCount includes the silent kind 0, so a count of 10 means kinds 1 to 9. Where singleFrom
// equals kindCount, no kind is a single entry.
struct VoiceRow {
    std::uint16_t kindCount;
    // From this kind on, kind k is the single entry k.
    std::uint16_t singleFrom;
    // Kinds 1, 2, ... as the voice data gives them.
    std::span<const LVoiceAlternatives> listed;
};

constexpr LVoiceAlternatives kRow0[] = {{3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}};
// Kind 3 fills all four places, so a reader must stop after four entries as well as at a 0.
constexpr LVoiceAlternatives kRow1[] = {{3, 4}, {5, 6, 7}, {16, 17, 18, 26}};

constexpr VoiceRow kNone{1, 1, {}};
// Every kind is a single entry: few(5) has kinds 1 to 4, giving entries 1 to 4.
constexpr VoiceRow few(std::uint16_t kinds) {
    return {kinds, 1, {}};
}
// Kinds run to 200. By default 1 to 30 take the sample pair and 31 onwards are single entries.
constexpr VoiceRow many(std::uint16_t singleFrom = 31) {
    return {201, singleFrom, {}};
}
// The position is the voice row number, so a row inserted in the middle would shift all those
// after it.
constexpr VoiceRow kCharacterVoiceRows[] = {
    {10, 10, kRow0},  // 0
    {31, 31, kRow1},  // 1
    {41, 41, {}},     // 2
    {31, 31, {}},     // 3
    {31, 31, {}},     // 4
    {41, 41, {}},     // 5
    many(61),         // 6
    {31, 31, {}},     // 7
    many(),           // 8
    many(),           // 9
    many(),           // 10
    many(),           // 11
    many(),           // 12
    kNone,            // 13
    many(),           // 14
    many(),           // 15
    kNone,            // 16
    many(),           // 17
    kNone,            // 18
    few(5),           // 19
    kNone,            // 20
    kNone,            // 21
    kNone,            // 22
    kNone,            // 23
    kNone,            // 24
    kNone,            // 25
    few(5),           // 26
    kNone,            // 27
    few(4),           // 28
    few(4),           // 29
    many(),           // 30
    many(),           // 31
    many(),           // 32
    many(),           // 33
    many(),           // 34
    many(),           // 35
    many(),           // 36
    many(),           // 37
    many(),           // 38
    kNone,            // 39
    few(5),           // 40
    few(8),           // 41
    kNone,            // 42
    few(6),           // 43
    few(7),           // 44
    kNone,            // 45
    kNone,            // 46
    kNone,            // 47
    kNone,            // 48
    few(5),           // 49
    many(),           // 50
    many(),           // 51
    many(),           // 52
    many(),           // 53
    many(41),         // 54
    many(),           // 55
    many(),           // 56
    many(),           // 57
    many(),           // 58
    many(25),         // 59
    many(25),         // 60
    many(),           // 61
};
static_assert(std::size(kCharacterVoiceRows) == kCharacterVoiceRowCount);

// SAMPLE DATA: the low kinds that the game's voice data does not list here (every row but 0
// and kinds 1 to 3 of row 1) take two alternatives, entries 2k + 1 and 2k + 2, to match the
// sample voice banks.
constexpr LVoiceAlternatives sampleAlternatives(int kind) {
    return {std::uint16_t(2 * kind + 1), std::uint16_t(2 * kind + 2), 0, 0};
}
}  // namespace

int characterVoiceKindCount(int row) {
    return row >= 0 && row < kCharacterVoiceRowCount ? kCharacterVoiceRows[row].kindCount : 0;
}

LVoiceAlternatives characterVoiceAlternatives(int row, int kind) {
    // A row outside the table has a count of 0 and is turned away here too, which keeps the index
    // below in range.
    if (kind <= 0 || kind >= characterVoiceKindCount(row)) return {};
    const VoiceRow& r = kCharacterVoiceRows[row];
    // Listed kinds start at 1, hence the - 1. Row 1 gives 5, 6, 7 for kind 2, then falls through
    // to 9, 10 for kind 4; row 59 gives 49, 50 for kind 24 and just 25 for kind 25.
    if (std::size_t(kind) <= r.listed.size()) return r.listed[std::size_t(kind) - 1];
    if (kind >= r.singleFrom) return {std::uint16_t(kind), 0, 0, 0};
    return sampleAlternatives(kind);
}
