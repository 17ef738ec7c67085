/*
 * Runs one movie as a small state machine: the first update stops the music and starts the movie,
 * later ones wait for its end, and the last covers the screens and brings the music back. update
 * returns 0 to go on and 1 when done.
 */
#include "game/app/sub_mode_play_movie.h"

#include "engine/movie/movie_state.h"
#include "game/app/game_app.h"
#include "game/app/movie_by_id.h"
#include "game/app/movie_table.h"

namespace {
// The buttons that skip a story movie.
constexpr std::uint32_t kSkipButtons = 0x804;
constexpr int kEveryDisplay = 4;
}  // namespace

LSubMode_playMovie::LSubMode_playMovie(int movieId, bool restoreMusic, const LAppServices& services)
    : state_(moviePath(movieId) ? kBeforeStart : kNoFile),
      restoreMusic_(restoreMusic),
      movieId_(movieId),
      services_(services) {}

// The movie front end directly: the application may be tearing its services down.
LSubMode_playMovie::~LSubMode_playMovie() {
    ::skipMovie();
}

void LSubMode_playMovie::suspend() {
    services_.sound->skipMovie();
}

int LSubMode_playMovie::update() {
    // A movie id without a path closes on the first update, with music and screens untouched.
    if (state_ == kNoFile) return 1;
    LGameSound& sound = *services_.sound;
    if (state_ == kBeforeStart) {
        if (restoreMusic_) {
            savedMusicId_ = sound.currentBgmId();
            if (savedMusicId_ != 0) sound.stopBgm(0);
        }
        playMovieById(sound, *services_.ui, LMovieTargets{}, movieId_, kSkipButtons);
        state_ = kPlaying;
        return 0;
    }
    // This also catches a movie that never started, so the sub-mode cannot wait forever for it.
    if (sound.isMoviePlaying()) return 0;
    sound.skipMovie();
    services_.screens->fadeOut(kEveryDisplay, {0.0f, 0.0f, 0.0f, 1.0f}, 0);
    if (restoreMusic_ && savedMusicId_ != 0) sound.playBgm(savedMusicId_);
    return 1;
}

bool GameApp::openMovieSubMode(int movieId, int value, bool restoreMusic) {
    return pushSubMode(std::make_unique<LSubMode_playMovie>(movieId, restoreMusic, services_));
}
