#include "game/online_modes/net_room_screen.h"

#include "game/online_modes/net_room_mode.h"

namespace net_room_screen {
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr std::int16_t kSlotX = 60, kSlotTop = 34, kSlotPitch = 48, kHeaderX = 112, kHeaderY = 9,
                       kCountdownX = 204, kCountdownY = 215, kHintX = 40, kHintY = 226;
constexpr std::int16_t kWindowPriority = 6;

void set(RFontText& text, std::u16string& shown, const std::u16string& value) {
    if (value == shown) return;
    shown = value;
    text.setText(value);
}
}  // namespace net_room_screen

LNetRoomScreen::LNetRoomScreen() {
    using namespace net_room_screen;
    header_.setOrigin(kHeaderX, kHeaderY);
    countdown_.setOrigin(kCountdownX, kCountdownY);
    hints_.setOrigin(kHintX, kHintY);
    for (std::size_t s = 0; s < slots_.size(); ++s)
        slots_[s].setOrigin(kSlotX, std::int16_t(kSlotTop + kSlotPitch * std::int16_t(s)));
    window_.setPriority(kWindowPriority);
    for (RFontText* text :
         std::initializer_list<RFontText*>{&header_, &countdown_, &hints_, &window_, &slots_[0],
                                           &slots_[1], &slots_[2], &slots_[3]})
        text->setColor(kWhite);
}

std::u16string roomSlotText(const RoomSlotView& view, bool japanese) {
    if (view.name.empty() && view.rateText.empty())
        return view.plateFrame == 25 ? (japanese ? u"（締切）" : u"(closed)") : u"-";
    std::u16string text = view.name;
    if (view.selfFrame != 0) text += japanese ? u"（自分）" : u" (you)";
    text += u"\n" + view.characterLine;
    if (!view.questName.empty()) text += u"  " + view.questName;
    text += u"\n" + view.rateText;
    if (view.connectionFrame >= 27)
        text += u"  " + std::u16string(std::size_t(view.connectionFrame - 27), u'|') +
                std::u16string(std::size_t(30 - view.connectionFrame), u'.');
    if (view.readyFrame == 4) text += japanese ? u"  準備完了" : u"  READY";
    return text;
}

void LNetRoomScreen::draw(const LGameMode_net_room& room, bool japanese) {
    using namespace net_room_screen;
    set(header_, headerShown_, room.kindText() + u"\n" + room.playersLine());
    set(countdown_, countdownShown_, room.countdownText());
    if (hints_.glyphCount() == 0)
        hints_.setText(japanese ? u"A: 準備   X: メニュー" : u"A: Ready   X: Menu");
    for (int s = 0; s < 4; ++s)
        set(slots_[std::size_t(s)], slotShown_[std::size_t(s)],
            roomSlotText(room.slots()[std::size_t(s)], japanese));
    std::u16string lines;
    if (room.windowOpen()) {
        for (std::size_t i = 0; i < room.windowLines().size(); ++i) {
            if (i != 0) lines += u"\n";
            lines += (int(i) == room.windowCursor() ? u"> " : u"  ") + room.windowLines()[i];
        }
        const RoomWindowLayout& l = room.windowLayout();
        window_.setOrigin(std::int16_t(l.textX - 12), std::int16_t(l.textY));
    }
    set(window_, windowShown_, lines);
}
