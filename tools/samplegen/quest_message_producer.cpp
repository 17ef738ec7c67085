// The quest messages' pictures, "/spec_win/lang_en/misc/quest_hyouji.rani" and its Japanese twin:
// animation 0 holds one step per message kind (0 quest clear, 1 quest failed, 2 versus win,
// 3 versus loss, 4 and 5 the versus start announcements, 6 draw, 7 versus time out, 8 time
// over), each its words in a colour of their news with a dark rim, drawn at three pixels per
// screen unit and centred on the layer. The canvas is cut to the bounds of all the words and the
// pictures are kept as indices into one shared palette, so the pair stays small.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/shared_palette.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

constexpr int kMessageKinds = 9;
constexpr int kDrawWidth = 480, kDrawHeight = 48;  // px, the area the words are drawn in
constexpr int kTextSize = 32;                      // px
constexpr std::uint32_t kIndexed32 = 121;          // 8-bit indices into 32-bit entries

// Sample rows: the words of each kind.
constexpr std::array<const char32_t*, kMessageKinds> kEnglish = {
    U"QUEST CLEAR!", U"QUEST FAILED", U"YOU WIN!", U"YOU LOSE", U"READY",
    U"FIGHT!",       U"DRAW",         U"TIME OUT", U"TIME OVER"};
constexpr std::array<const char32_t*, kMessageKinds> kJapanese = {
    U"クエストクリア！", U"クエスト失敗", U"勝利！",       U"敗北",          U"レディ",
    U"ファイト！",       U"引き分け",     U"タイムアウト", U"タイムオーバー"};

// Gold for the good news, a light red for the bad (light enough on its rim in the kana's thin
// strokes), blue for the rest.
Rgba wordColour(int kind) {
    switch (kind) {
        case 0:
        case 2:
            return {255, 214, 90, 255};
        case 1:
        case 3:
        case 8:
            return {255, 130, 120, 255};
        default:
            return {150, 200, 255, 255};
    }
}

struct Cut {
    int left = kDrawWidth, top = kDrawHeight, right = 0, bottom = 0;
};

Cut boundsOf(const RgbaImage& image) {
    Cut c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y).a > 0) {
                c.left = std::min(c.left, x), c.right = std::max(c.right, x + 1);
                c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y + 1);
            }
    if (c.right <= c.left) c = {0, 0, 1, 1};
    return c;
}

std::vector<std::uint8_t> questMessageRani(
    SampleRoot& root, const std::string& path,
    const std::array<const char32_t*, kMessageKinds>& words) {
    std::vector<RgbaImage> drawn;
    Cut all;
    for (int kind = 0; kind < kMessageKinds; ++kind) {
        RgbaImage& image = drawn.emplace_back(kDrawWidth, kDrawHeight);
        drawSheetLabel(image, words[std::size_t(kind)], 0, 0, kDrawWidth, kDrawHeight, kTextSize,
                       wordColour(kind));
        const Cut c = boundsOf(image);
        all = {std::min(all.left, c.left), std::min(all.top, c.top), std::max(all.right, c.right),
               std::max(all.bottom, c.bottom)};
    }
    // Every image fills the canvas: the bounds of all the kinds' words.
    const int w = all.right - all.left, h = all.bottom - all.top;
    RaniSpec spec;
    spec.width = std::uint16_t(w);
    spec.height = std::uint16_t(h);
    spec.format = kIndexed32;
    spec.pixelScale = 3.0f;
    spec.animations.resize(1);
    SharedPalette palette;
    for (int kind = 0; kind < kMessageKinds; ++kind) {
        std::vector<std::uint8_t> indices;
        for (int y = all.top; y < all.bottom; ++y)
            for (int x = all.left; x < all.right; ++x)
                indices.push_back(palette.indexOf(drawn[std::size_t(kind)].at(x, y)));
        spec.images.push_back({kIndexed32, std::uint16_t(w), std::uint16_t(h), indices});
        root.addImageWords(path, drawn[std::size_t(kind)].words(), kind, all.left, all.top);
        spec.parts.push_back({0, 0, std::int16_t(all.left - kDrawWidth / 2),
                              std::int16_t(all.top - kDrawHeight / 2), std::uint16_t(w),
                              std::uint16_t(h)});
        const auto id = std::uint16_t(kind);
        spec.frames.push_back({id, 1, 1, {id}});
        spec.animations[0].frameIds.push_back(id);
    }
    spec.palettes.push_back(palette.bytes());
    return writeRani(spec);
}

}  // namespace

void produceQuestMessages(SampleRoot& root) {
    for (const auto& [path, words] :
         {std::pair{"/spec_win/lang_en/misc/quest_hyouji.rani", &kEnglish},
          {"/spec_win/lang_jp/misc/quest_hyouji.rani", &kJapanese}})
        root.add(path, questMessageRani(root, path, *words));
}
