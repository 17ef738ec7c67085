#include "tools/samplegen/font_charset.h"

#include <algorithm>

#include "engine/core/text/shift_jis_table.h"
#include "tools/samplegen/fixed_texts.h"

namespace {

// Shift-JIS codes of the rows taken: lead bytes 0x81 up to lastLead, and on lastLead only
// trail bytes up to lastTrail.
void addDoubleByteRows(std::vector<char16_t>& out, int lastLead, int lastTrail) {
    for (int lead = 0x81; lead <= lastLead; ++lead) {
        for (int trail = kCp932FirstTrail; trail < kCp932FirstTrail + int(kCp932TrailCount);
             ++trail) {
            if (lead == lastLead && trail > lastTrail) break;
            const std::uint16_t value =
                kCp932DoubleBytes[std::size_t(cp932LeadRow(lead)) * kCp932TrailCount +
                                  std::size_t(trail - kCp932FirstTrail)];
            if (value != 0) out.push_back(char16_t(value));
        }
    }
}

void addAsciiAndHalfWidth(std::vector<char16_t>& out) {
    for (char16_t c = 0x20; c < 0x7F; ++c) out.push_back(c);
    for (int b = 0xA1; b <= 0xDF; ++b) out.push_back(char16_t(kCp932SingleBytes[b]));
}

// Characters the game's texts use that code page 932 spells with other code points.
constexpr char16_t kExtras[] = {u'\u301C', u'\u2014', u'\u2016', u'\u2212', u'\u00A2',
                                u'\u00A3', u'\u00AC', u'\u2026', u'\u2025', u'\u00D7'};

std::vector<char16_t> sortedUnique(std::vector<char16_t> out) {
    out.insert(out.end(), std::begin(kExtras), std::end(kExtras));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<char16_t> messageFontCharacters() {
    std::vector<char16_t> out;
    addAsciiAndHalfWidth(out);
    addDoubleByteRows(out, 0x98, 0x72);  // the last level-1 kanji
    const std::u16string fixed = gameFixedTexts();
    out.insert(out.end(), fixed.begin(), fixed.end());
    return sortedUnique(std::move(out));
}

std::vector<char16_t> bitmapFontCharacters() {
    std::vector<char16_t> out;
    addAsciiAndHalfWidth(out);
    addDoubleByteRows(out, 0x83, 0xFC);  // symbols, full-width forms, kana
    return sortedUnique(std::move(out));
}
