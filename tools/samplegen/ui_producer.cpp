// The pictures the application's set-up and the user interface load: the interface sheets
// (effect textures 223 and 238, one per language for the quest select's header), the common
// anime list with its window pieces, the two backgrounds, the title's key and language helps,
// the boot logo and the application's version file.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/content/anime_list_writer.h"
#include "tools/content/rson_text_writer.h"
#include "tools/content/rtex_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"
#include "tools/samplegen/ui_sheet_layout.h"

namespace ui_producer {

std::vector<std::uint8_t> rtexOf(const RgbaImage& image) {
    return writeRtexRgba8888(std::uint16_t(image.width()), std::uint16_t(image.height()),
                             image.bytes());
}

// A picture with words, stored with them.
void addPicture(SampleRoot& root, const std::string& path, const RgbaImage& image) {
    root.add(path, rtexOf(image));
    root.addWords(path, image.words());
}

// Anime list 0: anime 0 holds the window pieces as frames, 0-8 those of the blue window, 9-17
// those of the parchment one (top-left, top, top-right, left, centre, right, bottom-left,
// bottom, bottom-right), as a frame layer takes them.
void produceCommonAnimeList(SampleRoot& root) {
    RgbaImage pieces(96, 48);
    for (int skin = 0; skin < 2; ++skin)
        pieces.copy(drawWindowSkin(skin), 0, 0, 48, 48, 48 * skin, 0);
    AnimeListSpec list;
    list.textures = {u"common01_ui.rtex"};
    list.animes.emplace_back();
    for (int skin = 0; skin < 2; ++skin)
        for (int piece = 0; piece < 9; ++piece)
            list.animes[0].push_back(
                {0, 48 * skin + 16 * (piece % 3), 16 * (piece / 3), 16, 16, 1});
    root.add("/spec_win/ui/common01_ui.json", writeAnimeListText(list));
    root.add("/spec_win/ui/common01_ui.rtex", rtexOf(pieces));
}

// An evening sky over two rows of hills.
RgbaImage landscape(int width, int height) {
    RgbaImage image(width, height);
    const Rgba skyTop{40, 60, 140, 255}, skyLow{250, 170, 120, 255};
    for (int y = 0; y < height; ++y)
        image.fillRect(0, y, width, 1, mix(skyTop, skyLow, float(y) / float(height)));
    const Rgba far{90, 80, 140, 255}, near{40, 90, 70, 255};
    for (int x = 0; x < width; ++x) {
        const float u = float(x) / float(width);
        const int farTop = int(height * (0.62f + 0.06f * std::sin(u * 9.0f + 1.0f)));
        const int nearTop = int(height * (0.76f + 0.05f * std::sin(u * 5.0f + 2.5f)));
        image.fillRect(x, farTop, 1, height - farTop, far);
        image.fillRect(x, nearTop, 1, height - nearTop, near);
    }
    return image;
}

// The boot logo at three times its shown size: the top screen's 400 x 240 picture (an umbrella
// under a night sky) above the lower screen's 320 x 240 one (three lights), which the logo
// mode cuts from x 40. Stored at 4 bits a channel, which the soft colours keep.
RgbaImage bootLogo() {
    constexpr int kScale = 3;
    RgbaImage image(400 * kScale, 480 * kScale, {0, 0, 0, 255});
    const Rgba skyTop{10, 12, 40, 255}, skyLow{50, 40, 90, 255};
    for (int y = 0; y < 240 * kScale; ++y)
        image.fillRect(0, y, image.width(), 1, mix(skyTop, skyLow, float(y) / (240.0f * kScale)));
    const float cx = 200.0f * kScale, rim = 130.0f * kScale, radius = 90.0f * kScale;
    const Shape canopy = [=](float x, float y) {
        return std::max(std::hypot(x - cx, y - rim) - radius, y - rim);
    };
    const Rgba rose{230, 110, 160, 255}, cream{250, 235, 215, 255};
    image.fillOutlined(canopy, boundsAround(cx, rim, radius + 12.0f), rose, cream, 6.0f);
    const float foot = rim + 80.0f * kScale;
    image.fill(capsuleShape(cx, rim, cx, foot, 5.0f), boundsAround(cx, (rim + foot) / 2, 130.0f),
               cream);
    image.fill(capsuleShape(cx, foot, cx - 24.0f, foot + 6.0f, 5.0f),
               boundsAround(cx - 12.0f, foot, 40.0f), cream);
    const Rgba lowTop{30, 20, 50, 255}, lowBottom{8, 8, 20, 255};
    for (int y = 240 * kScale; y < image.height(); ++y) {
        image.fillRect(40 * kScale, y, 320 * kScale, 1,
                       mix(lowTop, lowBottom, float(y - 240 * kScale) / (240.0f * kScale)));
    }
    for (int i = 0; i < 3; ++i) {
        const float x = (150.0f + 50.0f * i) * kScale, y = 360.0f * kScale;
        image.fill(circleShape(x, y, 12.0f * kScale), boundsAround(x, y, 14.0f * kScale),
                   mix(rose, cream, 0.4f * i));
    }
    return image;
}

// A dark help card with lines of words, drawn at `scale` times the size the title shows it: the
// picture `width` units wide, the card from `inset` units in (the picture clear before it), its
// lines in letters `size` units high, each 3 units below the last.
RgbaImage helpCard(int width, int inset, const std::vector<std::u32string>& lines, int size,
                   int scale) {
    const int lineHeight = (size + 3) * scale, height = lineHeight * int(lines.size()) + 6 * scale;
    RgbaImage image(width * scale, height);
    const int left = inset * scale, cardWidth = image.width() - left;
    drawSheetPanel(image, left, 0, cardWidth, image.height(), {30, 34, 70, 220}, {20, 22, 50, 220});
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawSheetLabel(image, lines[i], left + 4 * scale, 3 * scale + lineHeight * int(i),
                       cardWidth - 8 * scale, lineHeight, size * scale);
    return image;
}

// The title's key help (shown at a third of its size from x 8): the keys of the menus in both
// languages, on a card that ends left of the menu's frame (from x 107).
RgbaImage keyHelp() {
    return helpCard(96, 0, {U"Enter/X  OK 決定", U"Esc/Z  Back もどる", U"←↑↓→  Move 移動"}, 9, 3);
}

// The title's language help (shown at half its size from x 283): where the language is changed,
// on a card that begins right of the menu's frame (which ends at x 297).
RgbaImage languageHelp(bool japanese) {
    return helpCard(110, 16,
                    japanese ? std::vector<std::u32string>{U"言語の変更は", U"オプションで"}
                             : std::vector<std::u32string>{U"Change language", U"in Options."},
                    9, 2);
}

}  // namespace ui_producer

