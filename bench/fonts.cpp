// Glyph look-up of an rfnt2 font against a std::unordered_map over the same glyphs: each
// character of a mixed Latin and Japanese text is looked up and its advance appended to the
// running line width, as laying out a text does for every glyph.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/font.h"
#include "engine/graphics/font_data_rfnt2.h"
#include "tools/content/rfnt2_writer.h"

namespace {

// ASCII, kana and 3000 kanji: a message font's range.
Rfnt2Spec fontSpec() {
    Rfnt2Spec s;
    s.charWidth = s.charHeight = 24;
    s.paddingRight = 2;
    auto add = [&](char16_t first, char16_t last) {
        // Both ends of a range are included. The char16_t counter would wrap and never end if a
        // range closed at 0xFFFF. Advances vary with the code: a space (32) gets 12 + 32 % 13 =
        // 18.
        for (char16_t c = first; c <= last; ++c)
            s.glyphs.push_back({c, 0, 0, 0, 24, 24, 12 + int(c % 13), 0, 0});
    };
    add(u' ', u'~');
    add(u'\u3041', u'\u3096');
    add(u'\u30A1', u'\u30FA');
    // The sum narrows back to char16_t: U+4E00 to U+59B8, 3001 glyphs.
    add(u'\u4E00', u'\u4E00' + 3000);
    s.textureCount = 0;
    return s;
}

const std::u16string& text() {
    static const std::u16string t = [] {
        // Nine of the 33 characters, such as U+65E5 and the full stop U+3002, lie outside the
        // font's ranges, so the text times misses as well as hits.
        const std::u16string sentence =
            u"\u4eca\u65e5\u306f\u826f\u3044\u5929\u6c17\u3067\u3059\u306d\u3002 Quest 12: "
            u"\u30ab\u30bf\u30ab\u30ca\u3068\u6f22\u5b57\u306e\u6587\u7ae0\u3002";
        // Whole sentences are appended, so the text ends past the limit: 125 × 33 = 4125
        // characters.
        std::u16string all;
        while (all.size() < 4096) all += sentence;
        return all;
    }();
    return t;
}

void BM_GlyphLookup(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = writeRfnt2(fontSpec());
    RRef<RMemBlock> image = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), image->data());
    RRef<RFont> font = makeRef<RFont>();
    // After SkipWithError the timed loop runs no iterations, so a font that failed to load is
    // never looked up.
    if (!font->initFromMemfs(image)) state.SkipWithError("font did not load");
    const std::u16string& t = text();
    for (auto _ : state) {
        float width = 0.0f;
        RFontData* data = font->data();
        for (char16_t c : t) width += data->glyphAdvance(font->findGlyph(c));
        // Keeps the otherwise unused sum, and with it the look-ups, from being optimised away.
        benchmark::DoNotOptimize(width);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size()));
}

void BM_UnorderedMapGlyphLookup(benchmark::State& state) {
    const Rfnt2Spec spec = fontSpec();
    std::unordered_map<char16_t, int> index;
    std::vector<float> advances;
    for (std::size_t g = 0; g < spec.glyphs.size(); ++g) {
        // The ranges don't overlap, so no emplace is dropped and each stored index matches its
        // place in advances.
        index.emplace(spec.glyphs[g].character, int(g));
        // A space advances 18 + 2 = 20.
        advances.push_back(float(spec.glyphs[g].advance + spec.paddingRight));
    }
    // Characters without a glyph advance a full cell plus padding: 2 + 24 = 26.
    const float missing = float(spec.paddingRight + spec.charWidth);
    const std::u16string& t = text();
    for (auto _ : state) {
        float width = 0.0f;
        for (char16_t c : t) {
            const auto it = index.find(c);
            width += it == index.end() ? missing : advances[std::size_t(it->second)];
        }
        benchmark::DoNotOptimize(width);
    }
    // Counts characters rather than passes, over the same text as the font's benchmark, so the two
    // rates compare directly.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size()));
}

}  // namespace

BENCHMARK(BM_GlyphLookup);
BENCHMARK(BM_UnorderedMapGlyphLookup);
