#include "engine/movie/movie_state.h"

#include <memory>

#include "engine/core/app/frame_services.h"
#include "engine/core/files/file_system.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/sound/sound_data.h"

namespace {

constexpr std::uint32_t kDataMode = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);

std::unique_ptr<MovieState> g_movie;

// The frame loop reaches the movie through these while one is set up.
class MovieFrameHooks final : public RFrameMovie {
public:
    void updateMovie() override { ::updateMovie(); }
    void advanceMovie() override { ::advanceMovie(); }
    void stopMovie() override { ::stopMovie(); }
};
MovieFrameHooks g_hooks;

// A playing movie's sound starts fading out and the movie counts as stopping.
void fadeOutPlaying(MovieState& movie) {
    if (!movie.playing || movie.stopping) return;
    if (movie.player.sound()) movie.player.sound()->stop(kMovieSoundStopFadeMs, false);
    movie.stopping = true;
}

}  // namespace

MovieState* movieState() {
    return g_movie.get();
}

bool createMoviePlayer() {
    destroyMoviePlayer();
    g_movie = std::make_unique<MovieState>();
    setFrameMovie(&g_hooks);
    return true;
}

void destroyMoviePlayer() {
    if (!g_movie) return;
    g_movie->player.resetPlayer();
    g_movie.reset();
    if (frameMovie() == &g_hooks) setFrameMovie(nullptr);
}

bool playMovie(std::u16string_view path, std::uint32_t flags, int heapIndex) {
    stopMovie();
    if (!fileExists(path, kDataMode) || !createMoviePlayer()) return false;
    MovieState& movie = *g_movie;
    movie.path = resolveFilePath(path, kDataMode);
    movie.confirmSkip = (flags & kMovieConfirmSkip) != 0;
    movie.confirmWindow = 0;
    if (!movie.player.openMovie(movie.path, heapIndex)) {
        destroyMoviePlayer();
        return false;
    }
    movie.width = movie.player.width();
    movie.height = movie.player.height();
    return true;
}

void stopMovie() {
    if (!g_movie) return;
    fadeOutPlaying(*g_movie);
    g_movie->player.stopDecoding();
    g_movie->playing = g_movie->stopping = g_movie->ending = false;
    destroyMoviePlayer();
}

void skipMovie() {
    if (!g_movie || !g_movie->playing || g_movie->stopping) return;
    fadeOutPlaying(*g_movie);
    g_movie->playing = false;
}

RRef<RTexture> getMovieTexture() {
    return g_movie ? g_movie->player.texture() : nullptr;
}

void updateMovie() {
    if (!g_movie || !g_movie->playing) return;
    MovieState& movie = *g_movie;
    if (movie.confirmSkip && movie.confirmWindow > 0) --movie.confirmWindow;
    // Nothing skips before the first picture was drawn.
    if (movie.skipButtons == 0 || movie.drawnFrames == 0) return;
    const RInputManager* input = RInputManager::instance();
    const RInput* port = input ? input->port(movie.skipPort) : nullptr;
    if (!port || (port->pressed() & movie.skipButtons) == 0) return;
    if (movie.confirmSkip && movie.confirmWindow < 1)
        movie.confirmWindow = kMovieConfirmSteps;
    else
        skipMovie();
}

void advanceMovie() {
    if (!g_movie) return;
    MovieState& movie = *g_movie;
    if (movie.ending) {
        if (movie.endCountdown > 0)
            --movie.endCountdown;
        else
            stopMovie();
        return;
    }
    if (movie.playing) {
        ++movie.drawnFrames;
        if (movie.player.decodeNextFrame()) return;
    }
    movie.playing = false;
    movie.stopping = true;
    movie.ending = true;
    movie.endCountdown = kMovieEndFrames;
}
