// LNoticePopups: the small framed texts that slide in at the bottom-right corner of display 0,
// stack upwards, stay a given number of fixed steps and fade out. At most 32 wait or show at a
// time, at most five are on screen and only one slides in at once; later ones wait. The frame
// pieces come from the window skin (frames 0-8 or 9-17 of its anime 0), the text from the
// message font (id 1). The list owns its popups and their layers. Main thread only.
//
//   LNoticePopups popups;
//   popups.setSkin(app.getAnimeData(0));
//   if (LNoticePopup* p = popups.add(u"Invitation received", 600)) p->style = 1;
//   popups.update();  // once per fixed step
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/anime/anime_data.h"
#include "game/app/ui_system.h"
#include "game/ui/frame_layer.h"
#include "game/ui/text_layer.h"

class LNoticePopups {
public:
    static constexpr std::uint16_t kMessageFont = 1;  // font of the notices' text
    static constexpr std::size_t kMaxPopups = 32;
    static constexpr int kMaxVisible = 5;
    static constexpr std::int32_t kSlideSteps = 30;

    enum State : std::int32_t { Waiting = 0, Appearing = 100, Showing = 200, FadingOut = 1000 };

    struct Entry : LNoticePopup {
        bool shown = false;
        bool done = false;  // removed at the end of this step
        State state = Waiting;
        std::int32_t countdown = 0;  // fixed steps until the next state change
        std::u16string text;
        RRef<LFrameLayer> frame;
        RRef<LTextLayer> label;
        std::int32_t durationSteps = 0;  // on screen after appearing
    };

    LNoticePopups() = default;
    ~LNoticePopups() { clear(); }
    LNoticePopups(const LNoticePopups&) = delete;
    LNoticePopups& operator=(const LNoticePopups&) = delete;

    // The window skin the frames are made with; null leaves the frames empty.
    void setSkin(const RRef<LAnimeData>& skin) { skin_ = skin; }
    // A new waiting popup, borrowed until the next update; null when 32 exist.
    LNoticePopup* add(std::u16string_view text, std::int32_t durationSteps);
    void update();
    // Removes every popup with its layers and behaviours.
    void clear();

    std::size_t size() const { return entries_.size(); }
    const Entry& entry(std::size_t index) const { return *entries_[index]; }
    int visibleCount() const { return visible_; }
    bool appearing() const { return appearing_; }

private:
    void stepEntry(std::size_t index);
    void build(Entry& popup);
    void appear(Entry& popup);
    // Moves the shown popups among the first count entries by dy over the slide steps.
    void shift(std::size_t count, float dy);
    void release(Entry& popup);

    RRef<LAnimeData> skin_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int visible_ = 0;
    bool appearing_ = false;
};

// The window skin's nine frame indexes of a style: 0 the blue window (0-8), else the parchment
// one (9-17).
void setWindowPieces(LFrameLayer& frame, bool hasSkin, int style);
