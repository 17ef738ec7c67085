#include "tools/samplegen/modelist_sheet.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/objects/chara_type_param.h"
#include "tools/content/rtex_writer.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/item_art.h"
#include "tools/samplegen/key_hints.h"
#include "tools/samplegen/level_up_sheet.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace modelist_sheet {

constexpr Rgba kInk{20, 18, 40, 255};
constexpr Rgba kGold{240, 200, 90, 255};
constexpr Rgba kPale{220, 228, 245, 255};
constexpr Rgba kPanelTop{50, 60, 110, 255}, kPanelBottom{15, 18, 40, 255};
constexpr Rgba kFlat{36, 44, 88, 255};

// The colours a face is drawn with: skin, clothing (the background), trim (hair or hood).
struct FaceColours {
    Rgba skin, cloth, trim;
};

FaceColours facesOf(const CharacterDescription& d) {
    const std::vector<Rgba>& p = d.palettes.front();
    return {p[KitSkin], p[KitCloth], p[KitTrim]};
}

// By type 1-10: the heroine's from her tunic and hair, the others from their descriptions.
std::array<FaceColours, 10> typeFaces() {
    std::array<FaceColours, 10> faces{};
    faces[0] = {{255, 221, 170, 255}, {51, 119, 221, 255}, {170, 85, 34, 255}};
    const std::array<CharacterDescription (*)(), 9> kits = {
        touzokuDescription, zozokoDescription,  asobininDescription,
        monkDescription,    samuraiDescription, butoukaDescription,
        nekoDescription,    dknightDescription, dknight2Description};
    for (std::size_t i = 0; i < kits.size(); ++i) faces[i + 1] = facesOf(kits[i]());
    return faces;
}

// The rounded tile every list icon stands on, outlined: 18 wide and 16 high in its 18 x 18
// rectangle, whose top and bottom rows stay clear. The lists place their icons 16 rows apart,
// two rows above their rows, and an icon's tile then never reaches under the next row's.
void iconTile(RgbaImage& img, const SheetRect& r, Rgba colour) {
    const float x = float(r.x), y = float(r.y);
    img.fillOutlined(roundRectShape(x + 1, y + 2, x + 17, y + 16, 3), {x, y, x + 18, y + 18},
                     colour, kInk, 1.0f);
}

// An 18 x 18 icon: a rounded tile in the clothing's colour, a face and a band of hair or hood.
void face(RgbaImage& img, const SheetRect& r, const FaceColours& c) {
    const float x = float(r.x), y = float(r.y);
    iconTile(img, r, c.cloth);
    img.fillOutlined(circleShape(x + 9, y + 9.5f, 5), boundsAround(x + 9, y + 9.5f, 7), c.skin,
                     kInk, 1.0f);
    img.fill(ellipseShape(x + 9, y + 6, 6, 2.5f), boundsAround(x + 9, y + 6, 7), c.trim);
    img.fillRect(r.x + 7, r.y + 10, 1, 2, kInk);
    img.fillRect(r.x + 11, r.y + 10, 1, 2, kInk);
}

// The art of a listed type (11 on): the described character whose file is the type's first.
const CharacterDescription* describedType(int type, const std::vector<CharacterDescription>& all) {
    const char16_t* rani = charaTypeParam(type).assets[0].rani;
    if (!rani) return nullptr;
    std::string path;
    for (const char16_t* c = rani; *c; ++c) path.push_back(char(*c));
    for (const CharacterDescription& d : all)
        if (d.folder + d.stem + ".rani" == path) return &d;
    return nullptr;
}

