// GameApp's small services: the music switch and movies by id over the services, and the
// window scale.
#include "engine/core/app/graphic_api_adapter.h"
#include "game/app/game_app.h"
#include "game/app/movie_by_id.h"

bool GameApp::changeBgm(int id) {
    return ::changeBgm(*services_.sound, id);
}

bool GameApp::playMovieById(const LMovieTargets& targets, int movieId, std::uint32_t skipButtons) {
    return ::playMovieById(*services_.sound, *services_.ui, targets, movieId, skipButtons);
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