void produceTitleHelps(SampleRoot& root) {
    using namespace ui_producer;
    addPicture(root, "/spec_win/ui/usekey.rtex", keyHelp());
    addPicture(root, "/spec_win/ui/background_apphelp_en.rtex", languageHelp(false));
    addPicture(root, "/spec_win/ui/background_apphelp_jp.rtex", languageHelp(true));
}

void produceUi(SampleRoot& root) {
    using namespace ui_producer;
    addPicture(root, "/spec_win/lang_en/ui/common_all_ui.rtex", drawUiSheetIn(false));
    addPicture(root, "/spec_win/lang_jp/ui/common_all_ui.rtex", drawUiSheetIn(true));
    produceTitleHelps(root);
    produceCommonAnimeList(root);
    root.add("/spec_win/ui/background_app.rtex", rtexOf(landscape(427, 240)));
    root.add("/spec_win/ui/background_disp_1.rtex", rtexOf(landscape(200, 120)));
    const RgbaImage logo = bootLogo();
    root.add(
        "/spec_win/ui/boot_rogo.rtex",
        writeRtexRgba4444(std::uint16_t(logo.width()), std::uint16_t(logo.height()), logo.bytes()));
    root.add("/common/app_info.rson",
             writeRsonText(PackValue::table()
                               .set(u"version", PackValue::ofString(u"0.1.0-sample"))
                               .set(u"version_nqlib", PackValue::ofString(u"0.1"))
                               .set(u"netPlayVersionId", PackValue::ofInt(1))));
}
