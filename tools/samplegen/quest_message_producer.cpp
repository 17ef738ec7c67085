// The quest messages' pictures, "/spec_win/lang_en/misc/quest_hyouji.rani" and its Japanese twin:
// animation 0 holds one step per message kind (0 quest clear, 1 quest failed, 2 versus win,
// 3 versus loss, 4 and 5 the versus start announcements, 6 draw, 7 versus time out, 8 time
// over), each its words on a banner, drawn at three pixels per screen unit.
#include <array>
#include <string>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

constexpr int kKinds = 9;
constexpr int kWidth = 480, kHeight = 84;  // px
constexpr int kTextSize = 44;              // px
constexpr std::uint32_t kRgbaBytes = 2;    // pixel format: bytes red, green, blue, alpha

// Sample rows: the words of each kind.
constexpr std::array<const char32_t*, kKinds> kEnglish = {
    U"QUEST CLEAR!", U"QUEST FAILED", U"YOU WIN!", U"YOU LOSE", U"READY",
    U"FIGHT!",       U"DRAW",         U"TIME OUT", U"TIME OVER"};
constexpr std::array<const char32_t*, kKinds> kJapanese = {
    U"クエストクリア！", U"クエスト失敗", U"勝利！",       U"敗北",          U"レディ",
    U"ファイト！",       U"引き分け",     U"タイムアウト", U"タイムオーバー"};

// Gold for the good news, red for the bad, blue for the rest.
Rgba wordColour(int kind) {
    switch (kind) {
        case 0:
        case 2:
            return {255, 214, 90, 255};
        case 1:
        case 3:
        case 8:
            return {240, 90, 80, 255};
        default:
            return {150, 200, 255, 255};
    }
}

RgbaImage drawMessage(const char32_t* words, int kind) {
    RgbaImage image(kWidth, kHeight);
    drawSheetPanel(image, 0, 0, kWidth, kHeight, {40, 36, 60, 230}, {16, 14, 28, 230});
    drawSheetLabel(image, words, 0, 0, kWidth, kHeight, kTextSize, wordColour(kind));
    return image;
}

std::vector<std::uint8_t> questMessageRani(const std::array<const char32_t*, kKinds>& words) {
    RaniSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.format = kRgbaBytes;
    spec.pixelScale = 3.0f;
    spec.animations.resize(1);
    for (int kind = 0; kind < kKinds; ++kind) {
        const RgbaImage picture = drawMessage(words[std::size_t(kind)], kind);
        spec.images.push_back({kRgbaBytes, kWidth, kHeight, picture.bytes()});
        spec.parts.push_back({0, 0, -kWidth / 2, -kHeight / 2, kWidth, kHeight});
        const auto id = std::uint16_t(kind);
        spec.frames.push_back({id, 1, 1, {id}});
        spec.animations[0].frameIds.push_back(id);
    }
    return writeRani(spec);
}

}  // namespace

void produceQuestMessages(SampleRoot& root) {
    root.add("/spec_win/lang_en/misc/quest_hyouji.rani", questMessageRani(kEnglish));
    root.add("/spec_win/lang_jp/misc/quest_hyouji.rani", questMessageRani(kJapanese));
}
