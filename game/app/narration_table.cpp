#include "game/app/narration_table.h"

#include <array>
#include <iterator>

namespace {
// Room for a speaker code of up to four letters, "_", two digits and a two-letter suffix.
struct Name {
    std::array<char16_t, 10> text{};
    std::size_t length = 0;

    constexpr void put(char16_t c) { text[length++] = c; }
    constexpr void put(std::u16string_view s) {
        for (char16_t c : s) put(c);
    }
};

constexpr std::u16string_view kGivenNames[] = {u"", u"ODRK", u"Oh", u"UMA", u"WRI"};

// SAMPLE DATA: past the names above, the game's narration data is not ours. The placeholders
// keep its shape: a speaker code, "_", a two-digit number and, on three lines of every four, a
// take suffix.
constexpr std::u16string_view kSampleSpeakers[] = {
    u"GARD", u"KING", u"VOSK", u"ARI",  u"ZOZO", u"ANI",  u"SAMU", u"MRT",
    u"SIS",  u"NEKO", u"IKA",  u"KOKO", u"MAOU", u"DATN", u"THF",  u"NA"};
constexpr std::u16string_view kSampleSuffixes[] = {u"", u"s1", u"s2", u"s3", u"a", u"b"};

constexpr Name sampleName(int index) {
    const int n = index - int(std::size(kGivenNames));
    const int line = n % 80;
    Name name;
    name.put(kSampleSpeakers[std::size_t(n / 80)]);
    name.put(u'_');
    name.put(char16_t(u'0' + (line / 4 + 1) / 10));
    name.put(char16_t(u'0' + (line / 4 + 1) % 10));
    if (line % 4 != 0) name.put(kSampleSuffixes[std::size_t(line % 4 + n % 2 * 2) % 6]);
    return name;
}

constexpr auto buildNames() {
    std::array<Name, kNarrationCount> names{};
    for (int i = 0; i < kNarrationCount; ++i) {
        if (i < int(std::size(kGivenNames))) {
            names[std::size_t(i)].put(kGivenNames[std::size_t(i)]);
        } else {
            names[std::size_t(i)] = sampleName(i);
        }
    }
    return names;
}

constexpr std::array<Name, kNarrationCount> kNames = buildNames();
static_assert(kNames.size() == kNarrationCount);
static_assert((kNarrationCount - std::size(kGivenNames)) <= std::size(kSampleSpeakers) * 80);
}  // namespace

std::u16string_view narrationName(int index) {
    if (index <= 0 || index >= kNarrationCount) return {};
    const Name& name = kNames[std::size_t(index)];
    return {name.text.data(), name.length};
}

std::u16string narrationFileName(int index) {
    const std::u16string_view name = narrationName(index);
    return name.empty() ? std::u16string() : std::u16string(name) + u".xwm";
}
