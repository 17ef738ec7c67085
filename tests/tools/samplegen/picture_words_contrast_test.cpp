// The words the sample pictures carry read on their plates: every word samplegen drew into a sheet
// or a cut-out animation's picture the root stores, in each language, stands out from the plate
// under it (a word on clear pixels from its rim) by the WCAG contrast ratio of 4.5 as the stored
// picture holds it; and the overhead gauges' and panels' bold figures read as themselves, each
// with its counters (the holes a figure encloses) at least 3 texels tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/rani_view.h"
#include "engine/graphics/rtex_reader.h"
#include "game/anime/anime_sets.h"
#include "tests/tools/samplegen/generated_root.h"

namespace picture_words_contrast_test {

using sample_test::generatedRoot;
using sample_test::utf8;

// A stored picture's colours, read through the engine's reader (4 or 8 bits a channel), or
// picture `image` of a cut-out animation (8 bits a channel, or indices into 32-bit entries).
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    Rgba at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};
Picture readRaniImage(std::string_view path, int index) {
    const std::vector<std::uint8_t>* file = generatedRoot().find(path);
    RaniView view;
    RaniImage image;
    Picture p;
    if (!file || !view.setUp(*file, std::uint32_t(file->size()), true) ||
        !view.image(std::uint16_t(index), image))
        return p;
    const std::span<const std::uint8_t> data = view.imageData(image);
    const std::uint8_t* palette = view.palette(0, 4);
    const bool indexed = image.format == kRaniIndexed32;
    if ((indexed && !palette) || (!indexed && image.format != 2) ||
        data.size() < std::size_t(image.width) * image.height * (indexed ? 1 : 4))
        return p;
    p.width = image.width, p.height = image.height;
    for (std::size_t i = 0; i < std::size_t(p.width) * std::size_t(p.height); ++i) {
        const std::uint8_t* q = indexed ? palette + 4 * std::size_t(data[i]) : &data[4 * i];
        p.pixels.push_back({q[0], q[1], q[2], q[3]});
    }
    return p;
}
Picture readPicture(std::string_view path, int image) {
    if (path.ends_with(".rani")) return readRaniImage(path, image);
    RRtexReader reader;
    Picture p;
    if (!sample_test::openGeneratedPicture(path, reader)) return p;
    const int bytes = reader.bitsPerPixel() / 8;
    if (bytes != 2 && bytes != 4) return p;
    p.width = reader.imageWidth(), p.height = reader.imageHeight();
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* row = reader.pixelData() + std::size_t(y) * reader.rowBytes();
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* q = row + std::size_t(x) * std::size_t(bytes);
            if (bytes == 4) {
                p.pixels.push_back({q[0], q[1], q[2], q[3]});
                continue;
            }
            // RGBA 4444, red in the low nibble.
            const unsigned v = unsigned(q[0] | q[1] << 8);
            const auto nibble = [&](int shift) { return std::uint8_t((v >> shift & 15) * 17); };
            p.pixels.push_back({nibble(0), nibble(4), nibble(8), nibble(12)});
        }
    }
    return p;
}

double luminance(Rgba c) {
    const auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A word's reading, as the display's suite reads its texts: of the word's strokes in their own
// colour (a light word's at least 0.6 of its brightest stroke's luminance; a dark word's, below
// its plate, as near its darkest by the same ratio), the tenth weakest contrast against the plate
// each lies on; the strokes' edges, blended into the rim, are not the word's colour. Strokes on
// clear pixels, where the game puts the word over a picture of its own, are left to the screens'
// readings.
double wordReading(const Picture& stored, const DrawnWord& word) {
    std::vector<std::pair<double, double>> strokes;  // luminance, contrast
    double brightest = 0, darkest = 1, ink = 0, plate = 0;
    for (const WordStroke& s : word.strokes) {
        if (s.plate.a != 255 || s.x < 0 || s.y < 0 || s.x >= stored.width || s.y >= stored.height)
            continue;
        const double l = luminance(stored.at(s.x, s.y));
        strokes.emplace_back(l, contrast(stored.at(s.x, s.y), s.plate));
        brightest = std::max(brightest, l), darkest = std::min(darkest, l);
        ink += l, plate += luminance(s.plate);
    }
    if (strokes.empty()) return -1;
    const bool light = ink >= plate;
    std::vector<double> ratios;
    for (const auto& [l, ratio] : strokes)
        if (light ? l >= 0.6 * brightest : (l + 0.05) * 0.6 <= darkest + 0.05)
            ratios.push_back(ratio);
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 10];
}