// An 18 x 18 icon of a type's own art: the top of its standing pose (where a figure's head and
// shoulders are; all of a creature lower than it is wide), shrunk into a tile of its clothing's
// colour made lighter (a hand-drawn art's, whose palette names no clothing, dark blue). Each icon
// pixel is the mean of the pose's pixels it covers, by their alpha.
void artIcon(RgbaImage& img, const SheetRect& r, const CharacterDescription& d) {
    const RgbaImage pose = describedPose(d, Pose::Stand);
    PixelBox drawn;
    for (int y = 0; y < pose.height(); ++y)
        for (int x = 0; x < pose.width(); ++x)
            if (pose.at(x, y).a > 0) drawn.add(x, y);
    const Rgba ground = d.art ? Rgba{64, 72, 110, 255} : mix(facesOf(d).cloth, kPale, 0.55f);
    iconTile(img, r, ground);
    if (drawn.empty()) return;
    constexpr int kInside = 14;  // the tile's face inside its outline
    const float side = float(std::min(drawn.width(), drawn.height()));
    const float left = float(drawn.x0) + (float(drawn.width()) - side) / 2, top = float(drawn.y0);
    const float step = side / kInside;
    for (int iy = 0; iy < kInside; ++iy)
        for (int ix = 0; ix < kInside; ++ix) {
            float red = 0, green = 0, blue = 0, alpha = 0;
            int count = 0;
            for (float sy = top + step * iy; sy < top + step * (iy + 1); sy += 1.0f)
                for (float sx = left + step * ix; sx < left + step * (ix + 1); sx += 1.0f) {
                    const Rgba c = pose.at(int(sx), int(sy));
                    const float a = c.a / 255.0f;
                    red += c.r * a, green += c.g * a, blue += c.b * a, alpha += a;
                    ++count;
                }
            if (alpha <= 0) continue;
            const Rgba mean{std::uint8_t(red / alpha), std::uint8_t(green / alpha),
                            std::uint8_t(blue / alpha), 255};
            img.blend(r.x + 2 + ix, r.y + 2 + iy, mean,
                      std::min(1.0f, alpha / float(count) * 1.6f));
        }
}

// Who stands there is not known yet (a locked character, a quest no one has cleared): a grey
// figure, head and shoulders, with a question mark on it.
void unknownIcon(RgbaImage& img, const SheetRect& r) {
    constexpr Rgba kFigure{84, 86, 98, 255};
    const float x = float(r.x), y = float(r.y);
    const ShapeBounds tile{x, y, x + 18, y + 18};
    iconTile(img, r, {164, 166, 176, 255});
    const Shape shoulders = roundRectShape(x + 2.5f, y + 13, x + 15.5f, y + 24, 5);
    const Shape inside = roundRectShape(x + 1.5f, y + 2.5f, x + 16.5f, y + 15.5f, 2.5f);
    img.fill([=](float px, float py) { return std::max(shoulders(px, py), inside(px, py)); }, tile,
             kFigure);
    img.fill(circleShape(x + 9, y + 7.5f, 5), boundsAround(x + 9, y + 7.5f, 6), kFigure);
    drawSheetLabel(img, U"?", r.x, r.y + 1, r.width, 13, 9, {226, 228, 236, 255}, {.rim = false});
}

void randomIcon(RgbaImage& img, const SheetRect& r) {
    iconTile(img, r, {90, 30, 110, 255});
    drawSheetLabel(img, U"?", r.x, r.y + 1, r.width, r.height - 2, 13, kGold);
}

void panel(RgbaImage& img, const SheetRect& r) {
    drawSheetPanel(img, r.x, r.y, r.width, r.height, kPanelTop, kPanelBottom);
}

// The sheet's words in one language: the English ones, or their Japanese twins, which name the
// same things in the same boxes (the kana a size larger where the box has the room, so that they
// read; the shop hint's pill, as long as the English one, has room for the key and two kana). The
// stats' names on the change panel are the level-up screen's in Japanese (statPanel).
struct SheetWords {
    std::u32string characters, equipment, shop, reset, done, colourHint, shopHint, price, change;
    int headerSize, priceSize;
};
SheetWords wordsIn(bool japanese) {
    if (japanese)
        return {U"キャラ選択",
                U"装備選択",
                U"ショップ",
                U"キャラ初期化",
                U"決定",
                U"L/R (D/C) カラー",
                U"X(S) みせ",
                U"ねだん",
                U"変化",
                15,
                8};
    return {U"Characters",
            U"Equipment",
            U"Shop",
            U"Character Reset",
            U"Done",
            std::u32string(kColourKeyHint.text),
            std::u32string(kShopKeyHint.text),
            U"Price",
            U"Change",
            13,
            8};
}

// A label on a panel; the small ones (hints and buttons) on a flat face.
void labelled(RgbaImage& img, const SheetRect& r, const std::u32string& text, int size) {
    if (r.height > 16)
        panel(img, r);
    else
        drawSheetPanel(img, r.x, r.y, r.width, r.height, kFlat, kFlat);
    drawSheetLabel(img, text, r.x, r.y, r.width, r.height, size, kGold);
}

