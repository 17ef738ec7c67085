#include "game/online_modes/net_room_screen.h"

#include "game/menus/menu_screen_kit.h"
#include "game/online_modes/net_room_mode.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer_behavior.h"

namespace net_room_screen {
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The slot texts start right of the ready mark (46 to 64). The slot plates' pictures are clear
// above their rim, which starts 7 rows below a slot's top, below the header plate and its second
// line, and ends 4 rows above the next slot's top: the name's line and, at the font's own pitch
// below it, the character's and the quest's stand on the plate's face, their letters clear of
// both rims. The rate stands in its digits right of its icon. The header plate holds the kind of
// game and, below it, the players.
constexpr std::int16_t kSlotX = 68, kSlotTop = 34, kSlotPitch = 48, kSlotTextTop = 11,
                       kHeaderX = 112, kHeaderY = 9, kPlayersY = 26, kCountdownY = 218;
constexpr float kRateX = 344, kRateY = 29;
// The KEY_A and KEY_X marks with their words right of them. The marks stand 18 rows high, so
// they stand on the screen's last 18 rows rather than run past its bottom. A word longer than the
// room before the next picture (the Japanese menu word with its key, before the countdown's label)
// is written smaller, down to kLeastHintScale of the font's size, where its glyphs still read.
constexpr std::int16_t kReadyMarkX = 49, kMenuMarkX = 132, kMarkY = 222, kMarkWidth = 20,
                       kHintWordGap = 3, kHintWordY = 224;
constexpr float kLeastHintScale = 0.8f;
constexpr std::uint16_t kKeyMarkSet = 36, kMenuMarkFrame = 6, kReadyMarkFrame = 7;
constexpr std::int32_t kPulseSteps = 10;
constexpr float kPulseScale = 1.1f;
constexpr std::int16_t kCountdownXEnglish = 262, kCountdownXJapanese = 268, kCountdownLabelX = 204,
                       kCountdownLabelY = 215;
constexpr std::uint16_t kScreenSet = 72, kRoomSet = 78, kMarkSet = 37, kSelfSet = 54,
                        kWindowSet = 28, kCursorSet = 32, kRateGlyphs = 56, kCountdownGlyphs = 51;
constexpr std::u16string_view kRateGlyphChars = u" 0123456789-.△%↑↓^",
                              kCountdownGlyphChars = u" 0123456789-:";
// Larger priorities draw first: the backdrop, the banners, the plates, their marks, the texts
// (3), then the list window over them.
constexpr std::int32_t kBackdropPriority = 40, kBannerPriority = 35, kRailPriority = 30,
                       kPlatePriority = 20, kMarkPriority = 10, kWindowFramePriority = 2,
                       kWindowPriority = 1, kWindowCursorPriority = 1;
constexpr float kWindowAlpha = 224.0f / 255.0f;

float slotTop(int s) {
    return float(kSlotTop + kSlotPitch * s);
}

void show(const RRef<LAnimeLayer>& layer, int frame) {
    if (frame <= 0) {
        layer->setVisible(false);
        return;
    }
    if (layer->sprite()->position != frame) {
        layer->sprite()->position = std::uint16_t(frame);
        layer->sprite()->applyFrame();
    }
    layer->setVisible(true);
}

// A line of a glyph set's frames written from its top left at (x, y).
RRef<LAnimeTextLayer> glyphText(std::uint16_t set, std::u16string_view glyphs, std::int16_t spacing,
                                float x, float y) {
    RRef<LAnimeTextLayer> text = makeRef<LAnimeTextLayer>(0, kMarkPriority);
    text->setGlyphSet(set, glyphs, spacing);
    text->setPosition(x, y, 0);
    return text;
}

void pulse(const RRef<LAnimeLayer>& mark) {
    addLayerBehavior(
        std::make_unique<LLayerBehavior_changeScale>(mark, kPulseSteps, kPulseScale, 1.0f));
}

// A hint's word and the scale of the font it is written at.
struct HintWord {
    std::u16string text;
    float scale = 1.0f;
};

// The word with its key when the text's font writes it within width, at its own size or smaller
// (down to kLeastHintScale); else the bare word.
HintWord fitted(RFontText& text, std::u16string_view keyed, std::u16string_view bare, int width) {
    const float keyedWidth = text.font() ? text.font()->textWidth(keyed) : 0.0f;
    if (keyedWidth <= float(width)) return {std::u16string(keyed)};
    if (keyedWidth * kLeastHintScale <= float(width))
        return {std::u16string(keyed), float(width) / keyedWidth};
    return {std::u16string(bare)};
}

// Writes the word from the text's origin at its scale: each glyph that much smaller, the pen moved
// by its advance at that scale, the line's middle where the font's own size puts it.
void writeHint(RFontText& text, std::u16string& shown, const HintWord& word) {
    if (word.text == shown) return;
    shown = word.text;
    text.clear();
    text.setScale(word.scale, word.scale);
    const float lineHeight = float(text.measureText(word.text, 0).height);
    const float top = text.penY() + (1.0f - word.scale) * lineHeight / 2;
    float x = text.penX();
    for (std::size_t i = 0; i < word.text.size(); ++i) {
        text.setPen(x, top, 0);
        text.append(std::u16string_view(word.text).substr(i, 1));
        x += (text.penX() - x) * word.scale;
    }
}

void set(RFontText& text, std::u16string& shown, const std::u16string& value) {
    if (value == shown) return;
    shown = value;
    text.setText(value);
}

// The value's lines ("\n" apart) each from x, pitch below the one above from y, whatever the
// font's own line height.
void setLines(RFontText& text, std::u16string& shown, const std::u16string& value, float x, float y,
              float pitch) {
    if (value == shown) return;
    shown = value;
    text.clear();
    std::u16string_view rest = value;
    for (float lineY = y; !rest.empty(); lineY += pitch) {
        const std::size_t end = std::min(rest.find(u'\n'), rest.size());
        text.setPen(x, lineY, 0);
        text.append(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}
}  // namespace net_room_screen

LNetRoomScreen::LNetRoomScreen() : gold_(net_room_screen::kMarkPriority) {
    using namespace net_room_screen;
    backdrop_ = makeFrameLayer(kScreenSet, 1, kBackdropPriority, 0, 0);
    banner_ = makeFrameLayer(kScreenSet, 12, kBannerPriority, 148, 0);
    headerPlate_ = makeFrameLayer(kRoomSet, 1, kRailPriority, 104, 4);
    rail_ = makeFrameLayer(kScreenSet, 13, kRailPriority, 4, 45);
    countdownLabel_ =
        makeFrameLayer(kRoomSet, 4, kMarkPriority, kCountdownLabelX, kCountdownLabelY);
    countdownLabel_->setVisible(false);
    countdown_ =
        glyphText(kCountdownGlyphs, kCountdownGlyphChars, -1, kCountdownXEnglish, kCountdownY);
    countdown_->setVisible(false);
    readyMark_ = makeFrameLayer(kKeyMarkSet, kReadyMarkFrame, kMarkPriority, kReadyMarkX, kMarkY);
    menuMark_ = makeFrameLayer(kKeyMarkSet, kMenuMarkFrame, kMarkPriority, kMenuMarkX, kMarkY);
    for (int s = 0; s < 4; ++s) {
        const float y = slotTop(s);
        SlotPictures& p = slotPictures_[std::size_t(s)];
        p.plate = makeFrameLayer(kScreenSet, 15, kPlatePriority, 32, y);
        p.self = makeFrameLayer(kSelfSet, 0, kMarkPriority, 5, y + 12);
        p.rate = makeFrameLayer(kMarkSet, 0, kMarkPriority, 281, y + 28);
        p.connection = makeFrameLayer(kScreenSet, 27, kMarkPriority, 39, y + 7);
        p.ready = makeFrameLayer(kMarkSet, 0, kMarkPriority, 46, y + 25);
        for (const RRef<LAnimeLayer>* layer : {&p.self, &p.rate, &p.connection, &p.ready})
            (*layer)->setVisible(false);
        p.rateText = glyphText(kRateGlyphs, kRateGlyphChars, -2, kRateX, y + kRateY);
        p.rateText->setVisible(false);
        slots_[std::size_t(s)].setOrigin(kSlotX,
                                         std::int16_t(kSlotTop + kSlotPitch * s + kSlotTextTop));
    }
    windowFrame_ = makeRef<LFrameLayer>(0, kWindowFramePriority);
    windowFrame_->setPieces(kWindowSet, 1, 6, 2, 8, 5, 9, 3, 7, 4);
    windowFrame_->setTint(1.0f, 1.0f, 1.0f, kWindowAlpha);
    windowFrame_->setVisible(false);
    windowCursor_ = makeFrameLayer(kCursorSet, 1, kWindowCursorPriority, 0, 0);
    windowCursor_->setVisible(false);
    readyHint_.setOrigin(kReadyMarkX + kMarkWidth + kHintWordGap, kHintWordY);
    menuHint_.setOrigin(kMenuMarkX + kMarkWidth + kHintWordGap, kHintWordY);
    window_.setPriority(kWindowPriority);
    for (RFontText* text :
         std::initializer_list<RFontText*>{&header_, &readyHint_, &menuHint_, &window_, &slots_[0],
                                           &slots_[1], &slots_[2], &slots_[3]})
        text->setColor(kWhite);
}

LNetRoomScreen::~LNetRoomScreen() = default;

void LNetRoomScreen::setGold(std::int32_t gold) {
    gold_.setGold(gold);
}

void LNetRoomScreen::pulseReadyMark() {
    net_room_screen::pulse(readyMark_);
}

void LNetRoomScreen::pulseMenuMark() {
    net_room_screen::pulse(menuMark_);
}

void LNetRoomScreen::drawSlotPictures(SlotPictures& pictures, const RoomSlotView& view) {
    using namespace net_room_screen;
    show(pictures.plate, view.plateFrame);
    show(pictures.self, view.selfFrame);
    show(pictures.ready, view.readyFrame);
    show(pictures.rate, view.rateFrame);
    show(pictures.connection, view.connectionFrame);
    pictures.rateText->setText(view.rateText);
    pictures.rateText->setVisible(view.rateShown);
}

RTextSize LNetRoomScreen::measureWindowText(std::u16string_view lines) {
    return window_.measureText(lines, 0);
}

void LNetRoomScreen::drawWindow(const LGameMode_net_room& room) {
    using namespace net_room_screen;
    std::u16string lines;
    const bool open = room.windowOpen();
    if (open) {
        for (std::size_t i = 0; i < room.windowLines().size(); ++i)
            lines += (i != 0 ? u"\n" : u"") + room.windowLines()[i];
        const RoomWindowLayout& l = room.windowLayout();
        // The kick list opens in the room menu's window: about the same middle, it is built
        // again at its own size.
        if (windowFrame_->width != l.width || windowFrame_->height != l.height) {
            windowFrame_->width = l.width;
            windowFrame_->height = l.height;
            windowFrame_->markDirty();
        }
        windowFrame_->setTopLeft(l.left, l.top);
        windowCursor_->setPosition(l.textX - 30.0f,
                                   l.textY + kRoomWindowLinePitch * float(room.windowCursor()), 0);
    }
    windowFrame_->setVisible(open);
    windowCursor_->setVisible(open && room.windowCursor() >= 0);
    // Each line 14 below the one above: the cursor stands 14 lower for each line.
    const RoomWindowLayout& l = room.windowLayout();
    setLines(window_, windowShown_, lines, l.textX, l.textY, kRoomWindowLinePitch);
}

std::u16string roomSlotText(const RoomSlotView& view, bool japanese) {
    if (view.name.empty() && view.rateText.empty())
        return view.plateFrame == 25 ? (japanese ? u"（締切）" : u"(closed)") : u"-";
    std::u16string text = view.name;
    if (view.selfFrame != 0) text += japanese ? u"（自分）" : u" (you)";
    text += u"\n" + view.characterLine;
    if (!view.questName.empty()) text += u"  " + view.questName;
    return text;
}

void LNetRoomScreen::draw(const LGameMode_net_room& room, bool japanese) {
    using namespace net_room_screen;
    setLines(header_, headerShown_, room.kindText() + u"\n" + room.playersLine(), kHeaderX,
             kHeaderY, kPlayersY - kHeaderY);
    countdown_->setText(room.countdownText());
    // Each word names, in brackets, the keyboard's key for its mark's pad button (Return or X
    // give KEY_A, S gives KEY_X), where the font leaves it room before the next picture.
    writeHint(readyHint_, readyWord_,
              fitted(readyHint_, japanese ? u"準備(X)" : u"Ready(X)", japanese ? u"準備" : u"Ready",
                     kMenuMarkX - kHintWordGap - (kReadyMarkX + kMarkWidth + kHintWordGap)));
    writeHint(
        menuHint_, menuWord_,
        fitted(menuHint_, japanese ? u"メニュー(S)" : u"Menu(S)", japanese ? u"メニュー" : u"Menu",
               kCountdownLabelX - (kMenuMarkX + kMarkWidth + kHintWordGap)));
    countdown_->setPosition(japanese ? kCountdownXJapanese : kCountdownXEnglish, kCountdownY, 0);
    countdownLabel_->setVisible(!room.countdownText().empty());
    countdown_->setVisible(!room.countdownText().empty());
    for (int s = 0; s < 4; ++s) {
        const RoomSlotView& view = room.slots()[std::size_t(s)];
        set(slots_[std::size_t(s)], slotShown_[std::size_t(s)], roomSlotText(view, japanese));
        drawSlotPictures(slotPictures_[std::size_t(s)], view);
    }
    drawWindow(room);
}
