// LNoticeWindow: one framed text centred on display 0 that stays until it is hidden or replaced
// ("Saving data..."). Showing a notice replaces the one shown; there is no stack. The window
// owns its two layers. Main thread only.
//
//   LNoticeWindow notice;
//   notice.create(skin);
//   notice.show(u"Saving data... ", 1);
//   notice.hide();
#pragma once

#include <string_view>

#include "game/anime/anime_data.h"
#include "game/ui/frame_layer.h"
#include "game/ui/text_layer.h"

class LNoticeWindow {
public:
    // Hidden layers over the skin's pieces; null skin leaves the frame empty.
    void create(const RRef<LAnimeData>& skin);
    void release();
    // Style 1: the blue window, 2: the parchment one, others: the parchment one tinted red.
    void show(std::u16string_view text, int style);
    void hide();

    bool shown() const { return shown_; }
    const RRef<LFrameLayer>& frame() const { return frame_; }
    const RRef<LTextLayer>& text() const { return text_; }

private:
    RRef<LAnimeData> skin_;
    RRef<LFrameLayer> frame_;
    RRef<LTextLayer> text_;
    bool shown_ = false;
};