// The stat panel: a heading and the six stats' names in the order of the change texts, whose
// numbers the screen writes at x 44 from the panel's left, 44 + 14 k from its top. The English
// names are 7 pixels high, without a rim, from one left edge: the widest, "Mnd", ends 2 left of
// the texts. The Japanese names are the level-up screen's, two characters each, written as it
// writes them (emboldened, without a rim): at 9 pixels they fill the panel's face from its left
// rim to the texts.
void statPanel(RgbaImage& img, const SheetWords& words, bool japanese) {
    const SheetRect& r = kStatPanel;
    const int x = r.x + kStatPanelInset;
    panel(img, {x, r.y, kStatPanelWidth, r.height});
    drawSheetLabel(img, words.change, x, r.y + 4, kStatPanelWidth, 16, 11, kGold);
    const std::array<const char32_t*, 6> names = {U"Vit", U"Pie", U"Atk", U"Def", U"Mnd", U"Spd"};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int y = r.y + 42 + 14 * int(k);
        if (japanese)
            drawSheetLabel(img, kJapaneseStatNames[k], r.x + kJapaneseStatLabelsInset, y,
                           kStatTextsInset - kJapaneseStatLabelsInset, 14, 9, kPale,
                           {.rim = false});
        else
            drawSheetLabel(img, names[k], r.x + kStatLabelsInset, y,
                           kStatLabelsEnd - kStatLabelsInset, 14, 7, kPale,
                           {.rim = false, .centred = false});
    }
}

void levelBar(RgbaImage& img) {
    const SheetRect& b = kLevelBarBack;
    img.fillRect(b.x, b.y, b.width, b.height, kInk);
    img.fillRect(b.x + 1, b.y + 1, b.width - 2, b.height - 2, {60, 60, 90, 255});
    const SheetRect& f = kLevelBarFill;
    img.fillRect(f.x, f.y, f.width, f.height, {90, 220, 120, 255});
    img.fillRect(f.x, f.y, f.width, 2, {170, 250, 180, 255});
}

// The equipped items' icons: the category's picture on a green tile.
void equippedIcons(RgbaImage& img) {
    for (int c = 0; c < 5; ++c) {
        const SheetRect r = equippedIconRect(c);
        const float x = float(r.x), y = float(r.y);
        img.fillOutlined(roundRectShape(x + 1, y + 1, x + 15, y + 15, 3), {x, y, x + 16, y + 16},
                         {60, 170, 80, 255}, kInk, 1.0f);
        drawEquipmentPicture(img, c, x + 2, y + 2, 12);
    }
    const SheetRect& u = kUnequipIcon;
    const float x = float(u.x), y = float(u.y);
    img.fillOutlined(roundRectShape(x + 1, y + 1, x + 15, y + 15, 3), {x, y, x + 16, y + 16},
                     {90, 90, 100, 255}, kInk, 1.0f);
    img.fill(capsuleShape(x + 5, y + 5, x + 11, y + 11, 1.2f), {x, y, x + 16, y + 16}, kPale);
    img.fill(capsuleShape(x + 11, y + 5, x + 5, y + 11, 1.2f), {x, y, x + 16, y + 16}, kPale);
}

// The shop's header, price caption and list panel, and the restock badge's tag at its right end.
void shopPictures(RgbaImage& img, const SheetWords& words) {
    labelled(img, kShopHeader, words.shop, words.headerSize);
    labelled(img, kPriceCaption, words.price, words.priceSize);
    const SheetRect& p = kShopListPanel;
    const SheetRect& body = kShopListPanelBody;
    const SheetRect& opening = kShopListPanelOpening;
    panel(img, {p.x + body.x, p.y + body.y, body.width, body.height});
    img.fillRect(p.x + opening.x, p.y + opening.y, opening.width, opening.height, {});
    const SheetRect& b = kRestockBadge;
    const int tagX = b.x + b.width - kRestockTagWidth;
    drawSheetPanel(img, tagX, b.y, kRestockTagWidth, b.height, {170, 36, 32, 255},
                   {120, 20, 20, 255});
    drawSheetLabel(img, U"NEW", tagX, b.y, kRestockTagWidth, b.height, 9);
}

