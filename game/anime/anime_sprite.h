// LAnimeSprite: a sprite that plays one flip-book anime, either from an LAnimeData or, without
// one, from the built-in anime sets (anime_sets.h). Game code sets the anime id, position and
// looping fields, starts or stops playing, and calls applyFrame; update advances a playing
// sprite by the frame step each time the screen updates it. Main thread only.
//
//   RRef<LAnimeSprite> icon = makeRef<LAnimeSprite>(data, SCREEN_UI_WORLD0, 10);
//   icon->animeId = 3;
//   icon->looping = true;
//   icon->setPlaying(true);
//   icon->applyFrame();
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/sprite.h"
#include "game/anime/anime_data.h"
#include "game/anime/anime_sets.h"

class LAnimeSprite : public RSprite {
public:
    // On the first screen with that id (none when no screen has it), visible.
    LAnimeSprite(std::int16_t screenId, std::int32_t priority);
    LAnimeSprite(const RRef<LAnimeData>& data, std::int16_t screenId, std::int32_t priority);

    // From the "LAnimeSprite" pool while it is alive, else heap 0.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Shows the frame at the current position (clamped to the anime's frames). With anime
    // data a frame that cannot be found leaves the picture as it was.
    void applyFrame();
    // Position units the anime lasts: its frames, or a set's entries times its divisor.
    float frameCount() const;
    bool frameValid() const { return frameValid_; }
    const RRef<LAnimeData>& data() const { return data_; }

    // Every update of a playing sprite first advances it by the update's dt.
    bool playing() const { return playing_; }
    void setPlaying(bool playing) {
        playing_ = playing;
        setAdvancing(playing);
    }

    bool looping = false;
    std::uint16_t animeId = 0;  // 0xFFFF: none
    float position = 0.0f;      // frame-factor units

protected:
    ~LAnimeSprite() override;

    void advance(float dt) override;

private:
    void applyDataFrame(std::uint16_t index);
    void applySetFrame(std::uint16_t index);

    bool playing_ = false;
    RRef<LAnimeData> data_;
    LAnimeFrame current_;
    bool frameValid_ = false;
    const AnimeSetFrame* lastSetFrame_ = nullptr;
};
