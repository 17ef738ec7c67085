/*
 * Passes each movie frame-source call straight to the front end's movie functions and keeps no
 * state.
 */
#include "game/ui/app_movie_frames.h"

#include "game/app/movie_glue.h"

bool LAppMovieFrames::isMoviePlaying() const {
    return isMovieSetUpAndPlaying();
}

RRef<RTexture> LAppMovieFrames::movieTexture() const {
    return movieFrameTexture();
}

void LAppMovieFrames::clearWorldHiddenForMovie() {
    setFullScreenMovie(false);
}