// The character reset's caption: a crimson band with a gold rim, its words in gold, over two
// darker tails that fold back from its ends, lower than it, each forked by a notch at its end.
void resetCaption(RgbaImage& img, const SheetWords& words) {
    constexpr Rgba kBandTop{140, 38, 46, 255}, kBandBottom{104, 22, 34, 255},
        kTail{92, 20, 30, 255};
    const SheetRect& o = kResetOverlay;
    const SheetRect& r = kResetRibbon;
    const float left = float(o.x + r.x), top = float(o.y + r.y);
    const float right = left + float(r.width), bottom = top + float(r.height);
    const float tail = float(kResetRibbonTail), tailTop = top + 5, notch = 5;
    for (const bool leftEnd : {true, false}) {
        const float outer = leftEnd ? left : right, inner = leftEnd ? left + tail : right - tail;
        const float lo = std::min(outer, inner), hi = std::max(outer, inner);
        const float middle = (tailTop + bottom) / 2, half = (bottom - tailTop) / 2;
        const Shape shape = [=](float x, float y) {
            const float box = std::max({lo - x, x - hi, tailTop - y, y - bottom});
            // How far the point lies in from the tail's end, past the notch's edge there.
            const float in = (leftEnd ? x - outer : outer - x) -
                             notch * (1.0f - std::min(1.0f, std::abs(y - middle) / half));
            return std::max(box, -in);
        };
        img.fillOutlined(shape, {lo, tailTop, hi, bottom}, kTail, kInk, 1.0f);
    }
    const int bandLeft = int(left + tail) - 4, bandWidth = r.width - 2 * (kResetRibbonTail - 4);
    drawSheetPanel(img, bandLeft, int(top), bandWidth, r.height - 5, kBandTop, kBandBottom, 3.0f);
    drawSheetLabel(img, words.reset, bandLeft, int(top), bandWidth, r.height - 5, 10, kGold);
}

}  // namespace modelist_sheet

SheetRect charaIconRect(int type) {
    if (type <= 1) return {481, 3, 18, 18};
    const int k = type - 2;
    return {1 + 20 * (k % 24), 43 + 20 * (k / 24), 18, 18};
}

RgbaImage drawModeListSheet(bool japanese) {
    using namespace modelist_sheet;
    const SheetWords words = wordsIn(japanese);
    RgbaImage img(kModeListSheetWidth, kModeListSheetHeight);
    const std::array<FaceColours, 10> faces = typeFaces();
    for (int type = 1; type <= 10; ++type)
        face(img, charaIconRect(type), faces[std::size_t(type - 1)]);
    const std::vector<CharacterDescription> described = describedCharacters();
    for (int type = 11; type <= kLastListedType; ++type)
        if (const CharacterDescription* d = describedType(type, described))
            artIcon(img, charaIconRect(type), *d);
    unknownIcon(img, kUnknownIcon);
    randomIcon(img, kRandomIcon);
    labelled(img, kCharaSelectHeader, words.characters, words.headerSize);
    labelled(img, kEquipHeader, words.equipment, words.headerSize);
    const SheetRect& s = kStatusBackdrop;
    panel(img, {s.x + kStatusPanelInset, s.y, s.width - kStatusPanelInset, s.height});
    const SheetRect& c = kColourHint;
    labelled(img, {c.x + kColourHintInset, c.y, c.width - kColourHintInset, c.height},
             words.colourHint, 8);
    labelled(img, kExitLabel, words.done, 11);
    labelled(img, kShopHintPill, words.shopHint, 8);
    statPanel(img, words, japanese);
    levelBar(img);
    drawSheetLabel(img, U"G", kGoldGlyph.x, kGoldGlyph.y, kGoldGlyph.width, kGoldGlyph.height, 10,
                   kGold);
    equippedIcons(img);
    shopPictures(img, words);
    resetCaption(img, words);
    return img;
}

void produceModeListSheet(SampleRoot& root) {
    for (const bool japanese : {false, true}) {
        const RgbaImage sheet = drawModeListSheet(japanese);
        const std::vector<std::uint8_t> bytes = writeRtexRgba4444(
            std::uint16_t(sheet.width()), std::uint16_t(sheet.height()), sheet.bytes());
        const std::string folder = japanese ? "/spec_win/lang_jp/ui/" : "/spec_win/lang_en/ui/";
        for (const char* file : {"modelist_ui_B.rtex", "modelist_ui_02_B.rtex"}) {
            root.add(folder + file, bytes);
            root.addWords(folder + file, sheet.words());
        }
    }
}
