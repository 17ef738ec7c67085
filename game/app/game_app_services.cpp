// GameApp's small services: the music switch over the sound service, movies by id and the
// window scale.
#include "engine/core/app/graphic_api_adapter.h"
#include "engine/movie/movie_state.h"
#include "game/app/game_app.h"
#include "game/app/movie_glue.h"
#include "game/app/movie_table.h"

namespace {
constexpr std::int16_t kMovieScreen = 0;
constexpr int kMovieLayerPriority = 1;
}  // namespace

bool GameApp::changeBgm(int id) {
    return ::changeBgm(*services_.sound, id);
}

bool GameApp::playMovieById(const LMovieTargets& targets, int movieId, std::uint32_t skipButtons) {
    const char16_t* path = moviePath(movieId);
    if (!path || !services_.sound->startMovie(path, skipButtons, targets)) return false;
    showMovieOn(targets);
    return true;
}

// Without targets the movie covers display 0 (400 x 240) and the game's modes wait for it.
void GameApp::showMovieOn(const LMovieTargets& targets) {
    LUiSystem& ui = *services_.ui;
    if (targets.layer) ui.addMovieTextureBehaviour(targets.layer);
    if (targets.node) ui.addMovieNodeBehaviour(targets.node);
    if (targets.layer || targets.node) return;
    const MovieState* movie = movieState();
    const bool sized = movie && movie->width > 0 && movie->height > 0;
    const float scaleX = sized ? 400.0f / float(movie->width) : 1.0f;
    const float scaleY = sized ? 240.0f / float(movie->height) : 1.0f;
    RRef<RRefCounted> layer =
        ui.createImageLayer(kMovieScreen, kMovieLayerPriority, getMovieTexture(), scaleX, scaleY);
    setFullScreenMovie(true);
    if (layer) ui.addMovieTextureBehaviour(layer);
}

void GameApp::skipMovie() {
    services_.sound->skipMovie();
}

void GameApp::setWindowScale(float scale) {
    if (RGraphicApiAdapter* graphics = adapter()) {
        graphics->setScreenMode(graphics->logicalWidth(), graphics->logicalHeight(), scale, scale);
    }
}

float GameApp::windowScale() const {
    return adapter() ? adapter()->windowScaleY() : 1.0f;
}

bool GameApp::isFullScreen() const {
    return adapter() && adapter()->isFullScreen();
}