// Every word of every stored sheet, in both languages, reads at 4.5:1 on its plate.
TEST(PictureWordsContrast, EverySheetsWordsReadOnTheirPlates) {
    int words = 0, onClear = 0, below = 0;
    std::array<int, 2> languages{};
    for (const auto& [path, drawn] : generatedRoot().words()) {
        SCOPED_TRACE(path);
        languages[path.find("/lang_jp/") != std::string::npos || path.ends_with("_jp.rtex")] +=
            int(drawn.size());
        Picture stored;
        int image = -1;
        for (const DrawnWord& word : drawn) {
            if (word.image != image) {
                image = word.image;
                stored = readPicture(path, image);
                ASSERT_GT(stored.width, 0) << "picture " << image << " does not read";
            }
            const double reading = wordReading(stored, word);
            if (reading < 0) {
                ++onClear;
                continue;
            }
            ++words;
            if (reading >= 4.5) continue;
            ++below;
            ADD_FAILURE() << "\"" << utf8(word.text) << "\" in picture " << image << " at "
                          << word.strokes.front().x << ", " << word.strokes.front().y << " reads "
                          << reading << ":1 on its plate";
        }
    }
    std::printf(
        "[ words    ] %d on plates (%d English, %d Japanese with clear ones), %d on clear "
        "pixels, %d below 4.5:1\n",
        words, languages[0], languages[1], onClear, below);
    EXPECT_GT(languages[0], 100);
    EXPECT_GT(languages[1], 100);
}

// Every sheet whose language twins differ (they differ where their words stand) keeps its words
// with it, so the reading above leaves none out.
TEST(PictureWordsContrast, EverySheetWithWordsKeepsThem) {
    constexpr std::string_view kEnglish = "/spec_win/lang_en/", kJapanese = "/spec_win/lang_jp/";
    for (const auto& [path, english] : generatedRoot().files()) {
        if (!path.starts_with(kEnglish) || !(path.ends_with(".rtex") || path.ends_with(".rani")))
            continue;
        const std::string twin = std::string(kJapanese) + path.substr(kEnglish.size());
        const std::vector<std::uint8_t>* japanese = generatedRoot().find(twin);
        if (!japanese || *japanese == english) continue;
        for (const std::string& sheet : {path, twin}) {
            const auto words = generatedRoot().words().find(sheet);
            EXPECT_TRUE(words != generatedRoot().words().end() && !words->second.empty())
                << sheet << " keeps no words";
        }
    }
}

// The bold figures: the counters each has as drawn (the 4 is open at its top, as on a seven-bar
// display; the 0, 6, 8 and 9 close theirs).
constexpr int kCounters[10] = {1, 0, 0, 0, 0, 0, 1, 0, 2, 1};

// The holes of a figure's cell: runs of pixels that are not the figure's light strokes, joined
// side to side, that touch no edge of the part a screen draws; each by its height in texels.
std::vector<int> counterHeights(const Picture& sheet, int x0, int y0, int width, int height) {
    const auto stroke = [&](int x, int y) { return luminance(sheet.at(x0 + x, y0 + y)) > 0.5; };
    std::vector<int> seen(std::size_t(width * height), 0), heights;
    for (int start = 0; start < width * height; ++start) {
        if (seen[std::size_t(start)] || stroke(start % width, start / width)) continue;
        std::vector<int> stack{start};
        seen[std::size_t(start)] = 1;
        bool edge = false;
        int top = height, bottom = -1;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % width, y = at / width;
            edge = edge || x == 0 || y == 0 || x == width - 1 || y == height - 1;
            top = std::min(top, y), bottom = std::max(bottom, y);
            for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const int next = ny * width + nx;
                if (seen[std::size_t(next)] || stroke(nx, ny)) continue;
                seen[std::size_t(next)] = 1;
                stack.push_back(next);
            }
        }
        if (!edge) heights.push_back(bottom - top + 1);
    }
    return heights;
}

// Each of the figures 0-9 as the panels' digit frames and the overhead gauges' quads take it from
// the interface sheet (the gauges its first 7 columns and 10 rows), in both languages' sheets,
// shows its counters, each 3 texels tall or more.
TEST(PictureWordsContrast, TheBoldFiguresShowTheirCounters) {
    for (const std::string_view path :
         {"/spec_win/lang_en/ui/common_all_ui.rtex", "/spec_win/lang_jp/ui/common_all_ui.rtex"}) {
        SCOPED_TRACE(path);
        const Picture sheet = readPicture(path, 0);
        ASSERT_GT(sheet.width, 0);
        for (int figure = 0; figure <= 9; ++figure) {
            SCOPED_TRACE(figure);
            const AnimeSetFrame* frame = lookupAnimeFrame(50, std::uint16_t(figure + 1));
            ASSERT_NE(frame, nullptr);
            for (const auto [width, height] :
                 {std::pair{int(frame->width), int(frame->height)}, {7, 10}}) {
                const std::vector<int> heights =
                    counterHeights(sheet, frame->x, frame->y, width, height);
                std::string shown;
                for (const int h : heights) shown += " " + std::to_string(h);
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) +
                             ", counters' heights:" + shown);
                EXPECT_EQ(int(heights.size()), kCounters[figure]);
                for (const int h : heights) EXPECT_GE(h, 3);
            }
        }
    }
}

}  // namespace picture_words_contrast_test
