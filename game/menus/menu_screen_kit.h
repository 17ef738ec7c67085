// Pieces the option, settings, shop and test screens share (beside menu_mode_kit.h, which has the
// save notice and its result): the mode ids they ask for, an anime layer showing one frame at a
// place, the bobbing cursor arrow, the blinking highlight bar, a list's scroll arrows, the
// description window and the character preview. The lists move their cursors with menu_cursor.h.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/memory/ref_counted.h"
#include "game/app/screen_effects.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/ui/anime_layer.h"
#include "game/ui/frame_layer.h"
#include "game/ui/rani_layer.h"

class GameApp;
class LAnimeTextLayer;

inline constexpr int kSeConfirm = kSeDecide;
inline constexpr int kMessageSkin = 29;
// Mode ids the quest flow's screens ask for (beside quest_flow_mode_ids.h).
inline constexpr int kModeSettings = 4, kModeTitle = 7, kModeShop = 14, kModeOptionCharaReset = 16;

// The application a mode borrowed (every mode is made with one).
GameApp& modeApp(GameApp* app);

// An anime layer of screen 0 showing frame `frame` of the set at (x, y) (the sheets' entries
// draw from their top left).
RRef<LAnimeLayer> makeFrameLayer(std::uint16_t set, std::uint16_t frame, std::int32_t priority,
                                 float x, float y);
// An anime sprite of screen 0 showing frame `frame` of the set, for a sub-mode that draws its own
// sprites (the caller places it).
RRef<LAnimeSprite> makeFrameSprite(std::uint16_t set, std::uint16_t frame, std::int32_t priority);
// Moves the layer so that its frame's centre stands at (cx, cy).
void centreFrameLayerOn(LAnimeLayer& layer, float cx, float cy);
// makeFrameLayer placed by the frame's centre.
RRef<LAnimeLayer> makeCentredFrameLayer(std::uint16_t set, std::uint16_t frame,
                                        std::int32_t priority, float cx, float cy);
// The cursor arrow (set 32 frame 1, priority 7) bobbing -2..+2 over 8 steps and back over 22.
RRef<LAnimeLayer> makeCursorArrow();
// The highlight bar: set 33's left, centre and right pieces, 260 x 16, tinted and blinking
// between alpha 1.0 and 0.2 every 60 steps.
RRef<LFrameLayer> makeHighlightBar(std::int32_t priority);
// The description window under a list: set 35's nine pieces, 376 x 72, centred at (200, 208).
RRef<LFrameLayer> makeDescriptionWindow(std::int32_t priority);
// The list screens' description window: set 35's nine pieces, 376 x 72, its top left at (12, 172),
// shown.
RRef<LFrameLayer> makeListDescriptionWindow(std::int32_t priority);
// The gold in a menu screen's top left corner: the coin (set 41 frame 7) at (18, 8) and the
// save's gold written "%dG" from (44, 8) in set 76's glyphs " 0123456789G", both at one priority.
class LGoldCorner {
public:
    explicit LGoldCorner(std::int32_t priority);
    ~LGoldCorner();
    LGoldCorner(const LGoldCorner&) = delete;
    LGoldCorner& operator=(const LGoldCorner&) = delete;

    void setGold(std::int32_t gold);
    const std::u16string& text() const;

private:
    RRef<LAnimeLayer> coin_;
    RRef<LAnimeTextLayer> amount_;
};
// The more-above and more-below arrows beside a list: set 34's frames 1 and 2 of screen 0 at one
// priority, placed by their top left at (x, aboveY) and (x, belowY), each bobbing a pixel up and
// down (8 steps and back over 22), hidden until shown. The more-below arrow's picture stands on
// the face of the description window below the list: the priority is one that draws over the
// window. Their layer behaviours go with them.
class LScrollArrows {
public:
    LScrollArrows(std::int32_t priority, float x, float aboveY, float belowY);
    ~LScrollArrows();
    LScrollArrows(const LScrollArrows&) = delete;
    LScrollArrows& operator=(const LScrollArrows&) = delete;

    // Shows the up arrow when rows lie above the visible ones, the down arrow when rows lie below.
    void show(bool above, bool below);

private:
    RRef<LAnimeLayer> above_, below_;
};
// The character preview of the character screens: a rani layer of screen 0 centred at (336, 220)
// over "/spec_win/ui/chara_preview.rani", read whole at once; it shows nothing when the file is
// missing or unreadable.
RRef<LRaniLayer> makeCharaPreviewLayer(std::int32_t priority);
