// What the room screen draws of the room mode's state, as texts on screen 0: the header (the
// quest kind and the players count), each slot's name, character line, quest, rate, connection
// bars and ready mark, the countdown, the button hints and the list window's lines with the
// cursor mark on the chosen one. The texts are laid out again only when the state changed.
// Main thread only.
#pragma once

#include <array>
#include <string>

#include "game/ui/fixed_text.h"

class LGameMode_net_room;

class LNetRoomScreen {
public:
    LNetRoomScreen();
    // Lays out what changed since the last call.
    void draw(const LGameMode_net_room& room, bool japanese);

    const std::u16string& slotText(int slot) const { return slotShown_[std::size_t(slot)]; }
    const std::u16string& windowText() const { return windowShown_; }

private:
    LText128 header_, countdown_, hints_;
    std::array<LText128, 4> slots_;
    LText256 window_;
    std::u16string headerShown_, countdownShown_, windowShown_;
    std::array<std::u16string, 4> slotShown_;
};

// The text one slot shows.
std::u16string roomSlotText(const struct RoomSlotView& view, bool japanese);
