// LSubMode_playMovie: plays one movie of the movie table over the running game mode, full
// screen, and closes when it is over (an event sequence's story movie, say). A sub-mode pushed
// over it ends the movie early. With restoreMusic the music stops for the movie and the same
// track plays again after it; the screens are left covered in black for the caller to fade
// in. Pushed with GameApp::openMovieSubMode. Main thread only.
#pragma once

#include <cstdint>

#include "game/app/mode.h"

struct LAppServices;

class LSubMode_playMovie final : public LSubMode {
public:
    // Borrows the application's services (sound, layers, screens) for its life.
    LSubMode_playMovie(int movieId, bool restoreMusic, const LAppServices& services);
    // A movie still playing is ended as skipMovie does.
    ~LSubMode_playMovie() override;

    void suspend() override;
    int update() override;

    std::int32_t state() const { return state_; }

private:
    static constexpr std::int32_t kNoFile = -1, kBeforeStart = 0, kPlaying = 1;

    std::int32_t state_ = kBeforeStart;
    bool restoreMusic_ = false;
    std::int32_t movieId_ = 0;
    std::int32_t savedMusicId_ = 0;  // the music playing when the movie started
    const LAppServices& services_;
};
