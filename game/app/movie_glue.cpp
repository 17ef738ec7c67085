/*
 * Sets a movie up, fills in the shared MovieState and starts its playback, and keeps the
 * full-screen flag, which counts only while a movie state exists.
 */
#include "game/app/movie_glue.h"

#include "engine/movie/movie_state.h"

namespace {
bool g_fullScreenMovie = false;
}

bool startMovieFile(std::u16string_view path, KeyBits skipButtons, bool confirmSkip, float volume) {
    if (!playMovie(path, confirmSkip ? kMovieConfirmSkip : 0, kMovieHeap)) return false;
    MovieState* movie = movieState();
    // Only a state that is neither playing nor stopping may be started here; otherwise stopMovie
    // runs first, so that a false result leaves no movie set up.
    if (!movie || movie->playing || movie->stopping) {
        stopMovie();
        return false;
    }
    movie->skipButtons = skipButtons;
    movie->skipPort = 0;
    movie->player.startMoviePlayback(volume);
    movie->playing = true;
    movie->stopping = false;
    movie->drawnFrames = 0;
    return true;
}

bool isMovieSetUpAndPlaying() {
    const MovieState* movie = movieState();
    return movie && movie->playing;
}

bool isFullScreenMovie() {
    return g_fullScreenMovie && movieState();
}

void setFullScreenMovie(bool fullScreen) {
    g_fullScreenMovie = fullScreen;
}

RRef<RTexture> movieFrameTexture() {
    return getMovieTexture();
}
