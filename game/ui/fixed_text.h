// LText<FontId, N>: a laid-out font text with its own N glyph slots, embedded by value in modes,
// dialogs and the heads-up display. It never allocates a glyph table and never shows more than
// N glyphs: characters past the N-th are dropped silently. It starts on screen 0 with priority
// 3 and the first font of the global list with that id (none: it shows nothing). Everything
// else is RFontText's. Main thread only.
//
//   LText<1, 64> title;
//   title.setOrigin(16, 12);
//   title.setText(u"Options");
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/graphics/font_text.h"

template <std::uint16_t FontId, std::size_t N>
class LText : public RFontText {
public:
    LText() {
        init(slots_, RRef<RFont>(findFontById(FontId)));
        setScreen(0);
        setPriority(3);
    }
    virtual ~LText() { release(); }

    static constexpr std::size_t kCapacity = N;

private:
    std::array<RRef<RSprite>, N> slots_;
};

using LText16 = LText<1, 16>;
using LText24 = LText<1, 24>;
using LText32 = LText<1, 32>;
using LText64 = LText<1, 64>;
using LText128 = LText<1, 128>;
using LText256 = LText<1, 256>;
using LText1024 = LText<1, 1024>;
