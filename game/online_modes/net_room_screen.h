// What the room screen draws of the room mode's state on screen 0: the backdrop, the top banner,
// the header plate and the side rail, the gold with its coin; each slot's plate (member, open or
// closed), self mark, ready mark, rate icon with the rate in its digits and connection bars (both
// over the internet, the bars for the other players) with its name and, below it, its character
// line and quest; the header's two lines, the countdown's digits with its label, the KEY_A and
// KEY_X marks with their words, which name the keyboard's key in brackets (each mark pulsing at
// its key's press) and, while open, the list window's frame, lines and cursor. Texts and pictures
// change only when the state changed. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/core/memory/ref_counted.h"
#include "game/menus/menu_screen_kit.h"
#include "game/ui/fixed_text.h"

class LAnimeLayer;
class LAnimeTextLayer;
class LFrameLayer;
class LGameMode_net_room;
struct RoomSlotView;

class LNetRoomScreen {
public:
    LNetRoomScreen();
    ~LNetRoomScreen();
    LNetRoomScreen(const LNetRoomScreen&) = delete;
    LNetRoomScreen& operator=(const LNetRoomScreen&) = delete;

    // Lays out what changed since the last call.
    void draw(const LGameMode_net_room& room, bool japanese);
    void setGold(std::int32_t gold);
    // The size of the list window's lines (joined by "\n") in the window text's font.
    RTextSize measureWindowText(std::u16string_view lines);

    // The KEY_A or the KEY_X mark answers its key's press: its scale runs from 1.1 back to 1.0
    // over 10 steps.
    void pulseReadyMark();
    void pulseMenuMark();

    const std::u16string& slotText(int slot) const { return slotShown_[std::size_t(slot)]; }
    // A slot's rate in its digits and its ready mark; the countdown's digits.
    const RRef<LAnimeTextLayer>& rateText(int slot) const {
        return slotPictures_[std::size_t(slot)].rateText;
    }
    const RRef<LAnimeLayer>& readyIcon(int slot) const {
        return slotPictures_[std::size_t(slot)].ready;
    }
    const RRef<LAnimeTextLayer>& countdown() const { return countdown_; }
    const RRef<LAnimeLayer>& readyMark() const { return readyMark_; }
    const RRef<LAnimeLayer>& menuMark() const { return menuMark_; }
    const std::u16string& windowText() const { return windowShown_; }
    // The words beside the KEY_A and the KEY_X marks.
    const std::u16string& readyWord() const { return readyWord_; }
    const std::u16string& menuWord() const { return menuWord_; }

private:
    struct SlotPictures {
        RRef<LAnimeLayer> plate, self, ready, rate, connection;
        RRef<LAnimeTextLayer> rateText;
    };
    void drawSlotPictures(SlotPictures& pictures, const RoomSlotView& view);
    void drawWindow(const LGameMode_net_room& room);

    LText128 header_, readyHint_, menuHint_;
    std::array<LText128, 4> slots_;
    LText256 window_;
    std::u16string headerShown_, windowShown_, readyWord_, menuWord_;
    std::array<std::u16string, 4> slotShown_;
    RRef<LAnimeLayer> backdrop_, banner_, headerPlate_, rail_, countdownLabel_, windowCursor_,
        readyMark_, menuMark_;
    RRef<LFrameLayer> windowFrame_;
    RRef<LAnimeTextLayer> countdown_;
    std::array<SlotPictures, 4> slotPictures_;
    LGoldCorner gold_;
};

// The text one slot shows.
std::u16string roomSlotText(const RoomSlotView& view, bool japanese);
