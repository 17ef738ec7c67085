// What the character select and the equipment draw alike on the 400 x 240 screen 0: the backdrop
// and the mode's header, the status backdrop with the name centred over it, the character
// preview, the bobbing cursor arrow and the blinking highlight bar, the scroll arrows, the
// description window with its text, the corner mark, and the gold with its coin. The modes draw
// their list rows over it. Made by a mode's start and dropped with the mode. Main thread only.
//
//   LCharaScreenFrame frame(kHeaderFrame);
//   frame.placeCursor(32, 56, 27);
//   frame.setName(u"Vosk", kNameColour);
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/color.h"
#include "game/menus/menu_screen_kit.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/fixed_text.h"
#include "game/ui/frame_layer.h"
#include "game/ui/rani_layer.h"

// Draw order on screen 0 (a lower priority is drawn over a higher one).
inline constexpr std::int32_t kCharaScreenBackPriority = 40, kCharaScreenPanelPriority = 35,
                              kCharaScreenPreviewPriority = 30, kCharaScreenRowPriority = 20,
                              kCharaScreenBarPriority = 25, kCharaScreenMarkPriority = 18,
                              kCharaScreenWindowPriority = 4, kCharaScreenTextPriority = 2;
// The list's scroll arrows, by their top left: above the first row and below the eighth, on the
// description window's face, so drawn over the window (with the corner mark) and under the texts.
inline constexpr float kCharaScreenArrowsX = 134, kCharaScreenAboveY = 32, kCharaScreenBelowY = 176;
inline constexpr std::int32_t kCharaScreenArrowsPriority = kCharaScreenWindowPriority - 1;

// The list icon of a character: frame id + 1 of the list icons (set 77, frame 0 the locked one).
inline std::uint16_t charaListIconFrame(int chara) {
    return std::uint16_t((chara < 0 ? 0 : chara > 61 ? 61 : chara) + 1);
}

class LCharaScreenFrame {
public:
    // headerFrame: the mode's header, a frame of set 72.
    explicit LCharaScreenFrame(std::uint16_t headerFrame);
    ~LCharaScreenFrame();
    LCharaScreenFrame(const LCharaScreenFrame&) = delete;
    LCharaScreenFrame& operator=(const LCharaScreenFrame&) = delete;

    // The cursor arrow beside the row at y (list at listX) and the highlight bar with its left
    // edge at barX; the bar stays hidden when barShown is false.
    void placeCursor(float listX, float y, float barX, bool barShown = true);
    void hideCursor();
    // Hides the arrow and the bar while a dialog covers the screen, and shows them again.
    void setCursorShown(bool shown);
    // Fades the cursor arrow out over 10 steps (a confirmation that leaves the screen).
    void fadeCursorOut();
    void setScrollArrows(bool up, bool down);
    // The name over the status backdrop, centred on x 328.
    void setName(std::u16string_view name, const RColor& colour);
    void setDescription(std::u16string_view text);
    void setGold(std::int32_t gold);

    const RRef<LRaniLayer>& preview() const { return preview_; }
    const std::u16string& goldText() const { return gold_.text(); }

private:
    RRef<LAnimeLayer> backdrop_, header_, status_, corner_;
    LGoldCorner gold_;
    RRef<LAnimeLayer> arrow_;
    LScrollArrows scrollArrows_;
    RRef<LFrameLayer> bar_, window_;
    RRef<LRaniLayer> preview_;
    LText64 name_;
    LText256 description_;
    bool cursorPlaced_ = false, barPlaced_ = false, cursorShown_ = true;
};
